/*
 * Prints the family group sheet of one marriage through the shared print frame. The job passes its
 * choices to the options dialog by address, then a callback prints one document: it first makes a
 * plan from the records (partners, children, page count, child block height) and then hands that
 * plan to the layout. The plan depends on the array of children that reading the marriage fills,
 * so planning another marriage replaces what that array holds.
 */
#include "printing/PRINTFGS.h"

#include "database/RIN2String.h"
#include "database/readers.h"
#include "database/record_files.h"
#include "database/records.h"
#include "printing/fgs_geometry.h"
#include "printing/fgs_layout.h"
#include "printing/fgs_options.h"
#include "printing/fgs_pagecount.h"

namespace fgs {

// Module() keeps the address of this object, and the abort and dialog procedures use it directly,
// so a reset has to assign into it.
PrintFrameState frame;

void ResetGlobals() { frame = PrintFrameState{}; }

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
        .viewportOrigin = POINT{kXViewportOrigin, kYViewportOrigin},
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

std::string FGSFirstProgressText(const FGSPlan& plan) {
    // A plan with a page count of 0 still reads "page 1 of 1".
    return "Family group sheet page 1 of " + std::to_string(plan.NumberOfPages > 1 ? plan.NumberOfPages : 1) +
           "\nfor\n" + plan.HusbandName + "\nand\n" + plan.WifeName;
}

FGSPlan PlanFGS(WORD IncomingMRIN, const FGSOptions& options) {
    FGSPlan plan;
    // Has to come first, because it also fills ChildRIN for the test below. With 20 children in
    // the chain, slot 1 holds the 19th, whose next sibling is not 0, so truncated becomes true;
    // with exactly 19 that link is 0. With no children the slot is not looked at.
    plan.NumberOfKids = READCHILDREN(IncomingMRIN);
    // ChildRIN[1] is the last child read: a sibling after it was left out.
    plan.truncated = plan.NumberOfKids != 0 && IndivRecord(ChildRIN[1]).Word(indiv2::NextSiblingRIN) != 0;
    const Record marriage = MarrRecord(IncomingMRIN);
    // MRIN 0 means no marriage, so both partners are set to 0 whatever the record read for it
    // holds.
    plan.husband = IncomingMRIN ? marriage.Word(marr2::HusbandRIN) : 0;
    plan.wife = IncomingMRIN ? marriage.Word(marr2::WifeRIN) : 0;
    plan.HusbandName = RIN2String(plan.husband, 2);
    plan.WifeName = RIN2String(plan.wife, 2);
    const FGSPageCount count =
        CountFGSPages(plan.NumberOfKids, options.iChildrensSpouses != 0, options.iPreparersInfo != 0);
    plan.NumberOfPages = count.NumberOfPages;
    plan.iChildHeight = count.iChildHeight;
    return plan;
}

PrintResult PrintFGSDocument(HDC hdcPrn, WORD IncomingMRIN, const FGSOptions& options, PrintingDialog* dlg) {
    // Carried out of the callback in a local, since the result exists only once
    // PrintSingleDocument returns. It stays false if the callback is never run.
    bool truncated = false;
    PrintResult result = PrintSingleDocument(hdcPrn, kDocumentName, dlg, [&] {
        const FGSPlan plan = PlanFGS(IncomingMRIN, options);
        truncated = plan.truncated;
        if (dlg) dlg->SetText(FGSFirstProgressText(plan));
        return static_cast<int>(DrawFamilyGroupSheet(hdcPrn, IncomingMRIN, options, plan, dlg));
    });
    result.truncated = truncated;
    return result;
}

int PrintFGSMain(HINSTANCE hInstP, HWND ParentWindow, WORD IncomingMRIN, std::string* saved) {
    FGSDialogData choice{IncomingMRIN, {}};
    PrintResult printed;
    const int result = RunPrintJob(
        fgs::Module(), hInstP, ParentWindow, reinterpret_cast<LPARAM>(&choice),
        [&](HDC hdcPrn, PrintingDialog& dlg) { return PrintFGSDocument(hdcPrn, IncomingMRIN, choice.options, &dlg); },
        &printed);
    if (saved) *saved = JobStatusText(printed, printed.pages, printed.pages, "page");
    return result;
}
