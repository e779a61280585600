// PRINTFGS: the family group sheet of one marriage, printed on the printer Print Setup keeps.
//
//   PrintFGSMain        the job: printer, options dialog, printing dialog, one document of as many
//                       pages as the children need (the caller disables the main window around it)
//   PrintFGSDocument    the document alone on a given printer context (the job's core; kyntool)
//   PRINTFGSDLGPROC     the options dialog PRINT_FGS (fgs_options.h)
//   DrawFamilyGroupSheet the pages (fgs_layout.h)
//
// The choices travel as an FGSOptions (the [PrintFGS] section of KYNVW.INI); namespace fgs holds the
// module's frame state and its PrintModule.
#pragma once
#include <string>
#include "platform/windows.h"
#include "printing/frame.h"

// The choices of a family group sheet, the nine options of [PrintFGS] (0 or 1).
struct FGSOptions {
    int iRINsAndMRINs = 1;
    int iChildrensSpouses = 1;
    int iPreparersInfo = 1;
    int iDatePrepared = 1;
    int iCopyrightMessage = 1;
    int iBaptism = 1;
    int iEndowment = 1;
    int iSealingToParent = 1;
    int iSealingToSpouse = 1;
};

// What the sheet's layout takes from the records under the choices: the children counted, the page
// count and child block height, and the bare names of the partners for the progress texts.
struct FGSPlan {
    WORD husband = 0;
    WORD wife = 0;
    unsigned NumberOfKids = 0;
    bool truncated = false;  // the chain of children is longer than the 19 a sheet shows
    unsigned NumberOfPages = 1;
    int iChildHeight = 0;
    std::string HusbandName;
    std::string WifeName;
};

namespace fgs {

// The frame state of this module: its printing dialog and stop flag, read by its abort procedure.
extern PrintFrameState frame;
const PrintModule& Module();  // PRINTING_FGS, viewport (-105, -65), the sheet's fonts and pens
void ResetGlobals();          // frame as at start-up (for tests)

}  // namespace fgs

BOOL FGSABORTPROC(HDC hdcPrn, int nCode);
BOOL PRINTINGFGSDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam);

// Prints the family group sheet of marriage IncomingMRIN. 1 when the options dialog was cancelled or
// the user stopped the job, else 0. A printer that cannot be opened, a document it refuses and record
// files that cannot be opened are told in a message box owned by ParentWindow; a WIN.INI entry that
// lacks a part prints nothing and says nothing. `saved` (may be 0) receives where PDF output went,
// for the status line (JobStatusText; empty when no file was written).
int PrintFGSMain(HINSTANCE hInstP, HWND ParentWindow, WORD IncomingMRIN, std::string* saved = nullptr);

// The plan of the sheet of IncomingMRIN under `options`, read with the record files open (unopened
// files read as zeros).
FGSPlan PlanFGS(WORD IncomingMRIN, const FGSOptions& options);

// The document "Family group sheet" of IncomingMRIN on hdcPrn under `options`. The record files of
// the current directory are opened first, so a database that cannot be read leaves no document at
// all; the plan is made then. `dlg` (may be 0) receives the progress texts, from
// FGSFirstProgressText on. Outcome Printed, Stopped, FilesNotOpened, DocumentRefused or NotWritten;
// pages counts the pages drawn, truncated tells children left out, writtenFiles the files the context
// put in place.
PrintResult PrintFGSDocument(HDC hdcPrn, WORD IncomingMRIN, const FGSOptions& options, PrintingDialog* dlg);

// The first progress text: "Family group sheet page 1 of n", "for", husband, "and", wife (five lines).
std::string FGSFirstProgressText(const FGSPlan& plan);
