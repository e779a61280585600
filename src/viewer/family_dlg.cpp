// The family dialog: a person of the pedigree, the spouse (or a choice of spouses), the marriage's
// date and place and its children; choosing a child makes it the person at position 1.
#include <string>

#include "database/RIN2String.h"
#include "database/field_text.h"
#include "database/readers.h"
#include "database/record_files.h"
#include "database/records.h"
#include "viewer/dialogs.h"

namespace {

// ID_SPOUSES is the combo box for several spouses, ID_SPOUSE the text for one or none; InitFamily
// destroys the one not needed.
enum {
    ID_PERSON = 101,
    ID_SPOUSES = 102,
    ID_WHEN = 103,
    ID_WHERE = 104,
    ID_CHILDREN = 105,
    ID_COUNT = 107,
    ID_SPOUSE = 110
};

std::string NameText(WORD rin) {
    std::string text = RIN2String(rin, 2);
    return iShowRINs == 1 ? NameWithRin(text, " - ", rin) : text;
}

void ShowMarriage(HWND hdlg, WORD mrin) {
    SetDlgItemText(hdlg, ID_WHEN, RIN2String(mrin, 88).c_str());
    SetDlgItemText(hdlg, ID_WHERE, RIN2String(mrin, 89).c_str());
}

// READCHILDREN leaves the children in the shared ChildRIN array, starting at index 1 and ended by
// a 0. They are added in array order, and SelectedChild relies on that to get from a list position
// back to a RIN, so the list must not be sorted. The list has to be empty on entry.
void FillChildren(HWND hdlg, WORD mrin) {
    WORD n = READCHILDREN(mrin);
    if (n > 0)
        for (int i = 1; i <= 20 && ChildRIN[i] != 0; ++i)
            SendDlgItemMessage(hdlg, ID_CHILDREN, LB_ADDSTRING, 0,
                               reinterpret_cast<LPARAM>(NameText(ChildRIN[i]).c_str()));
    std::string count = n == 0 ? "No Children" : n == 1 ? "1 Child" : std::to_string(n) + " Children";
    SetDlgItemText(hdlg, ID_COUNT, count.c_str());
}

// The child of the selected list entry, or 0 when none is selected.
WORD SelectedChild(HWND hdlg) {
    LRESULT k = SendDlgItemMessage(hdlg, ID_CHILDREN, LB_GETCURSEL, 0, 0);
    LRESULT count = SendDlgItemMessage(hdlg, ID_CHILDREN, LB_GETCOUNT, 0, 0);
    // List positions start at 0 and ChildRIN at 1, so the first entry, k = 0, is ChildRIN[1]; the
    // last test therefore bounds k + 1, the index really read.
    if (k < 0 || k >= count || k + 1 >= kReaderEntries) return 0;
    return ChildRIN[k + 1];
}

void EnableOk(HWND hdlg, bool enable) { EnableWindow(GetDlgItem(hdlg, IDOK), enable ? TRUE : FALSE); }

void InitFamily(HWND hdlg) {
    // Held for the whole function, as the names, the marriage and the children below are all
    // looked up in the records.
    RecordFiles files;
    const TAFEL_INDIVIDUAL& person = TafelIndividual[FamilyBoxTafel];
    // Fills SpouseRIN and SpouseMRIN from index 0. ChooseSpouse uses SpouseMRIN again later, so
    // its contents must last as long as the dialog.
    WORD NumberOfSpouses = READSPOUSES(person.MRIN, person.Sex, person.RIN);

    std::string line = NameText(person.RIN) + "  and";
    SetDlgItemText(hdlg, ID_PERSON, line.c_str());

    if (NumberOfSpouses > 1) {
        DestroyWindow(GetDlgItem(hdlg, ID_SPOUSE));
        for (int i = 0; i <= 20 && SpouseRIN[i] != 0; ++i)
            SendDlgItemMessage(hdlg, ID_SPOUSES, CB_ADDSTRING, 0,
                               reinterpret_cast<LPARAM>(NameText(SpouseRIN[i]).c_str()));
        // Selects the first spouse, to agree with SpouseMRIN[0], whose marriage and children are
        // shown below.
        SendDlgItemMessage(hdlg, ID_SPOUSES, CB_SETCURSEL, 0, 0);
    } else {
        DestroyWindow(GetDlgItem(hdlg, ID_SPOUSES));
        SetDlgItemText(hdlg, ID_SPOUSE, NumberOfSpouses == 1 ? NameText(SpouseRIN[0]).c_str() : "(Spouse unknown)");
    }
    ShowMarriage(hdlg, SpouseMRIN[0]);
    FillChildren(hdlg, SpouseMRIN[0]);
    // OK stays grey until a child is selected, as filling the list selects none.
    EnableOk(hdlg, false);
}

// Where the keyboard starts: in the children, when there are any, so that Down selects the first.
bool FocusOnChildren(HWND hdlg) {
    if (SendDlgItemMessage(hdlg, ID_CHILDREN, LB_GETCOUNT, 0, 0) <= 0) return false;
    SetFocus(GetDlgItem(hdlg, ID_CHILDREN));
    return true;
}

void ChooseSpouse(HWND hdlg) {
    RecordFiles files;
    LRESULT k = SendDlgItemMessage(hdlg, ID_SPOUSES, CB_GETCURSEL, 0, 0);
    LRESULT count = SendDlgItemMessage(hdlg, ID_SPOUSES, CB_GETCOUNT, 0, 0);
    // Disabled first, because refilling the list drops the selected child.
    EnableOk(hdlg, false);
    if (k < 0 || k >= count || k >= kReaderEntries) return;
    // Without this the new children would follow the old ones, and list positions would no longer
    // match ChildRIN.
    SendDlgItemMessage(hdlg, ID_CHILDREN, LB_RESETCONTENT, 0, 0);
    // The combo box was filled in array order, so its position k is also the index of the
    // marriage.
    ShowMarriage(hdlg, SpouseMRIN[k]);
    FillChildren(hdlg, SpouseMRIN[k]);
}

bool ChooseChild(HWND hdlg) {
    WORD child = SelectedChild(hdlg);
    if (child == 0) return false;
    TafelOneRIN = child;
    EndDialog(hdlg, 1);
    return true;
}

}  // namespace

BOOL FAMILYDLGPROC(HWND hdlg, UINT messg, WPARAM wParam, LPARAM lParam) {
    switch (messg) {
    // FALSE keeps the focus just set on the children; TRUE lets the dialog manager place it.
    case WM_INITDIALOG: InitFamily(hdlg); return FocusOnChildren(hdlg) ? FALSE : TRUE;
    case WM_COMMAND: {
        WORD notification = HIWORD(static_cast<std::uintptr_t>(lParam));
        switch (wParam) {
        case IDOK:
            // With no child selected, OK simply closes the dialog with 0.
            if (!ChooseChild(hdlg)) EndDialog(hdlg, 0);
            return TRUE;
        case IDCANCEL: EndDialog(hdlg, 0); return TRUE;
        case ID_SPOUSES:
            if (notification == CBN_SELCHANGE) ChooseSpouse(hdlg);
            return TRUE;
        case ID_CHILDREN:
            if (notification == LBN_DBLCLK)
                ChooseChild(hdlg);
            else if (notification == LBN_SELCHANGE)
                EnableOk(hdlg, SelectedChild(hdlg) != 0);
            return TRUE;
        default: return FALSE;
        }
    }
    default: return FALSE;
    }
}
