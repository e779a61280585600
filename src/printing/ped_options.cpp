#include "printing/ped_options.h"

#include <cctype>

#include "database/RIN2String.h"
#include "database/RecordFiles.h"
#include "printing/PRINTPED.h"

const PedigreeOption PEDIGREE_OPTIONS[10] = {
    {"RINsAndMRINs", &ped::iRINsAndMRINs, IDC_PED_RINS, 1},
    {"SpouseOf1", &ped::iSpouseOf1, IDC_PED_SPOUSE_OF_1, 1},
    {"PreparersInfo", &ped::iPreparersInfo, IDC_PED_PREPARER, 1},
    {"DatePrepared", &ped::iDatePrepared, IDC_PED_DATE, 1},
    {"CopyrightMessage", &ped::iCopyrightMessage, IDC_PED_COPYRIGHT, 1},
    {"Baptism", &ped::iBaptism, IDC_PED_BAPTISM, 1},
    {"Endowment", &ped::iEndowment, IDC_PED_ENDOWMENT, 1},
    {"SealingToParent", &ped::iSealingToParent, IDC_PED_SEALING_PARENT, 1},
    {"SealingToSpouse", &ped::iSealingToSpouse, IDC_PED_SEALING_SPOUSE, 1},
    {"Cascading", &ped::iCascading, IDC_PED_CASCADING, 0},
};

const PedigreeOption* FindPedigreeOption(const std::string& key) {
    const auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    for (const PedigreeOption& option : PEDIGREE_OPTIONS)
        if (lower(option.key) == lower(key)) return &option;
    return nullptr;
}

