// The device-context state machine over the recording back end: fixed metrics, mapping, objects,
// alignment and the order of the printing calls.
#include <cstring>
#include <gtest/gtest.h>
#include "platform/gdi/recording.h"

namespace {

// The height and width passed to CreateFont, followed by the text metrics expected for them.
struct MetricsCase {
    int height, width;
    int tmHeight, ascent, descent, internalLeading, ave, max;
};

TEST(GdiRecording, FixedFontMetrics) {
    const MetricsCase cases[] = {
        {50, 0, 50, 40, 10, 8, 25, 50}, {-50, 0, 60, 48, 12, 10, 30, 60}, {0, 0, 16, 12, 4, 2, 8, 16},
        {30, 7, 30, 24, 6, 5, 7, 14},   {1, 0, 1, 0, 1, 0, 1, 2},
    };
    HDC dc = kyn::CreateRecordingDC();
    for (const MetricsCase& c : cases) {
        SCOPED_TRACE(c.height);
        HFONT font = CreateFont(c.height, c.width, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_ROMAN, "Times New Roman");
        HFONT old = SelectObject(dc, font);
        TEXTMETRIC tm;
        ASSERT_TRUE(GetTextMetrics(dc, &tm));
        EXPECT_EQ(tm.tmHeight, c.tmHeight);
        EXPECT_EQ(tm.tmAscent, c.ascent);
        EXPECT_EQ(tm.tmDescent, c.descent);
        EXPECT_EQ(tm.tmInternalLeading, c.internalLeading);
        EXPECT_EQ(tm.tmExternalLeading, 0);
        EXPECT_EQ(tm.tmAveCharWidth, c.ave);
        EXPECT_EQ(tm.tmMaxCharWidth, c.max);
        EXPECT_EQ(tm.tmWeight, FW_BOLD);
        // Width counts code points, not bytes: "Müller" is 7 bytes, 6 characters.
        const char* name = "M\xC3\xBCller";
        DWORD extent = GetTextExtent(dc, name, static_cast<int>(std::strlen(name)));
        EXPECT_EQ(LOWORD(extent), 6 * c.ave);
        EXPECT_EQ(HIWORD(extent), c.tmHeight);
        EXPECT_EQ(LOWORD(GetTextExtent(dc, name, 2)), 2 * c.ave);  // a cut inside "ü" counts its lead byte
        SelectObject(dc, old);
        EXPECT_TRUE(DeleteObject(font));
    }
    DeleteDC(dc);
}

TEST(GdiRecording, MetricMappingAndViewportOrigin) {
    HDC dc = kyn::CreateRecordingPrinterDC();
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2159);
    EXPECT_EQ(GetDeviceCaps(dc, VERTSIZE), 279);
    SetMapMode(dc, MM_LOMETRIC);
    SetViewportOrg(dc, -105, -65);
    SetTextAlign(dc, TA_RIGHT | TA_BASELINE);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(1, 2, 3));
    TextOut(dc, 300, -200, "Ab", 2);
    RECT box{100, -100, 400, -150};
    ExtTextOut(dc, 110, -110, ETO_CLIPPED, &box, "clip", 4, nullptr);
    MoveTo(dc, 0, 0);
    LineTo(dc, 50, -40);

    const auto& rec = kyn::Recorded(dc);
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[0].kind, RecordKind::Text);
    EXPECT_EQ(rec[0].text, "Ab");
    EXPECT_EQ(rec[0].logical.x, 300);
    EXPECT_EQ(rec[0].device.x, 195);
    EXPECT_EQ(rec[0].device.y, 135);
    EXPECT_EQ(rec[0].align, TA_RIGHT | TA_BASELINE);
    EXPECT_EQ(rec[0].bkMode, TRANSPARENT);
    EXPECT_EQ(rec[0].textColour, RGB(1, 2, 3));
    EXPECT_STREQ(rec[0].font.lfFaceName, "System");
    EXPECT_TRUE(rec[1].clipped);
    EXPECT_EQ(rec[1].deviceClip.left, -5);
    EXPECT_EQ(rec[1].deviceClip.top, 35);
    EXPECT_EQ(rec[1].deviceClip.bottom, 85);
    EXPECT_EQ(rec[2].kind, RecordKind::Line);
    EXPECT_EQ(rec[2].device.x, -105);
    EXPECT_EQ(rec[2].deviceEnd.y, -25);
    EXPECT_EQ(LOWORD(SetViewportOrg(dc, 0, 0)), static_cast<WORD>(-105));
    DeleteDC(dc);
}

TEST(GdiRecording, ScreenLometricScalesByPixelsPerMillimetre) {
    HDC dc = kyn::CreateRecordingDC(640, 400);
    SetMapMode(dc, MM_LOMETRIC);
    SetViewportOrg(dc, 10, 20);
    Rectangle(dc, 0, 0, 254, -254);  // one inch: 96 pixels
    const DrawRecord& r = kyn::Recorded(dc).back();
    EXPECT_EQ(r.device.x, 10);
    EXPECT_EQ(r.deviceEnd.x, 106);
    EXPECT_EQ(r.deviceEnd.y, 116);
    DeleteDC(dc);
}

