/*
 * Draws the pedigree and records where its positions lie. A paint measures the fonts, settles how
 * many generations are shown, loads the records these need, fits the names to the column width,
 * then draws the tree from left to right and the spouse below position 1. Position 1 is the
 * leftmost line, and the two lines that branch from position n are 2n and 2n + 1; position 0 is
 * the spouse. The order of the steps matters, since later ones read the records, texts and corners
 * that earlier ones leave in global state.
 */
#include "viewer/pedigree_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pedigree/display_text.h"
#include "viewer/accessibility.h"
#include "viewer/gdi_scopes.h"
#include "viewer/menu_table.h"
#include "viewer/status_bar.h"
#include "viewer/viewer_state.h"

namespace {

// Fields beginning with N are of the name font and those with D of the data font; HH is the height
// of the status bar's font. NH and DH include the external leading, so they are the steps from one
// line of text to the next.
struct FontMetrics {
    int NH = 0, NA = 0, ND = 0, NIL = 0, NEL = 0, NAve = 0;
    int DH = 0, DA = 0, DEL = 0;
    int HH = 0;
};

FontMetrics ReadMetrics(HDC dc) {
    FontMetrics m;
    TEXTMETRIC tm;
    SelectObject(dc, hDisplayFontName);
    GetTextMetrics(dc, &tm);
    m.NH = tm.tmHeight + tm.tmExternalLeading;
    m.NA = tm.tmAscent;
    m.ND = tm.tmDescent;
    m.NIL = tm.tmInternalLeading;
    m.NEL = tm.tmExternalLeading;
    m.NAve = tm.tmAveCharWidth;
    SelectObject(dc, hDisplayFontData);
    GetTextMetrics(dc, &tm);
    m.DH = tm.tmHeight + tm.tmExternalLeading;
    m.DA = tm.tmAscent;
    m.DEL = tm.tmExternalLeading;
    m.HH = StatusFontHeight(dc);
    return m;
}

std::string RinText(WORD rin) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, " %u", static_cast<unsigned>(rin));
    return buffer;
}

// Measures in the font now selected in dc, so the caller must select the right one first.
int TextWidth(HDC dc, const std::string& text) {
    return LOWORD(GetTextExtent(dc, text.c_str(), static_cast<int>(text.size())));
}

void Text(HDC dc, int x, int y, const RECT& clip, const std::string& text) {
    ExtTextOut(dc, x, y, ETO_CLIPPED, &clip, text.c_str(), static_cast<UINT>(text.size()), nullptr);
}

void UseFont(HDC dc, HFONT font, COLORREF colour) {
    SelectObject(dc, font);
    SetTextColor(dc, colour);
}

// The record number is drawn whole or not at all: a name whose shortest form leaves no room for the
// number (RW wide) in the box's `room` is cut with "…" first; only where not even that leaves room
// is the number left out, and the name cut to the whole room. Whether the number is shown.
bool FitRecordNumber(HDC dc, TAFEL_INDIVIDUAL& entry, int room, int RW) {
    SelectObject(dc, hDisplayFontName);
    // With a room of 150 and a number 40 wide, a name of up to 110 stays as it is. A number wider
    // than the room goes straight on to the cutting.
    if (room - RW >= 0 && FitsWidth(dc, NameBeforeRin(entry.DisplayName), room - RW)) return true;
    // The form fitted to a width of at least 0 (a negative one lets the longest form pass), cut.
    const auto cutName = [&](int width) {
        const std::string form = GetDisplayPersonName(dc, std::max(width, 0), entry.Surname, entry.Given1, entry.Given2,
                                                      entry.Given3, entry.Title);
        return CutWithEllipsis(dc, NameBeforeRin(form), width);
    };
    const std::string cut = cutName(room - RW);
    entry.DisplayName = cut.empty() ? cutName(room) : cut;
    return !cut.empty();
}

