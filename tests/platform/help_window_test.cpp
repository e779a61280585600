// WinHelp: HELP_INDEX opens the help window at the index page of the resources, HELP_QUIT closes it.
#include <gtest/gtest.h>
#include "platform/windows.h"
#include "platform/user/script.h"

TEST(WinHelp, IndexOpensTheHelpWindowAndQuitClosesIt) {
    EXPECT_FALSE(HelpWindowOpen());
    ASSERT_TRUE(WinHelp(nullptr, "KYNVW.HLP", HELP_INDEX, 0));
    EXPECT_TRUE(HelpWindowOpen());
    EXPECT_EQ(HelpWindowPage(), "qrc:/help/index.html");
    EXPECT_TRUE(WinHelp(nullptr, "KYNVW.HLP", HELP_INDEX, 0));  // a second time: the same window
    EXPECT_TRUE(WinHelp(nullptr, "KYNVW.HLP", HELP_QUIT, 0));
    EXPECT_FALSE(HelpWindowOpen());
    EXPECT_TRUE(WinHelp(nullptr, "KYNVW.HLP", HELP_QUIT, 0));  // closing a closed window is harmless
}
