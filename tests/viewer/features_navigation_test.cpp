// GoTo Back and the keys that move through the pedigree: what is remembered, how much, and when it
// is forgotten.
#include "viewer/FeaturesFixture.h"

using namespace viewertest;

namespace {

using NavigationTest = FeaturesTest;

TEST_F(NavigationTest, BackAfterTwoClicks) {
    OpenViewer(SmallFamily());
    EXPECT_TRUE(Grey(CMD_BACK));
    ClickPosition(2);  // the father
    PaintOn(640, 400);
    ClickPosition(3);  // his mother
    ASSERT_EQ(Position1(), 5);
    EXPECT_FALSE(Grey(CMD_BACK));
    Command(CMD_BACK);
    EXPECT_EQ(Position1(), 2);
    Command(CMD_BACK);
    EXPECT_EQ(Position1(), 1);
    EXPECT_TRUE(Grey(CMD_BACK));
    Command(CMD_BACK);  // nothing left
    EXPECT_EQ(Position1(), 1);
}

TEST_F(NavigationTest, KeysMoveToTheParentsBackAndHome) {
    OpenViewer(SmallFamily());
    struct Step {
        UINT key;
        WORD position1;
    };
    const Step steps[] = {
        {VK_RIGHT, 2},
        {VK_DOWN, 5},
        {VK_LEFT, 2},
        {VK_UP, 4},
        {VK_UP, 4},  // no father recorded: nothing happens and
                     // nothing is remembered
        {VK_HOME, 1},
        {VK_LEFT, 4},
        {VK_LEFT, 2},
        {VK_LEFT, 1},
        {VK_LEFT, 1},
        {VK_DOWN, 3},
        {VK_SPACE, 3},
    };
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_EQ(Position1(), s.position1) << "after key " << s.key;
    }
    SendMessage(hwnd, WM_SYSKEYDOWN, VK_LEFT, 1);  // Alt+Left as a system key
    EXPECT_EQ(Position1(), 1);

    Command(CMD_CLEAR);  // no database: no key does anything
    for (UINT key : {VK_RIGHT, VK_DOWN, VK_HOME, VK_LEFT}) Key(key);
    EXPECT_EQ(Position1(), 0);
    EXPECT_EQ(AreFilesOpened, 0);
}

TEST_F(NavigationTest, TheLast100StepsAreRemembered) {
    OpenViewer(SmallFamily());
    for (int step = 1; step <= 101; ++step) Key(step % 2 ? VK_RIGHT : VK_HOME);  // 1, 2, 1, 2, ... 2
    ASSERT_EQ(Position1(), 2);
    for (int back = 1; back <= 100; ++back) {
        Command(CMD_BACK);
        ASSERT_EQ(Position1(), back % 2 ? 1 : 2) << "back " << back;
    }
    EXPECT_EQ(Position1(), 2);  // the 101st step back, to RIN 1, was forgotten
    EXPECT_TRUE(Grey(CMD_BACK));
    Command(CMD_BACK);
    EXPECT_EQ(Position1(), 2);
}

TEST_F(NavigationTest, OpenAndClearForget) {
    OpenViewer(SmallFamily());
    Key(VK_RIGHT);
    Command(CMD_CLEAR);
    EXPECT_TRUE(Grey(CMD_BACK));
    kyn::PushDialogScript([&](HWND hdlg) {  // the database directory is current: OK accepts it
        SendMessage(hdlg, WM_COMMAND, IDOK, 0);
    });
    Command(CMD_OPEN);
    ASSERT_EQ(Position1(), 1);
    Key(VK_LEFT);
    EXPECT_EQ(Position1(), 1);

    Key(VK_DOWN);
    kyn::PushDialogScript([&](HWND hdlg) { SendMessage(hdlg, WM_COMMAND, IDOK, 0); });
    Command(CMD_OPEN);  // open again, the same database: a fresh start
    EXPECT_TRUE(Grey(CMD_BACK));
    EXPECT_EQ(Position1(), 1);

    Key(VK_RIGHT);
    kyn::PushDialogScript([&](HWND hdlg) { SendMessage(hdlg, WM_COMMAND, IDCANCEL, 0); });
    Command(CMD_OPEN);  // a cancelled Open keeps what was remembered
    EXPECT_FALSE(Grey(CMD_BACK));
}