TEST(GdiRecording, SelectingAndDeletingObjects) {
    HDC dc = kyn::CreateRecordingDC();
    HPEN pen = CreatePen(PS_INSIDEFRAME, 3, RGB(0, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    HGDIOBJ oldPen = SelectObject(dc, kyn::ToGdiObject(pen));
    EXPECT_EQ(oldPen, GetStockObject(BLACK_PEN));
    HBRUSH oldBrush = SelectObject(dc, brush);
    EXPECT_EQ(kyn::ToGdiObject(oldBrush), GetStockObject(WHITE_BRUSH));
    Rectangle(dc, 1, 2, 3, 4);
    EXPECT_EQ(kyn::Recorded(dc).back().penStyle, PS_INSIDEFRAME);
    EXPECT_EQ(kyn::Recorded(dc).back().penWidth, 3);
    EXPECT_EQ(kyn::Recorded(dc).back().brushColour, RGB(9, 9, 9));

    EXPECT_FALSE(DeleteObject(kyn::ToGdiObject(pen)));  // still selected
    EXPECT_FALSE(DeleteObject(GetStockObject(NULL_PEN)));
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), kyn::ToGdiObject(pen));
    EXPECT_TRUE(DeleteObject(kyn::ToGdiObject(pen)));
    EXPECT_EQ(SelectObject(dc, static_cast<HGDIOBJ>(nullptr)), nullptr);

    SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    Rectangle(dc, 1, 2, 3, 4);
    EXPECT_TRUE(kyn::Recorded(dc).back().brushNull);
    EXPECT_TRUE(DeleteObject(kyn::ToGdiObject(brush)));
    DeleteDC(dc);
}

TEST(GdiRecording, UpdateCpAdvancesThePosition) {
    HDC dc = kyn::CreateRecordingDC();
    SetTextAlign(dc, TA_UPDATECP);
    MoveTo(dc, 10, 20);
    TextOut(dc, 500, 500, "abc", 3);  // the given point is ignored
    TextOut(dc, 0, 0, "d", 1);
    const auto& rec = kyn::Recorded(dc);
    EXPECT_EQ(rec[0].logical.x, 10);
    EXPECT_EQ(rec[1].logical.x, 10 + 3 * 8);
    EXPECT_EQ(rec[1].logical.y, 20);
    DeleteDC(dc);
}

int g_abortCalls = 0;
// Lets the first page pass and refuses from the second call on. The counter is global, so it is
// reset before each use.
BOOL AbandonOnSecondPage(HDC, int) { return ++g_abortCalls < 2; }

TEST(GdiRecording, DocumentsPagesAndTheAbortProcedure) {
    HDC screen = kyn::CreateRecordingDC();
    DOCINFO di{10, "x", nullptr};
    EXPECT_EQ(StartDoc(screen, &di), SP_ERROR);
    DeleteDC(screen);

    HDC dc = kyn::CreateRecordingPrinterDC();
    EXPECT_EQ(StartPage(dc), SP_ERROR);  // no document
    DOCINFO first{10, "First", nullptr};
    ASSERT_GT(StartDoc(dc, &first), 0);
    EXPECT_EQ(StartDoc(dc, &first), SP_ERROR);  // one at a time
    SetMapMode(dc, MM_LOMETRIC);
    SetViewportOrg(dc, -105, -65);
    StartPage(dc);
    TextOut(dc, 0, -10, "p1", 2);
    EXPECT_GT(EndPage(dc), 0);
    // A page end resets the mapping; each page sets its own.
    StartPage(dc);
    TextOut(dc, 0, -10, "p2", 2);
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_GT(EndDoc(dc), 0);

    g_abortCalls = 0;
    SetAbortProc(dc, AbandonOnSecondPage);
    DOCINFO second{10, "Second", nullptr};
    ASSERT_GT(StartDoc(dc, &second), 0);
    StartPage(dc);
    EXPECT_GT(EndPage(dc), 0);
    StartPage(dc);
    EXPECT_EQ(EndPage(dc), SP_ERROR);  // abandoned
    EXPECT_EQ(StartPage(dc), SP_ERROR);
    EXPECT_EQ(EndDoc(dc), SP_ERROR);

    DOCINFO empty{10, "Empty", nullptr};
    SetAbortProc(dc, nullptr);
    ASSERT_GT(StartDoc(dc, &empty), 0);
    EXPECT_GT(EndDoc(dc), 0);

    EXPECT_EQ(kyn::RecordedDocuments(dc), (std::vector<std::string>{"First", "Empty"}));
    std::vector<DrawRecord> texts;
    for (const DrawRecord& r : kyn::Recorded(dc))
        if (r.kind == RecordKind::Text) texts.push_back(r);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].page, 1);
    EXPECT_EQ(texts[0].device.y, -55);
    EXPECT_EQ(texts[1].page, 2);
    EXPECT_EQ(texts[1].device.y, -10);  // MM_TEXT again after the first page ended
    EXPECT_EQ(kyn::Recorded(dc).back().kind, RecordKind::EndDoc);
    DeleteDC(dc);
}

}  // namespace
