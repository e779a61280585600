/*
 * Draws the pages of one family sheet onto a printer or preview device context.
 * DrawFamilyGroupSheet begins the first page, makes the fonts and pens and hands both to a
 * SheetPainter, whose Draw runs down the page block by block. The blocks share one cursor, Pos_,
 * which holds the top of the next row and shrinks on the way down, because the page is mapped with
 * y growing upwards. When a child slot no longer fits, FurtherPage ends the page, begins another
 * and repeats the short heading. The page total printed in the header comes from the plan, so the
 * rows drawn here must agree with the heights used for counting pages.
 */
#include "printing/fgs_layout.h"

#include <algorithm>
#include <optional>

#include "database/KYN2STR.h"
#include "database/RIN2String.h"
#include "database/readers.h"
#include "database/records.h"
#include "platform/gdi/navigation.h"
#include "printing/PRINTFGS.h"
#include "printing/fgs_geometry.h"
#include "printing/fgs_pagecount.h"
#include "printing/print_navigation.h"

using namespace fgs;

// Works on UTF-8 bytes: a two-byte letter is changed only in its second byte, except y with
// diaeresis, which moves to another lead byte. The result has as many bytes as the input. An é, C3
// A9, becomes C3 89.
std::string TempleText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z') {
            out += static_cast<char>(c - 'a' + 'A');
        } else if (c == 0xC3 && i + 1 < text.size()) {
            // U+00E0..U+00FE (but the division sign U+00F7) have their capitals 0x20 lower; U+00FF is U+0178.
            const unsigned char d = static_cast<unsigned char>(text[++i]);
            if (d >= 0xA0 && d <= 0xBE && d != 0xB7) {
                out += static_cast<char>(0xC3);
                out += static_cast<char>(d - 0x20);
            } else if (d == 0xBF) {
                out += "\xC5\xB8";
            } else {
                // The multiplication-like gap in the range, capitals and ß arrive here and are
                // copied as they are, both bytes at once, since the second has already been
                // consumed.
                out += static_cast<char>(c);
                out += static_cast<char>(d);
            }
        } else if (c == 0xC5 && i + 1 < text.size()) {
            // The lower-case letters of Windows-1252 beyond Latin-1: oe, s and z with caron.
            const unsigned char d = static_cast<unsigned char>(text[++i]);
            out += static_cast<char>(c);
            // These three have their capital one code point lower: œ is C5 93 and Œ is C5 92.
            // Other letters under this lead byte stay unchanged.
            out += static_cast<char>(d == 0x93 || d == 0xA1 || d == 0xBE ? d - 1 : d);
        } else {
            // Takes digits, punctuation, ASCII capitals, bytes of other sequences, and a lead byte
            // cut off at the end of the text.
            out += static_cast<char>(c);
        }
    }
    return out;
}

namespace {

const char* const kReproduction =
    "This is a reproduction of a form published by the Church of Jesus Christ of Latter-day Saints  31827";

// The number is a person's RIN for most codes, but the marriage row of PersonBlock passes the MRIN
// with codes 88 to 91. Blank child slots pass 0.
std::string Field(WORD rin, WORD code) { return RIN2String(rin, code); }

// One ordinance column of an event row: its flag, label and field codes.
struct Ordinance {
    int flag;
    const char* label;
    WORD dateCode;
    WORD templeCode;
};

// Holds references to the page, the print objects, the options and the plan, so all of them must
// outlive the painter. It owns only the grey brush, which is why copying is ruled out: two copies
// would delete the same brush.
class SheetPainter {
public:
    SheetPainter(HDC hdc, std::optional<PrintPage>& page, const PrintObjects& o, WORD mrin, const FGSOptions& opt,
                 const FGSPlan& plan, PrintingDialog* dlg, const SheetNavigation* navigation)
        : hdc_(hdc), page_(page), o_(o), mrin_(mrin), opt_(opt), plan_(plan), dlg_(dlg), navigation_(navigation) {
        iHelvHeight_ = o.tmSmallHelv.tmHeight + o.tmSmallHelv.tmExternalLeading;
        iMediumHelvHeight_ = o.tmMediumHelv.tmHeight + o.tmMediumHelv.tmExternalLeading;
        // The label and the name on a person's row share a baseline. Taking the deeper of the two
        // descents lifts that baseline far enough for both fonts to stay above the cell's lower
        // edge.
        NameLineDescent_ = std::max(o.tmMediumHelv.tmDescent, o.tmLargeTimes.tmDescent);
        hGreyBrush_ = CreateSolidBrush(RGB(244, 244, 244));
    }
    ~SheetPainter() {
        // A brush that is still selected into a device context cannot be deleted, so a stock brush
        // replaces it first.
        SelectObject(hdc_, GetStockObject(HOLLOW_BRUSH));
        DeleteObject(kyn::ToGdiObject(hGreyBrush_));
    }
    SheetPainter(const SheetPainter&) = delete;
    SheetPainter& operator=(const SheetPainter&) = delete;

