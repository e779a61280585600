#include "printing/PRINTPED.h"

#include "database/RecordFiles.h"
#include "printing/cascade.h"
#include "printing/ped_chart.h"
#include "printing/ped_options.h"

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
    static const PrintModule module = [] {
        PrintModule m;
        m.state = &frame;
        m.printingDlgProc = PRINTINGPEDIGREEDLGPROC;
        m.abortProc = PEDIGREEABORTPROC;
        m.printingTemplate = PRINTING_PEDIGREE;
        m.viewportOrigin = POINT{0, 0};
        m.objects = ChartObjects();
        return m;
    }();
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

enum class ChartOutcome { Ended, Abandoned, DocumentRefused, FilesNotOpened };

// One chart as a document of one page.
ChartOutcome PrintChart(HDC hdcPrn, int chart, const CASCADE& E, const std::string& name) {
    // Opened before the document starts, so that a database that cannot be read leaves no empty one.
    RecordFiles files;
    if (!files.AllOpen()) return ChartOutcome::FilesNotOpened;
    PrintDocument doc(hdcPrn, name);
    if (!doc.Started()) return ChartOutcome::DocumentRefused;
    CREATETAFEL(E.RINOf1);
    BeginPage(hdcPrn, ped::Module());
    {
        const PrintObjects objects(hdcPrn, ped::Module().objects);
        DrawPedigreeChart(hdcPrn, chart, E, objects);
    }
    // A stop makes EndPage abandon the document: nothing of this chart is kept.
    return EndPage(hdcPrn) == SP_ERROR ? ChartOutcome::Abandoned : ChartOutcome::Ended;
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
        const ChartOutcome outcome = PrintChart(hdcPrn, ped::CurrentPage, plan[ped::CurrentPage], name);
        if (outcome == ChartOutcome::Ended) {
            ++result.chartsEnded;
            continue;
        }
        if (outcome == ChartOutcome::Abandoned) result.outcome = PedigreeOutcome::Stopped;
        if (outcome == ChartOutcome::DocumentRefused) {
            result.outcome = PedigreeOutcome::DocumentRefused;
            result.failedDocument = name;
        }
        if (outcome == ChartOutcome::FilesNotOpened) result.outcome = PedigreeOutcome::FilesNotOpened;
        break;
    }
    return result;
}

int PrintPedigreeMain(HINSTANCE hInstP, HWND ParentWindow, WORD IncomingRIN, WORD IncomingSpouseRIN) {
    ped::GlobalRIN = IncomingRIN;
    ped::GlobalSpouseRIN = IncomingSpouseRIN;
    const PrinterEntry printer = FindPrinter();
    PrinterDC prn(printer);

    RegisterPrintPedigreeTemplate();
    if (DialogBox(hInstP, MAKEINTRESOURCE(PRINT_PEDIGREE), ParentWindow, PRINTPEDIGREEDLGPROC) != 1) return 1;

    PedigreeResult result;
    {
        PrintingDialog dlg(ped::Module(), hInstP, ParentWindow, prn.hdc());
        if (prn.hdc())
            result = PrintPedigreeCharts(prn.hdc(), IncomingSpouseRIN, &dlg);
        else
            result.outcome = PedigreeOutcome::DocumentRefused;
    }
    // Told once the printing dialog is gone. An entry that lacks a part stays quiet.
    switch (result.outcome) {
    case PedigreeOutcome::FilesNotOpened:
        ReportPrintFailure(ParentWindow, RecordFilesNotOpenedText(getcwd()));
        break;
    case PedigreeOutcome::DocumentRefused:
        if (printer.Complete())
            ReportPrintFailure(ParentWindow, prn.hdc() ? DocumentRefusedText(printer, result.failedDocument)
                                                       : PrinterNotOpenedText(printer));
        break;
    case PedigreeOutcome::NoMemory:
        ReportPrintFailure(ParentWindow, "There was not enough memory for the plan of the charts.");
        break;
    default:
        break;
    }
    return 1;
}
