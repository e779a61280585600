#include "printing/print_navigation.h"

#include "database/FieldText.h"
#include "database/RIN2String.h"
#include "platform/gdi/navigation.h"

std::string DatabaseSubject() {
    std::string directory = getcwd();
    while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    const size_t slash = directory.rfind('/');
    return "KYN database " + (slash == std::string::npos ? directory : directory.substr(slash + 1));
}

namespace {

std::string SheetTitle(WORD mrin) { return "Family Group Record, MRIN " + std::to_string(mrin); }

// Number 1's name as the chart prints it, without the room a missing suffix leaves at its end.
std::string ChartName(WORD rin) { return TrimEnd(RIN2String(rin, 2)); }

}  // namespace

std::string ChartAnchor(int chart) { return "chart " + std::to_string(chart); }

gdi::PageMark ChartMark(int chart, const CASCADE& E, bool cascading) {
    const std::string name = ChartName(E.RINOf1);
    std::string title = cascading ? "Chart " + std::to_string(chart) : std::string("Pedigree Chart");
    if (!name.empty()) title += ": " + name;  // a person without a name leaves the bare chart title
    const std::string parent = cascading && E.BackRefPage != 0 ? ChartAnchor(E.BackRefPage) : std::string();
    return gdi::PageMark{ChartAnchor(chart), title, parent};
}

void MarkChartPage(HDC hdcPrn, int chart, const CASCADE& E, bool cascading, WORD firstRIN) {
    MarkPage(hdcPrn, ChartMark(chart, E, cascading));
    const std::string first = ChartName(firstRIN);
    SetDocumentInfo(hdcPrn,
                    gdi::DocumentInfo{(cascading ? "Cascading pedigree charts for " : "Pedigree chart for ") + first,
                                      DatabaseSubject()});
}

void MarkSheetPage(HDC hdcPrn, WORD mrin, unsigned page, unsigned pages) {
    MarkPage(hdcPrn, gdi::PageMark{"page " + std::to_string(page),
                                   SheetTitle(mrin) + ", page " + std::to_string(page) + " of " + std::to_string(pages),
                                   std::string()});
    if (page == 1) SetDocumentInfo(hdcPrn, gdi::DocumentInfo{SheetTitle(mrin), DatabaseSubject()});
}

std::string DescendantAnchor(const std::string& number) { return "entry " + number; }

void MarkDescendantEntry(HDC hdcPrn, const std::string& number, const std::string& text,
                         const std::string& parentNumber, const std::string& title) {
    MarkPage(hdcPrn, gdi::PageMark{DescendantAnchor(number), text,
                                   parentNumber.empty() ? std::string() : DescendantAnchor(parentNumber)});
    if (parentNumber.empty()) SetDocumentInfo(hdcPrn, gdi::DocumentInfo{title, DatabaseSubject()});
}
