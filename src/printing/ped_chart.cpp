/*
 * Draws a fifteen-position ancestor chart at absolute coordinates on a device context the caller
 * has begun. DrawPedigreeChart wraps the context, fonts and options in a Page and hands it to one
 * routine per block of the form. People come from the global TafelRIN, where the parents of
 * position i stand at 2i and 2i + 1, and a couple's marriage is found through their child's
 * record. The spouse of number 1 is drawn before the numbered positions, because its result
 * decides whether number 1 gets marriage lines. Widths are measured in whichever font is selected,
 * so the order of font selection matters throughout.
 */
#include "printing/ped_chart.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "database/KYN2STR.h"
#include "database/RIN2String.h"
#include "database/readers.h"
#include "database/record_files.h"
#include "database/records.h"
#include "pedigree/display_text.h"
#include "platform/gdi/navigation.h"
#include "printing/PRINTPED.h"
#include "printing/print_navigation.h"

namespace ped {

namespace {
// Design anchors of positions 1 to 15 (position 0, the spouse of number 1, is placed under number 1).
constexpr POINT kDesignCorner[16] = {
    {300, 0},     {200, -1310}, {290, -690},  {290, -1950},  {900, -350},   {900, -980},   {900, -1650},  {900, -2280},
    {1480, -180}, {1480, -520}, {1480, -810}, {1480, -1150}, {1480, -1480}, {1480, -1820}, {1480, -2110}, {1480, -2450},
};
// Name widths stop short of the next column: position 4 starts at x 865 and 865 + 570 = 1435,
// while its text limit is 1445. Entry 0 is 0 because DrawSpouse uses its own width of 550.
constexpr int kExtent[16] = {0, 600, 600, 570, 570, 570, 570, 570, 570, 570, 570, 570, 570, 570, 570, 570};
}  // namespace

// Takes 0 to 15 without a range check. Position 4 gives (900 - 35, -350 + 45) = (865, -305). For
// position 0 just x is of use, since DrawSpouse works out its own y.
POINT ChartCorner(int i) { return POINT{kDesignCorner[i].x + xoffset, kDesignCorner[i].y + yoffset}; }

int ChartExtent(int i) { return kExtent[i]; }

// Gives 865 for positions 1 to 3, 1445 for 4 to 7 and 2025 for 8 to 15.
int ChartTextLimit(int i) {
    // Number 1's data lines stand right of the bracket of 2 and 3, so its next column is that of 4 to 7.
    if (i < 4) return ChartCorner(4).x;
    if (i < 8) return ChartCorner(8).x;
    return kRightMargin;
}

PrintObjectSpec ChartObjects() {
    PrintObjectSpec s;
    s.largeTimes = {50};
    s.mediumTimes = {40};
    s.smallTimes = {30};
    s.largeHelv = {70};
    s.mediumHelv = {40};
    s.notSoSmallHelv = {0};  // not made
    s.smallHelv = {30};
    s.tinyHelv = {20};
    s.thin = {PS_SOLID, 1};
    s.thick = {PS_SOLID, 4};
    return s;
}

}  // namespace ped

// Returns 0 when number 1 has no marriage of its own, so callers must test the result before
// reading a marriage record.
WORD NumberOneMarriage(WORD rin, WORD spouse) {
    const Record person = IndivRecord(rin);
    const WORD first = person.Word(indiv2::OwnMRIN);
    if (spouse == 0 || first == 0) return first;
    const WORD count = READSPOUSES(first, SexOf(person.Byte(indiv2::Sex)), rin);
    // READSPOUSES leaves its results in the parallel arrays SpouseRIN and SpouseMRIN, where the
    // same index is the same marriage. The second bound keeps the loop within kReaderEntries even
    // if the count is larger.
    for (WORD k = 0; k < count && k < kReaderEntries; ++k)
        if (SpouseRIN[k] == spouse) return SpouseMRIN[k];
    return first;
}

