/*
 * Fills the pedigree table from the record files in ascending positions, so that the person at j /
 * 2 is known before a parent at j is looked up. UPDATETAFEL settles which RIN stands at position
 * 1, reads the positions still empty, then derives position 0 from position 1's marriage. The
 * table itself carries the state between calls: a RIN of 0 marks an empty position, and filled
 * ones are kept while position 1 stays the same.
 */
#include "pedigree/UPDATETAFEL.h"

#include "database/RIN2String.h"
#include "database/every_record.h"
#include "database/readers.h"
#include "database/record_files.h"
#include "database/records.h"

namespace {

constexpr int kHighestPosition = 65;

void SetViewerCursor(HCURSOR cursor) {
    if (lpfnSetCursor) lpfnSetCursor(cursor);
}

// Separate from ReadPerson because position 0 takes just names and sex from its record, no dates,
// places or MRIN.
void ReadNames(TAFEL_INDIVIDUAL& entry, const Record& person) {
    entry.Surname = GetName(person.Word(indiv2::Surname));
    entry.Given1 = GetName(person.Word(indiv2::Given1));
    entry.Given2 = GetName(person.Word(indiv2::Given2));
    entry.Given3 = GetName(person.Word(indiv2::Given3));
    entry.Title = GetName(person.Word(indiv2::Title));
    entry.Sex = SexOf(person.Byte(indiv2::Sex));
}

void ReadPerson(TAFEL_INDIVIDUAL& entry, const Record& person) {
    ReadNames(entry, person);
    entry.BirthDate = person.Date(indiv2::BirthDate, indiv2::BirthDualYear);
    const PlaceLevels birth = ReadPlace(person, indiv2::BirthPlace1);
    entry.BirthPlace1 = birth.Level1;
    entry.BirthPlace2 = birth.Level2;
    entry.BirthPlace3 = birth.Level3;
    entry.BirthPlace4 = birth.Level4;
    entry.DeathDate = person.Date(indiv2::DeathDate, indiv2::DeathDualYear);
    const PlaceLevels death = ReadPlace(person, indiv2::DeathPlace1);
    entry.DeathPlace1 = death.Level1;
    entry.DeathPlace2 = death.Level2;
    entry.DeathPlace3 = death.Level3;
    entry.DeathPlace4 = death.Level4;
    entry.MRIN = person.Word(indiv2::OwnMRIN);
}

}  // namespace

void EmptyTafel() {
    // Clears the RIN alone; names, dates and MRIN of the former person stay behind, so test the
    // RIN before using other fields.
    for (int j = 0; j <= kHighestPosition; ++j) TafelIndividual[j].RIN = 0;
}

int UPDATETAFEL(WORD x) {
    if (AreFilesOpened == 0) return 0;
    SetViewerCursor(hcurWait);
    if (x != TafelIndividual[1].RIN) EmptyTafel();
    if (x == 0) {
        EmptyTafel();
        TafelOneRIN = 1;
        x = 1;
    }

    {
        const RecordFiles files;
        MaxRINNumber = HighestRecord(hINDIV2, INDIV2_SIZE);
        if (static_cast<LONG>(x) > MaxRINNumber) x = 1;
        // A database without any individual shows nobody, not an empty RIN 1.
        if (x == 1 && IsEmptyIndividual(1) && !HoldsIndividuals()) x = 0;

        for (int j = 1; j <= kHighestPosition; ++j) {
            // Raising iMaxShownTafel from 15 to 31 for the same person keeps what 1 to 15 hold and
            // reads 16 to 31, besides retrying earlier gaps.
            if (j > iMaxShownTafel || TafelIndividual[j].RIN != 0) continue;
            WORD rin;
            // Position 5 is odd, so it is the mother of position 5 / 2 = 2; position 4 is that
            // person's father.
            if (j == 1)
                rin = x;  // 0: no individual at all
            else if (j % 2 == 0)
                rin = GETFATHERSRIN(TafelIndividual[j / 2].RIN, j);
            else
                rin = GETMOTHERSRIN(TafelIndividual[j / 2].RIN);
            TafelIndividual[j].RIN = rin;
            if (rin == 0 && j == 1) TafelIndividual[1] = TAFEL_INDIVIDUAL{};  // no marriage of a former person either
            if (rin == 0) continue;
            ReadPerson(TafelIndividual[j], IndivRecord(rin));
        }

        // Position 0: the other partner of position 1's first marriage.
        TAFEL_INDIVIDUAL& spouse = TafelIndividual[0];
        const WORD mrin = TafelIndividual[1].MRIN;
        if (mrin == 0) {
            spouse.RIN = 0;
        } else {
            const Record marriage = MarrRecord(mrin);
            const WORD husband = marriage.Word(marr2::HusbandRIN), wife = marriage.Word(marr2::WifeRIN);
            spouse.RIN = SpouseInMarriage(TafelIndividual[1].RIN, TafelIndividual[1].Sex, husband, wife);
            if (spouse.RIN != 0) ReadNames(spouse, IndivRecord(spouse.RIN));
            // Set even when the marriage yields no partner and spouse.RIN is 0.
            spouse.MRIN = mrin;
        }
    }

    SetViewerCursor(hcurArrow);
    return 1;
}
