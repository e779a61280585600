/*
 * Defines the globals that the program's modules share and sets them back to their starting
 * values; a default changed in a definition here must be changed in ResetDatabaseGlobals too.
 */
#include "database/KYNVW.h"

#include "platform/kernel/kernel.h"

TAFEL_INDIVIDUAL TafelIndividual[kTafelEntries];
WORD TafelOneRIN = 1;
int iMaxShownTafel = 15;
WORD AreFilesOpened = 0;
LONG MaxRINNumber = -1;
int iShowRINs = 1;
HINSTANCE hInst1 = nullptr;
WORD FamilyBoxTafel = 0;

HFILE hINDIV2 = HFILE_ERROR;
HFILE hMARR2 = HFILE_ERROR;
HFILE hNAME2 = HFILE_ERROR;

WORD ChildRIN[kReaderEntries] = {};
WORD SpouseRIN[kReaderEntries] = {};
WORD SpouseMRIN[kReaderEntries] = {};

HFONT hDisplayFontName = nullptr;
HFONT hDisplayFontData = nullptr;
HCURSOR hcurArrow = nullptr;
HCURSOR hcurWait = nullptr;
HCURSOR (*lpfnSetCursor)(HCURSOR cursor) = nullptr;

void ResetDatabaseGlobals() {
    for (TAFEL_INDIVIDUAL& entry : TafelIndividual) entry = TAFEL_INDIVIDUAL{};
    TafelOneRIN = 1;
    iMaxShownTafel = 15;
    AreFilesOpened = 0;
    MaxRINNumber = -1;
    iShowRINs = 1;
    FamilyBoxTafel = 0;
    for (int i = 0; i < kReaderEntries; ++i) ChildRIN[i] = SpouseRIN[i] = SpouseMRIN[i] = 0;
    // Only forgets the handles: the fonts are not deleted here, so that remains with whoever
    // created them.
    hDisplayFontName = hDisplayFontData = nullptr;
    hcurArrow = hcurWait = nullptr;
    lpfnSetCursor = nullptr;
}
