/*
 * Lays out a descendants report completely before drawing any of it, because each footer names the
 * total number of pages. Entry texts are composed, wrapped into blocks under their indent, spread
 * over pages by height, and only then drawn page by page. The first page must have started before
 * fonts are measured, and ReportPainter replaces it in place for each further one. Widths depend
 * on the font currently selected into the device context, so the painter's measuring and drawing
 * helpers select theirs first.
 */
#include "printing/desc_layout.h"

#include <optional>

#include "database/KYN2STR.h"
#include "database/field_text.h"
#include "platform/gdi/navigation.h"
#include "printing/PRINTDESC.h"
#include "printing/print_navigation.h"

using namespace desc;

namespace {

// What an event line says: "12 Jan 1850, Springfield" from the date and the place, either may be empty.
std::string Event(const std::string& dateText, const std::string& placeText) {
    const std::string date = TrimEnd(dateText), place = TrimEnd(placeText);
    if (date.empty()) return place;
    return place.empty() ? date : date + ", " + place;
}

std::string WithNumber(const std::string& text, const char* what, WORD number, bool shown) {
    return shown ? text + "  (" + what + " " + std::to_string(number) + ")" : text;
}

// The width is the low word of GetTextExtent's result, in logical units for the font now selected
// into hdc; the high word is the height.
int TextWidth(HDC hdc, const std::string& text) {
    return LOWORD(GetTextExtent(hdc, text.c_str(), static_cast<int>(text.size())));
}

// The bytes of the first `n` code points of `text` (UTF-8).
std::size_t CodePointsBytes(const std::string& text, std::size_t n) {
    std::size_t at = 0;
    while (at < text.size() && n > 0) {
        // Bytes of the form 10xxxxxx continue a code point and are taken with it: for a two-byte
        // letter followed by x, n = 1 gives 2. An n beyond the end gives the whole size.
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
        --n;
    }
    return at;
}

// One printed line: where it starts, its font and text.
struct Line {
    int x = 0;
    // Selects the large font in page 1's header but the medium one in an entry; see LineHeight and
    // FontOf.
    bool heading = false;
    std::string text;
};

// An entry's lines, kept together on a page where they fit. A repeat's reference ends the last
// heading line (`see`, drawn as a link).
struct Block {
    std::size_t entry = 0;
    std::vector<Line> lines;
    std::string see;
    std::size_t seeLine = 0;
};

// Where a line goes: the block and line, and the top of the line on its page.
struct Placed {
    std::size_t block, line;
    int y;
};

// Keeps references to the page, module, fonts, entries, title and options, so these must outlive
// it. page_ is the caller's optional: Draw ends the page in it and puts the next one there.
class ReportPainter {
public:
    ReportPainter(HDC hdc, const PrintModule& module, std::optional<PrintPage>& page, const PrintObjects& o,
                  const std::vector<DescendantEntry>& entries, const std::string& title,
                  const DescendantsOptions& options, PrintingDialog* dlg)
        : hdc_(hdc), module_(module), page_(page), o_(o), entries_(entries), title_(title), opt_(options), dlg_(dlg) {
        // One pitch serves both entry fonts, so a block's height is its line count times pitch_.
        // Font heights of 40 and 38 give a pitch of 42 and a gap of 14.
        pitch_ = std::max(o.tmMediumHelv.tmHeight, o.tmMediumTimes.tmHeight) + 2;
        gap_ = pitch_ / 3;
    }

