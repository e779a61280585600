// The viewer on a desktop: the paint after a modal dialog and the backing image at the screen's
// device pixel ratio.
#include "viewer/ViewerFixture.h"
#include "viewer/commands.h"
#include "viewer/dialogs.h"

using namespace viewertest;

namespace {

constexpr int WATCHDOG_MS = 5000;

class DesktopTest : public ViewerTest {
protected:
    void ShowFull(int width, int height) {
        FullPedigree().Write(database.Path());
        WriteAutoOpenIni(database.Path());
        ASSERT_NE(CreateViewer(), nullptr);
        MoveWindow(hwnd, 0, 0, width, height, TRUE);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
        kyn::PumpEvents(WATCHDOG_MS, [this] { return IsWindowVisible(hwnd) && iTafelFilledTo > 0; });
        ASSERT_TRUE(IsWindowVisible(hwnd));
    }
    int ClientWidth() {
        RECT client;
        GetClientRect(hwnd, &client);
        return client.right;
    }
    // Whether anything but white is painted in the `column`th generation's band (0 is position 1's).
    bool ColumnPainted(int column) {
        const int left = 5 + column * iWidth, right = 5 + (column + 1) * iWidth;
        for (int y = 2; y < iPedigreeBottom - 2; y += 2)
            for (int x = left + 10; x < right - 2; x += 3)
                if (kyn::GetBackingPixel(hwnd, x, y) != RGB(255, 255, 255)) return true;
        return false;
    }
};

// Open in a small window, open About, make the window large behind it, press OK: the generations the
// paint could not fill while the window was disabled show at once.
TEST_F(DesktopTest, TheGenerationsAddedBehindADialogShowWhenItCloses) {
    ShowFull(400, 300);
    ASSERT_LT(iMaxShownTafel, 31);
    HWND main = hwnd;
    kyn::PushDialogScript([main](HWND hdlg) {
        MoveWindow(main, 0, 0, 1270, 870, TRUE);
        kyn::PumpEvents(WATCHDOG_MS, [] { return iMaxShownTafel >= 31; });  // the paint behind the dialog
        SendMessage(hdlg, WM_COMMAND, IDOK, 0);
    });
    Command(CMD_ABOUT);
    ASSERT_GE(iMaxShownTafel, 31);
    kyn::PumpEvents(WATCHDOG_MS, [] { return iTafelFilledTo >= iMaxShownTafel; });
    EXPECT_GE(iTafelFilledTo, iMaxShownTafel);
    EXPECT_EQ(TafelIndividual[16].RIN, 16);
    kyn::PumpEvents(WATCHDOG_MS, [this] { return ColumnPainted(4); });
    EXPECT_TRUE(ColumnPainted(4));
    EXPECT_GT(ClientWidth(), 1000);
}

// A first marriage that names no spouse: a note in the spouse block, nothing to click there.
TEST_F(DesktopTest, AMarriageWithoutASpouseShowsSpouseUnknown) {
    kyntest::DatabaseBuilder db;
    db.AddPerson({.surname = "Poe", .given1 = "Pat", .sex = 'M'});
    db.AddMarriage({.husband = 1, .wife = 0});
    db.Write(database.Path());
    WriteAutoOpenIni(database.Path());
    ASSERT_NE(CreateViewer(), nullptr);
    const std::vector<std::string> texts = Texts(PaintOn(640, 400));
    EXPECT_TRUE(Contains(texts, "(Spouse unknown)"));
    EXPECT_FALSE(Contains(texts, " 0"));
    EXPECT_FALSE(Contains(texts, "Spouse"));
    EXPECT_EQ(rectHitArea[0].right - rectHitArea[0].left, 0);
    ClickPosition(0);
    ClickPosition(0, true);
    EXPECT_TRUE(kyn::ShownDialogs().empty());
    EXPECT_EQ(TafelIndividual[1].RIN, 1);
}

// A database whose person file holds no record: GoTo RIN is grey.
TEST_F(DesktopTest, GoToRinIsGreyWithoutPersons) {
    kyntest::DatabaseBuilder().Write(database.Path());
    WriteAutoOpenIni(database.Path());
    ASSERT_NE(CreateViewer(), nullptr);
    ASSERT_EQ(AreFilesOpened, 1);
    PaintOn(640, 400);
    EXPECT_TRUE(MenuState(CMD_RIN) & MF_GRAYED);
    EXPECT_FALSE(MenuState(CMD_OPEN) & MF_GRAYED);
}

}  // namespace
