// Dialogs from templates: controls at their converted positions, every notification from real clicks
// and keys, plain check boxes and radio buttons, the keys of a dialog, the list, combo and edit
// messages, plain texts, and directory lists on a real directory.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/user/script.h"
#include "platform/windows.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// One recorded WM_COMMAND. The comparison lets the tests check whole sequences of commands with
// EXPECT_EQ.
struct Command {
    int id;
    WORD code;
    bool operator==(const Command& o) const { return id == o.id && code == o.code; }
};
// Filled by LogDlgProc and shared by the tests, so a test clears it before each step whose
// commands it wants to see alone.
std::vector<Command> g_commands;

// Records commands and never ends the dialog, so it stays open after OK, Cancel or Esc and a test
// can go on using it.
BOOL LogDlgProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND) {
        // The id is the low word of wParam, the notification code the high word of lParam. The
        // cast through short restores the sign: 0xFFFF becomes -1, the id of the unnamed controls.
        g_commands.push_back(
            {static_cast<int>(static_cast<short>(LOWORD(wParam))), HIWORD(static_cast<std::uintptr_t>(lParam))});
        return TRUE;
    }
    return FALSE;
}

// Serves both as the registered template and as the list of expected positions. The two list boxes
// differ on purpose: 202 sorts and notifies, 204 does neither.
DLGTEMPLATEDEF EveryControl() {
    DLGTEMPLATEDEF t;
    t.x = 20, t.y = 20, t.cx = 240, t.cy = 160;
    t.caption = "Every control";
    t.items = {
        {ControlKind::Button, BS_DEFPUSHBUTTON | WS_TABSTOP, 1, "&OK", 190, 6, 40, 15},
        {ControlKind::Button, BS_PUSHBUTTON | WS_TABSTOP, 2, "&Cancel", 190, 26, 40, 15},
        {ControlKind::Button, BS_CHECKBOX | WS_TABSTOP, 110, "Print &RINs", 10, 10, 96, 12},
        {ControlKind::Button, BS_RADIOBUTTON, 120, "&All", 10, 24, 60, 10},
        {ControlKind::Button, BS_RADIOBUTTON, 121, "&None", 10, 36, 60, 10},
        {ControlKind::Button, BS_GROUPBOX, -1, "Options", 6, 2, 110, 48},
        {ControlKind::Static, SS_LEFT, 101, "<b>x</b> %1", 10, 54, 100, 8},
        {ControlKind::Static, SS_RIGHT, -1, "Place:", 120, 54, 30, 8},
        {ControlKind::Static, SS_CENTER, 102, "centred", 120, 64, 60, 8},
        {ControlKind::Static, SS_BLACKFRAME, -1, "", 4, 50, 180, 30},
        {ControlKind::Edit, ES_LEFT | WS_BORDER | WS_TABSTOP, 201, "EDIT", 10, 84, 80, 12},
        {ControlKind::ListBox, LBS_NOTIFY | LBS_SORT | WS_BORDER | WS_VSCROLL, 202, "", 10, 100, 80, 50},
        {ControlKind::ComboBox, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 203, "", 100, 100, 80, 46},
        {ControlKind::ListBox, WS_BORDER, 204, "", 190, 100, 40, 50},
    };
    return t;
}

class DialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kyn::RegisterDialogResource("EVERY", EveryControl()); }
    // Waits for the keyboard first, since the tests post keys and set the focus, and clears the
    // log last, so commands sent while the dialog comes up do not count.
    void SetUp() override {
        hdlg_ = CreateDialog(nullptr, "EVERY", nullptr, LogDlgProc);
        ASSERT_NE(hdlg_, nullptr);
        ASSERT_TRUE(kyn::WaitUntil("the dialog with the keyboard", [this] { return kyn::HasKeyboard(hdlg_); }));
        g_commands.clear();
    }
    void TearDown() override { DestroyWindow(hdlg_); }
    // Clicks 5 pixels from the left at half the control's height, so it works for a control of any
    // size. The events are pumped before it returns, so the caller can check the log at once.
    void Click(int id, bool dbl = false) {
        HWND c = GetDlgItem(hdlg_, id);
        RECT r = kyn::ControlRect(c);
        kyn::PostClick(c, 5, (r.bottom - r.top) / 2, false, dbl);
        kyn::PumpEvents(20);
    }
    // Sends a list box message, so it suits 202 and 204 but not the combo box 203, which needs
    // CB_ADDSTRING.
    void Add(int id, const char* text) {
        SendDlgItemMessage(hdlg_, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    HWND hdlg_ = nullptr;
};

TEST_F(DialogTest, ControlsStandAtTheirConvertedPositions) {
    for (const DLGITEMDEF& item : EveryControl().items) {
        // Several items share the id -1, so GetDlgItem could not tell them apart.
        if (item.id == -1) continue;
        HWND c = GetDlgItem(hdlg_, item.id);
        ASSERT_NE(c, nullptr) << item.id;
        EXPECT_EQ(kyn::ControlKindOf(c), item.kind);
        RECT want = kyn::DialogUnitsToPixels(item.x, item.y, item.cx, item.cy);
        RECT got = kyn::ControlRect(c);
        EXPECT_EQ(got.left, want.left) << item.id;
        EXPECT_EQ(got.top, want.top) << item.id;
        EXPECT_EQ(got.right, want.right) << item.id;
        if (item.kind != ControlKind::ComboBox) {  // a closed combo box is one line high
            EXPECT_EQ(got.bottom, want.bottom) << item.id;
        }
    }
    RECT client;
    GetClientRect(hdlg_, &client);
    // The template's size is that of the client area, without the caption and the frame.
    RECT size = kyn::DialogUnitsToPixels(0, 0, 240, 160);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
    EXPECT_GT(size.right, 240);  // a dialog unit is a quarter of a character: more than a pixel
}

TEST_F(DialogTest, ClicksNotifyAndPlainButtonsKeepTheirMarks) {
    // BS_CHECKBOX and BS_RADIOBUTTON are not the automatic styles: a click only notifies, and the
    // mark changes when the program sets it. So 110 and 120 stay unchecked here, and 110 stays
    // checked when clicked again below.
    Click(2);
    Click(110);
    Click(120);
    EXPECT_EQ(g_commands, (std::vector<Command>{{2, BN_CLICKED}, {110, BN_CLICKED}, {120, BN_CLICKED}}));
    EXPECT_EQ(IsDlgButtonChecked(hdlg_, 110), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(hdlg_, 120), BST_UNCHECKED);
    CheckDlgButton(hdlg_, 110, BST_CHECKED);
    Click(110);
    EXPECT_EQ(IsDlgButtonChecked(hdlg_, 110), BST_CHECKED);
    // Checks 121 and clears the rest of the range from 120 to 121.
    CheckRadioButton(hdlg_, 120, 121, 121);
    EXPECT_EQ(IsDlgButtonChecked(hdlg_, 120), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(hdlg_, 121), BST_CHECKED);
    // A disabled control sends nothing.
    g_commands.clear();
    EnableWindow(GetDlgItem(hdlg_, 1), FALSE);
    Click(1);
    EXPECT_TRUE(g_commands.empty());
}

TEST_F(DialogTest, EditListAndComboNotifyForTheUserButNotForTheProgram) {
    for (const char* s : {"pear", "Apple", "banana"}) Add(202, s);
    // The sorted list is Apple, banana, pear, so this selects "banana". The later click on the
    // first entry is then a real change of selection and must notify.
    SendDlgItemMessage(hdlg_, 202, LB_SETCURSEL, 1, 0);
    SendDlgItemMessage(hdlg_, 203, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("first"));
    SendDlgItemMessage(hdlg_, 203, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("second"));
    SendDlgItemMessage(hdlg_, 203, CB_SETCURSEL, 0, 0);
    EXPECT_TRUE(g_commands.empty());

    HWND edit = GetDlgItem(hdlg_, 201);
    // The start of the selection is in the low word and its end in the high word; 0 to 0xFFFF
    // covers the whole text, so the typed "7" replaces it.
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    kyn::PostChar(edit, "7");
    kyn::PumpEvents(20);
    char text[16];
    GetDlgItemText(hdlg_, 201, text, sizeof text);
    EXPECT_STREQ(text, "7");  // the whole text was selected and replaced
    ASSERT_FALSE(g_commands.empty());
    // Only the last command is compared, which leaves room for other notifications of the edit box
    // before it.
    EXPECT_EQ(g_commands.back(), (Command{201, EN_CHANGE}));

    g_commands.clear();
    HWND list = GetDlgItem(hdlg_, 202);
    RECT r = kyn::ControlRect(list);
    kyn::PostClick(list, 10, 5);  // the first entry
    kyn::PumpEvents(20);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
    kyn::PostClick(list, 10, 5, false, true);
    kyn::PumpEvents(20);
    ASSERT_FALSE(g_commands.empty());
    // The log holds the single click and the double click: the first command must be the selection
    // change, the last the double click. What comes between them is left open.
    EXPECT_EQ(g_commands.front(), (Command{202, LBN_SELCHANGE}));
    EXPECT_EQ(g_commands.back(), (Command{202, LBN_DBLCLK}));
    EXPECT_GT(r.bottom, r.top);

    g_commands.clear();
    // The combo box stood at entry 0, set by the program without a notification; the Down key
    // moves it to 1 as the user would, and that does notify.
    kyn::PostKey(GetDlgItem(hdlg_, 203), VK_DOWN);
    kyn::PumpEvents(20);
    EXPECT_EQ(g_commands, (std::vector<Command>{{203, CBN_SELCHANGE}}));
    EXPECT_EQ(SendDlgItemMessage(hdlg_, 203, CB_GETCURSEL, 0, 0), 1);

    // A list box without LBS_NOTIFY stays quiet.
    Add(204, "quiet");
    g_commands.clear();
    kyn::PostClick(GetDlgItem(hdlg_, 204), 5, 5);
    kyn::PumpEvents(20);
    EXPECT_TRUE(g_commands.empty());
}

TEST_F(DialogTest, EnterEscAndTheCloseButtonSendCommands) {
    // With the focus in the edit box no push button has it, so Enter goes to the default button,
    // id 1. Esc and the close button both arrive as id 2.
    SetFocus(GetDlgItem(hdlg_, 201));
    kyn::PostKey(hdlg_, VK_RETURN);
    kyn::PostKey(hdlg_, VK_ESCAPE);
    kyn::PostCloseRequest(hdlg_);
    kyn::PumpEvents(20);
    EXPECT_EQ(g_commands, (std::vector<Command>{{1, BN_CLICKED}, {2, BN_CLICKED}, {2, BN_CLICKED}}));
    EXPECT_TRUE(IsWindow(hdlg_));  // only EndDialog or DestroyWindow close it
    EXPECT_TRUE(IsWindowVisible(hdlg_));

    // Enter on a focused push button gives that button's id.
    g_commands.clear();
    SetFocus(GetDlgItem(hdlg_, 2));
    kyn::PostKey(hdlg_, VK_RETURN);
    // With Close greyed in the system menu the close button does nothing.
    EnableMenuItem(GetSystemMenu(hdlg_, FALSE), SC_CLOSE, MF_GRAYED);
    kyn::PostCloseRequest(hdlg_);
    kyn::PumpEvents(20);
    // One command only, from Enter on Cancel; the close request added none.
    EXPECT_EQ(g_commands, (std::vector<Command>{{2, BN_CLICKED}}));
}

TEST_F(DialogTest, ListMessagesFollowWindowsRules) {
    for (const char* s : {"pear", "Apple", "banana", "apple"}) Add(202, s);
    std::vector<std::string> entries;
    // LB_GETTEXT is given no buffer size, so buf must be large enough for the longest entry and
    // its terminator.
    for (int i = 0; i < SendDlgItemMessage(hdlg_, 202, LB_GETCOUNT, 0, 0); ++i) {
        char buf[32];
        SendDlgItemMessage(hdlg_, 202, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        entries.push_back(buf);
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"Apple", "apple", "banana", "pear"}));  // sorted, case ignored
    struct Find {
        int start;
        const char* prefix;
        LRESULT found;
    };
    // The search begins after the start index, ignores case and wraps round. From 1, "app" tries
    // "banana" and "pear", then finds "Apple" at 0; from 0 it finds "apple" at 1. A start of -1
    // searches from the top.
    for (const Find& f :
         {Find{-1, "APP", 0}, Find{0, "app", 1}, Find{1, "app", 0}, Find{-1, "ban", 2}, Find{-1, "kiwi", LB_ERR}})
        EXPECT_EQ(SendDlgItemMessage(hdlg_, 202, LB_FINDSTRING, static_cast<WPARAM>(f.start),
                                     reinterpret_cast<LPARAM>(f.prefix)),
                  f.found)
            << f.prefix << " after " << f.start;
    // With four entries, index 9 is out of range: the call fails and nothing is selected.
    EXPECT_EQ(SendDlgItemMessage(hdlg_, 202, LB_SETCURSEL, 9, 0), LB_ERR);
    EXPECT_EQ(SendDlgItemMessage(hdlg_, 202, LB_GETCURSEL, 0, 0), LB_ERR);
    SendDlgItemMessage(hdlg_, 202, LB_SETCURSEL, 2, 0);
    EXPECT_EQ(SendDlgItemMessage(hdlg_, 202, LB_GETCURSEL, 0, 0), 2);
    // Index -1 takes the selection away; entry 2 was selected just before, so the change can be
    // seen.
    SendDlgItemMessage(hdlg_, 202, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(SendDlgItemMessage(hdlg_, 202, LB_GETCURSEL, 0, 0), LB_ERR);
    // LB_DELETESTRING returns the number of entries left, 3 of 4. Index 1 is now "banana", which
    // gets the item data.
    EXPECT_EQ(SendDlgItemMessage(hdlg_, 202, LB_DELETESTRING, 0, 0), 3);
    SendDlgItemMessage(hdlg_, 202, LB_SETITEMDATA, 1, 4242);
    EXPECT_EQ(SendDlgItemMessage(hdlg_, 202, LB_GETITEMDATA, 1, 0), 4242);
}

TEST_F(DialogTest, TextsAreKeptAndShownAsTyped) {
    char buf[64];
    GetDlgItemText(hdlg_, 101, buf, sizeof buf);
    EXPECT_STREQ(buf, "<b>x</b> %1");
    // These texts hold markup, an ampersand, format signs, a [*] and a letter outside ASCII. Each
    // goes through a static control, a list entry and the caption, and must come back unchanged.
    for (const char* t : {"Smith, <i>John</i>", "100% & %s", "[*] Müller"}) {
        SetDlgItemText(hdlg_, 102, t);
        GetDlgItemText(hdlg_, 102, buf, sizeof buf);
        EXPECT_STREQ(buf, t);
        Add(202, t);
        // The list sorts, so the index of the new entry is not known beforehand and is looked up
        // by its text.
        LRESULT i = SendDlgItemMessage(hdlg_, 202, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(t));
        SendDlgItemMessage(hdlg_, 202, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        EXPECT_STREQ(buf, t);
        SetWindowText(hdlg_, t);
        EXPECT_EQ(kyn::GetWindowTextString(hdlg_), t);
    }
    // The edit box answers EM_LIMITTEXT: a sixth digit cannot be typed.
    HWND edit = GetDlgItem(hdlg_, 201);
    SendMessage(edit, EM_LIMITTEXT, 5, 0);
    // The box is emptied first, so the limit of 5 applies to the typed digits alone.
    SetDlgItemText(hdlg_, 201, "");
    kyn::PostChar(edit, "123456");
    kyn::PumpEvents(20);
    EXPECT_EQ(kyn::GetWindowTextString(edit), "12345");
    // Destroyed controls are gone from the dialog.
    DestroyWindow(GetDlgItem(hdlg_, 203));
    EXPECT_EQ(GetDlgItem(hdlg_, 203), nullptr);
}

// With the raised look on the button-face grey, a greyed check box still shows its text (in grey).
TEST(Ctl3dLook, GreyedControlsKeepAVisibleText) {
    // This test does not use the DialogTest fixture and may run alone, so it registers the
    // template itself.
    kyn::RegisterDialogResource("EVERY", EveryControl());
    // The look must be on before CreateDialog, as it applies to dialogs created afterwards.
    Ctl3dRegister(nullptr);
    Ctl3dAutoSubclass(nullptr);
    HWND hdlg = CreateDialog(nullptr, "EVERY", nullptr, LogDlgProc);
    ASSERT_NE(hdlg, nullptr);
    HWND box = GetDlgItem(hdlg, 110);
    EnableWindow(box, FALSE);
    kyn::PumpEvents(20);
    RECT r = kyn::ControlRect(box);
    // Holds the lowest green value found, starting from the brightest. The first quarter of the
    // width is skipped because the dark outline of the mark would pass the check without any text:
    // in a box 200 wide, x runs from 50 to 199.
    int darkest = 255;
    for (int y = 0; y < r.bottom - r.top; ++y)
        for (int x = (r.right - r.left) / 4; x < r.right - r.left; ++x) {  // the text, right of the mark
            COLORREF c = kyn::GetGrabPixel(box, x, y);
            // 0xFFFFFFFF is no colour but the sign for a pixel that could not be read.
            if (c != 0xFFFFFFFF) darkest = std::min(darkest, static_cast<int>(GetGValue(c)));
        }
    // A plain background of 192 would leave the value at 192, so it takes pixels clearly darker
    // than that to pass.
    EXPECT_LT(darkest, 150);
    DestroyWindow(hdlg);
    // Turns the look off again, so that it does not carry over into later tests.
    Ctl3dUnregister(nullptr);
}

// ---- Directory lists ------------------------------------------------------------------------------

class DirListTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The canonical path has its symbolic links resolved, so it can be compared with the
        // current directory and the shown path.
        root_ = fs::canonical(fs::path(dir_.Path()));
        // The names mix upper and lower case to test matching and sorting; "notes.txt" does not
        // fit the pattern and ".hidden.dat" is a hidden file.
        for (const char* f : {"Name2.DAT", "marr2.dat", "INDIV2.DAT", "notes.txt", ".hidden.dat"})
            std::ofstream(root_ / f) << "x";
        fs::create_directory(root_ / "sub");
        fs::create_directory(root_ / ".git");
        // DlgDirList changes the current directory of the whole process, so the old one is kept
        // for TearDown.
        start_ = fs::current_path();
    }
    void TearDown() override {
        // Goes back first, while the temporary directory still exists: dir_ is destroyed only
        // after TearDown, and by then it must not be the current directory.
        fs::current_path(start_);
        DialogTest::TearDown();
    }
    std::vector<std::string> Entries(int id) {
        std::vector<std::string> out;
        for (int i = 0; i < SendDlgItemMessage(hdlg_, id, LB_GETCOUNT, 0, 0); ++i) {
            char buf[256];
            SendDlgItemMessage(hdlg_, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            out.push_back(buf);
        }
        return out;
    }
    kyntest::TempDir dir_;
    fs::path root_, start_;
};

TEST_F(DirListTest, ListsFilesDirectoriesAndDrivesAndSelectsPathFragments) {
    std::string pathSpec = (root_ / "*.dat").string();
    // DlgDirList writes the remaining pattern back into this buffer. The added bytes are zeros, so
    // the text still ends where it did, and c_str() reads the result up to its first zero.
    pathSpec.resize(4096);
    ASSERT_TRUE(DlgDirList(hdlg_, pathSpec.data(), 202, 102, 0));
    EXPECT_STREQ(pathSpec.c_str(), "*.dat");
    EXPECT_EQ(fs::current_path(), root_);
    EXPECT_EQ(kyn::GetWindowTextString(GetDlgItem(hdlg_, 102)), root_.string());
    // Matching and sorting ignore case: "*.dat" finds "INDIV2.DAT", and "marr2.dat" comes before
    // "Name2.DAT", which byte order would put first.
    EXPECT_EQ(Entries(202), (std::vector<std::string>{"INDIV2.DAT", "marr2.dat", "Name2.DAT"}));

    // The pattern is now relative to the directory entered by the call before. DDL_EXCLUSIVE
    // leaves the files out, and the static id 0 means that no control shows the path. The hidden
    // ".git" is not listed.
    ASSERT_TRUE(DlgDirList(hdlg_, pathSpec.data(), 204, 0, DDL_EXCLUSIVE | DDL_DRIVES | DDL_DIRECTORY));
    EXPECT_EQ(Entries(204), (std::vector<std::string>{"[..]", "[sub]", "[-/-]", "[-~-]"}));
    const char* home = std::getenv("HOME");
    struct Pick {
        int index;
        std::string path;
        BOOL isDirectory;
    };
    // The fragments can be put straight in front of a pattern, as each ends in a slash. The entry
    // "[-~-]" stands for the home directory.
    for (const Pick& p : {Pick{0, "../", TRUE}, Pick{1, "sub/", TRUE}, Pick{2, "/", TRUE},
                          Pick{3, std::string(home ? home : "") + "/", TRUE}}) {
        SendDlgItemMessage(hdlg_, 204, LB_SETCURSEL, static_cast<WPARAM>(p.index), 0);
        char buf[4096];
        EXPECT_EQ(DlgDirSelectEx(hdlg_, buf, sizeof buf, 204), p.isDirectory);
        EXPECT_EQ(std::string(buf), p.path);
    }
    // A small buffer gets the fragment cut to its size, never more.
    char small[4] = {'x', 'x', 'x', 'x'};
    SendDlgItemMessage(hdlg_, 204, LB_SETCURSEL, 3, 0);
    // A size of 3 leaves room for two characters and the terminator, so small[3] must keep its
    // 'x'. The result still says that the entry is a directory.
    EXPECT_TRUE(DlgDirSelectEx(hdlg_, small, 3, 204));
    EXPECT_EQ(small[2], '\0');
    EXPECT_EQ(small[3], 'x');
    SendDlgItemMessage(hdlg_, 202, LB_SETCURSEL, 0, 0);
    // Starts as true, so the check shows that the call has set it. List 202 still holds the files,
    // as the calls in between filled 204.
    bool isDirectory = true;
    EXPECT_EQ(DlgDirSelectString(hdlg_, 202, &isDirectory), "INDIV2.DAT");
    EXPECT_FALSE(isDirectory);

    // Entering a listed directory; a path that does not exist changes nothing.
    std::string down = "sub/*.dat";
    down.resize(4096);
    ASSERT_TRUE(DlgDirList(hdlg_, down.data(), 204, 102, DDL_EXCLUSIVE | DDL_DIRECTORY));
    EXPECT_EQ(fs::current_path(), root_ / "sub");
    // The pattern written back never outgrows the pathSpec's text: an empty pathSpec stays empty.
    char empty[2] = {'\0', 'x'};
    ASSERT_TRUE(DlgDirList(hdlg_, empty, 204, 0, DDL_EXCLUSIVE | DDL_DIRECTORY));
    EXPECT_EQ(empty[0], '\0');
    EXPECT_EQ(empty[1], 'x');
    std::string bad = (root_ / "missing" / "*.dat").string();
    bad.resize(4096);
    // The call fails before it changes anything: the current directory and the path shown in 102
    // are still those of "sub".
    EXPECT_FALSE(DlgDirList(hdlg_, bad.data(), 204, 102, DDL_EXCLUSIVE | DDL_DIRECTORY));
    EXPECT_EQ(fs::current_path(), root_ / "sub");
    EXPECT_EQ(kyn::GetWindowTextString(GetDlgItem(hdlg_, 102)), (root_ / "sub").string());
}

// A directory whose name is not UTF-8 is listed (shown with the replacement character) and entered
// by its real bytes.
TEST_F(DirListTest, NamesThatAreNotUtf8AreListedAndEnteredByTheirBytes) {
    // The bytes E9 and E0 do not form valid UTF-8 in these places.
    const std::string odd = "d\xE9j\xE0";
    fs::create_directory(root_ / odd);
    std::string pathSpec = (root_ / "*.dat").string();
    pathSpec.resize(4096);
    ASSERT_TRUE(DlgDirList(hdlg_, pathSpec.data(), 204, 102, DDL_EXCLUSIVE | DDL_DIRECTORY));
    const std::vector<std::string> entries = Entries(204);
    // LB_GETTEXT gives the real bytes of the name, although the list shows it differently.
    ASSERT_NE(std::find(entries.begin(), entries.end(), "[" + odd + "]"), entries.end());
    // The search goes by the shown text, where the bytes EF BF BD are the UTF-8 form of the
    // replacement character. The prefix up to "j" is enough to find the entry.
    const LRESULT at = SendDlgItemMessage(hdlg_, 204, LB_FINDSTRING, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>("[d\xEF\xBF\xBDj"));  // as shown
    ASSERT_NE(at, LB_ERR);
    SendDlgItemMessage(hdlg_, 204, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
    bool isDirectory = false;
    // The selected fragment has the real bytes and a closing slash, so adding the pattern gives a
    // path that leads into the directory.
    std::string down = DlgDirSelectString(hdlg_, 204, &isDirectory) + "*.dat";
    EXPECT_TRUE(isDirectory);
    down.resize(4096);
    ASSERT_TRUE(DlgDirList(hdlg_, down.data(), 204, 102, DDL_EXCLUSIVE | DDL_DIRECTORY));
    EXPECT_EQ(fs::current_path(), root_ / odd);
}

}  // namespace
