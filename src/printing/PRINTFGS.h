// PRINTFGS: the family group sheet of one marriage, printed on the default printer.
//
//   PrintFGSMain        the job: printer, options dialog, printing dialog, one document of as many
//                       pages as the children need (the caller disables the main window around it)
//   PrintFGSDocument    the document alone on a given printer context (the job's core; kyntool)
//   PRINTFGSDLGPROC     the options dialog PRINT_FGS (fgs_options.h)
//   DrawFamilyGroupSheet the pages (fgs_layout.h)
//
// The module's option flags and the values its options dialog leaves for the layout live in
// namespace fgs; the pedigree chart module has flags of the same names of its own.
#pragma once
#include <string>
#include "platform/windows.h"
#include "printing/frame.h"

namespace fgs {

// Options of [PrintFGS] (0 or 1).
extern int iRINsAndMRINs;
extern int iChildrensSpouses;
extern int iPreparersInfo;
extern int iDatePrepared;
extern int iCopyrightMessage;
extern int iBaptism;
extern int iEndowment;
extern int iSealingToParent;
extern int iSealingToSpouse;

// Left by the options dialog for the layout.
extern unsigned NumberOfKids;
extern unsigned NumberOfPages;
extern int iChildHeight;
extern std::string GlobalHusbandName;
extern std::string GlobalWifeName;

// Set by the job for the options dialog.
extern WORD GlobalMRIN;

// The frame state of this module: its printing dialog and stop flag.
extern PrintFrameState frame;
const PrintModule& Module();  // PRINTING_FGS, viewport (-105, -65), the sheet's fonts and pens

}  // namespace fgs

BOOL FGSABORTPROC(HDC hdcPrn, int nCode);
BOOL PRINTINGFGSDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam);

// Prints the family group sheet of marriage IncomingMRIN. 1 when the options dialog was cancelled or
// the user stopped the job, else 0. A printer that cannot be opened, a document it refuses and record
// files that cannot be opened are told in a message box owned by ParentWindow; a WIN.INI entry that
// lacks a part prints nothing and says nothing.
int PrintFGSMain(HINSTANCE hInstP, HWND ParentWindow, WORD IncomingMRIN);

// The document "Family group sheet" on hdcPrn with the options and page count now in the globals
// (NumberOfKids is read again). `dlg` (may be 0) receives the progress texts. The record files of the
// current directory are opened first, so a database that cannot be read leaves no document at all.
// Printed, Stopped, FilesNotOpened, DocumentRefused or NotWritten.
using FGSOutcome = PrintOutcome;
FGSOutcome PrintFGSDocument(HDC hdcPrn, WORD IncomingMRIN, PrintingDialog* dlg);

// What the options dialog leaves for the sheet, for callers that run no dialog (kyntool): the
// children of IncomingMRIN counted (NumberOfKids) and NumberOfPages and iChildHeight from the page
// count, under the option flags now set. Opens the record files of the current directory itself.
void CountFGSKidsAndPages(WORD IncomingMRIN);

// The first progress text: "Family group sheet page 1 of n", "for", husband, "and", wife (five lines).
std::string FGSFirstProgressText();