    unsigned Draw() {
        const std::vector<Line> header = FirstPageHeader();
        // y grows upward, so each line is subtracted. DrawHeader steps by the same LineHeight and
        // puts its rule 12 below the last line, inside the 30 kept free here.
        int headerBottom = kYTop;
        for (const Line& line : header) headerBottom -= LineHeight(line);
        const int firstTop = headerBottom - 30;
        const int laterTop = kYTop - RunningHeadHeight() - 30;

        std::vector<Block> blocks;
        for (std::size_t i = 0; i < entries_.size(); ++i) blocks.push_back(MakeBlock(i));
        const std::vector<std::vector<Placed>> pages = Paginate(blocks, firstTop, laterTop);
        const unsigned total = static_cast<unsigned>(pages.size());

        for (unsigned p = 0; p < total; ++p) {
            if (p > 0) {
                // At this point p pages have begun, so each early return gives that count. The old
                // page is ended before the stop is checked, and emplace destroys it before
                // constructing the next.
                if (!page_->End() || (dlg_ && dlg_->Stopped())) return p;
                page_.emplace(hdc_, module_);
                if (!page_->Started()) return p;
            }
            if (dlg_) dlg_->SetText(DescendantsProgressText(title_, p + 1, total));
            if (p == 0)
                DrawHeader(header);
            else
                DrawRunningHead();
            for (const Placed& placed : pages[p]) DrawLine(blocks[placed.block], placed.line, placed.y);
            DrawFooter(p + 1, total);
        }
        page_->End();
        return total;
    }

private:
    int Width(HFONT font, const std::string& text) {
        SelectObject(hdc_, font);
        return TextWidth(hdc_, text);
    }
    void Text(HFONT font, UINT align, int x, int y, const std::string& text) {
        if (text.empty()) return;
        SelectObject(hdc_, font);
        SetTextAlign(hdc_, align);
        TextOut(hdc_, x, y, text.c_str(), static_cast<int>(text.size()));
    }
    std::vector<std::string> Wrap(HFONT font, const std::string& text, int width) {
        SelectObject(hdc_, font);
        return WrapText(hdc_, text, width);
    }
    HFONT FontOf(const Line& line) const { return line.heading ? o_.hFontMediumHelv : o_.hFontMediumTimes; }
    int LineHeight(const Line& line) const {
        if (line.heading) return o_.tmLargeHelv.tmHeight + o_.tmLargeHelv.tmExternalLeading;
        return o_.tmSmallTimes.tmHeight + o_.tmSmallTimes.tmExternalLeading + 4;
    }
    int RunningHeadHeight() const { return o_.tmSmallHelv.tmHeight + o_.tmSmallHelv.tmExternalLeading; }

    // Page 1's title (heading lines) and the preparer's lines.
    std::vector<Line> FirstPageHeader() {
        std::vector<Line> lines;
        for (const std::string& text : Wrap(o_.hFontLargeHelv, title_, kXRight - kXLeft))
            lines.push_back({kXLeft, true, text});
        std::vector<std::string> preparer;
        if (opt_.iPreparersInfo) {
            if (const std::optional<SubmitterLines> s = ReadSubmitter()) {
                if (!(*s)[0].empty()) preparer.push_back("Prepared by: " + (*s)[0]);
                std::string address;
                // Empty address lines are skipped without leaving a comma: A, an empty line and C
                // become "A, C".
                for (int k = 1; k <= 3; ++k)
                    if (!(*s)[static_cast<std::size_t>(k)].empty())
                        address += (address.empty() ? "" : ", ") + (*s)[static_cast<std::size_t>(k)];
                if (!address.empty()) preparer.push_back(address);
                if (!(*s)[4].empty()) preparer.push_back("Telephone: " + (*s)[4]);
            }
        }
        if (opt_.iDatePrepared) preparer.push_back("Date prepared: " + Date2String());
        for (const std::string& text : preparer)
            for (const std::string& part : Wrap(o_.hFontSmallTimes, text, kXRight - kXLeft))
                lines.push_back({kXLeft, false, part});
        return lines;
    }

    void DrawHeader(const std::vector<Line>& header) {
        int y = kYTop;
        for (const Line& line : header) {
            Text(line.heading ? o_.hFontLargeHelv : o_.hFontSmallTimes, TA_TOP | TA_LEFT, line.x, y, line.text);
            y -= LineHeight(line);
        }
        Rule(y - 12);
    }

    void DrawRunningHead() {
        Text(o_.hFontSmallHelv, TA_TOP | TA_LEFT, kXLeft, kYTop, title_);
        Rule(kYTop - RunningHeadHeight() - 6);
    }

    void Rule(int y) {
        SelectObject(hdc_, o_.hPenThin);
        MoveTo(hdc_, kXLeft, y);
        LineTo(hdc_, kXRight, y);
    }

    void DrawFooter(unsigned page, unsigned pages) {
        Text(o_.hFontSmallHelv, TA_BASELINE | TA_CENTER, (kXLeft + kXRight) / 2, kYFooter,
             "Page " + std::to_string(page) + " of " + std::to_string(pages));
        Text(o_.hFontTinyHelv, TA_BASELINE | TA_RIGHT, kXRight, kYFooter, kPrintCreditLine);
    }