    // Draws on the begun first page and those it begins; returns the number of pages begun.
    unsigned Draw() {
        const unsigned NumberOfKids = READCHILDREN(mrin_);
        // The slots are drawn from this copy, so they do not depend on what ChildRIN holds later
        // in the job. The children stand from index 1, matching the slot numbers.
        std::copy(std::begin(ChildRIN), std::end(ChildRIN), std::begin(kids_));
        husband_ = plan_.husband;
        wife_ = plan_.wife;

        CurrentPage_ = 1;
        PageSetup();
        Header(true);
        // The header text stands on this line with its bottom edge, and the first block hangs from
        // it, so the two do not overlap.
        Pos_ = kHeaderBaseline;
        PersonBlock("Husband", husband_, true);
        PersonBlock("Wife", wife_, false);
        ChildrenTitle(false);

        // The larger number wins, so page 1 is filled and no child is dropped. If six slots fit,
        // two children give six slots, four of them blank, and eight children give eight slots.
        // Later pages are not padded.
        const unsigned NumberOfLoops =
            std::max(FGSFirstPageCapacity(opt_.iChildrensSpouses != 0, opt_.iPreparersInfo != 0), NumberOfKids);
        bool footerOnPage = false;
        for (unsigned i = 1; i <= NumberOfLoops; ++i) {
            // A slot number beyond the reader's array is drawn blank instead of reading past the
            // end of kids_.
            ChildSlot(i, i < kReaderEntries ? kids_[i] : 0);
            const bool preparerHere = CurrentPage_ == 1 && opt_.iPreparersInfo;
            const int iTopOfFooter = preparerHere ? iBottomOfPage + kPreparerDepth : iBottomOfPage;
            // The page is full once the room left is smaller than one slot; room for exactly one
            // slot still takes it. The integer division in the capacity functions rounds the same
            // way, which keeps the breaks in step with the planned page total.
            if (Pos_ - iTopOfFooter < plan_.iChildHeight) {
                // The block hangs directly under the last slot. Page 1 gets here even without
                // children, because the loop runs at least to that page's capacity.
                if (preparerHere) PreparerBlock();
                if (opt_.iCopyrightMessage) {
                    Footer();
                    footerOnPage = true;
                }
                // When the last slot also fills its page, no empty page is begun after it.
                if (i < NumberOfLoops) {
                    if (!FurtherPage()) return CurrentPage_;
                    footerOnPage = false;
                }
            }
        }
        // A last page that is only partly filled never met the full-page test above, so its footer
        // is still due. The flag prevents a second footer on a page that ended exactly full.
        if (opt_.iCopyrightMessage && !footerOnPage) Footer();
        page_->End();
        return CurrentPage_;
    }

private:
    // ---- Drawing primitives ----
    int Width(HFONT font, const std::string& text) {
        // The extent is that of the selected font, so the font must be selected before measuring.
        // It stays selected afterwards, and each text method therefore selects its own.
        SelectObject(hdc_, font);
        // The low word of the extent is the width and the high word the height.
        return LOWORD(GetTextExtent(hdc_, text.c_str(), static_cast<int>(text.size())));
    }
    void Text(HFONT font, UINT align, int x, int y, const std::string& text) {
        if (text.empty()) return;
        SelectObject(hdc_, font);
        SetTextAlign(hdc_, align);
        TextOut(hdc_, x, y, text.c_str(), static_cast<int>(text.size()));
    }
    // Clips to the cell, so a long name or place is cut at the cell's edge instead of running into
    // its neighbour.
    void CellText(HFONT font, UINT align, int x, int y, const RECT& cell, const std::string& text) {
        if (text.empty()) return;
        SelectObject(hdc_, font);
        SetTextAlign(hdc_, align);
        ExtTextOut(hdc_, x, y, ETO_CLIPPED, &cell, text.c_str(), static_cast<UINT>(text.size()), nullptr);
    }
    // The bottom is smaller than the top, since y grows upwards. Callers take cell.bottom from
    // here to place text and borders.
    static RECT Cell(int x1, int x2, int top) { return RECT{x1, top, x2, top - iLineHeight}; }
    void Outline(int x1, int top, int x2, int bottom) {
        // Rectangle fills with the selected brush. The hollow one leaves text and shading already
        // inside the area visible.
        SelectObject(hdc_, GetStockObject(HOLLOW_BRUSH));
        SelectObject(hdc_, o_.hPenThin);
        Rectangle(hdc_, x1, top, x2, bottom);
    }
    void Filled(int x1, int top, int x2, int bottom) {
        // Paints over whatever lies beneath, so a filled cell has to be drawn before its label and
        // before a rule along its edge.
        SelectObject(hdc_, hGreyBrush_);
        SelectObject(hdc_, o_.hPenThin);
        Rectangle(hdc_, x1, top, x2, bottom);
        SelectObject(hdc_, GetStockObject(HOLLOW_BRUSH));
    }
    void ThickRule(int top) {
        // The rule is a flat rectangle reaching two units to either side of the row's top edge, so
        // it covers the thin cell border there.
        SelectObject(hdc_, GetStockObject(HOLLOW_BRUSH));
        SelectObject(hdc_, o_.hPenThick);
        Rectangle(hdc_, kXFormLeft, top - 2, kXFormRight, top + 2);
    }

