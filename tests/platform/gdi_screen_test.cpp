// The screen back end, read back pixel by pixel: lines one pixel short, rectangle bounds, text placed
// where the recording back end puts its reference points, clipping and opaque backgrounds.
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include "platform/gdi/qt_dc.h"
#include "platform/gdi/recording.h"

namespace {

constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

HDC Screen() {
    HDC dc = kyn::CreateBitmapDC(400, 200);
    RECT all{0, 0, 400, 200};
    FillRect(dc, &all, GetStockObject(LTGRAY_BRUSH));
    return dc;
}

bool Dark(COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; }

// The ink (dark pixels) of an area: left, top, right, bottom inclusive; left > right when none.
RECT Ink(HDC dc, const RECT& area) {
    RECT ink{area.right, area.bottom, area.left - 1, area.top - 1};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (Dark(GetPixel(dc, x, y))) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

TEST(GdiScreen, LinesAndRectangles) {
    HDC dc = Screen();
    EXPECT_EQ(GetPixel(dc, 5, 5), kGrey);
    EXPECT_EQ(GetPixel(dc, 400, 0), CLR_INVALID);
    SetViewportOrg(dc, 10, 0);
    MoveTo(dc, 0, 10);
    LineTo(dc, 10, 10);  // pixels 10..19 of row 10
    LineTo(dc, 10, 20);  // pixels 10..19 of column 20
    SetViewportOrg(dc, 0, 0);
    EXPECT_EQ(GetPixel(dc, 10, 10), kBlack);
    EXPECT_EQ(GetPixel(dc, 19, 10), kBlack);
    EXPECT_EQ(GetPixel(dc, 20, 10), kBlack);  // the second line starts there
    EXPECT_EQ(GetPixel(dc, 9, 10), kGrey);
    EXPECT_EQ(GetPixel(dc, 20, 19), kBlack);
    EXPECT_EQ(GetPixel(dc, 20, 20), kGrey);  // one pixel short
    EXPECT_EQ(GetPixel(dc, 21, 15), kGrey);
    EXPECT_EQ(GetPixel(dc, 20, 9), kGrey);

    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 30, 30, 60, 50);
    EXPECT_EQ(Ink(dc, {25, 25, 70, 60}).left, 30);
    EXPECT_EQ(Ink(dc, {25, 25, 70, 60}).right, 59);  // right and bottom are outside
    EXPECT_EQ(Ink(dc, {25, 25, 70, 60}).bottom, 49);
    EXPECT_EQ(GetPixel(dc, 45, 40), kGrey);  // the null brush leaves the inside

    HBRUSH red = CreateSolidBrush(kRed);
    HBRUSH old = SelectObject(dc, red);
    HPEN frame = CreatePen(PS_INSIDEFRAME, 4, kBlack);
    HPEN oldPen = SelectObject(dc, frame);
    Rectangle(dc, 100, 30, 140, 60);
    RECT ink = Ink(dc, {95, 25, 150, 70});
    EXPECT_EQ(ink.left, 100);
    EXPECT_EQ(ink.top, 30);
    EXPECT_EQ(ink.right, 139);
    EXPECT_EQ(ink.bottom, 59);
    EXPECT_EQ(GetPixel(dc, 103, 45), kBlack);
    EXPECT_EQ(GetPixel(dc, 104, 45), kRed);
    SelectObject(dc, old);
    SelectObject(dc, oldPen);
    DeleteObject(red);
    DeleteObject(frame);
    DeleteDC(dc);
}

struct Anchor {
    UINT align;
    int x, y;
};

TEST(GdiScreen, TextSitsOnTheRecordedReferencePoints) {
    const Anchor anchors[] = {
        {TA_LEFT | TA_TOP, 20, 20}, {TA_RIGHT | TA_TOP, 380, 20}, {TA_CENTER | TA_BOTTOM, 200, 180}};
    HDC dc = Screen();
    HDC rec = kyn::CreateRecordingDC(400, 200);
    LOGFONT lf{};
    lf.lfHeight = -20;
    std::strcpy(lf.lfFaceName, "Arial");
    HFONT font = CreateFontIndirect(&lf);
    SelectObject(dc, font);
    SelectObject(rec, font);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, 20, 1);
    SetBkMode(dc, TRANSPARENT);
    for (const Anchor& a : anchors) {
        SetTextAlign(dc, a.align);
        SetTextAlign(rec, a.align);
        TextOut(dc, a.x, a.y, "HHH", 3);
        TextOut(rec, a.x, a.y, "HHH", 3);
    }
    const int width = LOWORD(GetTextExtent(dc, "HHH", 3));
    const auto& recorded = kyn::Recorded(rec);
    ASSERT_EQ(recorded.size(), 3u);
    // Left-top: ink starts at the point; right: ends at it; centre-bottom: centred above it.
    RECT a = Ink(dc, {0, 0, 200, 100});
    EXPECT_NEAR(a.left, recorded[0].device.x, 3);
    EXPECT_GE(a.top, recorded[0].device.y);
    EXPECT_LE(a.top, recorded[0].device.y + tm.tmInternalLeading + 2);
    RECT b = Ink(dc, {200, 0, 400, 100});
    EXPECT_NEAR(b.right, recorded[1].device.x, 3);
    EXPECT_NEAR(b.right - b.left, width, 4);
    RECT c = Ink(dc, {0, 100, 400, 200});
    EXPECT_NEAR((c.left + c.right) / 2.0, recorded[2].device.x, 2);
    EXPECT_LE(c.bottom, recorded[2].device.y - tm.tmDescent + 1);
    EXPECT_GE(c.bottom, recorded[2].device.y - tm.tmDescent - 2);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SelectObject(rec, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    DeleteDC(dc);
    DeleteDC(rec);
}

TEST(GdiScreen, ClippedOpaqueTextAndBackgroundMode) {
    HDC dc = Screen();
    SetBkColor(dc, kRed);
    RECT box{200, 100, 230, 130};
    ExtTextOut(dc, 200, 100, ETO_CLIPPED | ETO_OPAQUE, &box, "WWWWWWWWWW", 10, nullptr);
    EXPECT_EQ(GetPixel(dc, 229, 129), kRed);   // the box is filled
    EXPECT_EQ(GetPixel(dc, 230, 110), kGrey);  // nothing beyond it
    EXPECT_EQ(Ink(dc, {230, 90, 400, 140}).left, 400);
    EXPECT_LE(Ink(dc, {195, 95, 235, 135}).right, 229);

    // OPAQUE: the text's cell is filled with the background colour; TRANSPARENT leaves it.
    TextOut(dc, 20, 150, "i", 1);
    EXPECT_EQ(GetPixel(dc, 20, 150), kRed);
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 60, 150, "i", 1);
    EXPECT_EQ(GetPixel(dc, 60, 150), kGrey);
    DeleteDC(dc);
}

