/*
 * Paints the status bar at the bottom of the client area and chooses the help text for the menu
 * item under the cursor. A full paint draws the bevelled frame and then the text; a menu selection
 * redraws only the text inside a frame that is already there. Both go through DrawStatusText, and
 * both measure the status font, so frame and text stay in step when the font changes. The drawing
 * helpers leave their font, pens and colours in the DC, and their callers hold a SelectionScope
 * around them.
 */
#include "viewer/StatusBar.h"

#include <cstring>

#include "viewer/GdiScopes.h"
#include "viewer/ViewerState.h"

namespace {

const COLORREF LightGrey = RGB(192, 192, 192);

// Needs at least one point, since the first is read unconditionally. LineTo leaves out the end
// pixel of a line, so the last point of a list stays unpainted; the strokes in DrawStatusBar are
// laid out with that in mind.
void Stroke(HDC dc, HPEN pen, std::initializer_list<POINT> points)
{
    SelectObject(dc, pen);
    const POINT* p = points.begin();
    MoveTo(dc, p->x, p->y);
    for (++p; p != points.end(); ++p) LineTo(dc, p->x, p->y);
}

}  // namespace

int StatusFontHeight(HDC dc)
{
    // The font stays selected on return, and DrawStatusText relies on this: it selects none itself
    // before writing.
    SelectObject(dc, hDisplayFontHelp);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    return tm.tmHeight + tm.tmExternalLeading;
}

void DrawStatusText(HDC dc, const RECT& client, const char* text)
{
    int height = client.bottom - client.top;
    int HH = StatusFontHeight(dc);
    // With a client height of 400 and HH 16 the rectangle runs from y 381 to 396, inside the
    // innermost frame lines at 379 and 397, so refilling it leaves the frame intact. The height
    // serves as a y coordinate, which requires client.top to be 0, as GetClientRect gives it.
    RECT rect{client.left + 3, height - (HH + 3), client.right - 4, height - 4};
    SetTextAlign(dc, TA_LEFT | TA_BOTTOM);
    SetBkColor(dc, LightGrey);
    SetTextColor(dc, cDisplayFontHelpColor);
    // ETO_OPAQUE fills the whole rectangle first, so a short text fully replaces a longer one;
    // ETO_CLIPPED cuts a text that is too wide. With TA_BOTTOM the y given is the bottom of the
    // text.
    ExtTextOut(dc, rect.left + 2, rect.bottom, ETO_OPAQUE | ETO_CLIPPED, &rect, text,
               static_cast<UINT>(std::strlen(text)), nullptr);
}

void DrawStatusBar(HDC dc, const RECT& client, const char* text)
{
    SolidPen black(RGB(0, 0, 0)), white(RGB(255, 255, 255)), lightGrey(LightGrey), grey(RGB(128, 128, 128)),
        darkGrey(RGB(64, 64, 64));
    // Declared after the pens, so it is destroyed before them: GDI does not delete a pen that is
    // still selected in a DC.
    SelectionScope selection(dc);

    int height = client.bottom - client.top;
    int HH = StatusFontHeight(dc);
    int L = client.left, T = height - (HH + 8), R = client.right, B = client.bottom;

    SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
    SelectObject(dc, static_cast<HPEN>(black));
    // Of this black outline only the top row T survives; the strokes below paint over its other
    // three sides.
    Rectangle(dc, L, T, R, B);
    Stroke(dc, darkGrey, {{R, T + 1}, {R, B}, {L, B}});
    // White at the left and top with grey at the right and bottom makes the outer edge look
    // raised. The last two strokes swap these colours, so the text field looks sunken. Later
    // strokes overpaint shared corners, so their order matters.
    Stroke(dc, white, {{L, B - 1}, {L, T + 1}, {R - 1, T + 1}});
    Stroke(dc, grey, {{R - 1, T + 1}, {R - 1, B - 1}, {L, B - 1}});
    Stroke(dc, lightGrey, {{L + 1, B - 2}, {L + 1, T + 2}, {R - 2, T + 2}, {R - 2, B - 2}, {L + 1, B - 2}});
    Stroke(dc, grey, {{L + 2, B - 3}, {L + 2, T + 3}, {R - 3, T + 3}});
    Stroke(dc, white, {{R - 3, T + 3}, {R - 3, B - 3}, {L + 1, B - 3}});
    DrawStatusText(dc, client, text);
}

