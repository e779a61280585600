/*
 * Prints a family book as one print job: title page, contents, pedigree charts, family group
 * sheets, then an index of names. PrintBookMain runs the job, whose callback enters
 * PrintFamilyBook; that plans the whole book first and hands the plan to a BookPrinter inside a
 * single document. Links and contents use page numbers from the plan, often for pages not drawn
 * yet, so the pages must be drawn in the planned order and counted one by one. The dialog and
 * abort procedures share one global frame state, which the module description points to.
 */
#include "printing/PRINTBOOK.h"

#include <optional>

#include "database/field_text.h"
#include "platform/gdi/navigation.h"
#include "printing/book_options.h"
#include "printing/book_pages.h"
#include "printing/fgs_layout.h"
#include "printing/ped_chart.h"
#include "printing/print_navigation.h"

namespace book {

PrintFrameState frame;

// Assigns in place, so the address of frame that Module() stores stays valid after a reset.
void ResetGlobals() { frame = PrintFrameState{}; }

// The description is built on the first call and the same object is returned from then on, so
// BookObjects() runs once.
const PrintModule& Module() {
    static const PrintModule module{
        .state = &frame,
        .optionsTemplate = PRINT_BOOK,
        .optionsDlgProc = PRINTBOOKDLGPROC,
        .registerOptionsTemplate = RegisterPrintBookTemplate,
        .printingDlgProc = PRINTINGBOOKDLGPROC,
        .abortProc = BOOKABORTPROC,
        .printingTemplate = PRINTING_FGS,
        .viewportOrigin = POINT{0, 0},
        .objects = BookObjects(),
    };
    return module;
}

}  // namespace book

// The callback signature has no room for a context pointer, so the job's state is reached through
// the global frame.
BOOL BOOKABORTPROC(HDC, int) { return FrameAbortProc(book::frame); }

BOOL PRINTINGBOOKDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam) {
    return FramePrintingDlgProc(book::frame, hDlg, messg, wParam, lParam);
}

// Without a name for number one, the first chart's RIN stands in: RINOf1 of 42 gives "Family book
// - RIN 42". With neither a name nor a chart, the part after the dash is empty.
std::string BookDocumentName(const BookPlan& plan) {
    const std::string name = plan.numberOneName.empty() && !plan.charts.empty()
                                 ? "RIN " + std::to_string(plan.charts[0].entry.RINOf1)
                                 : plan.numberOneName;
    return "Family book - " + name;
}

namespace {

// The outline's parts: the entries the charts, the sheets and the letters are nested under.
const char* const kChartsPart = "part charts";
const char* const kSheetsPart = "part sheets";
const char* const kIndexPart = "part index";

// Joins both partners when both are named, as in "MRIN 12: John Smith and Mary Jones"; with one
// name empty, " and " is left out.
std::string SheetTitle(const BookSheet& sheet) {
    std::string title = "MRIN " + std::to_string(sheet.mrin) + ": " + TrimEnd(sheet.plan.HusbandName);
    if (!sheet.plan.HusbandName.empty() && !sheet.plan.WifeName.empty()) title += " and ";
    return title + TrimEnd(sheet.plan.WifeName);
}

// Holds plan, options and source by reference, so these must outlive the printer. Each drawing
// step that returns false ends the book there, because later pages would no longer match their
// planned numbers.
class BookPrinter {
public:
    BookPrinter(HDC hdc, const BookPlan& plan, const BookOptions& options, const std::string& source,
                PrintingDialog* dlg)
        : hdc_(hdc), plan_(plan), options_(options), source_(source), dlg_(dlg) {
        chartOptions_ = options.chart;
        // The chart options are copied so that cascading can be forced on for the book without
        // touching the caller's options.
        chartOptions_.iCascading = 1;
    }

    // Draws the whole book; returns the pages begun.
    int Draw() {
        kyn::SetDocumentInfo(hdc_, gdi::DocumentInfo{"Ancestors of " + plan_.numberOneName, DatabaseSubject()});
        if (!TitleAndContents()) return pages_;
        for (std::size_t c = 0; c < plan_.charts.size(); ++c)
            if (!Chart(static_cast<int>(c) + 1)) return pages_;
        for (std::size_t s = 0; s < plan_.sheets.size(); ++s)
            if (!Sheet(s)) return pages_;
        Index();
        return pages_;
    }

private:
    // Begins the book's next page in `module`'s coordinates, named for the links; false when the
    // job ends instead.
    bool Begin(std::optional<PrintPage>& page, const PrintModule& module, const std::string& part) {
        // A stop is checked before counting, so a page refused here is not included in pages_; one
        // that fails to start below is.
        if (dlg_ && dlg_->Stopped()) return false;
        ++pages_;
        if (dlg_)
            dlg_->SetText("Family book page " + std::to_string(pages_) + " of " + std::to_string(total_) + "\n" + part);
        // The page is built in the caller's optional, so it stays open after this returns and the
        // caller ends it with End().
        page.emplace(hdc_, module);
        if (!page->Started()) return false;
        kyn::MarkPage(hdc_, gdi::PageMark{BookPageAnchor(pages_), std::string(), std::string()});
        return true;
    }