namespace {

using namespace ped;

// The page being drawn: its context, fonts and pens, and the choices.
struct Page {
    HDC hdc;
    const PrintObjects& o;
    const PedigreeOptions& opt;
    const ChartNameLinks* nameLinks;

    // Measures in the font selected at the moment, so select the right font, or draw with it,
    // before calling this.
    int Width(const std::string& text) const {
        return LOWORD(GetTextExtent(hdc, text.c_str(), static_cast<int>(text.size())));
    }
    void Text(HFONT font, UINT align, int x, int y, const std::string& text) const {
        SelectObject(hdc, font);
        SetTextAlign(hdc, align);
        TextOut(hdc, x, y, text.c_str(), static_cast<int>(text.size()));
    }
    // A text kept inside `clip` (logical units, y upward: top above bottom).
    void Clipped(HFONT font, UINT align, int x, int y, const RECT& clip, const std::string& text) const {
        SelectObject(hdc, font);
        SetTextAlign(hdc, align);
        ExtTextOut(hdc, x, y, ETO_CLIPPED, &clip, text.c_str(), static_cast<UINT>(text.size()), nullptr);
    }
    // A text as Text draws it, and its box (and a little room around it) a link to `anchor`.
    void LinkedText(HFONT font, const TEXTMETRIC& tm, UINT align, int x, int y, const std::string& text,
                    const std::string& anchor) const {
        // Text leaves its font selected, so the width on the next line is that of the text just
        // drawn.
        Text(font, align, x, y, text);
        const int w = Width(text);
        // The TA_ values are bit patterns: TA_CENTER contains the TA_RIGHT bit and TA_BASELINE the
        // TA_BOTTOM bit. Masking with the wider value and comparing for equality tells them apart,
        // which a plain bit test would not.
        const UINT h = align & TA_CENTER, v = align & TA_BASELINE;
        const int left = h == TA_CENTER ? x - w / 2 : h == TA_RIGHT ? x - w : x;
        // Finds the upper edge of the text from the alignment; y grows upward, so the ascent or
        // height is added. Horizontally, a centred text 60 wide at x 1000 gets a link box from 965
        // to 1035, including the room of 5.
        const int top = v == TA_BASELINE ? y + tm.tmAscent : v == TA_BOTTOM ? y + tm.tmHeight : y;
        constexpr int room = 5;
        kyn::AddPageLink(hdc, RECT{left - room, top + room, left + w + room, top - tm.tmHeight - room}, anchor);
    }
    // The name (and RIN) drawn at x from baseline y over `width` a link, when the chart's names lead
    // somewhere; `right` is the x it must not pass (a continuation number's own link stands there).
    void NameLink(int position, int x, int y, int width, int right) const {
        // Both a null pointer and an empty function mean that names are not links; calling an
        // empty std::function would throw.
        if (!nameLinks || !*nameLinks) return;
        const std::string anchor = (*nameLinks)(position);
        if (anchor.empty()) return;
        kyn::AddPageLink(hdc,
                         RECT{x, y + o.tmLargeTimes.tmAscent, std::min(x + width, right), y - o.tmLargeTimes.tmDescent},
                         anchor);
    }
    // Draws one connected run from the first point through the rest. The list must hold at least
    // one point, because the first is read unconditionally.
    void Line(HPEN pen, std::initializer_list<POINT> points) const {
        SelectObject(hdc, pen);
        const POINT* p = points.begin();
        MoveTo(hdc, p->x, p->y);
        for (++p; p != points.end(); ++p) LineTo(hdc, p->x, p->y);
    }
    int MediumTimesPitch() const { return o.tmMediumTimes.tmHeight + o.tmMediumTimes.tmExternalLeading; }
    // The pitch of the data lines under a name.
    int LineHeight() const {
        // Labels are in small Helv and values in small Times on a shared baseline, so the taller
        // font sets the pitch and neither runs into the line below.
        return std::max(o.tmSmallHelv.tmHeight + o.tmSmallHelv.tmExternalLeading,
                        o.tmSmallTimes.tmHeight + o.tmSmallTimes.tmExternalLeading);
    }
};

std::string RinText(WORD rin) { return "(" + std::to_string(rin) + ")"; }

// Whether the sealing to spouse of marriage `mrin` counts as done.
bool SealedToSpouse(WORD mrin) { return mrin != 0 && OrdinanceDone(MarrRecord(mrin).Date(marr2::SealingToSpouseDate)); }

// The place at `offset` of a record, shortened with the screen's place rule to `room`.
std::string FittedPlace(const Page& page, const Record& record, unsigned offset, int room) {
    const PlaceLevels place = ReadPlace(record, offset);
    return GetDisplayPlaceName(page.hdc, room, place.Level1, place.Level2, place.Level3, place.Level4);
}

void DrawTitle(const Page& page, int chart, const CASCADE& E) {
    std::string title = "Pedigree Chart";
    if (page.opt.iCascading) title += " " + std::to_string(chart);
    // The title sits on this y with TA_BOTTOM and the back reference hangs from the same y with
    // TA_TOP, so the two meet without overlapping.
    page.Text(page.o.hFontLargeHelv, TA_BOTTOM | TA_LEFT, xoffset + 200, yoffset - 200, title);
    if (page.opt.iCascading && E.BackRefPosition != 0 && E.BackRefPage != 0)
        page.LinkedText(page.o.hFontSmallHelv, page.o.tmSmallHelv, TA_TOP | TA_LEFT, xoffset + 200, yoffset - 200,
                        "Number 1 on this chart is the same as number " + std::to_string(E.BackRefPosition) +
                            " on chart number " + std::to_string(E.BackRefPage),
                        ChartAnchor(E.BackRefPage));
}

// A box of thin lines hanging from its top edge at BC1.y down to `bottom`.
void DrawBox(const Page& page, POINT BC1, POINT BC2, int bottom) {
    // Takes just the x from BC2; the lower edge is passed separately because callers know it after
    // placing their lines.
    page.Line(page.o.hPenThin, {{BC1.x, BC1.y}, {BC2.x, BC1.y}, {BC2.x, bottom}, {BC1.x, bottom}, {BC1.x, BC1.y}});
}

void DrawLegend(const Page& page) {
    const char* const lines[4] = {"B = Baptism", "E = Endowment", "P = Sealing To Parents", "S = Sealing To Spouse"};
    const int enabled[4] = {page.opt.iBaptism, page.opt.iEndowment, page.opt.iSealingToParent,
                            page.opt.iSealingToSpouse};
    if (!enabled[0] && !enabled[1] && !enabled[2] && !enabled[3]) return;
    const POINT BC1{200 + xoffset, -325 + yoffset}, BC2{810 + xoffset, -575 + yoffset};
    const RECT box{BC1.x, BC1.y, BC2.x, BC2.y};
    page.Text(page.o.hFontMediumHelv, TA_BASELINE | TA_LEFT, BC1.x + 5, BC1.y + 5, "Ordinance abbreviations:");
    // Moves down one pitch per enabled ordinance, so disabled ones leave no gap. With a pitch of
    // 40 and two enabled, the last baseline is -280 - 80 = -360, and the frame closes a descent
    // and 5 units below it.
    int iLowestPoint = BC1.y;
    for (int k = 0; k < 4; ++k) {
        if (!enabled[k]) continue;
        iLowestPoint -= page.MediumTimesPitch();
        page.Clipped(page.o.hFontMediumTimes, TA_BASELINE | TA_LEFT, BC1.x + 10, iLowestPoint, box, lines[k]);
    }
    iLowestPoint -= page.o.tmMediumTimes.tmDescent + 5;
    DrawBox(page, BC1, BC2, iLowestPoint);
}

void DrawNotice(const Page& page) {
    page.Text(page.o.hFontTinyHelv, TA_BASELINE | TA_LEFT, xoffset + 200, yoffset - 2700,
              std::string("This is a reproduction") + " of a form published by the Church of Jesus Christ" +
                  " of Latter-day Saints  PFGS3093");
    page.Text(page.o.hFontTinyHelv, TA_BASELINE | TA_RIGHT, xoffset + 2060, yoffset - 2700, kPrintCreditLine);
}

void DrawPreparer(const Page& page) {
    const std::optional<SubmitterLines> lines = ReadSubmitter();
    // Without submitter data the whole block is skipped, including the date, which hangs from the
    // bottom of this box.
    if (!lines) return;
    const POINT BC1{200 + xoffset, -2280 + yoffset}, BC2{810 + xoffset, -2530 + yoffset};
    const RECT box{BC1.x, BC1.y, BC2.x, BC2.y};
    page.Text(page.o.hFontMediumHelv, TA_BASELINE | TA_LEFT, BC1.x + 5, BC1.y + 5, "Prepared by:");
    int y = BC1.y;
    // Five rows are counted even if some are blank, so the height of the box does not depend on
    // the address.
    for (int k = 1; k <= 5; ++k) {
        y = BC1.y - k * page.MediumTimesPitch();
        page.Clipped(page.o.hFontMediumTimes, TA_BASELINE | TA_LEFT, BC1.x + 10, y, box, (*lines)[k - 1]);
    }
    int iLowestPoint = y - (page.o.tmMediumTimes.tmDescent + 5);
    DrawBox(page, BC1, BC2, iLowestPoint);
    if (!page.opt.iDatePrepared) return;
    page.Text(page.o.hFontMediumTimes, TA_TOP | TA_LEFT, BC1.x + 10, iLowestPoint - 5, "Date: " + Date2String());
    const int top = iLowestPoint;
    iLowestPoint -= page.MediumTimesPitch() + 5;
    // Adds a compartment for the date under the box. The box's lower edge serves as its top, and
    // the last stroke runs up the left side to the box's top corner.
    page.Line(page.o.hPenThin, {{BC2.x, top}, {BC2.x, iLowestPoint}, {BC1.x, iLowestPoint}, {BC1.x, BC1.y}});
}

// The spouse of number 1 under number 1's data lines; false when none is drawn.
bool DrawSpouse(const Page& page, WORD spouse) {
    if (spouse == 0 || !page.opt.iSpouseOf1) return false;
    // Leaves room for number 1's six data lines, which is the count it has when a spouse is shown.
    // Adding a line in DrawPosition means changing the 6 here.
    const POINT corner{ChartCorner(0).x, ChartCorner(1).y - 6 * page.LineHeight() - 2 * page.o.tmLargeTimes.tmHeight -
                                             page.o.tmLargeTimes.tmExternalLeading};
    const int limit = corner.x + 550;
    int room = 550;
    if (page.opt.iRINsAndMRINs) {
        SelectObject(page.hdc, page.o.hFontMediumTimes);
        // The RIN and the gap of 15 before it come out of the name's room: with a RIN 60 wide, 550
        // - 75 leaves 475 for the name.
        room -= page.Width(RinText(spouse)) + 15;
    }
    SelectObject(page.hdc, page.o.hFontLargeTimes);
    const std::string name = RIN2String(spouse, 2, FitsIn(page.hdc, std::max(room, 1)));
    // Measured while the large Times font is still selected; drawing the RIN below switches to
    // medium Times, which would give another width.
    const int nameWidth = page.Width(name);
    const RECT clip{corner.x, corner.y + 100, limit, corner.y - 100};
    page.Clipped(page.o.hFontLargeTimes, TA_BASELINE | TA_LEFT, corner.x, corner.y + 5, clip, name);
    int drawn = nameWidth;
    if (page.opt.iRINsAndMRINs) {
        page.Clipped(page.o.hFontMediumTimes, TA_BASELINE | TA_LEFT, corner.x + nameWidth + 15, corner.y + 10, clip,
                     RinText(spouse));
        drawn += 15 + page.Width(RinText(spouse));
    }
    page.NameLink(0, corner.x, corner.y + 5, drawn + 5, limit);
    page.Text(page.o.hFontSmallHelv, TA_TOP | TA_LEFT, corner.x, corner.y - 5, "(Spouse of number 1)");
    page.Line(page.o.hPenThin, {corner, {corner.x + 550, corner.y}});
    return true;
}

void DrawPosition(const Page& page, int i, const CASCADE& E, bool spouseShown) {
    const POINT c = ChartCorner(i);
    const int x = c.x, y = c.y;
    const WORD rin = TafelRIN[i];
    const int limit = ChartTextLimit(i);

    // Name and RIN, inside the room left of the next column.
    int RoomForName = ChartExtent(i);
    // The RIN is measured in its own font first, and the large font is selected afterwards so that
    // the name is fitted in the font it is printed in.
    if (page.opt.iRINsAndMRINs) {
        SelectObject(page.hdc, page.o.hFontMediumTimes);
        RoomForName -= page.Width(RinText(rin)) + 15;
    }
    SelectObject(page.hdc, page.o.hFontLargeTimes);
    const std::string name = RIN2String(rin, 2, FitsIn(page.hdc, std::max(RoomForName, 1)));
    const RECT nameClip{x, y + 100, limit, y - 10};
    page.Clipped(page.o.hFontLargeTimes, TA_BASELINE | TA_LEFT, x + 5, y + 5, nameClip, name);
    int drawn = page.Width(name);
    if (page.opt.iRINsAndMRINs && rin != 0) {
        page.Clipped(page.o.hFontMediumTimes, TA_BASELINE | TA_LEFT, x + 5 + drawn + 15, y + 5, nameClip, RinText(rin));
        drawn += 15 + page.Width(RinText(rin));
    }
    if (rin != 0) {
        // A continuation number stands at x + 550: the name's link stops short of it.
        const bool continued = i >= 8 && page.opt.iCascading && E.ContinuePage[i - 7] != 0;
        // The continuation number is centred at x + 550, so stopping at x + 505 keeps the two
        // links apart. For position 8, x is 1445: the number is centred at 1995 and the name's
        // link ends by 1950.
        page.NameLink(i, x, y + 5, drawn + 10, continued ? x + 505 : limit);
    }
    page.Text(page.o.hFontSmallHelv, TA_BASELINE | TA_RIGHT, x - 15, y, std::to_string(i));

    // Data lines: with the marriage of the couple for fathers, and for number 1 beside its spouse.
    const int left = (i == 1 ? ChartCorner(3).x : x) + 10;
    const int firstBaseline = y - page.o.tmLargeTimes.tmDescent;
    SelectObject(page.hdc, page.o.hFontSmallHelv);
    // Measured in the label font and used for each row, so the values line up in one column
    // whatever their label.
    const int valueX = left + page.Width("Married ");
    // The spouse option governs the fathers' marriage lines too, not just those of number 1.
    // Mothers have odd numbers above 1 and get none, as the couple's marriage already stands under
    // the father.
    const bool married = page.opt.iSpouseOf1 && (i % 2 == 0 || (i == 1 && spouseShown));
    // An empty position shows its labels only (no record is read for it).
    const bool known = rin != 0;
    // A couple's marriage is the parents' marriage of their child at i / 2: positions 6 and 7 both
    // take it from number 3. Mothers need it as well, for the sealing letter.
    const WORD coupleMRIN = !known   ? 0
                            : i >= 2 ? IndivRecord(TafelRIN[i / 2]).Word(indiv2::ParentsMRIN)
                                     : NumberOneMarriage(rin, E.SpouseRINOf1);
    const Record person = known ? IndivRecord(rin) : Record();
    const Record marriage = coupleMRIN ? MarrRecord(coupleMRIN) : Record();
    const int room = limit - valueX;
    struct DataLine {
        const char* label;
        std::string value;
    };
    std::vector<DataLine> lines;
    SelectObject(page.hdc, page.o.hFontSmallTimes);  // places are fitted in the values' font
    lines.push_back({"Born", RIN2String(rin, 4)});
    lines.push_back({"Place", known ? FittedPlace(page, person, indiv2::BirthPlace1, room) : std::string()});
    if (married) {
        // RIN2String is given a marriage number here, not a person's as in the calls around it.
        lines.push_back({"Marr'd", known ? RIN2String(coupleMRIN, 88) : std::string()});
        lines.push_back({"Place", known ? FittedPlace(page, marriage, marr2::MarriagePlace1, room) : std::string()});
    }
    lines.push_back({"Died", RIN2String(rin, 10)});
    lines.push_back({"Place", known ? FittedPlace(page, person, indiv2::DeathPlace1, room) : std::string()});
    const int iLineHeight = page.LineHeight();
    for (std::size_t k = 1; k <= lines.size(); ++k) {
        const int baseline = firstBaseline - iLineHeight * static_cast<int>(k);
        page.Text(page.o.hFontSmallHelv, TA_BASELINE | TA_LEFT, left, baseline, lines[k - 1].label);
        // The clip is generous vertically, one line height each way; its purpose is the right
        // edge, which keeps a long value out of the next column.
        const RECT clip{valueX, baseline + iLineHeight, limit, baseline - iLineHeight};
        page.Clipped(page.o.hFontSmallTimes, TA_BASELINE | TA_LEFT, valueX, baseline, clip, lines[k - 1].value);
    }

    // Ordinance letters; the sealing to spouse is that of the couple's marriage.
    if (known) {
        std::string letters;
        if (page.opt.iBaptism && ISORDINANCE(rin, 1)) letters += "B";
        if (page.opt.iEndowment && ISORDINANCE(rin, 2)) letters += "E";
        if (page.opt.iSealingToParent && ISORDINANCE(rin, 3)) letters += "P";
        // Uses the couple's marriage, so father and mother show the same S even though the
        // marriage lines appear under the father alone.
        if (page.opt.iSealingToSpouse && SealedToSpouse(coupleMRIN)) letters += "S";
        if (!letters.empty())
            page.Text(page.o.hFontMediumTimes, TA_TOP | TA_LEFT, x + (i == 1 ? 490 : 400), y, letters);
    }

    // Positions 8 to 15 map to entries 1 to 8 of ContinuePage, and 0 there means that the line has
    // no further chart.
    if (i >= 8 && page.opt.iCascading && E.ContinuePage[i - 7] != 0)
        page.LinkedText(page.o.hFontMediumHelv, page.o.tmMediumHelv, TA_TOP | TA_CENTER, x + 550, y,
                        std::to_string(E.ContinuePage[i - 7]), ChartAnchor(E.ContinuePage[i - 7]));

    if (i == 1) {
        page.Line(page.o.hPenThick, {{x, y}, {x + 650, y}});
    } else {
        // The upright starts at the child's line and runs to this position's own. For number 2 it
        // starts 125 higher, at -1140 instead of -1265, because number 1's name crosses x 255
        // there and its clip reaches 100 above the line.
        const int from = ChartCorner(i / 2).y + (i == 2 ? 125 : 0);
        // The line runs to the column of this position's parents; 8 to 15 have none on the chart
        // (2 * 8 = 16), so theirs end at the right margin.
        const int xEnd = 2 * i <= 15 ? ChartCorner(2 * i).x : kRightMargin;
        page.Line(page.o.hPenThin, {{x, from}, {x, y}, {xEnd, y}});
    }
}

}  // namespace

void DrawPedigreeChart(HDC hdcPrn, int chart, const CASCADE& E, const PedigreeOptions& options,
                       const PrintObjects& objects, const ChartNameLinks* nameLinks) {
    const Page page{hdcPrn, objects, options, nameLinks};
    // Keeps text from painting a background box over lines already drawn.
    SetBkMode(hdcPrn, TRANSPARENT);
    DrawTitle(page, chart, E);
    DrawLegend(page);
    if (page.opt.iCopyrightMessage) DrawNotice(page);
    if (page.opt.iPreparersInfo) DrawPreparer(page);
    const bool spouseShown = DrawSpouse(page, E.SpouseRINOf1);
    for (int i = 1; i <= 15; ++i) DrawPosition(page, i, E, spouseShown);
}