namespace {

struct ItemHelp {
    UINT id;
    const char* text;
};

// The ids are the CMD_ values of commands.h written as numbers, so renumbering a command means
// changing it here too. The table is searched from top to bottom by id, and its order has no
// effect.
const ItemHelp ItemHelpTexts[] = {
    {10, "Allows you to search for a KYN database and open it for viewing"},
    {13, "Opens a GEDCOM file from another genealogy program for viewing and printing"},
    {11, "Clears the window, returning it to a blank pedigree"},
    {12, "Writes the whole database to a GEDCOM file that other genealogy programs can read"},
    {19, "Exits the KYN Viewer for Windows"},
    {26, "Puts the primary person in the first position of the pedigree"},
    {21, "Puts any particular person in the first position of the pedigree"},
    {23, "Finds a person by any part of the name and puts him or her in the first position of the pedigree"},
    {24, "Brings back the person who was in the first position before the last move (Alt+Left will do the same)"},
    {22, "Brings up a list of all the children of the person at position one (Mouse Right Click will do the same)"},
    {71, "Sends Pedigree Chart(s) to your printer"},
    {72, "Sends a Family Group Sheet to your printer"},
    {73, "Chooses the printer, the paper and where PDF files are saved"},
    {101, "Automatically adjusts the number of generations to fit in the window"},
    {102, "Always uses two generations, regardless of window size"},
    {103, "Always uses three generations, regardless of window size"},
    {104, "Always uses four generations, regardless of window size"},
    {105, "Always uses five generations, regardless of window size"},
    {106, "Always uses six generations, regardless of window size"},
    {161, "Changes the font used to display the names of the individuals"},
    {162, "Changes the font used to display the Born and Died information"},
    {163, "Changes the font used to display the RINs"},
    {164, "Changes the font used to display this status bar"},
    {171, "Reads the names and places of the database in the Windows character set (code page 1252)"},
    {172, "Reads the names and places of the database in the DOS character set (code page 437)"},
    {173, "Reads the names and places of the database in the DOS Latin 1 character set (code page 850)"},
    {152, "Either show or hide the RINs and MRINs"},
    {151, "Turn this status bar off (Select this same menu item again to turn in back on)"},
    {200, "Take a look at the KYN Viewer help file"},
    {210, "Shows information about the program and the author"},
};

// Indexed by the popup's place on the menu bar, 0 to 4; moving a popup there means moving its text
// here.
const char* const PopupHelpTexts[] = {
    "Open or close KYN databases",
    "Jump directly to any certian individual",
    "Print reports on your printer",
    "Select how many generations are shown on the screen",
    "Change some of the settings of the KYN Viewer for Windows",
};
const char FontsPopupHelp[] = "Change the fonts used to display on-screen information";
const char CharacterSetPopupHelp[] = "Choose the character set in which the database's names and places were written";
const char HelpPopupHelp[] = "Get help or see the about box";

}  // namespace

std::string MenuHelpText(HMENU menu, WPARAM item, WORD flags)
{
    // Must come before the MF_SYSMENU test: 0xFFFF, sent when the menu closes, has that bit set
    // too. The normal status line then returns.
    if (flags == 0xFFFF) return StatusLineText();
    if (flags & MF_SYSMENU) return "This is the Windows system menu for the KYN Viewer";
    for (const ItemHelp& help : ItemHelpTexts)
        if (item == help.id) return help.text;

    // For a popup, item holds the menu handle and not a command id. Null is turned away first
    // because GetSubMenu also gives null for a place without a popup, and the two would match.
    HMENU popup = reinterpret_cast<HMENU>(item);
    if (popup == nullptr || menu == nullptr) return "";
    for (int i = 0; i < 5; ++i)
        if (popup == GetSubMenu(menu, i)) return PopupHelpTexts[i];
    if (popup == GetSubMenu(GetSubMenu(menu, 4), 0)) return FontsPopupHelp;
    if (popup == GetSubMenu(GetSubMenu(menu, 4), 1)) return CharacterSetPopupHelp;
    if (popup == GetSubMenu(menu, 5)) return HelpPopupHelp;
    return "";
}

void OnMenuSelect(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (iHelpLine != 1) return;
    std::string text = MenuHelpText(GetMenu(hwnd), wParam, LOWORD(static_cast<std::uintptr_t>(lParam)));
    HDC dc = GetDC(hwnd);
    {
        SelectionScope selection(dc);
        RECT client;
        GetClientRect(hwnd, &client);
        DrawStatusText(dc, client, text.c_str());
    }
    ReleaseDC(hwnd, dc);
}
