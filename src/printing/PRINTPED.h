// PRINTPED: pedigree charts of four generations, one chart or the whole linked (cascading) set,
// printed on the printer Print Setup keeps.
//
//   PrintPedigreeMain     the job: printer, options dialog, printing dialog, the charts (the caller
//                         disables the main window around it)
//   PrintPedigreeCharts   the charts alone on a given printer context: what the job prints after the
//                         dialogs, and what kyntool prints
//   PRINTPEDIGREEDLGPROC  the options dialog PRINT_PEDIGREE (ped_options.h)
//   DrawPedigreeChart     one chart's page (ped_chart.h)
//   CREATECASCADE         the plan of the linked charts (cascade.h)
#pragma once
#include <string>
#include "platform/windows.h"
#include "printing/frame.h"

// The choices of a pedigree chart, the ten options of [PrintPedigree] (0 or 1).
struct PedigreeOptions {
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
};

namespace ped {

// The frame state of this module: its printing dialog and stop flag, read by its abort procedure.
extern PrintFrameState frame;
const PrintModule& Module();  // PRINTING_PEDIGREE, viewport (0, 0), the chart's fonts and pens
void ResetGlobals();          // frame as at start-up (for tests)

}  // namespace ped

BOOL PEDIGREEABORTPROC(HDC hdcPrn, int nCode);
BOOL PRINTINGPEDIGREEDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam);

// Prints the pedigree chart of IncomingRIN, or with the cascading option the whole linked set, with
// IncomingSpouseRIN (0 for none) as the spouse of number 1 on the first chart. Returns 1. A printer
// that cannot be opened, a document it refuses and record files that cannot be opened are told in
// a message box owned by ParentWindow; a WIN.INI entry that lacks a part prints nothing quietly.
// A cascade cut at 499 charts ends with a note saying how many lines of ancestors are not continued.
// `saved` (may be 0) receives where PDF output went, for the status line (JobStatusText).
int PrintPedigreeMain(HINSTANCE hInstP, HWND ParentWindow, WORD IncomingRIN, WORD IncomingSpouseRIN,
                      std::string* saved = nullptr);

// The charts of IncomingRIN on hdcPrn under `options`: plans them (cascading) or takes one, then
// prints each as a document of its own named after its progress text (PedigreeChartName, with the
// bare name of number 1 read here). `dlg` (may be 0) receives the progress texts, and after its
// Stop no further chart is started. Every PrintOutcome may be the result: a chart that fails ends
// the job. documentsPlanned counts the charts planned (0 for RIN 0), pages the charts kept,
// truncated tells a plan cut at 499 charts, and writtenFiles the files the context put in place.
PrintResult PrintPedigreeCharts(HDC hdcPrn, WORD IncomingRIN, WORD IncomingSpouseRIN, const PedigreeOptions& options,
                                PrintingDialog* dlg);

// The progress text and document name of chart `chart` of `total`: "Cascading pedigree chart %i of
// %i", or "Pedigree chart for %s" with the bare name of number 1.
std::string PedigreeChartName(bool cascading, int chart, int total, const std::string& numberOneName);
