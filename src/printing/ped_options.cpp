/*
 * Runs the options dialog for printing a pedigree chart and describes its layout. The caller's
 * PedigreeDialogData hangs on the window from WM_INITDIALOG on; options are read into it from the
 * profile and shown in the boxes. The table of options ties each profile key to a member and a
 * check box, so reading, showing and taking the marks share one list. Preview prints from a copy
 * of the options, and its Print button continues as this dialog's OK.
 */
#include "printing/ped_options.h"

#include "database/RIN2String.h"
#include "database/record_files.h"
#include "printing/PRINTPED.h"
#include "printing/preview.h"

// The last column is the default: nine options start on, and cascading starts off. A new option
// needs a row here, a member, a control id and a box in the template.
const PedigreeOption PEDIGREE_OPTIONS[10] = {
    {"RINsAndMRINs", &PedigreeOptions::iRINsAndMRINs, IDC_PED_RINS, 1},
    {"SpouseOf1", &PedigreeOptions::iSpouseOf1, IDC_PED_SPOUSE_OF_1, 1},
    {"PreparersInfo", &PedigreeOptions::iPreparersInfo, IDC_PED_PREPARER, 1},
    {"DatePrepared", &PedigreeOptions::iDatePrepared, IDC_PED_DATE, 1},
    {"CopyrightMessage", &PedigreeOptions::iCopyrightMessage, IDC_PED_COPYRIGHT, 1},
    {"Baptism", &PedigreeOptions::iBaptism, IDC_PED_BAPTISM, 1},
    {"Endowment", &PedigreeOptions::iEndowment, IDC_PED_ENDOWMENT, 1},
    {"SealingToParent", &PedigreeOptions::iSealingToParent, IDC_PED_SEALING_PARENT, 1},
    {"SealingToSpouse", &PedigreeOptions::iSealingToSpouse, IDC_PED_SEALING_SPOUSE, 1},
    {"Cascading", &PedigreeOptions::iCascading, IDC_PED_CASCADING, 0},
};

namespace {

// What the dialog runs over: DialogBoxParam's parameter, kept on the dialog.
PedigreeDialogData* Data(HWND hDlg) { return reinterpret_cast<PedigreeDialogData*>(GetWindowLongPtr(hDlg, DWLP_USER)); }

// Binds the table to this dialog's own options, so values read or taken through the set land in
// data.options. It is built anew for each use and nothing has to be kept between messages.
PrintOptionSet Options(PedigreeDialogData& data) {
    return BindPrintOptions("PrintPedigree", PEDIGREE_OPTIONS, data.options);
}

// Whom the chart is for and the spouse of number 1 into controls 101 and 102. The names need the
// record files; without them the lines keep their template text, and the options are shown all
// the same, so that OK stores what the profile held.
void ShowNames(HWND hDlg, const PedigreeDialogData& data) {
    // The record files are needed just for these two names, so this object lives no longer than
    // the function.
    RecordFiles files;
    if (!files.AllOpen()) return;
    SetControlText(hDlg, IDC_PED_FOR, NameWithRIN(RIN2String(data.rin, 2), data.rin));
    SetControlText(hDlg, IDC_PED_SPOUSE, NameWithRIN(RIN2String(data.spouse, 2), data.spouse));
}

}  // namespace

BOOL PRINTPEDIGREEDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam) {
    if (messg == WM_INITDIALOG) {
        // Must come first: Data on the next line reads this pointer back and it is dereferenced at
        // once.
        SetWindowLongPtr(hDlg, DWLP_USER, lParam);
        PedigreeDialogData& data = *Data(hDlg);
        // Reading comes before showing, since the boxes are set from data.options.
        ReadPrintOptions(Options(data));
        ShowNames(hDlg, data);
        ShowPrintOptions(hDlg, Options(data));
        ShowPrinterLine(hDlg, IDC_PED_PRINTER);
        return 1;
    }
    PedigreeDialogData* data = Data(hDlg);
    // A command that arrives before WM_INITDIALOG finds no data on the window and is left
    // unhandled.
    if (messg != WM_COMMAND || !data) return 0;
    int id = static_cast<int>(wParam);
    if (id == IDC_PRINT_PREVIEW) {
        // The boxes are taken into a copy, so closing the preview leaves data->options as it was,
        // and the user can go on changing marks or cancel.
        PedigreeOptions marks = data->options;
        TakeOptionMarks(hDlg, BindPrintOptions("PrintPedigree", PEDIGREE_OPTIONS, marks));
        const WORD rin = data->rin, spouse = data->spouse;
        // The lambda may capture by reference because RunPrintPreview calls it before returning.
        // Any result but 1 keeps this dialog open.
        if (RunPrintPreview(hDlg, [&](HDC preview) { PrintPedigreeCharts(preview, rin, spouse, marks, nullptr); }) != 1)
            return 1;
        id = IDOK;  // Print in the preview is this dialog's OK
    }
    // Gets OK, Cancel and the other controls' commands alike, and also the IDOK set above after a
    // preview.
    PrintOptionsCommand(hDlg, Options(*data), id);
    return 1;
}

