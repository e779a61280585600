// The Go-to-name dialog: every individual whose name holds what is typed, to put one at position 1.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "database/name_index.h"
#include "viewer/dialogs.h"

namespace {

enum { ID_NAME = 101, ID_LIST = 102, ID_COUNT = 103 };

// A list box takes about a microsecond and a half per entry, so tens of thousands of matches (one
// typed letter) would hold up each keystroke; nobody reads that far, and typing more narrows it.
constexpr std::size_t kMaxListed = 2000;

// The caller's index: DialogBoxParam's parameter, kept on the dialog.
const NameIndex& Index(HWND hDlg) { return *reinterpret_cast<const NameIndex*>(GetWindowLongPtr(hDlg, DWLP_USER)); }

// The list for the typed text (its first kMaxListed matches), the first entry selected; OK only
// while there is one.
void FillList(HWND hDlg) {
    const NameIndex& index = Index(hDlg);
    std::vector<std::size_t> found = index.Find(DlgItemString(hDlg, ID_NAME));
    SendDlgItemMessage(hDlg, ID_LIST, LB_RESETCONTENT, 0, 0);
    for (std::size_t n = 0; n < found.size() && n < kMaxListed; ++n) {
        const NameEntry entry = index[found[n]];
        LRESULT at = SendDlgItemMessage(hDlg, ID_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.text));
        SendDlgItemMessage(hDlg, ID_LIST, LB_SETITEMDATA, static_cast<WPARAM>(at), entry.RIN);
    }
    if (!found.empty()) SendDlgItemMessage(hDlg, ID_LIST, LB_SETCURSEL, 0, 0);
    char count[80];
    if (found.empty())
        std::snprintf(count, sizeof count, "No one of %zu individuals has that name", index.size());
    else if (found.size() > kMaxListed)
        std::snprintf(count, sizeof count, "%zu of %zu individuals: the first %zu are listed", found.size(),
                      index.size(), kMaxListed);
    else
        std::snprintf(count, sizeof count, "%zu of %zu individuals", found.size(), index.size());
    SetDlgItemText(hDlg, ID_COUNT, count);
    EnableWindow(GetDlgItem(hDlg, IDOK), found.empty() ? FALSE : TRUE);
}

// Up and Down (a page with Page Up and Page Down) typed in the edit box move the list's selection.
void MoveSelection(HWND hDlg, UINT virtualKey) {
    LRESULT count = SendDlgItemMessage(hDlg, ID_LIST, LB_GETCOUNT, 0, 0);
    if (count <= 0) return;
    LRESULT at = SendDlgItemMessage(hDlg, ID_LIST, LB_GETCURSEL, 0, 0);
    const LRESULT page = 10;
    LRESULT step = virtualKey == VK_UP ? -1 : virtualKey == VK_DOWN ? 1 : virtualKey == VK_PRIOR ? -page : page;
    LRESULT next = at == LB_ERR ? 0 : std::clamp<LRESULT>(at + step, 0, count - 1);
    SendDlgItemMessage(hDlg, ID_LIST, LB_SETCURSEL, static_cast<WPARAM>(next), 0);
}

void Choose(HWND hDlg) {
    LRESULT selected = SendDlgItemMessage(hDlg, ID_LIST, LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR) return;
    TafelOneRIN =
        static_cast<WORD>(SendDlgItemMessage(hDlg, ID_LIST, LB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
    EndDialog(hDlg, 1);
}

}  // namespace

BOOL GOTONAMEDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam) {
    switch (messg) {
    case WM_INITDIALOG:
        SetWindowLongPtr(hDlg, DWLP_USER, lParam);
        SetWindowText(hDlg, "Goto Name:");
        SendDlgItemMessage(hDlg, ID_NAME, EM_LIMITTEXT, 40, 0);
        FillList(hDlg);
        SetFocus(GetDlgItem(hDlg, ID_NAME));
        return FALSE;  // the focus is set
    case WM_KEYDOWN: MoveSelection(hDlg, static_cast<UINT>(wParam)); return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case ID_NAME:
            if (HIWORD(static_cast<std::uintptr_t>(lParam)) == EN_CHANGE) FillList(hDlg);
            return TRUE;
        case ID_LIST:
            if (HIWORD(static_cast<std::uintptr_t>(lParam)) == LBN_DBLCLK) Choose(hDlg);
            return TRUE;
        case IDOK: Choose(hDlg); return TRUE;
        case IDCANCEL:
            EndDialog(hDlg, 0);
            return TRUE;
        default: return TRUE;
        }
    default: return FALSE;
    }
}