TEST_F(NavigationTest, EveryWayToAnotherPersonIsAStep) {
    OpenViewer(SmallFamily());
    kyn::PushDialogScript([](HWND hdlg) {
        SetDlgItemText(hdlg, 101, "9");
        SendMessage(hdlg, WM_COMMAND, IDOK, 0);
    });
    Command(CMD_RIN);
    ASSERT_EQ(Position1(), 9);
    Command(CMD_PRIMARY);
    Command(CMD_PRIMARY);  // already there: not a step
    PaintOn(640, 400);
    ClickPosition(0);  // the wife
    ASSERT_EQ(Position1(), 8);
    const WORD expected[] = {1, 9, 1};
    for (WORD rin : expected) {
        Command(CMD_BACK);
        EXPECT_EQ(Position1(), rin);
    }
}

TEST_F(NavigationTest, AltLeftFromTheKeyboard) {
    OpenViewer(SmallFamily());
    ShowWindow(hwnd, SW_SHOWNORMAL);
    SetFocus(hwnd);
    ASSERT_TRUE(kyn::WaitUntil("the viewer with the keyboard", [&] { return kyn::HasKeyboard(hwnd); }));
    kyn::PostKey(hwnd, VK_DOWN);
    ASSERT_TRUE(kyn::WaitUntil("the father in position 1", [&] { return Position1() == 3; }));
    kyn::PostKey(hwnd, VK_LEFT, true);
    EXPECT_TRUE(kyn::WaitUntil("the person back in position 1", [&] { return Position1() == 1; }));
}

}  // namespace

namespace {

// Forward brings back what Back left, until a move of another kind; S takes the spouse to position 1;
// the keyboard's context menu (Shift+F10, the Menu key) opens the family of position 1.
TEST_F(NavigationTest, ForwardSpouseAndTheContextKey) {
    OpenViewer(SmallFamily());
    struct Step {
        bool key;  // a key, else a menu command
        UINT command;
        WORD position1;
        bool forwardGrey;
    };
    const Step steps[] = {
        {true, VK_RIGHT, 2, true},      {true, VK_DOWN, 5, true},      {false, CMD_BACK, 2, false},
        {false, CMD_FORWARD, 5, true},  {false, CMD_BACK, 2, false},   {false, CMD_BACK, 1, false},
        {false, CMD_FORWARD, 2, false}, {true, VK_RIGHT, 4, true},  // a new way forgets what was ahead
        {false, CMD_FORWARD, 4, true},  {false, CMD_PRIMARY, 1, true}, {true, 'S', 8, true},
        {false, CMD_SPOUSE, 1, true},   {false, CMD_BACK, 8, false},
    };
    for (const Step& s : steps) {
        if (s.key)
            Key(s.command);
        else
            Command(s.command);
        EXPECT_EQ(Position1(), s.position1) << "after " << s.command;
        EXPECT_EQ(Grey(CMD_FORWARD), s.forwardGrey) << "after " << s.command;
    }
    EXPECT_FALSE(Grey(CMD_SPOUSE));

    kyn::PushDialogScript([](HWND hdlg) { EndDialog(hdlg, 0); });
    SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), -1);
    ASSERT_EQ(kyn::ShownDialogs().size(), 1u);
    EXPECT_EQ(kyn::ShownDialogs()[0].templateName, "FAMILY");

    Command(CMD_CLEAR);
    EXPECT_TRUE(Grey(CMD_SPOUSE));
    EXPECT_TRUE(Grey(CMD_FORWARD));
    SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), -1);  // no database: nothing
    EXPECT_EQ(kyn::ShownDialogs().size(), 1u);
}

}  // namespace
