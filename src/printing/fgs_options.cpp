#include "printing/fgs_options.h"

#include <string>

#include "database/RIN2String.h"
#include "database/Readers.h"
#include "database/RecordFiles.h"
#include "database/Records.h"
#include "printing/PRINTFGS.h"
#include "printing/fgs_pagecount.h"
#include "printing/preview.h"

const FGSOption FGSOptions[9] = {
    {"RINsAndMRINs", &fgs::iRINsAndMRINs, IDC_FGS_RINS},
    {"ChildrensSpouses", &fgs::iChildrensSpouses, IDC_FGS_SPOUSES},
    {"PreparersInfo", &fgs::iPreparersInfo, IDC_FGS_PREPARER},
    {"DatePrepared", &fgs::iDatePrepared, IDC_FGS_DATE},
    {"CopyrightMessage", &fgs::iCopyrightMessage, IDC_FGS_COPYRIGHT},
    {"Baptism", &fgs::iBaptism, IDC_FGS_BAPTISM},
    {"Endowment", &fgs::iEndowment, IDC_FGS_ENDOWMENT},
    {"SealingToParent", &fgs::iSealingToParent, IDC_FGS_SEALING_PARENT},
    {"SealingToSpouse", &fgs::iSealingToSpouse, IDC_FGS_SEALING_SPOUSE},
};

namespace {

const PrintOptionSet kOptions{"PrintFGS", FGSOptions};

void ShowPageCount(HWND hDlg) {
    const FGSPageCount count = CountFGSPages(fgs::NumberOfKids, IsDlgButtonChecked(hDlg, IDC_FGS_SPOUSES) != 0,
                                             IsDlgButtonChecked(hDlg, IDC_FGS_PREPARER) != 0);
    fgs::iChildHeight = count.iChildHeight;
    fgs::NumberOfPages = count.NumberOfPages;
    SetControlText(hDlg, IDC_FGS_PAGES, std::to_string(fgs::NumberOfPages));
}

// Husband, wife, marriage date and children of GlobalMRIN into controls 101 to 104 and the globals.
void ShowFamily(HWND hDlg) {
    RecordFiles files;  // not tested: unopened files read as zeros and "FILES NOT OPEN!"
    fgs::NumberOfKids = READCHILDREN(fgs::GlobalMRIN);
    SetControlText(hDlg, IDC_FGS_CHILDREN, std::to_string(fgs::NumberOfKids));

    const Record marriage = MarrRecord(fgs::GlobalMRIN);
    const WORD husband = fgs::GlobalMRIN ? marriage.Word(marr2::HusbandRIN) : 0;
    const WORD wife = fgs::GlobalMRIN ? marriage.Word(marr2::WifeRIN) : 0;

    fgs::GlobalHusbandName = RIN2String(husband, 2, nullptr, 0);
    SetControlText(hDlg, IDC_FGS_HUSBAND, NameWithRIN(fgs::GlobalHusbandName, husband));
    fgs::GlobalWifeName = RIN2String(wife, 2, nullptr, 0);
    SetControlText(hDlg, IDC_FGS_WIFE, NameWithRIN(fgs::GlobalWifeName, wife));

    std::string text = RIN2String(fgs::GlobalMRIN, 88, nullptr, 0);
    if (iShowRINs == 1) {
        if (!text.empty()) text += "  ";
        text += "MRIN:" + std::to_string(fgs::GlobalMRIN);
    }
    SetControlText(hDlg, IDC_FGS_MARRIED, text);
}

}  // namespace

BOOL PRINTFGSDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM) {
    if (messg == WM_INITDIALOG) {
        ReadPrintOptions(kOptions);
        ShowFamily(hDlg);
        ShowPrintOptions(hDlg, kOptions);
        ShowPageCount(hDlg);
        ShowPrinterLine(hDlg, IDC_FGS_PRINTER);
        return 1;
    }
    if (messg != WM_COMMAND) return 0;
    const int id = static_cast<int>(wParam);
    if (id == IDC_PRINT_PREVIEW) {
        PreviewPrintOptions(hDlg, kOptions, [](HDC preview) { PrintFGSDocument(preview, fgs::GlobalMRIN, nullptr); });
        return 1;
    }
    PrintOptionsCommand(hDlg, kOptions, id);
    if (id == IDC_FGS_SPOUSES || id == IDC_FGS_PREPARER) ShowPageCount(hDlg);
    return 1;
}

