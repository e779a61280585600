// The plan of a family book: the cascade of pedigree charts of a person's ancestors, the family group
// sheet of every marriage of a couple on those charts, and the index of every person named on a chart
// or a sheet, with the page of the book each of them begins on.
//
// The book's pages, in order: the title page, the contents, the charts (one page each, in chart
// order), the sheets (each as many pages as its children need), then the index.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/windows.h"
#include "printing/PRINTFGS.h"
#include "printing/PRINTPED.h"
#include "printing/cascade.h"

// The choices of a book: those of its two forms. The chart's iCascading is always on.
struct BookOptions {
    PedigreeOptions chart;
    FGSOptions sheet;
};

// One chart of the book: its plan entry, the RINs at positions 1 to 15 (0: nobody), and the
// marriages its couples stand for: that of number 1 with the spouse the chart shows (0 when none is
// shown), and couple[k], k = 1 to 7, the marriage of positions 2k and 2k + 1 (0 when none).
struct BookChart {
    CASCADE entry{};
    WORD rin[16] = {};
    WORD numberOneMarriage = 0;
    WORD couple[8] = {};
};

struct BookSheet {
    WORD mrin = 0;
    FGSPlan plan;
    int firstPage = 0;
};

// Where a person stands: on a chart (its number) or on a sheet (its MRIN), and the page of the book.
struct BookPlace {
    bool sheet = false;
    int number = 0;
    int page = 0;
};

// One line of the index.
struct BookPerson {
    WORD rin = 0;
    std::string name;     // "SURNAME, Given names"
    std::string years;    // "1732–1799", "b. 1732", "d. 1799" or ""
    std::string initial;  // the letter heading it stands under
    std::vector<BookPlace> places;
};

struct BookPlan {
    bool filesOpened = true;
    bool noMemory = false;
    std::vector<BookChart> charts;    // charts[n - 1] is chart n
    std::vector<BookSheet> sheets;    // in the order of first appearance
    std::vector<BookPerson> persons;  // in the order of GoTo Name
    int linesNotContinued = 0;        // the cascade reached its 499-chart limit
    std::string numberOneName;        // chart 1's number 1 in the name form of the chart

    static constexpr int titlePage = 1, contentsPage = 2, firstChartPage = 3;
    int FirstSheetPage() const { return firstChartPage + static_cast<int>(charts.size()); }
    int FirstIndexPage() const {
        return sheets.empty() ? FirstSheetPage()
                              : sheets.back().firstPage + static_cast<int>(sheets.back().plan.NumberOfPages);
    }
    int ChartPage(int chart) const { return firstChartPage + chart - 1; }

    // The first chart on which `rin` stands (0: none); the sheet index (into sheets) of marriage
    // `mrin` and the first sheet on which `rin` is husband or wife (-1: none).
    int ChartOf(WORD rin) const;
    int SheetOfMarriage(WORD mrin) const;
    int SheetOfPartner(WORD rin) const;

    std::map<WORD, int> firstChart;
    std::map<WORD, int> sheetByMRIN;
    std::map<WORD, int> sheetByPartner;
};

// Plans the book of `rin` with `spouse` as the spouse of number 1 on chart 1, from the database of
// the current directory (it opens the record files itself). filesOpened is false when they cannot
// be opened; RIN 0 plans no chart.
BookPlan PlanBook(WORD rin, WORD spouse, const BookOptions& options);

// "19 charts, 23 family group sheets, 214 names"
std::string BookCountsText(const BookPlan& plan);

// The anchor of page `page` (from 1) of the book, which every link of the book leads to (a chart
// page is also named by ChartAnchor, for the chart's own references).
std::string BookPageAnchor(int page);
