// The family book's own pages, around the charts and sheets it prints as their forms are: the title
// page, the contents and the index of names. Coordinates are 0.1 mm with y upward from the top left
// corner of the printable area (a Letter page's 203.2 by 266.7 mm).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/windows.h"
#include "printing/book_plan.h"
#include "printing/frame.h"

namespace book {

// The fonts and pens of the book's pages, for PrintObjects: the title in large Arial, the letter
// headings and the contents' heading in medium Arial, the index in small Times.
PrintObjectSpec BookObjects();

}  // namespace book

// One reference of an index line: its text ("chart 12, p. 15"), where it starts, how wide it is, and
// the book page it leads to.
struct IndexItem {
    std::string text;
    int x = 0;
    int width = 0;
    int target = 0;
};

// One line of the laid out index, on index page `page` (from 1), in column 0 or 1, at baseline y.
struct IndexLine {
    enum Kind { Heading, Name, Places } kind = Name;
    int page = 1;
    int column = 0;
    int y = 0;
    std::string text;  // the heading's letter, or the name line
    std::vector<IndexItem> items;
};

struct IndexLayout {
    std::vector<IndexLine> lines;
    int pages = 0;
};

// What the layout measures with: the width of a text in the index's font, and the two line pitches.
struct IndexMetrics {
    std::function<int(const std::string&)> width;
    int linePitch = 40;
    int headingPitch = 80;
};

// The index of `persons` (in their order) in two columns a page: a letter heading at each new
// initial, kept with the entry under it; each entry's name line ("SURNAME, Given (1732–1799), RIN 12")
// and under it, indented, its references, broken between references to fit the column. An entry is
// not split between columns unless it is taller than a column.
IndexLayout LayOutIndex(const std::vector<BookPerson>& persons, const IndexMetrics& metrics);

// The text of a reference: "chart 12, p. 15" or "MRIN 25, p. 40".
std::string IndexPlaceText(const BookPlace& place);

// The title page: "Ancestors of NAME", the database's name `source`, the preparer from NAMADD2.DAT
// (when the options print it and the file is there), the date prepared (when they print it) and
// the counts.
void DrawTitlePage(HDC hdc, const PrintObjects& o, const BookPlan& plan, const BookOptions& options,
                   const std::string& source);

// The contents: a line per part with its first page, each a link to that page.
void DrawContents(HDC hdc, const PrintObjects& o, const BookPlan& plan, int indexPages);

// Index page `page` of `layout` (book page `bookPage`): its lines, every reference a link to its
// page, a bookmark per letter heading nested under `indexAnchor`.
void DrawIndexPage(HDC hdc, const PrintObjects& o, const IndexLayout& layout, int page, int bookPage,
                   const std::string& indexAnchor);
