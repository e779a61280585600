/*
 * Runs the options dialog of the family group sheet and describes its layout. On opening, the
 * dialog procedure loads the choices from the profile, looks up the family, sets the boxes and
 * then counts the pages, each step using what the earlier ones left. The FGSDialogData passed by
 * the caller stays attached to the window and carries the state between messages. Later commands
 * go to the shared print options code, while the preview works on a copy of the choices.
 * FGS_OPTIONS ties each choice to its key and its box, so reading, showing and taking the marks
 * all follow one table.
 */
#include "printing/fgs_options.h"

#include <string>

#include "database/RIN2String.h"
#include "database/readers.h"
#include "database/record_files.h"
#include "database/records.h"
#include "printing/PRINTFGS.h"
#include "printing/fgs_pagecount.h"
#include "printing/preview.h"

// A new option needs an entry here, a box with the same id in PrintFGSTemplate, and the new array
// size both here and in the extern declaration.
const FGSOption FGS_OPTIONS[9] = {
    {"RINsAndMRINs", &FGSOptions::iRINsAndMRINs, IDC_FGS_RINS},
    {"ChildrensSpouses", &FGSOptions::iChildrensSpouses, IDC_FGS_SPOUSES},
    {"PreparersInfo", &FGSOptions::iPreparersInfo, IDC_FGS_PREPARER},
    {"DatePrepared", &FGSOptions::iDatePrepared, IDC_FGS_DATE},
    {"CopyrightMessage", &FGSOptions::iCopyrightMessage, IDC_FGS_COPYRIGHT},
    {"Baptism", &FGSOptions::iBaptism, IDC_FGS_BAPTISM},
    {"Endowment", &FGSOptions::iEndowment, IDC_FGS_ENDOWMENT},
    {"SealingToParent", &FGSOptions::iSealingToParent, IDC_FGS_SEALING_PARENT},
    {"SealingToSpouse", &FGSOptions::iSealingToSpouse, IDC_FGS_SEALING_SPOUSE},
};

namespace {

// What the dialog runs over: DialogBoxParam's parameter, kept on the dialog.
FGSDialogData* Data(HWND hDlg) { return reinterpret_cast<FGSDialogData*>(GetWindowLongPtr(hDlg, DWLP_USER)); }

// Binds the table to the options inside the dialog's own data, so what is read from the profile
// lands where the caller finds it after OK.
PrintOptionSet Options(FGSDialogData& data) { return BindPrintOptions("PrintFGS", FGS_OPTIONS, data.options); }

// The page count the boxes now give.
void ShowPageCount(HWND hDlg, const FGSDialogData& data) {
    // Counts from the boxes as they stand, not from data.options, so the line follows a click
    // before OK. data.kids must have been set by ShowFamily.
    const FGSPageCount count = CountFGSPages(data.kids, IsDlgButtonChecked(hDlg, IDC_FGS_SPOUSES) != 0,
                                             IsDlgButtonChecked(hDlg, IDC_FGS_PREPARER) != 0);
    SetControlText(hDlg, IDC_FGS_PAGES, std::to_string(count.NumberOfPages));
}

// Husband, wife, marriage date and children of the marriage into controls 101 to 104.
void ShowFamily(HWND hDlg, FGSDialogData& data) {
    // Must be constructed before PlanFGS and RIN2String, which read the records.
    RecordFiles files;  // not tested: unopened files read as zeros and "FILES NOT OPEN!"
    const WORD mrin = data.mrin;
    const FGSPlan plan = PlanFGS(mrin, data.options);
    data.kids = plan.NumberOfKids;
    SetControlText(hDlg, IDC_FGS_CHILDREN, std::to_string(data.kids));
    SetControlText(hDlg, IDC_FGS_HUSBAND, NameWithRIN(plan.HusbandName, plan.husband));
    SetControlText(hDlg, IDC_FGS_WIFE, NameWithRIN(plan.WifeName, plan.wife));

    std::string text = RIN2String(mrin, 88);
    if (iShowRINs == 1) {
        // The two spaces separate the MRIN from a marriage date. Without a date the control shows
        // only the number, such as "MRIN:7".
        if (!text.empty()) text += "  ";
        text += "MRIN:" + std::to_string(mrin);
    }
    SetControlText(hDlg, IDC_FGS_MARRIED, text);
}

}  // namespace

BOOL PRINTFGSDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam) {
    if (messg == WM_INITDIALOG) {
        // Has to come first, since Data reads the pointer back from the window on the next line
        // and in every later message.
        SetWindowLongPtr(hDlg, DWLP_USER, lParam);
        FGSDialogData& data = *Data(hDlg);
        // The order matters: PlanFGS receives the options just read, ShowFamily sets the number of
        // children, and ShowPrintOptions sets the boxes. ShowPageCount needs both the children and
        // the boxes.
        ReadPrintOptions(Options(data));
        ShowFamily(hDlg, data);
        ShowPrintOptions(hDlg, Options(data));
        ShowPageCount(hDlg, data);
        ShowPrinterLine(hDlg, IDC_FGS_PRINTER);
        // Returning nonzero lets the system give the focus to the first control that can take it.
        return 1;
    }
    FGSDialogData* data = Data(hDlg);
    // Windows sends some messages before WM_INITDIALOG, when no data is attached yet. Those, and
    // messages other than commands, are left to the default handling.
    if (messg != WM_COMMAND || !data) return 0;
    int id = static_cast<int>(wParam);
    if (id == IDC_PRINT_PREVIEW) {
        // The preview draws with the current marks, but in a copy, so closing it without printing
        // leaves the dialog's stored options as they were.
        FGSOptions marks = data->options;
        TakeOptionMarks(hDlg, BindPrintOptions("PrintFGS", FGS_OPTIONS, marks));
        const WORD mrin = data->mrin;
        // The drawing function refers to the local mrin and marks, so it must not be called after
        // RunPrintPreview has returned. A result other than 1 keeps the dialog open.
        if (RunPrintPreview(hDlg, [&](HDC preview) { PrintFGSDocument(preview, mrin, marks, nullptr); }) != 1) return 1;
        id = IDOK;  // Print in the preview is this dialog's OK
    }
    PrintOptionsCommand(hDlg, Options(*data), id);
    // Only these two boxes enter the count: spouses make each slot higher, and the preparer's
    // block takes room from page 1.
    if (id == IDC_FGS_SPOUSES || id == IDC_FGS_PREPARER) ShowPageCount(hDlg, *data);
    return 1;
}

