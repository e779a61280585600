/*
 * Draws the book's title, contents and index pages on a device context, and lays the index out
 * beforehand. LayOutIndex touches no device: from measured widths and pitches it gives lines with
 * a page, column and baseline, which DrawIndexPage then draws one index page at a time. The layout
 * must be made before DrawContents runs, because the contents list the index only when its page
 * count is not 0. Positions move down the page by subtraction, since y grows upward. The text
 * helpers select their own font and leave it selected, so the drawing code does not count on the
 * font of an earlier call.
 */
#include "printing/book_pages.h"

#include <algorithm>

#include "database/KYN2STR.h"
#include "platform/gdi/navigation.h"

namespace book {

PrintObjectSpec BookObjects() {
    PrintObjectSpec s;
    s.largeTimes = {50};
    s.mediumTimes = {40};
    s.smallTimes = {34};
    s.largeHelv = {80, FW_BOLD};
    s.mediumHelv = {50, FW_BOLD};
    s.notSoSmallHelv = {36};
    s.smallHelv = {30};
    s.tinyHelv = {0};  // not made
    s.thin = {PS_SOLID, 1};
    s.thick = {PS_SOLID, 4};
    return s;
}

}  // namespace book

namespace {

// The page's frame, in 0.1 mm from the printable area's top left corner.
constexpr int kLeft = 60;
constexpr int kRight = 1970;
constexpr int kCentre = (kLeft + kRight) / 2;
constexpr int kColumnGap = 80;
// (1970 - 60 - 80) / 2 = 915, so column 0 spans 60 to 975 and column 1 spans 1055 to 1970.
constexpr int kColumnWidth = (kRight - kLeft - kColumnGap) / 2;
constexpr int kIndent = 50;
constexpr int kIndexTitleBaseline = -150;
// The first index page starts 110 lower than the further ones, to leave room for the title at
// kIndexTitleBaseline.
constexpr int kFirstIndexTop = -230;
constexpr int kIndexTop = -120;
constexpr int kIndexBottom = -2540;
constexpr int kFooterBaseline = -2620;

int ColumnLeft(int column) { return kLeft + column * (kColumnWidth + kColumnGap); }

int Width(HDC hdc, HFONT font, const std::string& text) {
    SelectObject(hdc, font);
    // GetTextExtent packs the width into the low word and the height into the high word; the width
    // holds for the font just selected.
    return LOWORD(GetTextExtent(hdc, text.c_str(), static_cast<int>(text.size())));
}

void Text(HDC hdc, HFONT font, UINT align, int x, int y, const std::string& text) {
    if (text.empty()) return;
    SelectObject(hdc, font);
    // Set at each call, because centred, left and right aligned texts alternate in the same
    // context.
    SetTextAlign(hdc, align);
    TextOut(hdc, x, y, text.c_str(), static_cast<int>(text.size()));
}

// A text kept inside [left, right] (a long name is cut at the column's edge).
void ClippedText(HDC hdc, HFONT font, int x, int y, int right, int height, const std::string& text) {
    SelectObject(hdc, font);
    SetTextAlign(hdc, TA_BASELINE | TA_LEFT);
    // Top is above the baseline and bottom below it: with a height of 40 the clip reaches 40 up
    // and 20 down, which leaves room for descenders.
    const RECT clip{x, y + height, right, y - height / 2};
    ExtTextOut(hdc, x, y, ETO_CLIPPED, &clip, text.c_str(), static_cast<UINT>(text.size()), nullptr);
}

// A link over the text of `height` drawn from x at baseline y, `width` wide.
void LinkOver(HDC hdc, int x, int y, int width, const TEXTMETRIC& tm, int target) {
    // The ascent is added and the descent subtracted because y grows upward; 5 units more on each
    // side make the link a little larger than its text.
    kyn::AddPageLink(hdc, RECT{x - 5, y + tm.tmAscent + 5, x + width + 5, y - tm.tmDescent - 5},
                     BookPageAnchor(target));
}

void PageNumber(HDC hdc, const PrintObjects& o, int bookPage) {
    Text(hdc, o.hFontNotSoSmallHelv, TA_BASELINE | TA_CENTER, kCentre, kFooterBaseline, std::to_string(bookPage));
}

}  // namespace

std::string IndexPlaceText(const BookPlace& place) {
    return (place.sheet ? "MRIN " : "chart ") + std::to_string(place.number) + ", p. " + std::to_string(place.page);
}

