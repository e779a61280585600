// GoTo, Descendants...: the list indented by generation, the generation count typed, the choice that
// puts a descendant at position 1, and the whole way by real keys.
#include "pedigree/descendants_family.h"
#include "viewer/FeaturesFixture.h"
#include "viewer/descendants_dlg.h"
#include "viewer/menu_table.h"

using namespace viewertest;

namespace {

// Drives the descendants dialog while it is open, then checks what was gathered and who stands at
// position 1 once it has closed. Two tests push a script before the menu command and work the
// controls by message; the third posts keys and waits for the effect of one before sending the
// next. Listed, Selected and Count read the controls of a live dialog, so they are called while it
// is still up.
class DescendantsDialogTest : public FeaturesTest {
protected:
    desctest::Family family;
    std::vector<std::string> Listed(HWND hdlg) {
        std::vector<std::string> items;
        const LRESULT count = SendDlgItemMessage(hdlg, IDC_DESC_LIST, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // LB_GETTEXT is given no buffer size, so an entry has to fit in 299 characters and its
            // terminator.
            char buffer[300] = {};
            SendDlgItemMessage(hdlg, IDC_DESC_LIST, LB_GETTEXT, static_cast<WPARAM>(i),
                               reinterpret_cast<LPARAM>(buffer));
            items.push_back(buffer);
        }
        return items;
    }
    static LRESULT Selected(HWND hdlg) { return SendDlgItemMessage(hdlg, IDC_DESC_LIST, LB_GETCURSEL, 0, 0); }
    static std::string Count(HWND hdlg) { return kyn::GetWindowTextString(GetDlgItem(hdlg, IDC_DESC_COUNT)); }
};

TEST_F(DescendantsDialogTest, ListsByGenerationAndOkPutsTheChosenPersonAtPosition1) {
    OpenViewer(family.b, "ShowRINs=0\n");
    std::vector<std::string> four, two;
    std::string caption, count, badCount;
    LRESULT selectedAfterChange = -1;
    // Pushed before the command, because the dialog is answered while Command runs; the script
    // only collects, and the checks follow when the dialog has closed.
    kyn::PushDialogScript([&](HWND hdlg) {
        caption = kyn::GetWindowTextString(hdlg);
        four = Listed(hdlg);
        count = Count(hdlg);
        SendDlgItemMessage(hdlg, IDC_DESC_LIST, LB_SETCURSEL, 4, 0);  // Bill
        SetDlgItemText(hdlg, IDC_DESC_GENERATIONS, "2");
        two = Listed(hdlg);
        selectedAfterChange = Selected(hdlg);
        // One above the highest count accepted: the count line turns into the hint, and the OK
        // that follows still takes Bill.
        SetDlgItemText(hdlg, IDC_DESC_GENERATIONS, "21");
        badCount = Count(hdlg);
        SendMessage(hdlg, WM_COMMAND, IDOK, 0);
    });
    Command(CMD_DESCENDANTS);
    ASSERT_EQ(kyn::ShownDialogs().size(), 1u);
    EXPECT_EQ(kyn::ShownDialogs()[0].result, 1);
    EXPECT_EQ(caption, "Descendants of John ROOT");
    ASSERT_EQ(four.size(), 12u);
    // The literal is split after \x93 because a hex escape takes in all hex digits that follow it,
    // and 1920 would be read as part of it.
    EXPECT_EQ(four[0],
              "1  John ROOT  (1850\xE2\x80\x93"
              "1920)");
    EXPECT_EQ(four[1], "    1.1  Anne ROOT  (1875\xE2\x80\x93)");
    EXPECT_EQ(four[3], "            1.1.1.1  Fay ROOT");
    EXPECT_EQ(four[6], "            1.2.1.1  Fay ROOT, see 1.1.1.1");
    EXPECT_EQ(count, "9 descendants");  // 11 entries below John, two of them repeats
    // Without generations three and four, Bill moves from index 4 to index 2, so the selection has
    // to follow the person and not the index.
    EXPECT_EQ(two, (std::vector<std::string>{four[0], four[1], four[4], "    1.3  Carl ROOT"}));
    EXPECT_EQ(selectedAfterChange, 2);  // Bill stays selected
    EXPECT_EQ(badCount, "Type a number of generations from 1 to 20");
    EXPECT_EQ(Position1(), family.bill);
    Command(CMD_BACK);
    EXPECT_EQ(Position1(), family.john);
}

TEST_F(DescendantsDialogTest, RinsShownCancelKeepsThePersonAndGreyWithoutADatabase) {
    OpenViewer(family.b, "ShowRINs=1\n");
    std::string first;
    kyn::PushDialogScript([&](HWND hdlg) {
        first = Listed(hdlg)[0];
        SendMessage(hdlg, WM_COMMAND, IDCANCEL, 0);
    });
    Command(CMD_DESCENDANTS);
    EXPECT_EQ(first,
              "1  John ROOT - 1  (1850\xE2\x80\x93"
              "1920)");
    EXPECT_EQ(kyn::ShownDialogs().back().result, 0);
    EXPECT_EQ(Position1(), family.john);
    EXPECT_EQ(FindMenuRow(CMD_DESCENDANTS)->status, std::string("Shows the descendants of the person at position 1"));
    Command(CMD_CLEAR);
    EXPECT_TRUE(Grey(CMD_DESCENDANTS));
    // No script is pushed for this one: the greyed command must open nothing, and the count stays
    // at the one dialog cancelled above.
    Command(CMD_DESCENDANTS);
    EXPECT_EQ(kyn::ShownDialogs().size(), 1u);
}

// Alt+G, D opens the dialog on the list; Down moves to the first child; Enter puts her at position 1.
TEST_F(DescendantsDialogTest, ByKeysOpenMoveDownEnter) {
    OpenViewer(family.b);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    SetFocus(hwnd);
    ASSERT_TRUE(kyn::WaitUntil("the main window with the keyboard", [this] { return kyn::HasKeyboard(hwnd); }));
    kyn::PostKeyWith(hwnd, 'G', false, true);
    // Set up before the menu is open: D is posted only when a popup is active, since a key sent
    // too early would miss it.
    kyn::WhenReady(
        "the GoTo menu", [] { return kyn::ActivePopupMenu() != nullptr; }, [] { kyn::PostKey(nullptr, 'D'); });
    kyn::WhenActive("Descendants of John ROOT", [] {
        // The focus is expected on the list as the dialog opens, so its parent is the dialog. Both
        // handles are captured by value below, as this function has returned by the time they are
        // used.
        HWND list = GetFocus();
        HWND dlg = GetParent(list);
        kyn::PostKey(list, VK_DOWN);
        kyn::WhenReady(
            "the second entry selected", [dlg] { return Selected(dlg) == 1; },
            [list] { kyn::PostKey(list, VK_RETURN); });
    });
    EXPECT_TRUE(kyn::WaitUntil("the first child at position 1", [this] { return Position1() == family.anne; }));
    ASSERT_EQ(kyn::ShownDialogs().size(), 1u);
    EXPECT_EQ(kyn::ShownDialogs()[0].templateName, "DESCENDANTS");
    EXPECT_EQ(kyn::ShownDialogs()[0].result, 1);
}

}  // namespace