    bool TitleAndContents() {
        std::optional<PrintPage> page;
        if (!Begin(page, book::Module(), "Title page")) return false;
        {
            // The inner block ends the lifetime of the drawing objects before the page is ended.
            const PrintObjects o(hdc_, book::Module().objects);
            // The index is laid out here, where its font is measured in the page's units, so that
            // the contents and the progress know its pages.
            index_ =
                LayOutIndex(plan_.persons, IndexMetrics{[&](const std::string& text) {
                                                            SelectObject(hdc_, o.hFontSmallTimes);
                                                            // GetTextExtent packs the size into one value; the
                                                            // low word is the width.
                                                            return static_cast<int>(LOWORD(GetTextExtent(
                                                                hdc_, text.c_str(), static_cast<int>(text.size()))));
                                                        },
                                                        o.tmSmallTimes.tmHeight + o.tmSmallTimes.tmExternalLeading + 4,
                                                        2 * (o.tmMediumHelv.tmHeight + 5)});
            // The index's page count completes the total: a first index page of 30 and 4 index
            // pages give 30 - 1 + 4 = 33.
            total_ = plan_.FirstIndexPage() - 1 + index_.pages;
            kyn::MarkPage(hdc_, gdi::PageMark{"title", "Ancestors of " + plan_.numberOneName, std::string()});
            DrawTitlePage(hdc_, o, plan_, options_, source_);
        }
        if (!page->End()) return false;
        if (!Begin(page, book::Module(), "Contents")) return false;
        kyn::MarkPage(hdc_, gdi::PageMark{"contents", "Contents", std::string()});
        {
            const PrintObjects o(hdc_, book::Module().objects);
            DrawContents(hdc_, o, plan_, index_.pages);
        }
        return page->End();
    }

    bool Chart(int number) {
        const BookChart& chart = plan_.charts[static_cast<std::size_t>(number) - 1];
        CREATETAFEL(chart.entry.RINOf1);
        std::optional<PrintPage> page;
        // Charts are drawn in the pedigree module's coordinates, so the page and the objects below
        // both come from ped::Module().
        if (!Begin(page, ped::Module(),
                   "Pedigree chart " + std::to_string(number) + " of " + std::to_string(plan_.charts.size())))
            return false;
        // The part entry is marked ahead of the first chart, which then names it as its parent.
        if (number == 1) kyn::MarkPage(hdc_, gdi::PageMark{kChartsPart, "Pedigree charts", std::string()});
        gdi::PageMark mark = ChartMark(number, chart.entry, true);
        if (number == 1) mark.parent = kChartsPart;
        kyn::MarkPage(hdc_, mark);
        // Positions pair up by halving: 2 and 3 use couple[1], 4 and 5 use couple[2], while
        // position 1 uses number one's own marriage. An empty string means no link, either because
        // the marriage is 0 or because it has no sheet in the book.
        const ChartNameLinks links = [&](int position) {
            const WORD mrin = position <= 1 ? chart.numberOneMarriage : chart.couple[position / 2];
            const int sheet = mrin ? plan_.SheetOfMarriage(mrin) : -1;
            return sheet < 0 ? std::string() : BookPageAnchor(plan_.sheets[static_cast<std::size_t>(sheet)].firstPage);
        };
        {
            const PrintObjects objects(hdc_, ped::Module().objects);
            DrawPedigreeChart(hdc_, number, chart.entry, chartOptions_, objects, &links);
        }
        return page->End();
    }

