/*
 * Prints pedigree charts, each as a document of its own with one page. The job runs the dialogs
 * and then a callback that fills a plan, either with the whole cascade or with a single entry, and
 * walks it chart by chart until the plan ends, the user stops or a chart fails. Counts and outcome
 * gather in one PrintResult, from which the job takes its closing note and status text. The plan
 * object has to exist before the cascade is created, because CREATECASCADE is not handed it.
 */
#include "printing/PRINTPED.h"

#include "database/RIN2String.h"
#include "database/record_files.h"
#include "printing/cascade.h"
#include "printing/ped_chart.h"
#include "printing/ped_options.h"
#include "printing/print_navigation.h"

namespace ped {

PrintFrameState frame;

void ResetGlobals() { frame = PrintFrameState{}; }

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

std::string PedigreeChartName(bool cascading, int chart, int total, const std::string& numberOneName) {
    if (cascading) return "Cascading pedigree chart " + std::to_string(chart) + " of " + std::to_string(total);
    return "Pedigree chart for " + numberOneName;
}

namespace {

// One chart as a document of one page.
PrintOutcome PrintChart(HDC hdcPrn, int chart, const CASCADE& E, WORD firstRIN, const PedigreeOptions& options,
                        const std::string& name, const PrintingDialog* dlg) {
    return PrintReportDocument(hdcPrn, name, dlg, [&] {
        // Gathers the chart's people from its number 1 before the page is begun; the drawing below
        // is given no other list of them.
        CREATETAFEL(E.RINOf1);
        PrintPage page(hdcPrn, ped::Module());
        if (!page.Started()) return;
        MarkChartPage(hdcPrn, chart, E, options.iCascading != 0, firstRIN);
        {
            // The scope destroys the fonts and pens before the page is ended.
            const PrintObjects objects(hdcPrn, ped::Module().objects);
            DrawPedigreeChart(hdcPrn, chart, E, options, objects);
        }
        page.End();  // a stop makes it abandon the document: nothing of this chart is kept
    });
}

void PrintPlannedCharts(HDC hdcPrn, WORD IncomingRIN, WORD IncomingSpouseRIN, const PedigreeOptions& options,
                        PrintingDialog* dlg, PrintResult& result) {
    // Owns the storage for the charts, so it must outlive the loop below, which passes its entries
    // by reference.
    CascadePlan plan;
    if (!plan.Allocated()) {
        result.outcome = PrintOutcome::NoMemory;
        return;
    }
    int total = 1;
    if (options.iCascading) {
        if (dlg) dlg->SetText("Calculating cascading pedigree charts...");
        total = CREATECASCADE(IncomingRIN, &result.linesNotContinued);
        result.truncated = result.linesNotContinued > 0;
        // A cascade holds at least the chart of the person asked for, so a total of 0 is taken to
        // mean that the records could not be read.
        if (total == 0) {
            result.outcome = PrintOutcome::FilesNotOpened;
            return;
        }
    } else {
        plan[1].RINOf1 = IncomingRIN;
    }
    // Set after the cascade is made, and on chart 1 only; the spouse plays no part in planning the
    // charts.
    plan[1].SpouseRINOf1 = IncomingSpouseRIN;
    // RIN 0 leaves chart 1 empty, so nothing is planned and the loop below does not run, although
    // total is 1 for a single chart.
    result.documentsPlanned = plan[1].RINOf1 != 0 ? total : 0;

    std::string numberOneName;
    // Only the single chart's name contains the person's name; cascading charts are named by
    // number. If the files cannot be opened the name stays empty.
    if (!options.iCascading) {
        RecordFiles files;
        if (files.AllOpen()) numberOneName = RIN2String(IncomingRIN, 2);
    }
    // The first entry without a number 1 ends the plan. The limit is tested first, so no entry
    // past it is read.
    for (int chart = 1; chart <= kMaxCascadePages && plan[chart].RINOf1 != 0; ++chart) {
        if (dlg && dlg->Stopped()) {
            result.outcome = PrintOutcome::Stopped;
            return;
        }
        const std::string name = PedigreeChartName(options.iCascading != 0, chart, total, numberOneName);
        if (dlg) dlg->SetText(name);
        result.outcome = PrintChart(hdcPrn, chart, plan[chart], plan[1].RINOf1, options, name, dlg);
        if (result.outcome != PrintOutcome::Printed) {
            result.failedDocument = name;
            return;
        }
        // Counted only after a chart has printed. If the user stops after 2 of 5 charts,
        // documentsKept and pages are 2 while documentsPlanned stays 5.
        ++result.documentsKept;
        ++result.pages;
    }
}

}  // namespace

PrintResult PrintPedigreeCharts(HDC hdcPrn, WORD IncomingRIN, WORD IncomingSpouseRIN, const PedigreeOptions& options,
                                PrintingDialog* dlg) {
    PrintResult result;
    PrintPlannedCharts(hdcPrn, IncomingRIN, IncomingSpouseRIN, options, dlg, result);
    // Done here rather than in PrintPlannedCharts, so that its early returns also pass through it
    // and charts finished before a stop or failure are still accounted for.
    TakePrintedOutput(hdcPrn, result);
    return result;
}

int PrintPedigreeMain(HINSTANCE hInstP, HWND ParentWindow, WORD IncomingRIN, WORD IncomingSpouseRIN,
                      std::string* saved) {
    PedigreeDialogData choice{IncomingRIN, IncomingSpouseRIN, {}};
    PrintResult printed;
    RunPrintJob(
        ped::Module(), hInstP, ParentWindow, reinterpret_cast<LPARAM>(&choice),
        [&](HDC hdcPrn, PrintingDialog& dlg) {
            return PrintPedigreeCharts(hdcPrn, IncomingRIN, IncomingSpouseRIN, choice.options, &dlg);
        },
        &printed);
    // The note is left out after a stop or failure, when the cut in the plan is not what ended the
    // charts.
    if (printed.outcome == PrintOutcome::Printed && printed.linesNotContinued > 0) {
        const std::string note = CascadeLimitText(printed.linesNotContinued);
        MessageBox(ParentWindow, note.c_str(), "Printing", MB_OK | MB_ICONINFORMATION);
    }
    if (saved) *saved = JobStatusText(printed, printed.documentsKept, printed.documentsPlanned, "chart");
    return 1;
}