// The name, record number and birth and death lines of a non-empty position n.
void DrawPositionTexts(HDC dc, const FontMetrics& m, int n, int iLineX, float iLineY, float iHeight, bool showRIN) {
    const TAFEL_INDIVIDUAL& person = TafelIndividual[n];
    int baseline = static_cast<int>(iLineY);
    // The lines of a generation are iHeight apart, so the clip ends where the letters of the next
    // name below begin. With iLineY 100, iHeight 60, NA 14 and NIL 3 it runs from 41 to 149.
    RECT clip{iLineX + 2, static_cast<int>(iLineY - (iHeight - 1)), iLineX + iWidth - 1,
              static_cast<int>(iLineY + iHeight - m.NA + m.NIL)};
    // In very narrow spacing the bottom would come out above the baseline and cut the name itself.
    if (clip.bottom < baseline) clip.bottom = baseline;

    UseFont(dc, hDisplayFontName, cDisplayFontNameColor);
    Text(dc, iLineX + 2, baseline, clip, person.DisplayName);
    int NW = TextWidth(dc, NameBeforeRin(person.DisplayName));

    if (showRIN) {
        UseFont(dc, hDisplayFontRIN, cDisplayFontRINColor);
        Text(dc, iLineX + 2 + NW, baseline, clip, RinText(person.RIN));
    }

    UseFont(dc, hDisplayFontData, cDisplayFontDataColor);
    const std::string* lines[4] = {&person.DisplayBirthDate, &person.DisplayBirthPlace, &person.DisplayDeathDate,
                                   &person.DisplayDeathPlace};
    for (int k = 1; k <= 4 && k * m.DH + m.NA <= iHeight; ++k)
        Text(dc, iLineX + 2, static_cast<int>(iLineY - m.DEL + k * m.DH), clip, *lines[k - 1]);
}

// Position 0, the spouse of position 1, below the room of position 1's four data lines.
void DrawSpouseBlock(HDC dc, HPEN treePen, const FontMetrics& m, float iY, bool showRIN) {
    int bottom = static_cast<int>(iY);
    unsigned iSpouseLeading = static_cast<unsigned>(std::max({m.NH / 2, m.DH / 2, 10}));
    // Room is left for four data lines even when fewer are drawn. With position 1 at 300, ND 4, DH
    // 16, NH 18, NA 14 and NEL 0, the leading is 10 and the baseline 300 + 4 + 64 + 10 + 14 = 392.
    ptCorner[0] = {ptCorner[1].x, ptCorner[1].y + m.ND + 4 * m.DH + static_cast<int>(iSpouseLeading) + m.NA + m.NEL};
    const POINT p = ptCorner[0];
    const TAFEL_INDIVIDUAL& one = TafelIndividual[1];
    const TAFEL_INDIVIDUAL& spouse = TafelIndividual[0];
    if (one.RIN == 0) return;

    // No marriage, or a first marriage that names no spouse: a note, and nothing to click.
    if (one.MRIN == 0 || spouse.RIN == 0) {
        RECT clip{p.x, ptCorner[1].y, ptCorner[2].x - 2, bottom};
        UseFont(dc, hDisplayFontData, cDisplayFontDataColor);
        Text(dc, p.x, p.y, clip, one.MRIN == 0 ? "(No spouse)" : "(Spouse unknown)");
        rectHitArea[0] = RECT{};
        return;
    }

    SelectObject(dc, hDisplayFontName);
    int NameLength = TextWidth(dc, showRIN ? NameBeforeRin(spouse.DisplayName) : spouse.DisplayName);
    int OverallLength = NameLength;
    std::string rin = RinText(spouse.RIN);
    if (showRIN) {
        SelectObject(dc, hDisplayFontRIN);
        OverallLength += TextWidth(dc, rin);
    }
    RECT& hit = rectHitArea[0];
    hit = RECT{p.x, p.y - m.NA, p.x + OverallLength, p.y + m.ND};
    // Keeps the area short of position 2's column, so a long name does not take clicks meant for
    // that position.
    if (hit.right >= ptCorner[2].x) hit.right = ptCorner[2].x - 1;

    // The line is not clipped as the texts are, so below the pedigree's bottom it would run into
    // the status bar.
    if (p.y < iY) {
        SelectObject(dc, treePen);
        MoveTo(dc, p.x, p.y);
        LineTo(dc, std::min(p.x + OverallLength + 2, hit.right), p.y);
    }

    RECT clip = hit;
    clip.bottom = bottom;
    UseFont(dc, hDisplayFontName, cDisplayFontNameColor);
    Text(dc, p.x, p.y, clip, spouse.DisplayName);

    if (showRIN) {
        RECT rinClip = clip;
        rinClip.top = ptCorner[1].y;
        UseFont(dc, hDisplayFontRIN, cDisplayFontRINColor);
        Text(dc, p.x + NameLength, p.y, rinClip, rin);
    }

    RECT labelClip = clip;
    labelClip.right = ptCorner[2].x - 2;
    UseFont(dc, hDisplayFontData, cDisplayFontDataColor);
    Text(dc, p.x, p.y + m.ND + m.DA, labelClip, "Spouse");
}

