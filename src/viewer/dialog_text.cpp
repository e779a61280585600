/*
 * Reads a control's text, empty if the control is missing, and selects an edit's text.
 */
#include "viewer/dialogs.h"

std::string DlgItemString(HWND hdlg, int id) {
    HWND control = GetDlgItem(hdlg, id);
    return control ? kyn::GetWindowTextString(control) : std::string();
}

void SelectAllText(HWND hdlg, int id) { SendDlgItemMessage(hdlg, id, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF)); }
