// The viewer's dialog procedures: Open (choose a database directory), Go to RIN, Go to name, About, and the
// family dialog (spouses and children of a person in the pedigree).
#pragma once
#include <string>
#include "platform/windows.h"

// Ends with 1 when the current directory is the chosen database directory, 0 when cancelled.
BOOL OPENDLGPROC(HWND hdlg, UINT messg, WPARAM wParam, LPARAM lParam);
// Ends with 1 when TafelOneRIN holds the RIN typed, 0 when cancelled.
BOOL GOTORINDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam);
// Started with DialogBoxParam and a NameIndex* in lParam. Ends with 1 when TafelOneRIN holds the
// chosen person's RIN, 0 when cancelled.
BOOL GOTONAMEDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam);
// Ends with 1; only OK closes it.
BOOL ABOUTDLGPROC(HWND hdlg, UINT messg, WPARAM wParam, LPARAM lParam);
// The family of TafelIndividual[FamilyBoxTafel]; ends with 1 when a child was chosen (TafelOneRIN
// then holds the child's RIN), else 0.
BOOL FAMILYDLGPROC(HWND hdlg, UINT messg, WPARAM wParam, LPARAM lParam);

// Text of a dialog control, whole (no length limit).
std::string DlgItemString(HWND hdlg, int id);
// Selects the whole text of an edit control.
void SelectAllText(HWND hdlg, int id);
