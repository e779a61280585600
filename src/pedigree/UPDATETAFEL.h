// The pedigree table: TafelIndividual (KYNVW.h) in Ahnentafel order, the person at position 1, the
// father of position n at 2n and the mother at 2n + 1, and the spouse of position 1 at position 0.
#pragma once
#include "database/KYNVW.h"

// Fills the table for RIN x at position 1 (0: the primary person, RIN 1) up to iMaxShownTafel from
// the database in the current directory. A call with the RIN already at position 1 reads only the
// positions still empty; another RIN empties the table first. A RIN above the highest shows RIN 1;
// a database without any individual leaves the table empty.
// Returns 0, doing nothing, when no database is selected (AreFilesOpened 0), else 1.
int UPDATETAFEL(WORD x);

// Empties positions 0 to 65 (their RIN becomes 0).
void EmptyTafel();
