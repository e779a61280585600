/*
 * Paints the status bar along the bottom edge of the client area and replaces its text as the menu
 * selection moves. DrawStatusBar builds the frame from nested strokes and ends with
 * DrawStatusText, which OnMenuSelect also calls alone, leaving the frame untouched. Both derive
 * their positions from StatusFontHeight, so frame and text stay aligned when the font changes.
 */
#include "viewer/status_bar.h"

#include <cstring>

#include "viewer/accessibility.h"
#include "viewer/gdi_scopes.h"
#include "viewer/menu_table.h"
#include "viewer/viewer_state.h"

namespace {

const COLORREF LightGrey = RGB(192, 192, 192);

// `points` needs at least one entry. LineTo leaves out its end point, so a closed outline must
// repeat its first corner.
void Stroke(HDC dc, HPEN pen, std::initializer_list<POINT> points) {
    SelectObject(dc, pen);
    const POINT* p = points.begin();
    MoveTo(dc, p->x, p->y);
    for (++p; p != points.end(); ++p) LineTo(dc, p->x, p->y);
}

}  // namespace

int StatusFontHeight(HDC dc) {
    SelectObject(dc, hDisplayFontHelp);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    return tm.tmHeight + tm.tmExternalLeading;
}

void DrawStatusText(HDC dc, const RECT& client, const char* text) {
    int height = client.bottom - client.top;
    int HH = StatusFontHeight(dc);
    // With a client height of 400 and HH = 16 the field spans 381 to 396, inside the frame that
    // starts at 376. The arithmetic expects client.top to be 0, as GetClientRect gives it.
    RECT rect{client.left + 3, height - (HH + 3), client.right - 4, height - 4};
    SetTextAlign(dc, TA_LEFT | TA_BOTTOM);
    SetBkColor(dc, LightGrey);
    SetTextColor(dc, cDisplayFontHelpColor);
    // The opaque fill erases the previous text, and clipping keeps a long one off the frame.
    ExtTextOut(dc, rect.left + 2, rect.bottom, ETO_OPAQUE | ETO_CLIPPED, &rect, text,
               static_cast<UINT>(std::strlen(text)), nullptr);
}

void DrawStatusBar(HDC dc, const RECT& client, const char* text) {
    SolidPen black(RGB(0, 0, 0)), white(RGB(255, 255, 255)), lightGrey(LightGrey), grey(RGB(128, 128, 128)),
        darkGrey(RGB(64, 64, 64));
    // Declared after the pens, so it is destroyed before them.
    SelectionScope selection(dc);

    int height = client.bottom - client.top;
    int HH = StatusFontHeight(dc);
    int L = client.left, T = height - (HH + 8), R = client.right, B = client.bottom;

    SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
    SelectObject(dc, static_cast<HPEN>(black));
    Rectangle(dc, L, T, R, B);
    Stroke(dc, darkGrey, {{R, T + 1}, {R, B}, {L, B}});
    Stroke(dc, white, {{L, B - 1}, {L, T + 1}, {R - 1, T + 1}});
    Stroke(dc, grey, {{R - 1, T + 1}, {R - 1, B - 1}, {L, B - 1}});
    Stroke(dc, lightGrey, {{L + 1, B - 2}, {L + 1, T + 2}, {R - 2, T + 2}, {R - 2, B - 2}, {L + 1, B - 2}});
    Stroke(dc, grey, {{L + 2, B - 3}, {L + 2, T + 3}, {R - 3, T + 3}});
    Stroke(dc, white, {{R - 3, T + 3}, {R - 3, B - 3}, {L + 1, B - 3}});
    DrawStatusText(dc, client, text);
}

void OnMenuSelect(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    if (iHelpLine != 1) return;
    std::string text = MenuHelpText(GetMenu(hwnd), wParam, LOWORD(static_cast<std::uintptr_t>(lParam)));
    HDC dc = GetDC(hwnd);
    {
        // The inner block ends this scope while the device context is still held.
        SelectionScope selection(dc);
        RECT client;
        GetClientRect(hwnd, &client);
        DrawStatusText(dc, client, text.c_str());
    }
    ReleaseDC(hwnd, dc);
    PublishStatusLine(hwnd, text);
}