// Texts are drawn as glyph runs when all their characters are Latin ones the font has, and shaped
// otherwise; a clip is dropped only when it changes nothing. Each case: drawn where it is measured,
// and nothing (ink or opaque background) outside the clip box.
TEST(GdiScreen, TextPathsMeasureAndClipAlike) {
    struct Case {
        const char* text;
        bool italic;
    };
    const Case cases[] = {
        {"Hfj", false}, {"Hfj", true}, {"H\xce\xa9j", false}, {"H\xc6\x80j", false}};  // U+03A9, U+0180
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        HDC dc = Screen();
        LOGFONT lf{};
        lf.lfHeight = -40;
        lf.lfItalic = c.italic;
        std::strcpy(lf.lfFaceName, "Times New Roman");
        HFONT font = CreateFontIndirect(&lf);
        SelectObject(dc, font);
        SetTextAlign(dc, TA_LEFT | TA_BASELINE);
        SetBkMode(dc, TRANSPARENT);
        const int n = static_cast<int>(std::strlen(c.text));
        const int width = LOWORD(GetTextExtent(dc, c.text, n));
        TextOut(dc, 40, 60, c.text, n);
        RECT ink = Ink(dc, {0, 0, 400, 100});
        EXPECT_NEAR(ink.left, 40, 4);
        EXPECT_NEAR(ink.right, 40 + width, 6);

        // A box that cuts the text: nothing beyond it, from the glyphs or from an opaque background.
        RECT box{200, 120, 200 + width / 2, 170};
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, kRed);
        ExtTextOut(dc, 200, 160, ETO_CLIPPED, &box, c.text, static_cast<UINT>(n), nullptr);
        EXPECT_GT(Ink(dc, box).right, box.left);
        EXPECT_EQ(Ink(dc, {box.right, 100, 400, 200}).left, 400);
        // A box the glyphs (without the "j") fit in but the text's cell does not: the background
        // stays inside it.
        RECT tight{20, 128, 180, 163};
        ExtTextOut(dc, 40, 160, ETO_CLIPPED, &tight, c.text, static_cast<UINT>(n - 1), nullptr);
        EXPECT_EQ(GetPixel(dc, 50, 130), kRed);
        EXPECT_EQ(GetPixel(dc, 50, 126), kGrey);
        EXPECT_EQ(GetPixel(dc, 50, 165), kGrey);
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
        DeleteDC(dc);
    }
}

