// The main window's state that only the viewer uses: settings of KYNVW.INI, the four display fonts,
// the generation count, and what the last paint left for the click handlers. The state shared with
// the other modules (the pedigree table, TafelOneRIN, AreFilesOpened, iShowRINs, hInst1,
// FamilyBoxTafel, hDisplayFontName/Data, the cursors) lives in database/KYNVW.h.
#pragma once
#include <string>
#include "database/KYNVW.h"
#include "platform/windows.h"

extern const char szProgName[];         // window class name of the main window
extern const char DefaultStatusLine[];  // status-bar text while no menu item is selected
// What the last print job told ("19 charts saved in …/KYN Viewer"): shown in place of
// DefaultStatusLine until the next command; empty for none.
std::string& StatusMessage();
// StatusMessage; else kNoIndividualsStatusLine for an open database that holds nobody; else
// DefaultStatusLine.
extern const char kNoIndividualsStatusLine[];
const char* StatusLineText();

// The GEDCOM file open now (its path as chosen), empty while a KYN database or nothing is open.
std::string& OpenGEDCOMPath();
// 1 once the user was told that a folder whose name holds a line break cannot be remembered (told
// once in a run).
extern int iLineBreakPathTold;

extern int iHelpLine;             // 1: the status bar is shown
extern int iGenerations;          // generations on screen; 0 while the automatic setting is selected
extern int iPreviousGenerations;  // the count in force before the last fixed-count command
extern int iGenerationsAuto;      // 1 while the automatic setting is selected

// The depth (highest position) the pedigree table was last filled to; the paint fills again only
// when it shows deeper positions than this. 0 when nothing is filled.
extern int iTafelFilledTo;

extern LOGFONT lfDisplayFontName, lfDisplayFontData, lfDisplayFontRIN, lfDisplayFontHelp;
extern HFONT hDisplayFontRIN, hDisplayFontHelp;  // hDisplayFontName/Data: database/KYNVW.h
// The record numbers' default grey: dark enough for 4.5:1 on the white pedigree (128 gave 3.95:1).
constexpr COLORREF kDefaultRINColor = RGB(112, 112, 112);
extern COLORREF cDisplayFontNameColor, cDisplayFontDataColor, cDisplayFontRINColor, cDisplayFontHelpColor;

extern DLGPROC lpfnAboutDlgProc, lpfnOpenDlgProc, lpfnFamilyDlgProc;

// Left by every paint for the click handlers.
extern POINT ptCorner[65];    // left end of each position's line; position 0: the spouse's baseline
extern RECT rectHitArea[65];  // the area of each position that reacts to clicks
extern int iWidth;            // width of one generation column
extern int iPedigreeBottom;   // bottom of the pedigree area (the top of the status bar when shown)

// The four display fonts in the order name, data, record numbers, status bar, with their
// KYNVW.INI keys and default colours: one table for reading, writing and choosing them.
struct DisplayFont {
    const char* fontKey;
    const char* colorKey;
    LOGFONT* lf;
    HFONT* font;
    COLORREF* colour;
    COLORREF defaultColour;
};
constexpr int kDisplayFontCount = 4;
extern const DisplayFont kDisplayFonts[kDisplayFontCount];

// Every global above as the program starts with it, and GoTo Back's history forgotten (the
// database's: ResetDatabaseGlobals). For tests.
void ResetViewerGlobals();

// Fills the pedigree table for `rin` up to iMaxShownTafel and remembers that depth in iTafelFilledTo.
void FillTafel(WORD rin);