    // ---- Cells ----
    void FieldCell(int x1, int x2, int top, const std::string& label, const std::string& value) {
        const RECT cell = Cell(x1, x2, top);
        Outline(x1, top, x2, cell.bottom);
        CellText(o_.hFontSmallHelv, TA_LEFT | TA_TOP, x1 + 5, top, cell, label);
        CellText(o_.hFontMediumTimes, TA_LEFT | TA_BOTTOM, x1 + 5, cell.bottom, cell, value);
    }
    void TempleCell(int top, const std::string& value) {
        const RECT cell = Cell(kXTempleLeft, kXFormRight, top);
        Outline(cell.left, top, cell.right, cell.bottom);
        CellText(o_.hFontMediumTimes, TA_CENTER | TA_BOTTOM, (kXTempleLeft + kXFormRight) / 2, cell.bottom, cell,
                 TempleText(value));
    }
    void HeaderCell(int x1, int x2, int top, const char* label) {
        const RECT cell = Cell(x1, x2, top);
        Filled(x1, top, x2, cell.bottom);
        // Centres the label vertically. With top 1000, bottom 960 and a font height of 30, the
        // quotient is (960 - 1000 + 30) / 2 = -5, so the text's bottom lies at 965 and 5 units
        // remain above and below it.
        CellText(o_.hFontSmallHelv, TA_CENTER | TA_BOTTOM, x1 + (x2 - x1) / 2,
                 cell.bottom - (cell.bottom - top + iHelvHeight_) / 2, cell, label);
    }
    void OrdinanceHeaders(int top) {
        HeaderCell(kXOrdinanceLeft, kXTempleLeft, top, "LDS Ordinance dates");
        HeaderCell(kXTempleLeft, kXFormRight, top, "Temple");
    }
    // Date cell, place cell and, when its flag is set, the ordinance date and temple cells.
    void EventRow(WORD subject, const char* label, WORD dateCode, WORD placeCode, const Ordinance& ordinance) {
        FieldCell(kXColumnRight, kXDateRight, Pos_, label, Field(subject, dateCode));
        // Without the ordinance columns the place cell stretches to the form's right edge, so the
        // row leaves no gap.
        FieldCell(kXDateRight, ordinance.flag ? kXOrdinanceLeft : kXFormRight, Pos_, "Place", Field(subject, placeCode));
        if (ordinance.flag) {
            FieldCell(kXOrdinanceLeft, kXTempleLeft, Pos_, ordinance.label, Field(subject, ordinance.dateCode));
            TempleCell(Pos_, Field(subject, ordinance.templeCode));
        }
        // Moves on only after the last cell, because all cells of the row take their top from
        // Pos_.
        Pos_ -= iLineHeight;
    }

