// The Go-to-RIN dialog: a record number from 1 to the database's highest RIN.
#include <cstdio>
#include <cstdlib>

#include "database/KYNVW.h"
#include "viewer/dialogs.h"

namespace {

enum { ID_RIN = 101, ID_PROMPT = 120 };

// The highest RIN that can be asked for: a RIN is 16 bits, whatever the size of INDIV2.DAT.
long HighestRin() { return MaxRINNumber < 65535 ? MaxRINNumber : 65535; }

// The typed RIN, or 0 when the text is empty or out of range.
long TypedRin(HWND hDlg) {
    std::string text = DlgItemString(hDlg, ID_RIN);
    if (text.empty() || text.size() > 5) return 0;
    long TempRIN = std::atol(text.c_str());
    return TempRIN < 1 || TempRIN > HighestRin() ? 0 : TempRIN;
}

}  // namespace

BOOL GOTORINDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam) {
    switch (messg) {
    case WM_INITDIALOG: {
        SetWindowText(hDlg, "Goto RIN:");
        EnableMenuItem(GetSystemMenu(hDlg, FALSE), SC_CLOSE, MF_GRAYED);
        char prompt[64];
        std::snprintf(prompt, sizeof prompt, "Enter a RIN between 1 and %ld", HighestRin());
        SetDlgItemText(hDlg, ID_PROMPT, prompt);
        SendDlgItemMessage(hDlg, ID_RIN, EM_LIMITTEXT, 5, 0);
        SetDlgItemText(hDlg, ID_RIN, "1");
        SetFocus(GetDlgItem(hDlg, ID_RIN));
        SelectAllText(hDlg, ID_RIN);
        return TRUE;
    }
    case WM_COMMAND:
        switch (wParam) {
        case ID_RIN:
            if (HIWORD(static_cast<std::uintptr_t>(lParam)) == EN_CHANGE)
                EnableWindow(GetDlgItem(hDlg, IDOK), TypedRin(hDlg) != 0 ? TRUE : FALSE);
            return TRUE;
        case IDOK: {
            // Enter reaches here even while OK is grey: only a RIN in range ends the dialog.
            long rin = TypedRin(hDlg);
            if (rin != 0) {
                TafelOneRIN = static_cast<WORD>(rin);
                EndDialog(hDlg, 1);
            }
            return TRUE;
        }
        case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
        default: return TRUE;
        }
    default: return FALSE;
    }
}