    Block MakeBlock(std::size_t index) {
        const DescendantEntry& entry = entries_[index];
        const DescendantEntryText texts = DescendantEntryTexts(entries_, entry, opt_);
        // Generation 3 starts at 100 + 60 * 2 = 220, which leaves 1932 - 220 = 1712 for its
        // heading and 1652 for its details.
        const int x = kXLeft + kGenerationStep * (entry.Generation - 1);
        Block block;
        block.entry = index;
        const std::string heading = texts.see.empty() ? texts.heading : texts.heading + ",";
        for (const std::string& text : Wrap(o_.hFontMediumHelv, heading, kXRight - x))
            block.lines.push_back({x, true, text});
        if (!texts.see.empty()) {
            // WrapText returns at least one line, so back() is valid. The reference joins that
            // line only if both fit together; otherwise it gets a line of its own, unwrapped, so
            // that one link rectangle can cover it.
            Line& last = block.lines.back();
            if (Width(o_.hFontMediumHelv, last.text + " " + texts.see) <= kXRight - x)
                last.text += " " + texts.see;
            else
                block.lines.push_back({x, true, texts.see});
            block.see = texts.see;
            block.seeLine = block.lines.size() - 1;
        }
        for (const std::string& detail : texts.details)
            for (const std::string& text : Wrap(o_.hFontMediumTimes, detail, kXRight - x - kDetailIndent))
                block.lines.push_back({x + kDetailIndent, false, text});
        return block;
    }

    // The lines of every block onto pages: a block goes whole onto the page where it fits, else onto
    // a new page; one longer than a page is broken, but never after its first line alone.
    std::vector<std::vector<Placed>> Paginate(const std::vector<Block>& blocks, int firstTop, int laterTop) const {
        std::vector<std::vector<Placed>> pages(1);
        int y = firstTop;
        const int pageRoom = laterTop - kYLowest;
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            const int height = pitch_ * static_cast<int>(blocks[b].lines.size());
            const bool fits = y - height >= kYLowest;
            const bool empty = pages.back().empty();
            // A new page is opened only if this one holds something, or a blank page would result.
            // With a pitch of 42 and y at -2460, a second line would end at -2544, below -2540, so
            // even an overlong block moves on; at -2400 it starts here and is broken.
            if (!fits && !empty && (height <= pageRoom || y - 2 * pitch_ < kYLowest)) {
                pages.emplace_back();
                y = laterTop;
            }
            for (std::size_t l = 0; l < blocks[b].lines.size(); ++l) {
                // Breaks a block that runs past the foot of the page. Requiring a page with lines
                // on it lets at least one line onto each page, however little room there is.
                if (y - pitch_ < kYLowest && !pages.back().empty()) {
                    pages.emplace_back();
                    y = laterTop;
                }
                pages.back().push_back(Placed{b, l, y});
                y -= pitch_;
            }
            y -= gap_;
        }
        return pages;
    }

    void DrawLine(const Block& block, std::size_t index, int y) {
        const Line& line = block.lines[index];
        const DescendantEntry& entry = entries_[block.entry];
        // Only the first line makes the bookmark, so an entry broken over pages gets just one. A
        // negative Parent gives an empty parent number.
        if (index == 0) {
            const std::string parent =
                entry.Parent >= 0 ? entries_[static_cast<std::size_t>(entry.Parent)].Number : std::string();
            MarkDescendantEntry(hdc_, entry.Number, entry.Number + " " + entry.Name, parent, title_);
        }
        Text(FontOf(line), TA_TOP | TA_LEFT, line.x, y, line.text);
        if (block.see.empty() || index != block.seeLine || entry.SeeEntry < 0) return;
        // The reference ends its line, so its left edge is found back from the right one: a line
        // at 220 that is 900 wide, with a reference 150 wide, gives 970 to 1120. The rectangle's
        // bottom is y - pitch_ because y grows upward.
        const int right = line.x + Width(FontOf(line), line.text);
        const int left = right - Width(FontOf(line), block.see);
        kyn::AddPageLink(hdc_, RECT{left, y, right, y - pitch_},
                         DescendantAnchor(entries_[static_cast<std::size_t>(entry.SeeEntry)].Number));
    }