    // ---- Blocks ----
    void PageSetup() {
        // In transparent mode text does not paint a background box over the rules and grey cells
        // beneath it.
        SetBkMode(hdc_, TRANSPARENT);
        SetTextColor(hdc_, RGB(0, 0, 0));
    }
    // A name drawn from x at baseline y a link to `anchor` (nothing for "").
    void NameLink(int x, int top, int width, const std::string& anchor) {
        // The link area is one row high and reaches 5 units beyond the drawn text on either side.
        if (!anchor.empty()) kyn::AddPageLink(hdc_, RECT{x - 5, top, x + width + 5, top - iLineHeight}, anchor);
    }
    std::string PartnerLink(WORD rin) const {
        // Needs a navigation, a callback that is set and a number other than 0. Otherwise the
        // empty string makes NameLink add nothing.
        return navigation_ && navigation_->partnerLink && rin ? navigation_->partnerLink(rin) : std::string();
    }
    std::string ChildLink(WORD rin) const {
        return navigation_ && navigation_->childLink && rin ? navigation_->childLink(rin) : std::string();
    }
    void Header(bool title) {
        // A surrounding document numbers and marks its own pages, so the sheet's own mark is set
        // only when no markPage callback is given.
        if (navigation_ && navigation_->markPage)
            navigation_->markPage(CurrentPage_);
        else
            MarkSheetPage(hdc_, mrin_, CurrentPage_, plan_.NumberOfPages);
        if (opt_.iRINsAndMRINs)
            Text(o_.hFontNotSoSmallHelv, TA_LEFT | TA_BOTTOM, kXFormLeft, kHeaderBaseline,
                 "MRIN: " + std::to_string(mrin_));
        if (title) Text(o_.hFontLargeHelv, TA_CENTER | TA_BOTTOM, kXTitleCentre, kHeaderBaseline, "Family Group Record");
        Text(o_.hFontNotSoSmallHelv, TA_RIGHT | TA_BOTTOM, kXFormRight, kHeaderBaseline,
             "Page " + std::to_string(CurrentPage_) + " of " + std::to_string(plan_.NumberOfPages));
    }
    // The name row of a person; LengthOfTitle < 0 measures the label. Returns the length used.
    int NameRow(const char* gender, WORD rin, int LengthOfTitle) {
        const RECT cell = Cell(kXFormLeft, kXFormRight, Pos_);
        Outline(cell.left, Pos_, cell.right, cell.bottom);
        ThickRule(Pos_);
        const int y = cell.bottom + NameLineDescent_;
        CellText(o_.hFontMediumHelv, TA_LEFT | TA_BASELINE, kXFormLeft + 5, y, cell, gender);
        // FurtherPage gives the wife's row the length measured for "Husband", so both names start
        // at the same x there. On page 1 each label is measured by itself.
        if (LengthOfTitle < 0) LengthOfTitle = Width(o_.hFontMediumHelv, gender);
        const std::string name = Field(rin, 2);
        const int x = kXFormLeft + LengthOfTitle + 25;
        CellText(o_.hFontLargeTimes, TA_LEFT | TA_BASELINE, x, y, cell, name);
        // Collects the width of the name and, if printed, of the gap and the RIN, so that the link
        // covers both.
        int drawn = Width(o_.hFontLargeTimes, name);
        if (opt_.iRINsAndMRINs) {
            const std::string rinText = "(" + std::to_string(rin) + ")";
            Text(o_.hFontMediumTimes, TA_LEFT | TA_BASELINE, x + drawn + 20, y, rinText);
            drawn += 20 + Width(o_.hFontMediumTimes, rinText);
        }
        if (!name.empty()) NameLink(x, Pos_, drawn, PartnerLink(rin));
        Pos_ -= iLineHeight;
        return LengthOfTitle;
    }
    void PersonBlock(const char* gender, WORD rin, bool isHusband) {
        NameRow(gender, rin, -1);
        const int columnTop = Pos_;

        const bool anyOrdinance = opt_.iBaptism || opt_.iEndowment || opt_.iSealingToParent || opt_.iSealingToSpouse;
        FieldCell(kXColumnRight, kXDateRight, Pos_, "Born", Field(rin, 4));
        FieldCell(kXDateRight, anyOrdinance ? kXOrdinanceLeft : kXFormRight, Pos_, "Place", Field(rin, 5));
        // The Born row has no ordinance of its own. Its right-hand cells carry the column headings
        // for the rows below.
        if (anyOrdinance) OrdinanceHeaders(Pos_);
        Pos_ -= iLineHeight;

        EventRow(rin, "Christened", 6, 7, {opt_.iBaptism, "Baptised", 14, 15});
        EventRow(rin, "Died", 10, 11, {opt_.iEndowment, "Endowed", 16, 17});
        EventRow(rin, "Buried", 12, 13, {opt_.iSealingToParent, "Sealed to Parents", 18, 19});
        // The marriage belongs to the couple, so it appears once, in the husband's block, and is
        // read by MRIN instead of RIN.
        if (isHusband) EventRow(mrin_, "Married", 88, 89, {opt_.iSealingToSpouse, "Sealed to Spouse", 90, 91});

        FieldCell(kXColumnRight, kXFormRight, Pos_, std::string(gender) + "'s father", Field(rin, 46));
        Pos_ -= iLineHeight;
        FieldCell(kXColumnRight, kXFormRight, Pos_, std::string(gender) + "'s mother", Field(rin, 68));
        Pos_ -= iLineHeight;
        // The empty left column is framed last, because its lower edge is known only after the
        // rows have moved Pos_.
        Outline(kXFormLeft, columnTop, kXColumnRight, Pos_);
    }
    void ChildrenTitle(bool continued) {
        // The sealing to a spouse appears only in a child's marriage row, and ChildSlot draws that
        // row only with the spouses option. Without it, this flag alone must not open the columns.
        const bool ordinanceColumns = opt_.iBaptism || opt_.iEndowment || opt_.iSealingToParent ||
                                      (opt_.iSealingToSpouse && opt_.iChildrensSpouses);
        const int R = ordinanceColumns ? kXOrdinanceLeft : kXFormRight;
        const RECT cell = Cell(kXFormLeft, R, Pos_);
        Filled(cell.left, Pos_, cell.right, cell.bottom);
        ThickRule(Pos_);
        const int y = cell.bottom - (cell.bottom - Pos_ + iMediumHelvHeight_) / 2;
        CellText(o_.hFontMediumHelv, TA_LEFT | TA_BOTTOM, kXFormLeft + 5, y, cell, "Children");
        if (continued)
            CellText(o_.hFontNotSoSmallHelv, TA_LEFT | TA_BOTTOM,
                     kXFormLeft + Width(o_.hFontMediumHelv, "Children") + 25, y, cell, "(Continued)");
        if (ordinanceColumns) {
            OrdinanceHeaders(Pos_);
            // The grey heading cells have just covered the lower half of the rule, so it is drawn
            // again over them.
            ThickRule(Pos_);
        }
        Pos_ -= iLineHeight;
    }
    void ChildSlot(unsigned i, WORD C) {
        const int top = Pos_;
        // The number stands left of the form, outside any cell, and is therefore drawn without
        // clipping.
        Text(o_.hFontMediumHelv, TA_RIGHT | TA_TOP, kXFormLeft - 10, top, std::to_string(i));
        const RECT sex = Cell(kXFormLeft, kXColumnRight, top);
        Outline(sex.left, top, sex.right, sex.bottom);
        ThickRule(top);
        const int xSex = (kXFormLeft + kXColumnRight) / 2;
        CellText(o_.hFontSmallHelv, TA_CENTER | TA_TOP, xSex, top, sex, "Sex");
        CellText(o_.hFontMediumTimes, TA_CENTER | TA_BOTTOM, xSex, sex.bottom, sex, Field(C, 3));
        const std::string name = Field(C, 2);
        FieldCell(kXColumnRight, kXFormRight, top, "Name", name);
        int drawn = Width(o_.hFontMediumTimes, name);
        // A blank slot has RIN 0 and gets no number in brackets.
        if (opt_.iRINsAndMRINs && C) {
            const std::string rinText = "(" + std::to_string(C) + ")";
            Text(o_.hFontSmallTimes, TA_LEFT | TA_BASELINE, kXColumnRight + 5 + drawn + 20,
                 sex.bottom + NameLineDescent_, rinText);
            drawn += 20 + Width(o_.hFontSmallTimes, rinText);
        }
        if (!name.empty()) NameLink(kXColumnRight + 5, top, drawn, ChildLink(C));
        Pos_ -= iLineHeight;

        EventRow(C, "Born", 4, 5, {opt_.iBaptism, "Baptised", 14, 15});
        EventRow(C, "Christened", 6, 7, {opt_.iEndowment, "Endowed", 16, 17});
        EventRow(C, "Died", 10, 11, {opt_.iSealingToParent, "Sealed to parents", 18, 19});
        // A slot takes four rows, or six with the spouse and the marriage. FGSChildHeight has to
        // give the same height, so a row added or removed here must be matched there.
        if (opt_.iChildrensSpouses) {
            FieldCell(kXColumnRight, kXFormRight, Pos_, "Spouse", Field(C, 24));
            Pos_ -= iLineHeight;
            // Unlike the couple's own marriage row, this one is read through the child's RIN, with
            // other field codes.
            EventRow(C, "Married", 30, 31, {opt_.iSealingToSpouse, "Sealed to spouse", 42, 43});
        }
        Outline(kXFormLeft, sex.bottom, kXColumnRight, Pos_);
    }
    // Draws six rows, which have to fit into kPreparerDepth, the room that page 1 keeps free of
    // child slots for this block.
    void PreparerBlock() {
        const int top = Pos_;
        ThickRule(top);
        FieldCell(kXPreparerLeft, kXFormRight, Pos_, "Prepared by", Name2String(1, nullptr, 0));
        Pos_ -= iLineHeight;
        FieldCell(kXPreparerLeft, kXFormRight, Pos_, "Address", Name2String(2, nullptr, 0));
        Pos_ -= iLineHeight;
        FieldCell(kXPreparerLeft, kXFormRight, Pos_, "", Name2String(3, nullptr, 0));
        Pos_ -= iLineHeight;
        FieldCell(kXPreparerLeft, kXFormRight, Pos_, "", Name2String(4, nullptr, 0));
        Pos_ -= iLineHeight;
        FieldCell(kXPreparerLeft, kXOrdinanceLeft, Pos_, "Telephone", Name2String(5, nullptr, 0));
        // The cell is drawn in either case; the option decides only whether the date appears in
        // it.
        FieldCell(kXOrdinanceLeft, kXFormRight, Pos_, "Date prepared",
                  opt_.iDatePrepared ? Date2String() : std::string());
        Pos_ -= iLineHeight;
        FieldCell(kXPreparerLeft, kXFormRight, Pos_, "Relationship", "");
        Pos_ -= iLineHeight;
        Outline(kXFormLeft, top, kXPreparerLeft, Pos_);
    }
    void Footer() {
        // Hangs below the limit used for the slots, so the footer takes no room from them and the
        // page count does not depend on it.
        const int y = iBottomOfPage - 5;
        Text(o_.hFontTinyHelv, TA_LEFT | TA_TOP, kXFormLeft, y, kReproduction);
        Text(o_.hFontTinyHelv, TA_RIGHT | TA_TOP, kXFormRight, y, kPrintCreditLine);
    }
    // Ends the page and begins the next; false when the job ends instead (stopped or refused).
    bool FurtherPage() {
        // The page is ended first whatever the dialog says, and Stop is looked at afterwards, so a
        // Stop pressed by then still prevents another page.
        if (!page_->End() || (dlg_ && dlg_->Stopped())) return false;
        ++CurrentPage_;
        if (dlg_)
            dlg_->SetText("Family group sheet page " + std::to_string(CurrentPage_) + " of " +
                          std::to_string(plan_.NumberOfPages) + " for " + plan_.HusbandName + " and " + plan_.WifeName);
        // emplace destroys the old page object before it builds the new one. The old page is
        // already ended, so its destructor does nothing more.
        page_.emplace(hdc_, fgs::Module());
        if (!page_->Started()) return false;
        PageSetup();
        Header(false);
        Pos_ = kHeaderBaseline;
        // The header, two name rows and the title are all that precedes the slots here. Their
        // height determines where the first slot begins, which FGSFurtherPageCapacity takes as
        // kFurtherSlotTop.
        const int LengthOfTitle = NameRow("Husband", husband_, -1);
        NameRow("Wife", wife_, LengthOfTitle);
        ChildrenTitle(true);
        return true;
    }

