// The pedigree chart's options dialog PRINT_PEDIGREE: shows whom the chart is for, the spouse of
// number 1 and the printer, and keeps the ten options of [PrintPedigree] in KYNVW.INI.
#pragma once
#include <string>
#include "platform/windows.h"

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
    IDC_PED_ALL = 120,
    IDC_PED_NONE = 121,
    IDC_PED_SOME = 122,
    IDC_PED_BAPTISM = 130,
    IDC_PED_ENDOWMENT = 131,
    IDC_PED_SEALING_PARENT = 132,
    IDC_PED_SEALING_SPOUSE = 133,
    IDC_PED_CASCADING = 150,
};

// One option: its key in [PrintPedigree], its global in namespace ped, its check box, its default.
struct PedigreeOption {
    const char* key;
    int* global;
    int control;
    int defaultValue;
};
// The ten, in the order they are written.
extern const PedigreeOption PEDIGREE_OPTIONS[10];
const PedigreeOption* FindPedigreeOption(const std::string& key);  // matched without regard to case; 0 if none

// Registers PRINT_PEDIGREE under its number and its name; safe to call again.
void RegisterPrintPedigreeTemplate();
DLGTEMPLATEDEF PrintPedigreeTemplate();

// Runs modally with DialogBox: 1 for OK (the options are in the globals and in KYNVW.INI), 0 for Cancel.
BOOL PRINTPEDIGREEDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam);
