/*
 * Walks the open record files by number and tells used records from empty ones. The highest
 * numbers come from file lengths, so they count empty records too, and callers have to skip those
 * themselves.
 */
#include "database/every_record.h"

#include <algorithm>

#include "database/readers.h"
#include "database/records.h"

namespace {

WORD Highest(HFILE file, unsigned size) {
    const LONG highest = HighestRecord(file, size);
    return static_cast<WORD>(std::clamp<LONG>(highest, 0, 65535));
}

// A record past the end of the file has no bytes, and all_of over nothing is true, so it counts as
// empty.
bool AllZero(const Record& record, unsigned length) {
    const std::string_view bytes = record.Bytes(0, length);
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == 0; });
}

}  // namespace

WORD HighestRIN() { return Highest(hINDIV2, INDIV2_SIZE); }
WORD HighestMRIN() { return Highest(hMARR2, MARR2_SIZE); }

bool IsEmptyIndividual(WORD rin) { return AllZero(IndivRecord(rin), INDIV2_INTERPRETED); }
bool IsEmptyMarriage(WORD mrin) { return AllZero(MarrRecord(mrin), MARR2_INTERPRETED); }

bool HoldsIndividuals() {
    const WORD highest = HighestRIN();
    // The counter is wider than a WORD: with a highest RIN of 65535 a WORD would wrap to 0 and the
    // loop would not end.
    for (unsigned rin = 1; rin <= highest; ++rin)
        if (!IsEmptyIndividual(static_cast<WORD>(rin))) return true;
    return false;
}

PersonName ReadPersonName(WORD rin) {
    const Record person = IndivRecord(rin);
    PersonName name;
    name.surname = GetName(person.Word(indiv2::Surname));
    for (unsigned offset : {indiv2::Given1, indiv2::Given2, indiv2::Given3}) {
        const std::string part = GetName(person.Word(offset));
        if (part.empty()) continue;
        if (!name.given.empty()) name.given += ' ';
        name.given += part;
    }
    name.title = GetName(person.Word(indiv2::Title));
    return name;
}
