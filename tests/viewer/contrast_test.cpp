// Every dialog's texts stay readable whatever the desktop's colours: each control's text against its
// background, as the dialog shows it, has a contrast of at least 4.5:1 under the style's own palette,
// a dark palette, a high-contrast palette and, where Qt's GTK theme is installed, GTK's Adwaita:dark.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/user/inspect.h"
#include "viewer/ViewerFixture.h"
#include "viewer/commands.h"

using namespace viewertest;

namespace {

constexpr double kReadable = 4.5;

class ContrastTest : public ViewerTest {
protected:
    void TearDown() override {
        ViewerTest::TearDown();
        if (!std::getenv("KYN_CONTRAST_THEME")) kyn::UseStylePalette();
    }

    void OpenFamily() {
        kyntest::DatabaseBuilder db;
        WORD husband = db.AddPerson({.surname = "Smith", .given1 = "John", .birth = kyntest::Day(12, 1, 1890)});
        WORD wife = db.AddPerson({.surname = "Jones", .given1 = "Mary", .sex = 'F'});
        WORD child = db.AddPerson({.surname = "Smith", .given1 = "Ann", .sex = 'F'});
        db.AddMarriage({.husband = husband, .wife = wife, .children = {child}, .date = kyntest::Day(3, 4, 1915)});
        db.Write(database.Path());
        WriteAutoOpenIni(database.Path());
        ASSERT_NE(CreateViewer(), nullptr);
    }

    // Every dialog the menu opens, each control of it that shows an enabled text.
    void ExpectReadableDialogs(const std::string& palette) {
        const UINT commands[] = {
            CMD_OPEN,        CMD_RIN,       CMD_NAME,           CMD_CHILDREN,    CMD_ABOUT,
            CMD_PRINT_SETUP, CMD_PRINT_FGS, CMD_PRINT_PEDIGREE, CMD_DESCENDANTS, CMD_PRINT_DESCENDANTS,
            CMD_PRINT_BOOK};
        for (UINT command : commands) {
            kyn::ResetScripting();
            int measured = 0;
            kyn::PushDialogScript([&](HWND hdlg) {
                kyn::PumpEvents(10);
                const std::string caption = kyn::GetWindowTextString(hdlg);
                for (HWND control : kyn::DialogControls(hdlg)) {
                    if (!IsWindowVisible(control) || !IsWindowEnabled(control)) continue;
                    const double contrast = kyn::ShownTextContrast(control);
                    if (contrast == 0) continue;  // nothing drawn on it
                    ++measured;
                    EXPECT_GE(contrast, kReadable)
                        << palette << ", \"" << caption << "\", control " << GetDlgCtrlID(control) << " \""
                        << kyn::GetWindowTextString(control) << "\"";
                }
                SendMessage(hdlg, WM_COMMAND, IDCANCEL, 0);
            });
            Command(command);
            EXPECT_FALSE(kyn::ShownDialogs().empty()) << command;
            EXPECT_GT(measured, 1) << command;
        }
    }
};

TEST_F(ContrastTest, DialogsUnderLightDarkAndHighContrastPalettes) {
    if (std::getenv("KYN_CONTRAST_THEME")) GTEST_SKIP() << "a run under the desktop's theme only";
    struct Case {
        const char* name;
        bool style;
        COLORREF window, base, text, highlight, highlightedText;
    };
    const Case cases[] = {
        {"the style's palette", true, 0, 0, 0, 0, 0},
        {"a dark palette", false, RGB(0x35, 0x35, 0x35), RGB(0x2a, 0x2a, 0x2a), RGB(255, 255, 255), RGB(42, 130, 218),
         RGB(255, 255, 255)},
        {"a high-contrast palette", false, RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 255, 255),
         RGB(0, 0, 0)},
    };
    OpenFamily();
    for (const Case& c : cases) {
        if (c.style)
            kyn::UseStylePalette();
        else
            kyn::UsePalette(c.window, c.base, c.text, c.highlight, c.highlightedText);
        ExpectReadableDialogs(c.name);
    }
}

// Qt's GTK theme needs a display: the test runs itself again under an Xvfb of its own, with
// QT_QPA_PLATFORMTHEME=gtk3 and GTK_THEME=Adwaita:dark, where this same test measures the dialogs.
TEST_F(ContrastTest, DialogsUnderGtkAdwaitaDark) {
    if (std::getenv("KYN_CONTRAST_THEME")) {
        // The theme must really be dark here, or the run proves nothing.
        ASSERT_GT(kyn::ContrastRatio(kyn::PaletteWindowColour(), RGB(255, 255, 255)), 4.5)
            << "the GTK theme is not dark";
        OpenFamily();
        ExpectReadableDialogs("GTK Adwaita:dark");
        return;
    }
    if (!kyn::PlatformThemeInstalled("gtk3")) GTEST_SKIP() << "qt6-gtk-platformtheme is not installed";
    if (std::system("command -v Xvfb >/dev/null") != 0) GTEST_SKIP() << "Xvfb is not installed";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string script =
        "d=$(mktemp -d) && { Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>\"$d/display\" 2>/dev/null & "
        "x=$!; i=0; while [ ! -s \"$d/display\" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done; "
        "DISPLAY=:$(cat \"$d/display\") QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark KYN_CONTRAST_THEME=1 " +
        kyntest::ShellArgument(self) +
        " --gtest_filter=ContrastTest.DialogsUnderGtkAdwaitaDark >\"$d/out\" 2>&1; r=$?; kill $x; "
        "cat \"$d/out\"; rm -rf \"$d\"; exit $r; }";
    const int status = std::system(("sh -c " + kyntest::ShellArgument(script)).c_str());
    EXPECT_EQ(status, 0) << "the run under Adwaita:dark failed (its output is above)";
}

}  // namespace

// The pedigree's default colours (names, dates and places, record numbers) are readable on the
// white the pedigree is drawn on.
TEST(PedigreeColours, DefaultsAreReadableOnWhite) {
    ResetViewerGlobals();
    const struct {
        const char* what;
        COLORREF colour;
    } defaults[] = {{"names", cDisplayFontNameColor},
                    {"dates and places", cDisplayFontDataColor},
                    {"record numbers", cDisplayFontRINColor}};
    for (const auto& d : defaults)
        EXPECT_GE(kyn::ContrastRatio(d.colour, RGB(255, 255, 255)), kReadable) << d.what;
}
