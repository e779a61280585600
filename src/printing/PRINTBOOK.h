// PRINTBOOK: the family book of a person, one document on the printer Print Setup keeps: a title page, the
// contents, the cascade of pedigree charts of all the person's ancestors, the family group sheet of
// every marriage of a couple on those charts, and an index of every person named on them.
//
//   PrintBookMain      the job: printer, options dialog PRINT_BOOK (book_options.h), printing
//                      dialog, the book (the caller disables the main window around it)
//   PrintFamilyBook    the book alone on a given printer context (the job's core; kyntool)
//   PlanBook           what the book holds and where (book_plan.h)
//
// The charts and sheets are those the two reports print, drawn by their own layouts. On the PDF
// printer the book has an outline (title, contents, the charts as the cascade nests them, the
// sheets by family, the index by letter) and links: a couple's names on a chart lead to their
// sheet, a sheet's husband and wife to the chart they stand on first and a child to the sheet of
// the family the child heads, every page number of the contents and the index to its page.
#pragma once
#include <string>

#include "platform/windows.h"
#include "printing/book_plan.h"
#include "printing/frame.h"

namespace book {

// The frame state of this module: its printing dialog and stop flag, read by its abort procedure.
extern PrintFrameState frame;
const PrintModule& Module();  // PRINTING_FGS, viewport (0, 0), the book pages' fonts and pens
void ResetGlobals();          // frame as at start-up (for tests)

}  // namespace book

BOOL BOOKABORTPROC(HDC hdcPrn, int nCode);
BOOL PRINTINGBOOKDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam);

// "Family book - Victoria HANOVER": the document's name, and the file's in a folder port.
std::string BookDocumentName(const BookPlan& plan);

// The book of IncomingRIN with IncomingSpouseRIN (0 for none) as the spouse of number 1 on chart 1,
// on hdcPrn under `options`; `source` names the database on the title page (its folder, or the
// GEDCOM file it was imported from). One document: Printed, Stopped, FilesNotOpened, NoMemory,
// DocumentRefused or NotWritten; documentsPlanned is 0 for RIN 0 (nothing printed); pages counts
// the pages printed, linesNotContinued a cascade cut at 499 charts, writtenFiles the files placed.
// `dlg` (may be 0) receives the progress texts.
PrintResult PrintFamilyBook(HDC hdcPrn, WORD IncomingRIN, WORD IncomingSpouseRIN, const BookOptions& options,
                            const std::string& source, PrintingDialog* dlg);

// Prints the book after its options dialog. Returns 1 when the dialog was cancelled or the user
// stopped the job, else 0. Failures are told in a message box owned by ParentWindow as the other
// reports tell them; `saved` (may be 0) receives where PDF output went, for the status line.
int PrintBookMain(HINSTANCE hInstP, HWND ParentWindow, WORD IncomingRIN, WORD IncomingSpouseRIN,
                  const std::string& source, std::string* saved = nullptr);
