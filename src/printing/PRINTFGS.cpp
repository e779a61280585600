#include "printing/PRINTFGS.h"

#include "database/Readers.h"
#include "database/RecordFiles.h"
#include "printing/fgs_geometry.h"
#include "printing/fgs_layout.h"
#include "printing/fgs_options.h"
#include "printing/fgs_pagecount.h"

namespace fgs {

int iRINsAndMRINs = 1;
int iChildrensSpouses = 1;
int iPreparersInfo = 1;
int iDatePrepared = 1;
int iCopyrightMessage = 1;
int iBaptism = 1;
int iEndowment = 1;
int iSealingToParent = 1;
int iSealingToSpouse = 1;

unsigned NumberOfKids = 0;
unsigned NumberOfPages = 1;
int iChildHeight = 6 * iLineHeight;
std::string GlobalHusbandName;
std::string GlobalWifeName;
WORD GlobalMRIN = 0;

PrintFrameState frame;

namespace {

PrintObjectSpec SheetObjects() {
    PrintObjectSpec s;
    s.largeTimes = {50, FW_NORMAL, OUT_DEFAULT_PRECIS, CLIP_STROKE_PRECIS};
    s.mediumTimes = {40, FW_NORMAL, OUT_STROKE_PRECIS, CLIP_DEFAULT_PRECIS};
    s.smallTimes = {30, FW_NORMAL, OUT_DEFAULT_PRECIS, CLIP_STROKE_PRECIS};
    s.largeHelv = {70, FW_BOLD, OUT_DEFAULT_PRECIS, CLIP_STROKE_PRECIS};
    s.mediumHelv = {50, FW_BOLD, OUT_DEFAULT_PRECIS, CLIP_STROKE_PRECIS};
    s.notSoSmallHelv = {36, FW_NORMAL, OUT_DEFAULT_PRECIS, CLIP_STROKE_PRECIS};
    s.smallHelv = {26, FW_NORMAL, OUT_DEFAULT_PRECIS, CLIP_STROKE_PRECIS};
    s.tinyHelv = {20, FW_NORMAL, OUT_DEFAULT_PRECIS, CLIP_STROKE_PRECIS};
    s.thin = {PS_SOLID, 1};
    s.thick = {PS_INSIDEFRAME, 3};
    return s;
}

}  // namespace

const PrintModule& Module() {
    static const PrintModule module{
        .state = &frame,
        .optionsTemplate = PRINT_FGS,
        .optionsDlgProc = PRINTFGSDLGPROC,
        .registerOptionsTemplate = RegisterPrintFGSTemplate,
        .printingDlgProc = PRINTINGFGSDLGPROC,
        .abortProc = FGSABORTPROC,
        .printingTemplate = PRINTING_FGS,
        .viewportOrigin = POINT{xViewportOrigin, yViewportOrigin},
        .objects = SheetObjects(),
    };
    return module;
}

}  // namespace fgs

BOOL FGSABORTPROC(HDC, int) { return FrameAbortProc(fgs::frame); }

BOOL PRINTINGFGSDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam) {
    return FramePrintingDlgProc(fgs::frame, hDlg, messg, wParam, lParam);
}

namespace {
const char* const kDocumentName = "Family group sheet";
}

std::string FGSFirstProgressText() {
    return "Family group sheet page 1 of " + std::to_string(fgs::NumberOfPages > 1 ? fgs::NumberOfPages : 1) +
           "\nfor\n" + fgs::GlobalHusbandName + "\nand\n" + fgs::GlobalWifeName;
}

void CountFGSKidsAndPages(WORD IncomingMRIN) {
    {
        RecordFiles files;
        fgs::NumberOfKids = READCHILDREN(IncomingMRIN);
    }
    const FGSPageCount count = CountFGSPages(fgs::NumberOfKids, fgs::iChildrensSpouses != 0, fgs::iPreparersInfo != 0);
    fgs::NumberOfPages = count.NumberOfPages;
    fgs::iChildHeight = count.iChildHeight;
}

FGSOutcome PrintFGSDocument(HDC hdcPrn, WORD IncomingMRIN, PrintingDialog* dlg) {
    return PrintReportDocument(hdcPrn, kDocumentName, dlg, [&] {
        BeginPage(hdcPrn, fgs::Module());
        PrintObjects objects(hdcPrn, fgs::Module().objects);
        DrawFamilyGroupSheet(hdcPrn, objects, IncomingMRIN, dlg);
    });  // fonts and pens are released before the document ends
}

int PrintFGSMain(HINSTANCE hInstP, HWND ParentWindow, WORD IncomingMRIN) {
    fgs::GlobalMRIN = IncomingMRIN;
    return RunPrintJob(fgs::Module(), hInstP, ParentWindow, [&](HDC hdcPrn, PrintingDialog& dlg) {
        dlg.SetText(FGSFirstProgressText());
        PrintJobReport report;
        report.outcome = PrintFGSDocument(hdcPrn, IncomingMRIN, &dlg);
        report.failedDocument = kDocumentName;
        return report;
    });
}
