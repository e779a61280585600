/*
 * Holds the viewer's own globals with their starting values, and the few functions that keep them
 * consistent. Painting, settings and commands share this state directly, without locking.
 * StatusLineText picks the text to show from the message and the open database, kDisplayFonts ties
 * each font's profile keys to its globals, and FillTafel keeps the recorded depth in step with the
 * pedigree table.
 */
#include "viewer/viewer_state.h"

#include "pedigree/UPDATETAFEL.h"
#include "viewer/history.h"

const char szProgName[] = "ProgName";
const char DefaultStatusLine[] = "KYN Viewer 1.2 by Orrin Tealby";
std::string& StatusMessage() {
    // Built on first call, so it is usable even during the initialisation of other globals.
    static std::string message;
    return message;
}
const char kNoIndividualsStatusLine[] = "This database holds no individuals";

const char* StatusLineText() {
    // The pointer goes into the shared string and holds only until that message is next changed.
    if (!StatusMessage().empty()) return StatusMessage().c_str();
    // An open database leaves position 1 empty only when it holds nobody.
    return AreFilesOpened != 0 && TafelIndividual[1].RIN == 0 ? kNoIndividualsStatusLine : DefaultStatusLine;
}

std::string& OpenGEDCOMPath() {
    static std::string path;
    return path;
}

int iLineBreakPathTold = 0;
int iHelpLine = 1;
int iGenerations = 4;
int iPreviousGenerations = 4;
int iGenerationsAuto = 1;
int iTafelFilledTo = 0;

LOGFONT lfDisplayFontName, lfDisplayFontData, lfDisplayFontRIN, lfDisplayFontHelp;
HFONT hDisplayFontRIN = nullptr;
HFONT hDisplayFontHelp = nullptr;
COLORREF cDisplayFontNameColor = RGB(0, 0, 255);
COLORREF cDisplayFontDataColor = 0;
COLORREF cDisplayFontRINColor = kDefaultRINColor;
COLORREF cDisplayFontHelpColor = 0;

DLGPROC lpfnAboutDlgProc = nullptr;
DLGPROC lpfnOpenDlgProc = nullptr;
DLGPROC lpfnFamilyDlgProc = nullptr;

POINT ptCorner[65];
RECT rectHitArea[65];
int iWidth = 0;
int iPedigreeBottom = 0;

// Defaults are in 0x00bbggrr order: 16711680 is 0xFF0000, the same blue as RGB(0, 0, 255). A
// default changed here must also change at the global's definition and in ResetViewerGlobals.
const DisplayFont kDisplayFonts[kDisplayFontCount] = {
    {"NameFont", "NameColor", &lfDisplayFontName, &hDisplayFontName, &cDisplayFontNameColor, 16711680},
    {"DataFont", "DataColor", &lfDisplayFontData, &hDisplayFontData, &cDisplayFontDataColor, 0},
    {"RINFont", "RINColor", &lfDisplayFontRIN, &hDisplayFontRIN, &cDisplayFontRINColor, kDefaultRINColor},
    {"HelpFont", "HelpColor", &lfDisplayFontHelp, &hDisplayFontHelp, &cDisplayFontHelpColor, 0},
};

void FillTafel(WORD rin) {
    // A result of 0 leaves the earlier depth standing.
    if (UPDATETAFEL(rin) != 0) iTafelFilledTo = iMaxShownTafel;
}

// Repeats the starting values given at the definitions above, so a new global needs its value in
// both places. Font handles are only cleared here, not deleted; their owner must have done that
// before.
void ResetViewerGlobals() {
    StatusMessage().clear();
    OpenGEDCOMPath().clear();
    ForgetPosition1History();
    iLineBreakPathTold = 0;
    iHelpLine = 1;
    iGenerations = 4;
    iPreviousGenerations = 4;
    iGenerationsAuto = 1;
    iTafelFilledTo = 0;
    for (LOGFONT* lf : {&lfDisplayFontName, &lfDisplayFontData, &lfDisplayFontRIN, &lfDisplayFontHelp}) *lf = LOGFONT{};
    hDisplayFontRIN = hDisplayFontHelp = nullptr;
    cDisplayFontNameColor = RGB(0, 0, 255);
    cDisplayFontDataColor = 0;
    cDisplayFontRINColor = kDefaultRINColor;
    cDisplayFontHelpColor = 0;
    lpfnAboutDlgProc = lpfnOpenDlgProc = lpfnFamilyDlgProc = nullptr;
    for (POINT& p : ptCorner) p = POINT{};
    for (RECT& r : rectHitArea) r = RECT{};
    iWidth = 0;
    iPedigreeBottom = 0;
}
