// The descendants dialog DESCENDANTS (GoTo, Descendants...): the descendants of the person at
// position 1 in a list indented by generation, over a number of generations the user types (1 to
// 20, four at first); OK, Enter or a double click puts the selected person at position 1.
#pragma once
#include <string>
#include <vector>
#include "pedigree/descendants.h"
#include "platform/windows.h"

// Control ids of DESCENDANTS.
enum : int {
    IDC_DESC_GENERATIONS = 101,  // the edit box of the generation count
    IDC_DESC_LIST = 102,
    IDC_DESC_COUNT = 103,  // how many descendants are listed, or what the count typed lacks
};

DLGTEMPLATEDEF DescendantsDialogTemplate();

// Runs modally with DialogBoxParam and the RIN in lParam. Ends with 1 when TafelOneRIN holds the
// chosen person's RIN, 0 when cancelled.
BOOL DESCENDANTSDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam);

// Runs the dialog for `rin` over `owner` (nothing without a person); true when TafelOneRIN holds
// the person chosen.
bool RunDescendantsDialog(HWND owner, WORD rin);

// A line of the list: the number indented by generation, the name, the RIN when the viewer shows
// RINs, and the years ("    1.2  John SMITH - 25  (1850–1920)"), or for a repeat its reference in
// their place ("    1.2.1  John SMITH - 25, see 1.1.1").
std::string DescendantListText(const std::vector<DescendantEntry>& entries, const DescendantEntry& entry);