    // DrawFamilyGroupSheet works through its own pages, so Begin is not used here; the markPage
    // callback does the counting and page marking instead.
    bool Sheet(std::size_t index) {
        const BookSheet& sheet = plan_.sheets[index];
        if (dlg_ && dlg_->Stopped()) return false;
        SheetNavigation navigation;
        navigation.markPage = [&](unsigned sheetPage) {
            ++pages_;
            // A sheet may run over several pages; the progress text and the outline entries are
            // set only on its first.
            if (dlg_ && sheetPage == 1)
                dlg_->SetText("Family book page " + std::to_string(pages_) + " of " + std::to_string(total_) +
                              "\nFamily group sheet " + std::to_string(index + 1) + " of " +
                              std::to_string(plan_.sheets.size()));
            kyn::MarkPage(hdc_, gdi::PageMark{BookPageAnchor(pages_), std::string(), std::string()});
            if (sheetPage != 1) return;
            if (index == 0) kyn::MarkPage(hdc_, gdi::PageMark{kSheetsPart, "Family group sheets", std::string()});
            kyn::MarkPage(hdc_, gdi::PageMark{"sheet " + std::to_string(sheet.mrin), SheetTitle(sheet), kSheetsPart});
        };
        navigation.partnerLink = [&](WORD rin) {
            // Chart numbers start at 1, so 0 means none; sheet indexes start at 0, so the child
            // link below tests for a negative value.
            const int chart = plan_.ChartOf(rin);
            return chart == 0 ? std::string() : BookPageAnchor(plan_.ChartPage(chart));
        };
        navigation.childLink = [&](WORD rin) {
            const int family = plan_.SheetOfPartner(rin);
            return family < 0 ? std::string()
                              : BookPageAnchor(plan_.sheets[static_cast<std::size_t>(family)].firstPage);
        };
        const unsigned drawn = DrawFamilyGroupSheet(hdc_, sheet.mrin, options_.sheet, sheet.plan, dlg_, &navigation);
        // Fewer pages than planned counts as failure, since the following page numbers would be
        // off.
        return drawn == sheet.plan.NumberOfPages && !(dlg_ && dlg_->Stopped());
    }

    void Index() {
        for (int p = 1; p <= index_.pages; ++p) {
            std::optional<PrintPage> page;
            if (!Begin(page, book::Module(), "Index of names")) return;
            if (p == 1) kyn::MarkPage(hdc_, gdi::PageMark{kIndexPart, "Index of names", std::string()});
            {
                const PrintObjects o(hdc_, book::Module().objects);
                // Takes both numbers: p is the page within the index, pages_ the page within the
                // book.
                DrawIndexPage(hdc_, o, index_, p, pages_, kIndexPart);
            }
            if (!page->End()) return;
        }
    }

    HDC hdc_;
    const BookPlan& plan_;
    const BookOptions& options_;
    PedigreeOptions chartOptions_;
    const std::string& source_;
    PrintingDialog* dlg_;
    IndexLayout index_;
    // Also supplies the page anchors, so it must rise by exactly one for each page of the book.
    int pages_ = 0;
    int total_ = 0;
};

}  // namespace

// Plans before any document is started, so a planning failure returns its outcome without
// printing. The dialog pointer may be null.
PrintResult PrintFamilyBook(HDC hdcPrn, WORD IncomingRIN, WORD IncomingSpouseRIN, const BookOptions& options,
                            const std::string& source, PrintingDialog* dlg) {
    PrintResult result;
    if (dlg) dlg->SetText("Planning the family book...");
    const BookPlan plan = PlanBook(IncomingRIN, IncomingSpouseRIN, options);
    result.linesNotContinued = plan.linesNotContinued;
    result.truncated = plan.linesNotContinued > 0;
    if (!plan.filesOpened || plan.noMemory) {
        result.documentsPlanned = 1;
        // When both problems are reported, lack of memory takes precedence over unopened files.
        result.outcome = plan.noMemory ? PrintOutcome::NoMemory : PrintOutcome::FilesNotOpened;
        return result;
    }
    if (plan.charts.empty()) return result;  // RIN 0: nothing to print
    PrintResult printed = PrintSingleDocument(hdcPrn, BookDocumentName(plan), dlg, [&] {
        BookPrinter printer(hdcPrn, plan, options, source, dlg);
        return printer.Draw();
    });
    // PrintSingleDocument returns a fresh result, so the planning figures are carried over into
    // it.
    printed.linesNotContinued = result.linesNotContinued;
    printed.truncated = result.truncated;
    return printed;
}

int PrintBookMain(HINSTANCE hInstP, HWND ParentWindow, WORD IncomingRIN, WORD IncomingSpouseRIN,
                  const std::string& source, std::string* saved) {
    BookDialogData choice{IncomingRIN, IncomingSpouseRIN, {}, source};
    PrintResult printed;
    // The options dialog gets choice by address, and the callback reads choice.options only when
    // it runs, so it sees what choice holds by then. The RINs come from the parameters.
    const int result = RunPrintJob(
        book::Module(), hInstP, ParentWindow, reinterpret_cast<LPARAM>(&choice),
        [&](HDC hdcPrn, PrintingDialog& dlg) {
            return PrintFamilyBook(hdcPrn, IncomingRIN, IncomingSpouseRIN, choice.options, source, &dlg);
        },
        &printed);
    // The note on lines that were not continued appears only after a successful print.
    if (printed.outcome == PrintOutcome::Printed && printed.linesNotContinued > 0) {
        const std::string note = CascadeLimitText(printed.linesNotContinued);
        MessageBox(ParentWindow, note.c_str(), "Printing", MB_OK | MB_ICONINFORMATION);
    }
    if (saved) *saved = JobStatusText(printed, printed.pages, printed.pages, "page");
    return result;
}