namespace {

const char* const kProfile = "KYNVW.INI";
const char* const kSection = "PrintPedigree";
const int kOrdinanceBoxes[] = {IDC_PED_BAPTISM, IDC_PED_ENDOWMENT, IDC_PED_SEALING_PARENT, IDC_PED_SEALING_SPOUSE};

void SetText(HWND hDlg, int id, const std::string& text) {
    SendMessage(GetDlgItem(hDlg, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void EnableOrdinanceBoxes(HWND hDlg, BOOL enable) {
    for (int id : kOrdinanceBoxes) EnableWindow(GetDlgItem(hDlg, id), enable);
}

void ToggleBox(HWND hDlg, int id) {
    CheckDlgButton(hDlg, id, IsDlgButtonChecked(hDlg, id) ? BST_UNCHECKED : BST_CHECKED);
}

// The name of `rin` (whole), followed by " - RIN" when the viewer shows RINs.
std::string ShownName(WORD rin, const std::string& name) {
    return iShowRINs == 1 ? name + " - " + std::to_string(rin) : name;
}

BOOL InitDialog(HWND hDlg) {
    for (const PedigreeOption& option : PEDIGREE_OPTIONS)
        *option.global = GetPrivateProfileInt(kSection, option.key, option.defaultValue, kProfile);

    // The names need the record files; without them the lines keep their template text, and the
    // options are shown all the same, so that OK stores what the profile held.
    ped::GlobalNumberOneName.clear();
    {
        RecordFiles files;
        if (files.AllOpen()) {
            ped::GlobalNumberOneName = RIN2String(ped::GlobalRIN, 2, nullptr, 0);
            SetText(hDlg, IDC_PED_FOR, ShownName(ped::GlobalRIN, ped::GlobalNumberOneName));
            SetText(hDlg, IDC_PED_SPOUSE,
                    ShownName(ped::GlobalSpouseRIN, RIN2String(ped::GlobalSpouseRIN, 2, nullptr, 0)));
        }
    }

    for (const PedigreeOption& option : PEDIGREE_OPTIONS)
        if (*option.global) CheckDlgButton(hDlg, option.control, BST_CHECKED);

    CheckRadioButton(hDlg, IDC_PED_ALL, IDC_PED_SOME, IDC_PED_SOME);
    const int ordinances = (ped::iBaptism != 0) + (ped::iEndowment != 0) + (ped::iSealingToParent != 0) +
                           (ped::iSealingToSpouse != 0);
    if (ordinances == 4 || ordinances == 0) {
        CheckRadioButton(hDlg, IDC_PED_ALL, IDC_PED_SOME, ordinances == 4 ? IDC_PED_ALL : IDC_PED_NONE);
        EnableOrdinanceBoxes(hDlg, FALSE);
    }
    SetText(hDlg, IDC_PED_PRINTER, PrinterLine(FindPrinter()));
    return 1;
}

void SaveOptions(HWND hDlg) {
    // A disabled box counts with its check mark.
    for (const PedigreeOption& option : PEDIGREE_OPTIONS)
        *option.global = IsDlgButtonChecked(hDlg, option.control) ? 1 : 0;
    for (const PedigreeOption& option : PEDIGREE_OPTIONS)
        WritePrivateProfileString(kSection, option.key, std::to_string(*option.global).c_str(), kProfile);
}

}  // namespace

BOOL PRINTPEDIGREEDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM) {
    if (messg == WM_INITDIALOG) return InitDialog(hDlg);
    if (messg != WM_COMMAND) return 0;
    const int id = static_cast<int>(wParam);
    switch (id) {
    case IDOK:
        SaveOptions(hDlg);
        EndDialog(hDlg, 1);
        break;
    case IDCANCEL:
        EndDialog(hDlg, 0);
        break;
    case IDC_PED_ALL:
    case IDC_PED_NONE:
        CheckRadioButton(hDlg, IDC_PED_ALL, IDC_PED_SOME, id);
        for (int box : kOrdinanceBoxes) CheckDlgButton(hDlg, box, id == IDC_PED_ALL ? BST_CHECKED : BST_UNCHECKED);
        EnableOrdinanceBoxes(hDlg, FALSE);
        break;
    case IDC_PED_SOME:
        CheckRadioButton(hDlg, IDC_PED_ALL, IDC_PED_SOME, IDC_PED_SOME);
        EnableOrdinanceBoxes(hDlg, TRUE);
        break;
    default:
        for (const PedigreeOption& option : PEDIGREE_OPTIONS)
            if (option.control == id) ToggleBox(hDlg, id);
        break;
    }
    return 1;
}

// ---- The template -------------------------------------------------------------------------------------------

DLGTEMPLATEDEF PrintPedigreeTemplate() {
    constexpr DWORD child = WS_CHILD | WS_VISIBLE;
    constexpr DWORD box = BS_CHECKBOX | child | WS_TABSTOP;
    constexpr DWORD radio = BS_RADIOBUTTON | child;
    constexpr DWORD right = SS_RIGHT | child;
    constexpr DWORD left = SS_LEFT | SS_NOPREFIX | child;
    DLGTEMPLATEDEF t;
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    t.x = 37;
    t.y = 27;
    t.cx = 240;
    t.cy = 155;
    t.caption = "Print Pedigree";
    using K = ControlKind;
    t.items = {
        {K::Button, BS_DEFPUSHBUTTON | child | WS_TABSTOP, IDOK, "&OK", 192, 6, 40, 15},
        {K::Button, BS_PUSHBUTTON | child | WS_TABSTOP, IDCANCEL, "&Cancel", 192, 27, 40, 15},
        {K::Button, box, IDC_PED_CASCADING, "Print &linked (cascading) pedigrees for all ancestors", 11, 50, 187, 12},
        {K::Button, box | WS_GROUP, IDC_PED_RINS, "Print &RINs and MRINs", 10, 77, 96, 12},
        {K::Button, box, IDC_PED_SPOUSE_OF_1, "Print &spouse of #1", 10, 89, 96, 12},
        {K::Button, box, IDC_PED_PREPARER, "Print &preparer's info", 10, 102, 96, 12},
        {K::Button, box, IDC_PED_DATE, "Print &date prepared", 10, 115, 97, 12},
        {K::Button, box, IDC_PED_COPYRIGHT, "Print cop&yright message", 10, 128, 97, 12},
        {K::Button, radio | WS_GROUP | WS_TABSTOP, IDC_PED_ALL, "Print &ALL ordinances", 125, 77, 100, 11},
        {K::Button, radio, IDC_PED_NONE, "Print &NO ordinances", 125, 89, 100, 9},
        {K::Button, radio, IDC_PED_SOME, "Print SO&ME ordinances", 125, 100, 100, 9},
        {K::Button, box | WS_GROUP, IDC_PED_BAPTISM, "&Baptism", 135, 111, 72, 9},
        {K::Button, box, IDC_PED_ENDOWMENT, "&Endowment", 135, 120, 72, 9},
        {K::Button, box, IDC_PED_SEALING_PARENT, "Sealing to Paren&ts", 135, 129, 72, 9},
        {K::Button, box, IDC_PED_SEALING_SPOUSE, "Sealing to Spo&use", 135, 138, 73, 9},
        {K::Static, right, -1, "For:", 8, 9, 34, 8},
        {K::Button, BS_GROUPBOX | child, -1, "Options", 6, 65, 105, 85},
        {K::Button, BS_GROUPBOX | child, -1, "LDS Ordinance Information", 120, 65, 112, 85},
        {K::Static, left, IDC_PED_FOR, "Text", 47, 9, 142, 8},
        {K::Static, right, -1, "Spouse:", 9, 19, 33, 8},
        {K::Static, left, IDC_PED_SPOUSE, "Text", 47, 19, 143, 8},
        {K::Static, right, -1, "Printer:", 8, 32, 34, 8},
        {K::Static, left, IDC_PED_PRINTER, "Text", 47, 32, 142, 8},
        {K::Static, SS_BLACKFRAME | child, -1, "", 6, 6, 177, 39},
    };
    return t;
}

void RegisterPrintPedigreeTemplate() {
    static const bool registered = [] {
        RegisterDialogResource(PRINT_PEDIGREE, PrintPedigreeTemplate());
        RegisterDialogResource("PRINT_PEDIGREE", PrintPedigreeTemplate());
        return true;
    }();
    (void)registered;
}