// A box as tight as the pixels a text touches keeps them all, and with any side moved in by one
// pixel nothing is touched outside it: the clip is left out only where it would change nothing.
TEST(GdiScreen, TightClipBoxesKeepEveryPixelInside) {
    struct Font {
        const char* face;
        int height;
        int weight;
        bool italic;
    };
    const Font fonts[] = {{"Times New Roman", -16, FW_NORMAL, false},
                          {"Arial", -13, FW_BOLD, false},
                          {"Times New Roman", -40, FW_NORMAL, true},
                          {"Arial", -21, FW_NORMAL, false}};
    const char* const texts[] = {"Born: 18 Dec 1886", "\xc3\x89lisabeth Wy", "fjord AVA", "J.g,q"};
    const RECT all{0, 0, 400, 200};
    // The pixels that are not the background: left, top, right, bottom exclusive; empty when none.
    auto touched = [&all](HDC dc) {
        RECT r{all.right, all.bottom, all.left, all.top};
        for (int y = all.top; y < all.bottom; ++y)
            for (int x = all.left; x < all.right; ++x)
                if (GetPixel(dc, x, y) != kGrey) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        return r;
    };
    for (const Font& f : fonts) {
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(f.face) + " " + std::to_string(f.height) + (f.italic ? " italic " : " ") + text);
            HDC dc = Screen();
            LOGFONT lf{};
            lf.lfHeight = f.height;
            lf.lfWeight = f.weight;
            lf.lfItalic = f.italic;
            std::strcpy(lf.lfFaceName, f.face);
            HFONT font = CreateFontIndirect(&lf);
            SelectObject(dc, font);
            SetBkMode(dc, TRANSPARENT);
            const UINT n = static_cast<UINT>(std::strlen(text));
            TextOut(dc, 40, 40, text, static_cast<int>(n));
            const RECT ink = touched(dc);
            ASSERT_LT(ink.left, ink.right);
            for (int side = -1; side < 4; ++side) {
                FillRect(dc, &all, GetStockObject(LTGRAY_BRUSH));
                RECT box = ink;
                if (side == 0) ++box.left;
                if (side == 1) ++box.top;
                if (side == 2) --box.right;
                if (side == 3) --box.bottom;
                ExtTextOut(dc, 40, 40, ETO_CLIPPED, &box, text, n, nullptr);
                const RECT clipped = touched(dc);
                if (side < 0) {
                    EXPECT_EQ(clipped.left, ink.left);
                    EXPECT_EQ(clipped.top, ink.top);
                    EXPECT_EQ(clipped.right, ink.right);
                    EXPECT_EQ(clipped.bottom, ink.bottom);
                } else {
                    EXPECT_GE(clipped.left, box.left) << side;
                    EXPECT_GE(clipped.top, box.top) << side;
                    EXPECT_LE(clipped.right, box.right) << side;
                    EXPECT_LE(clipped.bottom, box.bottom) << side;
                }
            }
            SelectObject(dc, GetStockObject(SYSTEM_FONT));
            DeleteObject(font);
            DeleteDC(dc);
        }
    }
}

}  // namespace
