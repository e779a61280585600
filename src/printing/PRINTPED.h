// PRINTPED: pedigree charts of four generations, one chart or the whole linked (cascading) set,
// printed on the default printer.
//
//   PrintPedigreeMain     the job: printer, options dialog, printing dialog, the plan, one document
//                         per chart (the caller disables the main window around it)
//   PrintPedigreeCharts   the charts alone on a given printer context (the job's core; kyntool)
//   PRINTPEDIGREEDLGPROC  the options dialog PRINT_PEDIGREE (ped_options.h)
//   DrawPedigreeChart     one chart's page (ped_chart.h)
//   CREATECASCADE         the plan of the linked charts (cascade.h)
//
// The module's option flags and the values handed to its options dialog live in namespace ped; the
// family group sheet module has flags of the same names of its own.
#pragma once
#include <string>
#include "platform/windows.h"
#include "printing/frame.h"

namespace ped {

// Options of [PrintPedigree] (0 or 1).
extern int iRINsAndMRINs;
extern int iSpouseOf1;
extern int iPreparersInfo;
extern int iDatePrepared;
extern int iCopyrightMessage;
extern int iBaptism;
extern int iEndowment;
extern int iSealingToParent;
extern int iSealingToSpouse;
extern int iCascading;

// Set by the job for the options dialog; GlobalNumberOneName is left by it (the bare name of
// number 1, the progress text of a single chart).
extern WORD GlobalRIN;
extern WORD GlobalSpouseRIN;
extern std::string GlobalNumberOneName;

// The chart being printed and the number of charts of the job.
extern int CurrentPage;
extern int TotalPages;

// The frame state of this module: its printing dialog and stop flag.
extern PrintFrameState frame;
const PrintModule& Module();  // PRINTING_PEDIGREE, viewport (0, 0), the chart's fonts and pens

}  // namespace ped

BOOL PEDIGREEABORTPROC(HDC hdcPrn, int nCode);
BOOL PRINTINGPEDIGREEDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam);

// Prints the pedigree chart of IncomingRIN, or with the cascading option the whole linked set, with
// IncomingSpouseRIN (0 for none) as the spouse of number 1 on the first chart. Returns 1. A printer
// that cannot be opened, a document it refuses and record files that cannot be opened are told in
// a message box owned by ParentWindow; a WIN.INI entry that lacks a part prints nothing quietly.
int PrintPedigreeMain(HINSTANCE hInstP, HWND ParentWindow, WORD IncomingRIN, WORD IncomingSpouseRIN);

// The charts of GlobalRIN on hdcPrn with the options now in the globals: plans them (cascading) or
// takes one, then prints each as a document of its own named after its progress text. `dlg` (may
// be 0) receives the progress texts, and after its Stop no further chart is started.
// Every PrintOutcome may be the result: a chart that fails ends the job.
using PedigreeOutcome = PrintOutcome;
struct PedigreeResult {
    PedigreeOutcome outcome = PedigreeOutcome::Printed;
    int chartsPlanned = 0;
    int chartsEnded = 0;        // documents that were kept
    std::string failedDocument; // the document that failed, for the message
};
PedigreeResult PrintPedigreeCharts(HDC hdcPrn, WORD IncomingSpouseRIN, PrintingDialog* dlg);

// The progress text and document name of chart `chart`: "Cascading pedigree chart %i of %i", or
// "Pedigree chart for %s" with GlobalNumberOneName.
std::string PedigreeChartName(int chart);
