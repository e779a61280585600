#include "printing/PRINTPED.h"

#include "printing/cascade.h"
#include "printing/ped_chart.h"
#include "printing/ped_options.h"
#include "printing/print_navigation.h"

namespace ped {

int iRINsAndMRINs = 1;
int iSpouseOf1 = 1;
int iPreparersInfo = 1;
int iDatePrepared = 1;
int iCopyrightMessage = 1;
int iBaptism = 1;
int iEndowment = 1;
int iSealingToParent = 1;
int iSealingToSpouse = 1;
int iCascading = 0;

WORD GlobalRIN = 0;
WORD GlobalSpouseRIN = 0;
std::string GlobalNumberOneName;

int CurrentPage = 0;
int TotalPages = 0;

PrintFrameState frame;

const PrintModule& Module() {
    static const PrintModule module{
        .state = &frame,
        .optionsTemplate = PRINT_PEDIGREE,
        .optionsDlgProc = PRINTPEDIGREEDLGPROC,
        .registerOptionsTemplate = RegisterPrintPedigreeTemplate,
        .printingDlgProc = PRINTINGPEDIGREEDLGPROC,
        .abortProc = PEDIGREEABORTPROC,
        .printingTemplate = PRINTING_PEDIGREE,
        .viewportOrigin = POINT{0, 0},
        .objects = ChartObjects(),
    };
    return module;
}

}  // namespace ped

BOOL PEDIGREEABORTPROC(HDC, int) { return FrameAbortProc(ped::frame); }

BOOL PRINTINGPEDIGREEDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam) {
    return FramePrintingDlgProc(ped::frame, hDlg, messg, wParam, lParam);
}

std::string PedigreeChartName(int chart) {
    if (ped::iCascading)
        return "Cascading pedigree chart " + std::to_string(chart) + " of " + std::to_string(ped::TotalPages);
    return "Pedigree chart for " + ped::GlobalNumberOneName;
}

namespace {

// One chart as a document of one page.
PrintOutcome PrintChart(HDC hdcPrn, int chart, const CASCADE& E, WORD firstRIN, const std::string& name,
                        const PrintingDialog* dlg) {
    return PrintReportDocument(hdcPrn, name, dlg, [&] {
        CREATETAFEL(E.RINOf1);
        BeginPage(hdcPrn, ped::Module());
        MarkChartPage(hdcPrn, chart, E, ped::iCascading != 0, firstRIN);
        {
            const PrintObjects objects(hdcPrn, ped::Module().objects);
            DrawPedigreeChart(hdcPrn, chart, E, objects);
        }
        EndPage(hdcPrn);  // a stop makes it abandon the document: nothing of this chart is kept
    });
}

}  // namespace

PedigreeResult PrintPedigreeCharts(HDC hdcPrn, WORD IncomingSpouseRIN, PrintingDialog* dlg) {
    PedigreeResult result;
    CascadePlan plan;
    if (!plan.Allocated()) {
        result.outcome = PedigreeOutcome::NoMemory;
        return result;
    }
    if (ped::iCascading) {
        if (dlg) dlg->SetText("Calculating cascading pedigree charts...");
        ped::TotalPages = CREATECASCADE(ped::GlobalRIN);
        if (ped::TotalPages == 0) {
            result.outcome = PedigreeOutcome::FilesNotOpened;
            return result;
        }
    } else {
        ped::TotalPages = 1;
        plan[1].RINOf1 = ped::GlobalRIN;
    }
    plan[1].SpouseRINOf1 = IncomingSpouseRIN;
    result.chartsPlanned = plan[1].RINOf1 != 0 ? ped::TotalPages : 0;

    for (ped::CurrentPage = 1; ped::CurrentPage <= MAX_CASCADE_PAGES && plan[ped::CurrentPage].RINOf1 != 0;
         ++ped::CurrentPage) {
        if (dlg && dlg->Stopped()) {
            result.outcome = PedigreeOutcome::Stopped;
            break;
        }
        const std::string name = PedigreeChartName(ped::CurrentPage);
        if (dlg) dlg->SetText(name);
        result.outcome = PrintChart(hdcPrn, ped::CurrentPage, plan[ped::CurrentPage], plan[1].RINOf1, name, dlg);
        if (result.outcome != PedigreeOutcome::Printed) {
            result.failedDocument = name;
            break;
        }
        ++result.chartsEnded;
    }
    return result;
}

int PrintPedigreeMain(HINSTANCE hInstP, HWND ParentWindow, WORD IncomingRIN, WORD IncomingSpouseRIN) {
    ped::GlobalRIN = IncomingRIN;
    ped::GlobalSpouseRIN = IncomingSpouseRIN;
    RunPrintJob(ped::Module(), hInstP, ParentWindow, [&](HDC hdcPrn, PrintingDialog& dlg) {
        const PedigreeResult result = PrintPedigreeCharts(hdcPrn, IncomingSpouseRIN, &dlg);
        PrintJobReport report;
        report.outcome = result.outcome;
        report.documentsKept = result.chartsEnded;
        report.documentsPlanned = result.chartsPlanned;
        report.failedDocument = result.failedDocument;
        return report;
    });
    return 1;
}
