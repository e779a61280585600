// The About box and its Credits.
#include "viewer/dialogs.h"

namespace {

const char szCredits[] =
    "My thanks to my wife, for her moral support through the long evenings this program took;\n"
    "to my father, for his financial support of the computer it was written on;\n"
    "and to my grandmother, whose stories of our family inspired it.";

}  // namespace

// OK closes the box with result 1, while item 100 shows the credits on top and leaves the box
// open. TRUE from WM_INITDIALOG lets the dialog manager set the initial focus.
BOOL ABOUTDLGPROC(HWND hdlg, UINT messg, WPARAM wParam, LPARAM) {
    switch (messg) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            EndDialog(hdlg, 1);
            return TRUE;
        }
        if (wParam == 100) {
            MessageBox(hdlg, szCredits, "My thanks to...", MB_OK);
            return TRUE;
        }
        return FALSE;  // Esc and Close do nothing
    default: return FALSE;
    }
}