// ---- The template -------------------------------------------------------------------------------------------

DLGTEMPLATEDEF PrintFGSTemplate() {
    using namespace optionsdlg;
    DLGTEMPLATEDEF t = PrintDialogFrame(22, 21, 235, 163, "Print Family Group Sheet");
    using K = ControlKind;
    // The order of the items is also the tab order. WS_GROUP on the ALL button and on the Baptism
    // box encloses the three radio buttons, so the arrow keys stay among them; an item inserted
    // between would join that group. The "Text" entries are placeholders that WM_INITDIALOG
    // replaces.
    t.items = {
        {K::Button, BS_DEFPUSHBUTTON | kChild | WS_TABSTOP, IDOK, "&OK", 189, 7, 40, 15},
        {K::Button, BS_PUSHBUTTON | kChild | WS_TABSTOP, IDCANCEL, "&Cancel", 189, 29, 40, 15},
        {K::Button, BS_PUSHBUTTON | kChild | WS_TABSTOP, IDC_PRINT_PREVIEW, "Pre&view...", 189, 51, 40, 15},
        {K::Static, SS_BLACKFRAME | kChild, -1, "", 7, 7, 176, 64},
        {K::Static, kRight, -1, "Husband:", 11, 11, 39, 8},
        {K::Static, kLeft, IDC_FGS_HUSBAND, "Text", 53, 11, 126, 8},
        {K::Static, kRight, -1, "Wife:", 12, 20, 38, 8},
        {K::Static, kLeft, IDC_FGS_WIFE, "Text", 53, 20, 126, 8},
        {K::Static, kRight, -1, "Married:", 13, 29, 38, 8},
        {K::Static, kLeft, IDC_FGS_MARRIED, "Text", 53, 29, 126, 8},
        {K::Static, kRight, -1, "Children:", 13, 39, 38, 8},
        {K::Static, kLeft, IDC_FGS_CHILDREN, "Text", 53, 39, 126, 8},
        {K::Static, kRight, -1, "Printer:", 13, 49, 38, 8},
        {K::Static, kPrinterLine, IDC_FGS_PRINTER, "Text", 53, 49, 125, 8},
        {K::Static, kRight, -1, "Pages:", 13, 59, 38, 8},
        {K::Static, kLeft, IDC_FGS_PAGES, "Text", 53, 59, 125, 8},
        {K::Button, BS_GROUPBOX | kChild, -1, "Options", 7, 75, 104, 82},
        {K::Button, kBox | WS_GROUP, IDC_FGS_RINS, "Print &RINs and MRINs", 11, 87, 96, 10},
        {K::Button, kBox, IDC_FGS_SPOUSES, "Print children's &spouses", 11, 101, 96, 8},
        {K::Button, kBox, IDC_FGS_PREPARER, "Print &preparer's info", 11, 113, 96, 9},
        {K::Button, kBox, IDC_FGS_DATE, "Print &date prepared", 11, 126, 97, 9},
        {K::Button, kBox, IDC_FGS_COPYRIGHT, "Print cop&yright message", 11, 139, 97, 8},
        {K::Button, BS_GROUPBOX | kChild, -1, "LDS Ordinance Information", 117, 75, 111, 82},
        {K::Button, kRadio | WS_GROUP | WS_TABSTOP, IDC_FGS_ALL, "Print &ALL ordinances", 121, 87, 100, 9},
        {K::Button, kRadio, IDC_FGS_NONE, "Print &NO ordinances", 121, 97, 100, 9},
        {K::Button, kRadio, IDC_FGS_SOME, "Print SO&ME ordinances", 121, 108, 100, 8},
        {K::Button, kBox | WS_GROUP, IDC_FGS_BAPTISM, "&Baptism", 131, 118, 72, 9},
        {K::Button, kBox, IDC_FGS_ENDOWMENT, "&Endowment", 131, 127, 72, 9},
        {K::Button, kBox, IDC_FGS_SEALING_PARENT, "Sealing to Paren&ts", 131, 136, 72, 9},
        {K::Button, kBox, IDC_FGS_SEALING_SPOUSE, "Sealing to Spo&use", 131, 145, 73, 9},
    };
    return t;
}

void RegisterPrintFGSTemplate() {
    // The static's initialiser runs once, on the first call, and the comma expression turns the
    // registration into a value for it.
    static const bool registered = (RegisterPrintTemplate(PRINT_FGS, "PRINT_FGS", PrintFGSTemplate()), true);
    (void)registered;
}
