// The family group sheet's options dialog PRINT_FGS: shows the family, the printer and the page
// count, and keeps the nine options of [PrintFGS] in KYNVW.INI.
#pragma once
#include "platform/windows.h"
#include "printing/PRINTFGS.h"
#include "printing/print_options.h"

constexpr int PRINT_FGS = 7;

// Control ids of PRINT_FGS.
enum : int {
    IDC_FGS_HUSBAND = 101,
    IDC_FGS_WIFE = 102,
    IDC_FGS_MARRIED = 103,
    IDC_FGS_CHILDREN = 104,
    IDC_FGS_PAGES = 105,
    IDC_FGS_PRINTER = 106,
    IDC_FGS_RINS = 110,
    IDC_FGS_SPOUSES = 111,
    IDC_FGS_PREPARER = 112,
    IDC_FGS_DATE = 113,
    IDC_FGS_COPYRIGHT = 114,
    IDC_FGS_ALL = IDC_PRINT_ALL,
    IDC_FGS_NONE = IDC_PRINT_NONE,
    IDC_FGS_SOME = IDC_PRINT_SOME,
    IDC_FGS_BAPTISM = IDC_PRINT_BAPTISM,
    IDC_FGS_ENDOWMENT = IDC_PRINT_ENDOWMENT,
    IDC_FGS_SEALING_PARENT = IDC_PRINT_SEALING_PARENT,
    IDC_FGS_SEALING_SPOUSE = IDC_PRINT_SEALING_SPOUSE,
};

// The nine options of [PrintFGS], in the order they are written: key, member of FGSOptions, check
// box (each defaults to 1).
using FGSOption = OptionField<FGSOptions>;
extern const FGSOption FGS_OPTIONS[9];

// What the dialog is run over (DialogBoxParam's parameter): the marriage, and the choices, which it
// fills from the profile and, after OK, from its boxes.
struct FGSDialogData {
    WORD mrin = 0;
    FGSOptions options;
    unsigned kids = 0;  // the children of the marriage, as the dialog found them
};

// Registers PRINT_FGS under its number and its name; safe to call again.
void RegisterPrintFGSTemplate();
DLGTEMPLATEDEF PrintFGSTemplate();

// Runs modally with DialogBoxParam over an FGSDialogData: 1 for OK (the choices are in its options
// and in KYNVW.INI), 0 for Cancel.
BOOL PRINTFGSDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam);
