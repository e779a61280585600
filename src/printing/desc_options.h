// The descendants report's options dialog PRINT_DESCENDANTS: shows whom the report is for and the
// printer, and keeps the generation count and three options of [PrintDescendants] in KYNVW.INI.
#pragma once
#include "platform/windows.h"
#include "printing/PRINTDESC.h"
#include "printing/print_options.h"

constexpr int PRINT_DESCENDANTS = 12;

// Control ids of PRINT_DESCENDANTS.
enum : int {
    IDC_DESC_FOR = 101,
    IDC_DESC_PRINTER = 102,
    IDC_DESC_GENERATIONS_EDIT = 103,
    IDC_DESC_RINS = 110,
    IDC_DESC_PREPARER = 112,
    IDC_DESC_DATE = 113,
};

// The check-box options of [PrintDescendants] in the order they are written (the count is the key
// Generations): key, member of DescendantsOptions, check box, default.
using DescendantsOption = OptionField<DescendantsOptions>;
extern const DescendantsOption DESCENDANTS_OPTIONS[3];

// What the dialog is run over (DialogBoxParam's parameter): whom the report is for, and the choices,
// which it fills from the profile and, after OK, from its controls.
struct DescendantsDialogData {
    WORD rin = 0;
    DescendantsOptions options;
};

// Registers PRINT_DESCENDANTS under its number and its name; safe to call again.
void RegisterPrintDescendantsTemplate();
DLGTEMPLATEDEF PrintDescendantsTemplate();

// Runs modally with DialogBoxParam over a DescendantsDialogData: 1 for OK (the choices are in its
// options and in KYNVW.INI), 0 for Cancel. OK and Preview with a count that is no number from 1 to
// 20 say so and keep the dialog open.
BOOL PRINTDESCENDANTSDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam);