// ---- The template -------------------------------------------------------------------------------------------

DLGTEMPLATEDEF PrintFGSTemplate() {
    using namespace optionsdlg;
    DLGTEMPLATEDEF t = PrintDialogFrame(22, 21, 235, 163, "Print Family Group Sheet");
    using K = ControlKind;
    t.items = {
        {K::Button, BS_DEFPUSHBUTTON | child | WS_TABSTOP, IDOK, "&OK", 189, 7, 40, 15},
        {K::Button, BS_PUSHBUTTON | child | WS_TABSTOP, IDCANCEL, "&Cancel", 189, 29, 40, 15},
        {K::Button, BS_PUSHBUTTON | child | WS_TABSTOP, IDC_PRINT_PREVIEW, "Pre&view...", 189, 51, 40, 15},
        {K::Static, SS_BLACKFRAME | child, -1, "", 7, 7, 176, 64},
        {K::Static, right, -1, "Husband:", 11, 11, 39, 8},
        {K::Static, left, IDC_FGS_HUSBAND, "Text", 53, 11, 126, 8},
        {K::Static, right, -1, "Wife:", 12, 20, 38, 8},
        {K::Static, left, IDC_FGS_WIFE, "Text", 53, 20, 126, 8},
        {K::Static, right, -1, "Married:", 13, 29, 38, 8},
        {K::Static, left, IDC_FGS_MARRIED, "Text", 53, 29, 126, 8},
        {K::Static, right, -1, "Children:", 13, 39, 38, 8},
        {K::Static, left, IDC_FGS_CHILDREN, "Text", 53, 39, 126, 8},
        {K::Static, right, -1, "Printer:", 13, 49, 38, 8},
        {K::Static, printerLine, IDC_FGS_PRINTER, "Text", 53, 49, 125, 8},
        {K::Static, right, -1, "Pages:", 13, 59, 38, 8},
        {K::Static, left, IDC_FGS_PAGES, "Text", 53, 59, 125, 8},
        {K::Button, BS_GROUPBOX | child, -1, "Options", 7, 75, 104, 82},
        {K::Button, box | WS_GROUP, IDC_FGS_RINS, "Print &RINs and MRINs", 11, 87, 96, 10},
        {K::Button, box, IDC_FGS_SPOUSES, "Print children's &spouses", 11, 101, 96, 8},
        {K::Button, box, IDC_FGS_PREPARER, "Print &preparer's info", 11, 113, 96, 9},
        {K::Button, box, IDC_FGS_DATE, "Print &date prepared", 11, 126, 97, 9},
        {K::Button, box, IDC_FGS_COPYRIGHT, "Print cop&yright message", 11, 139, 97, 8},
        {K::Button, BS_GROUPBOX | child, -1, "LDS Ordinance Information", 117, 75, 111, 82},
        {K::Button, radio | WS_GROUP | WS_TABSTOP, IDC_FGS_ALL, "Print &ALL ordinances", 121, 87, 100, 9},
        {K::Button, radio, IDC_FGS_NONE, "Print &NO ordinances", 121, 97, 100, 9},
        {K::Button, radio, IDC_FGS_SOME, "Print SO&ME ordinances", 121, 108, 100, 8},
        {K::Button, box | WS_GROUP, IDC_FGS_BAPTISM, "&Baptism", 131, 118, 72, 9},
        {K::Button, box, IDC_FGS_ENDOWMENT, "&Endowment", 131, 127, 72, 9},
        {K::Button, box, IDC_FGS_SEALING_PARENT, "Sealing to Paren&ts", 131, 136, 72, 9},
        {K::Button, box, IDC_FGS_SEALING_SPOUSE, "Sealing to Spo&use", 131, 145, 73, 9},
    };
    return t;
}

void RegisterPrintFGSTemplate() {
    static const bool registered = (RegisterPrintTemplate(PRINT_FGS, "PRINT_FGS", PrintFGSTemplate()), true);
    (void)registered;
}
