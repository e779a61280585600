// The family book's options dialog PRINT_BOOK: shows whom the book is for, the spouse of number 1,
// the printer and what the book will hold, and keeps the options of both its forms in [PrintBook]
// of KYNVW.INI. The options are those of the chart's table and the sheet's table (not copies of
// them): a key the two tables share (RINsAndMRINs, PreparersInfo, the ordinances, ...) is one box and
// applies to both forms; Cascading is not offered, a book is always the cascade.
#pragma once
#include <string>
#include <vector>

#include "platform/windows.h"
#include "printing/book_plan.h"
#include "printing/print_options.h"

constexpr int PRINT_BOOK = 13;
constexpr const char* BOOK_SECTION = "PrintBook";

// Control ids of PRINT_BOOK. The boxes of the chart's table keep their ids; a box of the sheet's
// table whose id the chart's table already uses gets one from IDC_BOOK_MORE_OPTIONS on.
enum : int {
    IDC_BOOK_FOR = 101,
    IDC_BOOK_SPOUSE = 102,
    IDC_BOOK_PRINTER = 103,
    IDC_BOOK_COUNTS = 104,
    IDC_BOOK_MORE_OPTIONS = 115,
};

// The book's options bound to `values`, in the order written: the chart's table without Cascading,
// then the keys of the sheet's table that the chart's lacks. SharePrintBookOptions then gives the
// sheet the values of the keys the two share.
PrintOptionSet BindBookOptions(BookOptions& values);
void ShareBookOptions(BookOptions& values);

// The keys of the book, in that order (kyntool's --off keys).
std::vector<std::string> BookOptionKeys();
// Every option on but those of `off` (keys as BookOptionKeys spells them), in both forms.
BookOptions BookOptionsWithout(const std::vector<std::string>& off);

// What the dialog is run over (DialogBoxParam's parameter): whom the book is for, the spouse of
// number 1, and the choices, which it fills from the profile and, after OK, from its boxes.
struct BookDialogData {
    WORD rin = 0;
    WORD spouse = 0;
    BookOptions options;
    std::string source;  // the database's name on the title page, for the preview
};

void RegisterPrintBookTemplate();
DLGTEMPLATEDEF PrintBookTemplate();

// Runs modally with DialogBoxParam over a BookDialogData: 1 for OK (the choices are in its options
// and in KYNVW.INI), 0 for Cancel. The counts line is planned afresh whenever a box that changes
// them (spouse of number 1, children's spouses) is toggled. Pre&view shows the book as it will print.
BOOL PRINTBOOKDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam);