    HDC hdc_;
    std::optional<PrintPage>& page_;
    const PrintObjects& o_;
    WORD mrin_;
    const FGSOptions& opt_;
    const FGSPlan& plan_;
    PrintingDialog* dlg_;
    const SheetNavigation* navigation_;
    HBRUSH hGreyBrush_ = nullptr;
    int iHelvHeight_ = 0, iMediumHelvHeight_ = 0, NameLineDescent_ = 0;
    WORD kids_[kReaderEntries] = {};
    WORD husband_ = 0, wife_ = 0;
    unsigned CurrentPage_ = 1;
    // Top edge of the next row, in page units; each finished row lowers it by iLineHeight.
    int Pos_ = kHeaderBaseline;
};

}  // namespace

unsigned DrawFamilyGroupSheet(HDC hdcPrn, WORD IncomingMRIN, const FGSOptions& options, const FGSPlan& plan,
                              PrintingDialog* dlg, const SheetNavigation* navigation) {
    // The page comes first because beginning it sets the mapping mode in which the fonts are
    // created and measured. Destruction runs in reverse: the painter's brush, then the fonts and
    // pens, then the page.
    std::optional<PrintPage> page(std::in_place, hdcPrn, fgs::Module());
    if (!page->Started()) return 0;
    const PrintObjects objects(hdcPrn, fgs::Module().objects);  // measured in the page's units
    SheetPainter painter(hdcPrn, page, objects, IncomingMRIN, options, plan, dlg, navigation);
    return painter.Draw();
}
