// Declarations shared by the whole program: the unpacked date, the pedigree position, and the
// program-wide globals that several modules read or set. They are defined in KYNVW.cpp, so that
// every program (the viewer, kyntool, the tests) links the same single copy.
#pragma once
#include <string>
#include "platform/types.h"

// The program's version, as `kynvw --version`, `kyntool --version` and the GEDCOM header give it.
constexpr char kProgramVersion[] = "1.2";
// The licence, as the second line of `--version` gives it.
constexpr char kProgramLicence[] =
    "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>";

// An unpacked date. Modifier: 0 before, 1 about, 2 exact, 3 after. Months 13 to 24 are the
// status words of an LDS ordinance; 25 to 31 mean nothing and show as an empty date.
struct KYNDATE {
    WORD Day = 0;
    WORD Month = 0;
    WORD Year = 0;
    WORD Modifier = 0;
    WORD DualYear = 0;
};

// One position of the pedigree table (Ahnentafel numbering; position 0 is the spouse of position 1).
// Texts are UTF-8 and unbounded: a whole-form name of five 16-character parts is never cut.
struct TAFEL_INDIVIDUAL {
    std::string DisplayName;
    std::string Surname;
    std::string Given1;
    std::string Given2;
    std::string Given3;
    std::string Title;
    short Sex = 0;  // 0 not recorded, 1 male, 2 female
    std::string DisplayBirthDate;
    KYNDATE BirthDate;
    std::string DisplayBirthPlace;
    std::string BirthPlace1, BirthPlace2, BirthPlace3, BirthPlace4;
    std::string DisplayDeathDate;
    KYNDATE DeathDate;
    std::string DisplayDeathPlace;
    std::string DeathPlace1, DeathPlace2, DeathPlace3, DeathPlace4;
    WORD MRIN = 0;  // first marriage; at position 0 the marriage joining it to position 1
    std::string DisplayMarriageDate;
    KYNDATE MarriageDate;  // the marriage of the couple whose husband this (even) position holds
    std::string DisplayMarriagePlace;
    std::string MarriagePlace1, MarriagePlace2, MarriagePlace3, MarriagePlace4;
    WORD RIN = 0;          // 0: the position is empty
    WORD ParentsMRIN = 0;  // declared for completeness; neither filled nor read
};

constexpr int kTafelEntries = 67;   // positions 0 to 63 are filled; 64 to 66 always stay empty
constexpr int kReaderEntries = 21;  // entries of ChildRIN, SpouseRIN and SpouseMRIN

// ---- The pedigree table and the window state it follows -------------------------------------------------
extern TAFEL_INDIVIDUAL TafelIndividual[kTafelEntries];
extern WORD TafelOneRIN;     // the RIN wanted at position 1; initially 1
extern int iMaxShownTafel;   // highest position to fill: 3, 7, 15, 31 or 63; initially 15
extern WORD AreFilesOpened;  // non-zero while a database directory is selected (and current)
extern LONG MaxRINNumber;    // highest RIN of the open database, -1 when INDIV2.DAT holds no record
extern int iShowRINs;        // 1: record numbers are shown after names
extern HINSTANCE hInst1;     // the program instance
extern WORD FamilyBoxTafel;  // the pedigree position whose family the family dialog shows

// ---- The record files of the running operation (see record_files.h) -------------------------------------------
extern HFILE hINDIV2;
extern HFILE hMARR2;
extern HFILE hNAME2;

// ---- Results of the readers (readers.h): a 0 entry ends each list --------------------------------------------
extern WORD ChildRIN[kReaderEntries];
extern WORD SpouseRIN[kReaderEntries];
extern WORD SpouseMRIN[kReaderEntries];

// ---- Display fonts and cursors of the main window, used by the pedigree fitting and fill ---------------------
extern HFONT hDisplayFontName;  // names
extern HFONT hDisplayFontData;  // birth, marriage and death lines
extern HCURSOR hcurArrow;
extern HCURSOR hcurWait;
// How UPDATETAFEL shows the wait cursor: the viewer sets it to the platform's SetCursor; programs
// without a window leave it empty and no cursor is changed.
extern HCURSOR (*lpfnSetCursor)(HCURSOR cursor);

// Every global above as the program starts with it, but the record file handles (owned by the
// RecordFiles scope that opened them) and hInst1 (the program's for its whole run). For tests.
void ResetDatabaseGlobals();