    HDC hdc_;
    const PrintModule& module_;
    std::optional<PrintPage>& page_;
    const PrintObjects& o_;
    const std::vector<DescendantEntry>& entries_;
    const std::string& title_;
    const DescendantsOptions& opt_;
    PrintingDialog* dlg_;
    int pitch_ = 0;
    int gap_ = 0;
};

}  // namespace

DescendantEntryText DescendantEntryTexts(const std::vector<DescendantEntry>& entries, const DescendantEntry& entry,
                                         const DescendantsOptions& options) {
    const bool numbers = options.iRINsAndMRINs != 0;
    DescendantEntryText texts;
    texts.heading = WithNumber(entry.Number + "  " + entry.Name, "RIN", entry.RIN, numbers);
    // A repeat stops here with no details, so MakeBlock gives it heading lines only.
    if (entry.Repeat()) {
        texts.see = DescendantSeeText(entries, entry);
        return texts;
    }
    std::string life;
    const std::string born = Event(entry.BirthDateText, entry.BirthPlace);
    const std::string died = Event(entry.DeathDateText, entry.DeathPlace);
    if (!born.empty()) life = "b. " + born;
    // Both events share one line, as in "b. 1850;  d. 1910"; with no birth the line begins at "d.
    // ".
    if (!died.empty()) life += (life.empty() ? "d. " : ";  d. ") + died;
    if (!life.empty()) texts.details.push_back(life);
    for (const DescendantMarriage& m : entry.Marriages) {
        std::string line = "m. " + (m.SpouseRIN == 0 ? std::string("(spouse not recorded)")
                                                     : WithNumber(TrimEnd(m.SpouseName), "RIN", m.SpouseRIN, numbers));
        const std::string when = Event(m.MarriageDate, m.MarriagePlace);
        if (!when.empty()) line += ", " + when;
        // The marriage number comes after the date and place: "m. Mary  (RIN 26), 1875,
        // Springfield  (MRIN 9)".
        texts.details.push_back(WithNumber(line, "MRIN", m.MRIN, numbers));
    }
    return texts;
}

std::vector<std::string> WrapText(HDC hdc, const std::string& text, int width) {
    // Text that fits is returned untouched, with any spaces at its ends.
    if (TextWidth(hdc, text) <= width) return {text};
    // A line is a run of the text as it stands (its own spacing kept), broken at the spaces between words.
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t begin = text.find_first_not_of(' ', at);
        if (begin == std::string::npos) break;
        std::size_t end = text.find(' ', begin);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(begin, end - begin);
        // The spaces before the word are taken from the text itself, and are dropped where the
        // word opens a line. They must be read before at moves on.
        const std::string joined = line.empty() ? word : line + text.substr(at, begin - at) + word;
        at = end;
        if (TextWidth(hdc, joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        // A word wider than a line fills lines of its own.
        while (TextWidth(hdc, word) > width) {
            // At least one code point is cut each time, so the word shrinks even if a single
            // character is wider than the line. The rest becomes the current line, and later words
            // may join it.
            std::size_t n = 1;
            while (CodePointsBytes(word, n + 1) < word.size() &&
                   TextWidth(hdc, word.substr(0, CodePointsBytes(word, n + 1))) <= width)
                ++n;
            const std::size_t cut = CodePointsBytes(word, n);
            lines.push_back(word.substr(0, cut));
            word = word.substr(cut);
        }
        line = word;
    }
    // Text of nothing but spaces, too wide for the line, gets here without any line and gives one
    // empty line.
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

std::string DescendantsProgressText(const std::string& title, unsigned page, unsigned pages) {
    return title + "\npage " + std::to_string(page) + " of " + std::to_string(pages);
}

unsigned DrawDescendantsReport(HDC hdcPrn, const PrintModule& module, const std::vector<DescendantEntry>& entries,
                               const std::string& title, const DescendantsOptions& options, PrintingDialog* dlg) {
    std::optional<PrintPage> page(std::in_place, hdcPrn, module);
    if (!page->Started()) return 0;
    const PrintObjects objects(hdcPrn, module.objects);  // measured in the page's units
    ReportPainter painter(hdcPrn, module, page, objects, entries, title, options, dlg);
    return painter.Draw();
}
