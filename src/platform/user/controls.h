// Inside USER: the controls of a dialog template over Qt widgets.
#pragma once
#include <string>
#include <vector>
#include "platform/user/internal.h"

namespace user {

// Makes the control of a template item as a child of `dialog`, at its converted position.
HWND MakeControl(HWND hdlg, QWidget* dialog, const DLGITEMDEF& item);
// The page preview control (preview.cpp) and its messages.
QWidget* MakePagePreview(QWidget* dialog);
LRESULT PagePreviewProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// After all controls exist: labels join their controls, the controls inside a group box become its
// children, and frames and group boxes go behind the controls they enclose. `templateTexts` are the
// template's texts of the controls, in their order.
void FinishControls(HWND hdlg, const std::vector<std::string>& templateTexts);
// Adds an entry to a list box or combo box the way LB_ADDSTRING / CB_ADDSTRING do (sorted when the
// control's style asks for it); returns its index.
int AddEntry(HWND control, const QString& text);
// The same for a text of bytes that need not be UTF-8 (a file name): shown with the replacement
// character, while LB_GETTEXT gives the bytes as they are.
int AddEntryBytes(HWND control, const std::string& bytes);

}  // namespace user