IndexLayout LayOutIndex(const std::vector<BookPerson>& persons, const IndexMetrics& metrics) {
    IndexLayout layout;
    // No persons leaves pages at 0, which is how the contents know to leave the index out.
    if (persons.empty()) return layout;
    int page = 1, column = 0;
    int y = kFirstIndexTop;
    auto top = [&] { return page == 1 ? kFirstIndexTop : kIndexTop; };
    auto nextColumn = [&] {
        // After column 1 comes column 0 of the next page; y is set last, because top() depends on
        // the page just reached.
        if (++column == 2) {
            column = 0;
            ++page;
        }
        y = top();
    };
    const std::string separator = "; ";
    const int separatorWidth = metrics.width(separator);
    std::string initial;
    for (const BookPerson& person : persons) {
        // The entry's lines: its heading when the initial changes, the name line, the references.
        std::vector<IndexLine> entry;
        // The heading depends only on the person before, so persons of one initial must stand
        // together: the order A, B, A would give two A headings.
        if (person.initial != initial) entry.push_back(IndexLine{IndexLine::Heading, 0, 0, 0, person.initial, {}});
        std::string name = person.name;
        if (!person.years.empty()) name += " (" + person.years + ")";
        name += ", RIN " + std::to_string(person.rin);
        entry.push_back(IndexLine{IndexLine::Name, 0, 0, 0, name, {}});
        IndexLine places{IndexLine::Places, 0, 0, 0, {}, {}};
        int x = kIndent;
        for (std::size_t k = 0; k < person.places.size(); ++k) {
            const std::string text = IndexPlaceText(person.places[k]);
            const int w = metrics.width(text);
            // A reference that is not the last must also leave room for the separator after it.
            const int needed = w + (k + 1 < person.places.size() ? separatorWidth : 0);
            // With references 200 wide and a separator of 15, they start at 50, 265, 480 and 695;
            // the fourth needs 695 + 215 = 910 of the 915, and a fifth goes to a new line. The
            // first reference of a line is taken even when it is too wide, so no empty line is
            // made.
            if (!places.items.empty() && x + needed > kColumnWidth) {
                entry.push_back(places);
                places.items.clear();
                x = kIndent;
            }
            places.items.push_back(IndexItem{text, x, w, person.places[k].page});
            x += w + separatorWidth;
        }
        if (!places.items.empty()) entry.push_back(places);

        auto pitch = [&](const IndexLine& line) {
            return line.kind == IndexLine::Heading ? metrics.headingPitch : metrics.linePitch;
        };
        // The entry is measured whole before any line is placed. A heading, a name and one line of
        // references take 80 + 40 + 40 = 160 at the default pitches; from y = -2400 they would end
        // at -2560, under the bottom of -2540, so the entry moves on.
        int height = 0;
        for (const IndexLine& line : entry) height += pitch(line);
        // The entry whole in the next column when it does not fit below; line by line only when it
        // is taller than a column.
        if (y - height < kIndexBottom && y != top() && height <= top() - kIndexBottom) nextColumn();
        for (IndexLine& line : entry) {
            // Only an entry taller than a column can break here, since a shorter one has been
            // given enough room above. The test against top() keeps a line that already stands at
            // the top from leaving an empty column behind.
            if (y - pitch(line) < kIndexBottom && y != top()) nextColumn();
            // y is lowered before it is stored, so a line's baseline lies one pitch under the
            // previous one: on page 1 a first heading stands at -230 - 80 = -310.
            y -= pitch(line);
            line.page = page;
            line.column = column;
            line.y = y;
            layout.lines.push_back(line);
        }
        initial = person.initial;
    }
    // A new column is begun only when a line follows, so the last page counted has at least one
    // line.
    layout.pages = page;
    return layout;
}

void DrawTitlePage(HDC hdc, const PrintObjects& o, const BookPlan& plan, const BookOptions& options,
                   const std::string& source) {
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(0, 0, 0));
    int y = -700;
    Text(hdc, o.hFontLargeHelv, TA_BASELINE | TA_CENTER, kCentre, y, "Ancestors of " + plan.numberOneName);
    y -= 130;
    Text(hdc, o.hFontMediumTimes, TA_BASELINE | TA_CENTER, kCentre, y, source);
    y -= 90;
    SelectObject(hdc, o.hPenThin);
    MoveTo(hdc, kCentre - 400, y);
    LineTo(hdc, kCentre + 400, y);
    y -= 120;
    const int pitch = o.tmMediumTimes.tmHeight + o.tmMediumTimes.tmExternalLeading;
    if (options.chart.iPreparersInfo) {
        // Without submitter data nothing is drawn and y stays where it is, so the date and counts
        // move up to close the gap.
        if (const std::optional<SubmitterLines> lines = ReadSubmitter()) {
            Text(hdc, o.hFontSmallHelv, TA_BASELINE | TA_CENTER, kCentre, y, "Prepared by");
            y -= pitch + 10;
            for (const std::string& line : *lines) {
                // An empty line takes no space either.
                if (line.empty()) continue;
                Text(hdc, o.hFontMediumTimes, TA_BASELINE | TA_CENTER, kCentre, y, line);
                y -= pitch;
            }
            y -= 60;
        }
    }
    if (options.chart.iDatePrepared) {
        Text(hdc, o.hFontMediumTimes, TA_BASELINE | TA_CENTER, kCentre, y, "Date prepared: " + Date2String());
        y -= pitch + 60;
    }
    Text(hdc, o.hFontMediumTimes, TA_BASELINE | TA_CENTER, kCentre, y, BookCountsText(plan));
}