// ---- The template -------------------------------------------------------------------------------------------

DLGTEMPLATEDEF PrintPedigreeTemplate() {
    using namespace optionsdlg;
    DLGTEMPLATEDEF t = PrintDialogFrame(37, 27, 252, 155, "Print Pedigree");
    using K = ControlKind;
    // The order of the items is the tab order. WS_GROUP on the ALL button opens the radio group
    // and WS_GROUP on Baptism ends it, so the arrow keys move among ALL, NO and SOME; an item put
    // between them joins that group. Items with id -1 are fixed labels and frames that no code
    // addresses.
    t.items = {
        {K::Button, BS_DEFPUSHBUTTON | kChild | WS_TABSTOP, IDOK, "&OK", 204, 6, 40, 15},
        {K::Button, BS_PUSHBUTTON | kChild | WS_TABSTOP, IDCANCEL, "&Cancel", 204, 27, 40, 15},
        {K::Button, BS_PUSHBUTTON | kChild | WS_TABSTOP, IDC_PRINT_PREVIEW, "Pre&view...", 204, 48, 40, 15},
        {K::Button, kBox, IDC_PED_CASCADING, "Print &linked (cascading) pedigrees for all ancestors", 11, 50, 187, 12},
        {K::Button, kBox | WS_GROUP, IDC_PED_RINS, "Print &RINs and MRINs", 10, 77, 96, 12},
        {K::Button, kBox, IDC_PED_SPOUSE_OF_1, "Print &spouse of #1", 10, 89, 96, 12},
        {K::Button, kBox, IDC_PED_PREPARER, "Print &preparer's info", 10, 102, 96, 12},
        {K::Button, kBox, IDC_PED_DATE, "Print &date prepared", 10, 115, 97, 12},
        {K::Button, kBox, IDC_PED_COPYRIGHT, "Print cop&yright message", 10, 128, 97, 12},
        {K::Button, kRadio | WS_GROUP | WS_TABSTOP, IDC_PED_ALL, "Print &ALL ordinances", 125, 77, 100, 11},
        {K::Button, kRadio, IDC_PED_NONE, "Print &NO ordinances", 125, 89, 100, 9},
        {K::Button, kRadio, IDC_PED_SOME, "Print SO&ME ordinances", 125, 100, 100, 9},
        {K::Button, kBox | WS_GROUP, IDC_PED_BAPTISM, "&Baptism", 135, 111, 72, 9},
        {K::Button, kBox, IDC_PED_ENDOWMENT, "&Endowment", 135, 120, 72, 9},
        {K::Button, kBox, IDC_PED_SEALING_PARENT, "Sealing to Paren&ts", 135, 129, 72, 9},
        {K::Button, kBox, IDC_PED_SEALING_SPOUSE, "Sealing to Spo&use", 135, 138, 73, 9},
        {K::Static, kRight, -1, "For:", 8, 9, 34, 8},
        {K::Button, BS_GROUPBOX | kChild, -1, "Options", 6, 65, 105, 85},
        {K::Button, BS_GROUPBOX | kChild, -1, "LDS Ordinance Information", 120, 65, 112, 85},
        {K::Static, kLeft, IDC_PED_FOR, "Text", 47, 9, 142, 8},
        {K::Static, kRight, -1, "Spouse:", 9, 19, 33, 8},
        {K::Static, kLeft, IDC_PED_SPOUSE, "Text", 47, 19, 143, 8},
        {K::Static, kRight, -1, "Printer:", 8, 32, 34, 8},
        {K::Static, kPrinterLine, IDC_PED_PRINTER, "Text", 47, 32, 142, 8},
        {K::Static, SS_BLACKFRAME | kChild, -1, "", 6, 6, 177, 39},
    };
    return t;
}

// The static is initialised on the first call alone, so later calls register nothing. The comma
// expression exists to give the registration a value to store.
void RegisterPrintPedigreeTemplate() {
    static const bool registered =
        (RegisterPrintTemplate(PRINT_PEDIGREE, "PRINT_PEDIGREE", PrintPedigreeTemplate()), true);
    (void)registered;
}