// With no database open: how to start, centred in the pedigree area on a white field of its own.
void DrawHowToStart(HDC dc, const FontMetrics& m, int iX, float iY) {
    UseFont(dc, hDisplayFontData, cDisplayFontDataColor);
    const std::string text = kHowToStartText;
    const int width = TextWidth(dc, text);
    const int y = static_cast<int>(iY / 2) - m.NH;  // above position 1's line
    const RECT field{std::max(0, (iX - width) / 2 - 6), y - m.DA - 3, std::min(iX, (iX + width) / 2 + 6),
                     y + m.DH - m.DA + 3};
    SetTextAlign(dc, TA_CENTER | TA_BASELINE);
    SetBkColor(dc, RGB(255, 255, 255));
    // ETO_OPAQUE fills the field with the background colour although the mode is transparent, and
    // so covers the tree lines drawn before.
    ExtTextOut(dc, iX / 2, y, ETO_OPAQUE | ETO_CLIPPED, &field, text.c_str(), static_cast<UINT>(text.size()), nullptr);
    SetTextAlign(dc, TA_LEFT | TA_BASELINE);
}

}  // namespace

const char kHowToStartText[] =
    "Open a KYN database with Project, Open... (Ctrl+O), or a GEDCOM file with Project, Import GEDCOM...";

// Tries 6 generations down to 3 and falls back to 2 without a test. With iX 1010, iY 602, a
// character width of 7 and font heights 14 + 4 + 16 = 34, six generations give columns of 166 (154
// are needed) but a spacing of 600 / 33 = 18; five give 600 / 17 = 35 and are taken.
int AutoGenerations(int iX, float iY, int aveCharWidth, int NA, int ND, int DH) {
    for (int generations = 6; generations > 2; --generations) {
        // The 2 * 5 here and the 2 in the next line are PaintPedigree's borders and must change
        // with them.
        int width = (iX - 2 * 5) / generations;
        float spacing = (iY - 2) / static_cast<float>((1 << (generations - 1)) + 1);
        if (width >= 22 * aveCharWidth && spacing >= static_cast<float>(NA + ND + DH)) return generations;
    }
    return 2;
}

