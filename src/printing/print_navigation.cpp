/*
 * Builds the bookmark and document information of each printed page and hands them to
 * kyn::MarkPage and kyn::SetDocumentInfo for the device context of the running job. A bookmark
 * nests under another by naming its anchor, so one helper makes both a page's own anchor and the
 * references to it. Surnames and chart names are read from the record files, which must be open by
 * then. The subject comes from the current directory at the time of the call.
 */
#include "printing/print_navigation.h"

#include "database/RIN2String.h"
#include "database/field_text.h"
#include "database/readers.h"
#include "database/records.h"
#include "platform/gdi/navigation.h"

std::string DatabaseSubject() {
    // Trailing slashes go first, or the last part would be empty: "/data/smith/" gives "smith".
    // The size test keeps a lone "/" whole, which then gives an empty name.
    std::string directory = getcwd();
    while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    const size_t slash = directory.rfind('/');
    return "KYN database " + (slash == std::string::npos ? directory : directory.substr(slash + 1));
}

namespace {

std::string SheetTitle(WORD mrin) { return "Family Group Record, MRIN " + std::to_string(mrin); }

// The sheet's file in a folder, named by its family: "Family group sheet 25 - WASHINGTON and BALL",
// the one partner's surname, or the MRIN alone; the blank sheet (MRIN 0) keeps the document's name.
std::string SheetFileName(WORD mrin) {
    // Leaves before any marriage record is read.
    if (mrin == 0) return {};
    std::string surnames;
    const Record marriage = MarrRecord(mrin);
    // An absent partner has RIN 0 and is skipped. The " and " goes in only after a surname already
    // taken, so a wife alone gives "BALL".
    for (WORD rin : {marriage.Word(marr2::HusbandRIN), marriage.Word(marr2::WifeRIN)}) {
        if (rin == 0) continue;
        const std::string surname = SurnameInCapitals(TrimEnd(GetName(IndivRecord(rin).Word(indiv2::Surname))));
        if (!surname.empty()) surnames += (surnames.empty() ? "" : " and ") + surname;
    }
    return "Family group sheet " + std::to_string(mrin) + (surnames.empty() ? "" : " - " + surnames);
}

// Number 1's name as the chart prints it, without the room a missing suffix leaves at its end.
std::string ChartName(WORD rin) { return TrimEnd(RIN2String(rin, 2)); }

}  // namespace

std::string ChartAnchor(int chart) { return "chart " + std::to_string(chart); }

gdi::PageMark ChartMark(int chart, const CASCADE& E, bool cascading) {
    const std::string name = ChartName(E.RINOf1);
    std::string title = cascading ? "Chart " + std::to_string(chart) : std::string("Pedigree Chart");
    if (!name.empty()) title += ": " + name;  // a person without a name leaves the bare chart title
    // Chart 1 has BackRefPage 0 and stays at the top level; a chart with BackRefPage 3 gets the
    // parent "chart 3".
    const std::string parent = cascading && E.BackRefPage != 0 ? ChartAnchor(E.BackRefPage) : std::string();
    return gdi::PageMark{ChartAnchor(chart), title, parent};
}

void MarkChartPage(HDC hdcPrn, int chart, const CASCADE& E, bool cascading, WORD firstRIN) {
    kyn::MarkPage(hdcPrn, ChartMark(chart, E, cascading));
    // The document is named for chart 1's person, not for E's, so the title is the same whichever
    // chart's page is being marked.
    const std::string first = ChartName(firstRIN);
    kyn::SetDocumentInfo(
        hdcPrn, gdi::DocumentInfo{(cascading ? "Cascading pedigree charts for " : "Pedigree chart for ") + first,
                                  DatabaseSubject()});
}

void MarkSheetPage(HDC hdcPrn, WORD mrin, unsigned page, unsigned pages) {
    kyn::MarkPage(hdcPrn,
                  gdi::PageMark{"page " + std::to_string(page),
                                SheetTitle(mrin) + ", page " + std::to_string(page) + " of " + std::to_string(pages),
                                std::string()});
    // The document information belongs to the whole sheet, so the first page alone sets it; later
    // pages add just their bookmark.
    if (page == 1)
        kyn::SetDocumentInfo(hdcPrn, gdi::DocumentInfo{SheetTitle(mrin), DatabaseSubject(), SheetFileName(mrin)});
}

std::string DescendantAnchor(const std::string& number) { return "entry " + number; }

void MarkDescendantEntry(HDC hdcPrn, const std::string& number, const std::string& text,
                         const std::string& parentNumber, const std::string& title) {
    kyn::MarkPage(hdcPrn, gdi::PageMark{DescendantAnchor(number), text,
                                        parentNumber.empty() ? std::string() : DescendantAnchor(parentNumber)});
    // An entry without a parent is the top of the report, and it alone names the document.
    if (parentNumber.empty()) kyn::SetDocumentInfo(hdcPrn, gdi::DocumentInfo{title, DatabaseSubject()});
}
