// Walking every record of the open database (RecordFiles): the highest RIN and MRIN, whether a
// record holds anything, and an individual's name as whole texts. A record is empty when every byte
// the system interprets is zero; the bytes it does not interpret (INDIV2 80 to 91, MARR2 27) may
// hold anything.
#pragma once
#include <string>

#include "database/KYNVW.h"

// Highest record number of INDIV2.DAT / MARR2.DAT, at most 65535; 0 when the file has no record
// beyond record 0 (or is not open).
WORD HighestRIN();
WORD HighestMRIN();

bool IsEmptyIndividual(WORD rin);
bool IsEmptyMarriage(WORD mrin);

// Whether any individual from RIN 1 to the highest holds anything (asked in RIN order, so a database
// whose RIN 1 is a person answers at once).
bool HoldsIndividuals();

// The name texts of an individual; `given` is the non-empty given names joined by single spaces.
struct PersonName {
    std::string surname, given, title;
};
PersonName ReadPersonName(WORD rin);