void PaintPedigree(HWND hwnd, HDC dc, const RECT& client) {
    SetCursor(hcurWait);
    SolidPen treePen(RGB(0, 0, 0));
    SelectionScope selection(dc);

    const FontMetrics m = ReadMetrics(dc);
    SetTextAlign(dc, TA_LEFT | TA_BASELINE);
    SetBkMode(dc, TRANSPARENT);

    const int iX = client.right - client.left;
    float iY = static_cast<float>(client.bottom - client.top);
    const int iBorderTop = 1, iBorderBottom = 1, iBorderSides = 5;

    if (iHelpLine == 1) {
        DrawStatusBar(dc, client, StatusLineText());
        iY = static_cast<float>((client.bottom - client.top) - (m.HH + 8));
    }
    iPedigreeBottom = static_cast<int>(iY);

    if (iGenerationsAuto == 1) iGenerations = AutoGenerations(iX, iY, m.NAve, m.NA, m.ND, m.DH);
    // Drawing the spouse needs position 2's corner, hence at least two generations; six make 63
    // positions.
    iGenerations = std::clamp(iGenerations, 2, 6);
    SetTextAlign(dc, TA_LEFT | TA_BASELINE);
    SetBkMode(dc, TRANSPARENT);

    iMaxShownTafel = (1 << iGenerations) - 1;
    // Fill the deeper positions, but never while a dialog or a print job has the window disabled:
    // the job may be reading the record files at this moment.
    if (iMaxShownTafel > iTafelFilledTo && IsWindowEnabled(hwnd)) FillTafel(TafelIndividual[1].RIN);

    // Comes after the filling, because the rules read positions 0 and 1 and the number of
    // generations.
    ApplyMenuRules(hwnd);

    iWidth = (iX - 2 * iBorderSides) / iGenerations;

    bool showRIN[kTafelEntries] = {};
    // Starts at 0 so that the spouse's name is fitted too. The room is iWidth - 3 because texts
    // start 2 to the right of the column's edge and their clip ends 1 before the next column.
    for (int j = 0; j <= iMaxShownTafel; ++j) {
        if (iShowRINs == 1) {
            SelectObject(dc, hDisplayFontRIN);
            int RW = TextWidth(dc, RinText(TafelIndividual[j].RIN));
            UPDATEDISPLAYVARS(dc, iWidth - 3 - RW, 1, j);
            showRIN[j] = FitRecordNumber(dc, TafelIndividual[j], iWidth - 3, RW);
        } else {
            SelectObject(dc, hDisplayFontName);
            UPDATEDISPLAYVARS(dc, iWidth - 3, 1, j);
        }
    }

    int iLines = 1;
    int iTafelNumber = 1;
    float iHeight = 0, iOldHeight = 0;
    for (int i = 1; i <= iGenerations; ++i) {
        iOldHeight = iHeight;
        // A generation of n lines divides the height into n + 1 spaces. With iY 602 the first line
        // is at 301, the next two at 201 and 401, then 121, 241, 361 and 481.
        iHeight = (iY - static_cast<float>(iBorderTop + iBorderBottom)) / static_cast<float>(iLines + 1);
        for (int j = 1; j <= iLines; ++j) {
            // The line of the generation before from which this one branches: 1 and 2 from 1, 3
            // and 4 from 2. The first generation is joined to itself, a stroke of no length.
            int iOldj = (j + 1) / 2;
            if (i == 1) {
                iOldj = j;
                iOldHeight = iHeight;
            }
            int iLineX = (i - 1) * iWidth + iBorderSides;
            float iLineY = static_cast<float>(j) * iHeight + static_cast<float>(iBorderTop);
            int lineY = static_cast<int>(iLineY);

            ptCorner[iTafelNumber] = {iLineX, lineY};
            rectHitArea[iTafelNumber] = {iLineX + 1, static_cast<int>(iLineY - static_cast<float>(m.NA)),
                                         iLineX + iWidth - 1, static_cast<int>(iLineY + static_cast<float>(m.ND + 1))};

            SelectObject(dc, static_cast<HPEN>(treePen));
            MoveTo(dc, iLineX,
                   static_cast<int>(static_cast<float>(iOldj) * iOldHeight + static_cast<float>(iBorderTop)));
            LineTo(dc, iLineX, lineY);
            LineTo(dc, i * iWidth + iBorderSides, lineY);

            if (TafelIndividual[iTafelNumber].RIN != 0)
                DrawPositionTexts(dc, m, iTafelNumber, iLineX, iLineY, iHeight, showRIN[iTafelNumber]);
            // Counted for empty positions too, so that a number keeps its place in the tree.
            ++iTafelNumber;
        }
        iLines *= 2;
    }

    DrawSpouseBlock(dc, treePen, m, iY, showRIN[0]);
    if (AreFilesOpened == 0) DrawHowToStart(dc, m, iX, iY);
    SetCursor(hcurArrow);
}

// Makes up for the filling that PaintPedigree put off while the window was disabled: the repaint
// loads the missing positions.
void OnEnable(HWND hwnd, bool enabled) {
    if (enabled && AreFilesOpened != 0 && iMaxShownTafel > iTafelFilledTo) InvalidateRect(hwnd, nullptr, TRUE);
}

void OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    PaintPedigree(hwnd, dc, client);
    ValidateRect(hwnd, nullptr);
    EndPaint(hwnd, &ps);
    // Follows the paint, which may have loaded records and changed the names as shown.
    PublishPedigree(hwnd);
    PublishStatusLine(hwnd, StatusLineText());
    // With KYNVW_QUIT_AFTER_PAINT set (the start-up benchmark) the program ends at its first pedigree.
    if (TafelIndividual[1].RIN != 0 && std::getenv("KYNVW_QUIT_AFTER_PAINT") != nullptr) PostQuitMessage(0);
}
