/*
 * Runs the dialog in which the user chooses the generation count and the printed extras of a
 * descendants report. The caller's DescendantsDialogData is tied to the window at WM_INITDIALOG:
 * the profile fills it, the controls show it, and OK updates it. The count is handled here by
 * itself, while the check boxes go through the shared print option helpers by way of
 * DESCENDANTS_OPTIONS. Preview works on a copy of the choices.
 */
#include "printing/desc_options.h"

#include "database/RIN2String.h"
#include "database/record_files.h"
#include "printing/preview.h"

const DescendantsOption DESCENDANTS_OPTIONS[3] = {
    {"RINsAndMRINs", &DescendantsOptions::iRINsAndMRINs, IDC_DESC_RINS, 1},
    {"PreparersInfo", &DescendantsOptions::iPreparersInfo, IDC_DESC_PREPARER, 1},
    {"DatePrepared", &DescendantsOptions::iDatePrepared, IDC_DESC_DATE, 1},
};

namespace {

const char kSection[] = "PrintDescendants";
const char kGenerationsKey[] = "Generations";

// What the dialog runs over: DialogBoxParam's parameter, kept on the dialog.
DescendantsDialogData* Data(HWND hDlg) {
    return reinterpret_cast<DescendantsDialogData*>(GetWindowLongPtr(hDlg, DWLP_USER));
}

// Binds the table to the caller's own options, not to a copy; hDlg must already carry its data,
// since the pointer is followed here.
PrintOptionSet Options(HWND hDlg) { return BindPrintOptions(kSection, DESCENDANTS_OPTIONS, Data(hDlg)->options); }

// The count typed, or 0 (told in a message box) when it is no number from 1 to 20.
int TypedGenerations(HWND hDlg) {
    char typed[16] = {};
    GetDlgItemText(hDlg, IDC_DESC_GENERATIONS_EDIT, typed, sizeof typed);
    const int generations = ParseDescendantGenerations(typed);
    if (generations == 0)
        MessageBox(hDlg, "Type a number of generations from 1 to 20.", "Print Descendants", MB_OK | MB_ICONEXCLAMATION);
    return generations;
}

void ShowChoices(HWND hDlg) {
    {
        // The inner block ends the life of the RecordFiles once the name has been looked up.
        RecordFiles files;
        if (files.AllOpen())
            SetControlText(hDlg, IDC_DESC_FOR, NameWithRIN(RIN2String(Data(hDlg)->rin, 2), Data(hDlg)->rin));
    }
    ShowPrintOptions(hDlg, Options(hDlg));
    ShowPrinterLine(hDlg, IDC_DESC_PRINTER);
    // Two characters are enough for the greatest count, 20.
    SendDlgItemMessage(hDlg, IDC_DESC_GENERATIONS_EDIT, EM_LIMITTEXT, 2, 0);
    SetControlText(hDlg, IDC_DESC_GENERATIONS_EDIT, std::to_string(Data(hDlg)->options.iGenerations));
}

}  // namespace

BOOL PRINTDESCENDANTSDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam) {
    if (messg == WM_INITDIALOG) {
        SetWindowLongPtr(hDlg, DWLP_USER, lParam);
        ReadPrintOptions(Options(hDlg));
        const int stored = GetPrivateProfileInt(kSection, kGenerationsKey, kDescendantGenerationsDefault, "KYNVW.INI");
        // The stored count must pass the same parser as a typed one: 12 is kept, while 0 or 35
        // gives the default.
        Data(hDlg)->options.iGenerations =
            ParseDescendantGenerations(std::to_string(stored)) ? stored : kDescendantGenerationsDefault;
        ShowChoices(hDlg);
        return 1;
    }
    // The data pointer is zero until WM_INITDIALOG has stored it, so an earlier command is left
    // unhandled.
    if (messg != WM_COMMAND || !Data(hDlg)) return 0;
    int id = static_cast<int>(wParam);
    if (id == IDC_PRINT_PREVIEW) {
        const int generations = TypedGenerations(hDlg);
        if (generations == 0) return 1;
        // The preview draws from a copy, so leaving it without printing keeps the caller's choices
        // as they were.
        DescendantsOptions marks = Data(hDlg)->options;
        TakeOptionMarks(hDlg, BindPrintOptions(kSection, DESCENDANTS_OPTIONS, marks));
        marks.iGenerations = generations;
        const WORD rin = Data(hDlg)->rin;
        if (RunPrintPreview(hDlg, [&](HDC preview) { PrintDescendantsDocument(preview, rin, marks, nullptr); }) != 1)
            return 1;
        id = IDOK;  // Print in the preview is this dialog's OK
    }
    if (id == IDOK) {
        // Checked before PrintOptionsCommand is given the OK, so a bad count returns with nothing
        // stored. Cancel skips this block and leaves the count alone.
        const int generations = TypedGenerations(hDlg);
        if (generations == 0) return 1;
        Data(hDlg)->options.iGenerations = generations;
        WriteSetting(hDlg, kSection, kGenerationsKey, std::to_string(generations).c_str());
    }
    PrintOptionsCommand(hDlg, Options(hDlg), id);
    return 1;
}

// ---- The template -------------------------------------------------------------------------------------------

DLGTEMPLATEDEF PrintDescendantsTemplate() {
    using namespace optionsdlg;
    // The mnemonic of a static label passes the focus to the next control in the list, so the edit
    // must directly follow "&Generations:". The letters O, C, V, G, R, P and D are each used once.
    DLGTEMPLATEDEF t = PrintDialogFrame(37, 27, 252, 112, "Print Descendants");
    using K = ControlKind;
    t.items = {
        {K::Button, BS_DEFPUSHBUTTON | kChild | WS_TABSTOP, IDOK, "&OK", 204, 6, 40, 15},
        {K::Button, BS_PUSHBUTTON | kChild | WS_TABSTOP, IDCANCEL, "&Cancel", 204, 27, 40, 15},
        {K::Button, BS_PUSHBUTTON | kChild | WS_TABSTOP, IDC_PRINT_PREVIEW, "Pre&view...", 204, 48, 40, 15},
        {K::Static, kRight, -1, "For:", 8, 9, 34, 8},
        {K::Static, kLeft, IDC_DESC_FOR, "Text", 47, 9, 142, 8},
        {K::Static, kRight, -1, "Printer:", 8, 21, 34, 8},
        {K::Static, kPrinterLine, IDC_DESC_PRINTER, "Text", 47, 21, 142, 8},
        {K::Static, SS_BLACKFRAME | kChild, -1, "", 6, 6, 186, 28},
        {K::Static, SS_LEFT | kChild, -1, "&Generations:", 10, 44, 48, 8},
        {K::Edit, ES_LEFT | WS_BORDER | WS_TABSTOP | kChild, IDC_DESC_GENERATIONS_EDIT, "", 60, 42, 22, 12},
        {K::Static, kLeft, -1, "(1 to 20)", 86, 44, 50, 8},
        {K::Button, BS_GROUPBOX | kChild, -1, "Options", 6, 58, 186, 48},
        {K::Button, kBox | WS_GROUP, IDC_DESC_RINS, "Print &RINs and MRINs", 12, 69, 120, 12},
        {K::Button, kBox, IDC_DESC_PREPARER, "Print &preparer's info", 12, 81, 120, 12},
        {K::Button, kBox, IDC_DESC_DATE, "Print &date prepared", 12, 93, 120, 12},
    };
    return t;
}

void RegisterPrintDescendantsTemplate() {
    // A static local is initialised once, so later calls register nothing; the comma expression
    // supplies the value true.
    static const bool registered =
        (RegisterPrintTemplate(PRINT_DESCENDANTS, "PRINT_DESCENDANTS", PrintDescendantsTemplate()), true);
    (void)registered;
}
