// PRINTDESC: the report of the descendants of a person, the program's own report beside the church's
// two forms, printed through the same frame.
//
//   PrintDescendantsMain      the job: printer, options dialog, printing dialog, one document of as
//                             many pages as the entries need (the caller disables the main window)
//   PrintDescendantsDocument  the document alone on a given printer context (the job's core; kyntool)
//   PRINTDESCENDANTSDLGPROC   the options dialog PRINT_DESCENDANTS (desc_options.h)
//   DrawDescendantsReport     the pages (desc_layout.h)
#pragma once
#include <string>
#include "pedigree/descendants.h"
#include "platform/windows.h"
#include "printing/frame.h"

// The choices of a descendants report, kept in [PrintDescendants].
struct DescendantsOptions {
    int iGenerations = kDescendantGenerationsDefault;  // 1 to 20
    int iRINsAndMRINs = 1;
    int iPreparersInfo = 1;
    int iDatePrepared = 1;
};

namespace desc {

// The frame state of this module: its printing dialog and stop flag, read by its abort procedure.
extern PrintFrameState frame;
const PrintModule& Module();  // PRINTING_FGS's frame, viewport (0, 0), the report's fonts and pens
void ResetGlobals();          // frame as at start-up (for tests)

}  // namespace desc

BOOL DESCENDANTSABORTPROC(HDC hdcPrn, int nCode);
BOOL PRINTINGDESCENDANTSDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam);

// Prints the descendants of IncomingRIN. 1 when the options dialog was cancelled or the user stopped
// the job, else 0. Failures are told as the forms tell them; `saved` (may be 0) receives where PDF
// output went, for the status line (JobStatusText; empty when no file was written).
int PrintDescendantsMain(HINSTANCE hInstP, HWND ParentWindow, WORD IncomingRIN, std::string* saved = nullptr);

// "Descendants of John SMITH" (the bare name, trimmed), "Descendants of RIN 25" for a person without
// a name. The record files are open.
std::string DescendantsTitle(WORD rin);

// The document of the descendants of IncomingRIN on hdcPrn under `options`, named after its title.
// The record files of the current directory are opened first, so a database that cannot be read
// leaves no document at all. `dlg` (may be 0) receives the progress texts. Outcome Printed, Stopped,
// FilesNotOpened, DocumentRefused or NotWritten; pages counts the pages drawn, writtenFiles the files
// the context put in place. RIN 0 prints nothing (no document planned).
PrintResult PrintDescendantsDocument(HDC hdcPrn, WORD IncomingRIN, const DescendantsOptions& options,
                                     PrintingDialog* dlg);
