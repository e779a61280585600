// The font chooser and the save-file chooser: scripted answers, and the real font dialog run by keys.
#include <cstring>
#include <gtest/gtest.h>
#include "platform/user/inspect.h"
#include "platform/user/script.h"
#include "platform/windows.h"
#include "user_test_window.h"

namespace {

LOGFONT TimesFont() {
    LOGFONT lf;
    lf.lfHeight = -16;  // 12 points on a 96 dpi screen
    lf.lfWeight = FW_BOLD;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    std::strcpy(lf.lfFaceName, "Times New Roman");
    return lf;
}

CHOOSEFONT Chooser(LOGFONT* lf) {
    CHOOSEFONT cf;
    cf.lpLogFont = lf;
    cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_ANSIONLY | CF_NOVECTORFONTS | CF_LIMITSIZE;
    cf.rgbColors = RGB(0, 0, 255);
    cf.nFontType = SCREEN_FONTTYPE;
    cf.nSizeMin = 5;
    cf.nSizeMax = 50;
    return cf;
}

TEST(ChooseFont, ScriptedAnswersFillTheStructureOrChangeNothing) {
    LOGFONT lf = TimesFont();
    CHOOSEFONT cf = Chooser(&lf);
    FontChoice choice;
    choice.ok = true;
    choice.font = TimesFont();
    choice.font.lfHeight = -24;
    choice.font.lfUnderline = 1;
    choice.colour = RGB(128, 0, 0);
    kyn::PushFontChoice(choice);
    kyn::PushFontChoice(FontChoice{});
    ASSERT_TRUE(ChooseFont(&cf));
    EXPECT_EQ(lf.lfHeight, -24);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(cf.rgbColors, RGB(128, 0, 0));
    EXPECT_EQ(cf.iPointSize, 180);
    LOGFONT before = lf;
    EXPECT_FALSE(ChooseFont(&cf));
    EXPECT_EQ(std::memcmp(&before, &lf, sizeof lf), 0);
    EXPECT_EQ(cf.rgbColors, RGB(128, 0, 0));
}

TEST(ChooseFont, TheRealDialogStartsFromTheLogfontAndCancelChangesNothing) {
    LOGFONT lf = TimesFont();
    CHOOSEFONT cf = Chooser(&lf);
    // Owned by a window: the owner is disabled while the chooser runs, the chooser is not, and the owner
    // is active with the focus again afterwards.
    HWND owner = MakeTestWindow("ChooserOwner");
    cf.hwndOwner = owner;
    BOOL ownerEnabledDuring = TRUE;
    kyn::WhenActive("Font", [owner, &ownerEnabledDuring] {
        ownerEnabledDuring = IsWindowEnabled(owner);
        kyn::PostKey(nullptr, VK_ESCAPE);
    });
    EXPECT_FALSE(ChooseFont(&cf));
    EXPECT_STREQ(lf.lfFaceName, "Times New Roman");
    EXPECT_EQ(cf.rgbColors, RGB(0, 0, 255));
    EXPECT_FALSE(ownerEnabledDuring);
    auto ownerActive = [owner] { return GetActiveWindow() == owner && GetFocus() == owner; };
    EXPECT_TRUE(kyn::WaitUntil("the owner active with the focus", ownerActive));
    DestroyWindow(owner);
    cf.hwndOwner = nullptr;

    // OK with nothing changed gives back the installed face behind the name, the size and the colour.
    kyn::WhenActive("Font", [] { kyn::PostKey(nullptr, VK_RETURN); });
    ASSERT_TRUE(ChooseFont(&cf));
    EXPECT_STREQ(lf.lfFaceName, "Liberation Serif");
    EXPECT_EQ(lf.lfHeight, -16);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 0);
    EXPECT_EQ(cf.iPointSize, 120);
    EXPECT_EQ(cf.rgbColors, RGB(0, 0, 255));
}

// A screen reader reads the font dialog's lists and size by their labels (the colour box, as Qt's
// combo boxes on Linux, by its choice, with its label as the relation).
TEST(ChooseFont, TheRealDialogsListsAreNamedByTheirLabels) {
    LOGFONT lf = TimesFont();
    CHOOSEFONT cf = Chooser(&lf);
    std::vector<std::string> named;
    kyn::WhenActive("Font", [&named] {
        const kyn::AccessibleNode tree = kyn::ActiveWindowAccessibleTree();
        for (const kyn::AccessibleNode* node : kyn::AccessibleNodes(tree))
            if (node->role == "List" || node->role == "SpinBox") named.push_back(node->role + ": " + node->name);
        kyn::PostKey(nullptr, VK_ESCAPE);
    });
    EXPECT_FALSE(ChooseFont(&cf));
    ASSERT_GE(named.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(named.begin(), named.begin() + 3),
              (std::vector<std::string>{"List: Font:", "List: Font style:", "SpinBox: Size:"}));
}

TEST(GetSaveFileName, ScriptedChoiceFillsTheBufferWhenItFits) {
    char file[16] = "chart.pdf";
    OPENFILENAME ofn;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    kyn::PushFileChoice(FileChoice{true, "/tmp/a.pdf"});
    kyn::PushFileChoice(FileChoice{true, "/tmp/a/very/long/name.pdf"});
    kyn::PushFileChoice(FileChoice{false, ""});
    EXPECT_TRUE(GetSaveFileName(&ofn));
    EXPECT_STREQ(file, "/tmp/a.pdf");
    EXPECT_FALSE(GetSaveFileName(&ofn));  // does not fit: nothing written
    EXPECT_STREQ(file, "/tmp/a.pdf");
    EXPECT_FALSE(GetSaveFileName(&ofn));
}

}  // namespace