void DrawContents(HDC hdc, const PrintObjects& o, const BookPlan& plan, int indexPages) {
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(0, 0, 0));
    Text(hdc, o.hFontLargeHelv, TA_BASELINE | TA_LEFT, kLeft + 100, -300, "Contents");
    struct Part {
        std::string text;
        int page;
    };
    std::vector<Part> parts;
    const std::size_t charts = plan.charts.size(), sheets = plan.sheets.size();
    parts.push_back(
        {"Pedigree charts, " + std::string(charts == 1 ? "chart 1" : "charts 1 to " + std::to_string(charts)),
         plan.firstChartPage});
    // A part without pages gets no line, so no link leads to a page the book does not have.
    if (sheets != 0)
        parts.push_back({"Family group sheets, " + std::to_string(sheets) + (sheets == 1 ? " family" : " families"),
                         plan.FirstSheetPage()});
    if (indexPages != 0)
        parts.push_back({"Index of names, " + std::to_string(plan.persons.size()) +
                             (plan.persons.size() == 1 ? " person" : " persons"),
                         plan.FirstIndexPage()});
    int y = -480;
    const int right = kRight - 100;
    for (const Part& part : parts) {
        const std::string number = std::to_string(part.page);
        Text(hdc, o.hFontMediumTimes, TA_BASELINE | TA_LEFT, kLeft + 100, y, part.text);
        Text(hdc, o.hFontMediumTimes, TA_BASELINE | TA_RIGHT, right, y, number);
        // Dots lead from the text to its page number.
        const int from = kLeft + 100 + Width(hdc, o.hFontMediumTimes, part.text) + 20;
        const int to = right - Width(hdc, o.hFontMediumTimes, number) - 20;
        // At least 1, or the loop that adds the dots would not advance if the measured width were
        // 0.
        const int dot = std::max(1, Width(hdc, o.hFontMediumTimes, ". "));
        if (to > from)
            Text(hdc, o.hFontMediumTimes, TA_BASELINE | TA_LEFT, from, y, [&] {
                std::string dots;
                // A pair is added only when it fits whole: from 500 to 560 with a width of 20
                // gives three.
                for (int x = from; x + dot <= to; x += dot) dots += ". ";
                return dots;
            }());
        // The link covers the whole row, from the text over the dots to the page number.
        LinkOver(hdc, kLeft + 100, y, right - kLeft - 100, o.tmMediumTimes, part.page);
        y -= 2 * (o.tmMediumTimes.tmHeight + o.tmMediumTimes.tmExternalLeading);
    }
    PageNumber(hdc, o, plan.contentsPage);
}

void DrawIndexPage(HDC hdc, const PrintObjects& o, const IndexLayout& layout, int page, int bookPage,
                   const std::string& indexAnchor) {
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(0, 0, 0));
    if (page == 1) Text(hdc, o.hFontLargeHelv, TA_BASELINE | TA_LEFT, kLeft, kIndexTitleBaseline, "Index of names");
    const int height = o.tmSmallTimes.tmHeight;
    for (const IndexLine& line : layout.lines) {
        // The layout holds the lines of the whole index, so each page picks out its own.
        if (line.page != page) continue;
        const int left = ColumnLeft(line.column);
        switch (line.kind) {
        case IndexLine::Heading:
            Text(hdc, o.hFontMediumHelv, TA_BASELINE | TA_LEFT, left, line.y, line.text);
            kyn::MarkPage(hdc, gdi::PageMark{"index " + line.text, line.text, indexAnchor});
            break;
        case IndexLine::Name:
            ClippedText(hdc, o.hFontSmallTimes, left, line.y, left + kColumnWidth, height, line.text);
            break;
        case IndexLine::Places:
            for (std::size_t k = 0; k < line.items.size(); ++k) {
                const IndexItem& item = line.items[k];
                // The semicolon is drawn with its reference but lies outside item.width, so the
                // link covers the reference alone. The space of the separator is not drawn; it is
                // the gap before the next item's x.
                const std::string text = item.text + (k + 1 < line.items.size() ? ";" : "");
                Text(hdc, o.hFontSmallTimes, TA_BASELINE | TA_LEFT, left + item.x, line.y, text);
                LinkOver(hdc, left + item.x, line.y, item.width, o.tmSmallTimes, item.target);
            }
            break;
        }
    }
    PageNumber(hdc, o, bookPage);
}
