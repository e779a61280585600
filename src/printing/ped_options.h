// The pedigree chart's options dialog PRINT_PEDIGREE: shows whom the chart is for, the spouse of
// number 1 and the printer, and keeps the ten options of [PrintPedigree] in KYNVW.INI.
#pragma once
#include "platform/windows.h"
#include "printing/PRINTPED.h"
#include "printing/print_options.h"

constexpr int PRINT_PEDIGREE = 8;

// Control ids of PRINT_PEDIGREE.
enum : int {
    IDC_PED_FOR = 101,
    IDC_PED_SPOUSE = 102,
    IDC_PED_PRINTER = 103,
    IDC_PED_RINS = 110,
    IDC_PED_SPOUSE_OF_1 = 111,
    IDC_PED_PREPARER = 112,
    IDC_PED_DATE = 113,
    IDC_PED_COPYRIGHT = 114,
    IDC_PED_ALL = IDC_PRINT_ALL,
    IDC_PED_NONE = IDC_PRINT_NONE,
    IDC_PED_SOME = IDC_PRINT_SOME,
    IDC_PED_BAPTISM = IDC_PRINT_BAPTISM,
    IDC_PED_ENDOWMENT = IDC_PRINT_ENDOWMENT,
    IDC_PED_SEALING_PARENT = IDC_PRINT_SEALING_PARENT,
    IDC_PED_SEALING_SPOUSE = IDC_PRINT_SEALING_SPOUSE,
    IDC_PED_CASCADING = 150,
};

// The ten options of [PrintPedigree], in the order they are written: key, member of
// PedigreeOptions, check box, default.
using PedigreeOption = OptionField<PedigreeOptions>;
extern const PedigreeOption PEDIGREE_OPTIONS[10];

// What the dialog is run over (DialogBoxParam's parameter): whom the chart is for, the spouse of
// number 1, and the choices, which it fills from the profile and, after OK, from its boxes.
struct PedigreeDialogData {
    WORD rin = 0;
    WORD spouse = 0;
    PedigreeOptions options;
};

// Registers PRINT_PEDIGREE under its number and its name; safe to call again.
void RegisterPrintPedigreeTemplate();
DLGTEMPLATEDEF PrintPedigreeTemplate();

// Runs modally with DialogBoxParam over a PedigreeDialogData: 1 for OK (the choices are in its
// options and in KYNVW.INI), 0 for Cancel.
BOOL PRINTPEDIGREEDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam);
