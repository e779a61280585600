// WinHelp: HELP_INDEX opens the help window at the index page of the resources, HELP_QUIT closes it
// and the window that asked for help is active again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "platform/user/inspect.h"
#include "platform/user/script.h"
#include "platform/windows.h"
#include "user_test_window.h"

TEST(WinHelp, IndexOpensTheHelpWindowAndQuitClosesIt) {
    EXPECT_FALSE(kyn::HelpWindowOpen());
    ASSERT_TRUE(WinHelp(nullptr, "KYNVW.HLP", HELP_INDEX, 0));
    EXPECT_TRUE(kyn::HelpWindowOpen());
    EXPECT_EQ(kyn::HelpWindowPage(), "qrc:/help/index.html");
    EXPECT_TRUE(WinHelp(nullptr, "KYNVW.HLP", HELP_INDEX, 0));  // a second time: the same window
    EXPECT_TRUE(WinHelp(nullptr, "KYNVW.HLP", HELP_QUIT, 0));
    EXPECT_FALSE(kyn::HelpWindowOpen());
    EXPECT_TRUE(WinHelp(nullptr, "KYNVW.HLP", HELP_QUIT, 0));  // closing a closed window is harmless
}

TEST(WinHelp, TheCallerIsActiveAgainWhenHelpCloses) {
    HWND caller = MakeTestWindow("HelpCaller");
    auto callerActive = [caller] { return GetActiveWindow() == caller && GetFocus() == caller; };
    ASSERT_TRUE(WinHelp(caller, "KYNVW.HLP", HELP_INDEX, 0));
    // The help window takes the activation, and gives it back when it closes.
    EXPECT_TRUE(kyn::WaitUntil("the help window active", [&] { return !callerActive(); }));
    WinHelp(caller, "KYNVW.HLP", HELP_QUIT, 0);
    EXPECT_TRUE(kyn::WaitUntil("the caller active again", callerActive));
    DestroyWindow(caller);
}

// A screen reader reads the page as a document, not as one label, and follows its links.
TEST(WinHelp, TheHelpPageIsADocumentWithLinks) {
    ASSERT_TRUE(WinHelp(nullptr, "KYNVW.HLP", HELP_INDEX, 0));
    kyn::AccessibleNode page = kyn::HelpWindowAccessible();
    EXPECT_EQ(page.role, "Document");
    EXPECT_EQ(page.name, "Test help index");
    EXPECT_THAT(page.text, ::testing::StartsWith("Index\nSecond page"));
    ASSERT_EQ(page.children.size(), 1u);
    EXPECT_EQ(page.children[0].role, "Link");
    EXPECT_EQ(page.children[0].name, "Second page");
    ASSERT_TRUE(kyn::DoHelpWindowAction({0}, "Press"));
    EXPECT_EQ(kyn::HelpWindowPage(), "qrc:/help/second.html");
    EXPECT_THAT(kyn::HelpWindowAccessible().text, ::testing::StartsWith("The second page."));
    EXPECT_TRUE(kyn::HelpWindowAccessible().children.empty());
    WinHelp(nullptr, "KYNVW.HLP", HELP_QUIT, 0);
}
