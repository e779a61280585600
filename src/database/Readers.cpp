/*
 * Follows the links between records: an individual's record gives the parents' marriage and the
 * first marriage of its own, and a marriage gives husband, wife, first child and each partner's
 * next marriage. A number 0 ends a chain and means none. READCHILDREN and READSPOUSES refill
 * shared arrays, and GETFATHERSRIN can fill an entry of TafelIndividual, so results must be used
 * before the next call overwrites them. The record handles have to be open beforehand.
 */
#include "database/Readers.h"

#include "database/Records.h"
#include "platform/kernel/kernel.h"

namespace {
// Both limits reach index 19, as children are stored from index 1 and marriages from index 0, so
// READER_ENTRIES must be at least 20.
constexpr int kMaxChildren = 19;
constexpr int kMaxMarriages = 20;

bool isOpen(HFILE file) { return file != HFILE_ERROR; }
}  // namespace

std::string GetName(WORD x) {
    if (x == 0 || !isOpen(hNAME2)) return std::string();
    return kyn::DecodeText(NameRecord(x).Bytes(name2::NameText, name2::NameTextLength));
}

// The four levels are consecutive 16-bit name indices: BirthPlace1 at 15 takes the words at 15,
// 17, 19 and 21 and ends where the christening date begins.
PlaceLevels ReadPlace(const Record& record, unsigned offset) {
    return {GetName(record.Word(offset)), GetName(record.Word(offset + 2)), GetName(record.Word(offset + 4)),
            GetName(record.Word(offset + 6))};
}

// Empty levels take their separator with them: "Leeds", "", "Yorkshire", "England" gives "Leeds,
// Yorkshire, England".
std::string PlaceText(const PlaceLevels& place) {
    std::string text;
    for (const std::string* level : {&place.Level1, &place.Level2, &place.Level3, &place.Level4}) {
        if (level->empty()) continue;
        if (!text.empty()) text += ", ";
        text += *level;
    }
    return text;
}

WORD GETMOTHERSRIN(WORD x) {
    if (x == 0 || !isOpen(hINDIV2) || !isOpen(hMARR2)) return 0;
    const WORD parents = IndivRecord(x).Word(indiv2::ParentsMRIN);
    if (parents == 0) return 0;
    return MarrRecord(parents).Word(marr2::WifeRIN);
}

// A `t` inside the table also stores the parents' marriage date and place in that entry; any other
// value, such as -1, only asks for the RIN. Without a parents' marriage the entry keeps what it
// held.
WORD GETFATHERSRIN(WORD x, int t) {
    if (x == 0 || !isOpen(hINDIV2) || !isOpen(hMARR2)) return 0;
    const WORD parents = IndivRecord(x).Word(indiv2::ParentsMRIN);
    if (parents == 0) return 0;
    const Record marriage = MarrRecord(parents);
    if (t >= 0 && t < TAFEL_ENTRIES) {
        TAFEL_INDIVIDUAL& entry = TafelIndividual[t];
        entry.MarriageDate = marriage.Date(marr2::MarriageDate, marr2::MarriageDualYear);
        const PlaceLevels place = ReadPlace(marriage, marr2::MarriagePlace1);
        entry.MarriagePlace1 = place.Level1;
        entry.MarriagePlace2 = place.Level2;
        entry.MarriagePlace3 = place.Level3;
        entry.MarriagePlace4 = place.Level4;
    }
    return marriage.Word(marr2::HusbandRIN);
}

// The sibling chain is stored back to front from index 1: a chain 7, 5, 9 leaves 9, 5, 7 in
// ChildRIN[1] to [3] and returns 3. The limit also ends a chain that loops back on itself.
WORD READCHILDREN(WORD MRIN) {
    for (WORD& entry : ChildRIN) entry = 0;
    if (MRIN == 0) return 0;
    WORD collected[READER_ENTRIES] = {};
    int n = 0;
    WORD current = MarrRecord(MRIN).Word(marr2::FirstChildRIN);
    while (current != 0 && n < kMaxChildren) {
        collected[++n] = current;
        current = IndivRecord(current).Word(indiv2::NextSiblingRIN);
    }
    for (int i = 1; i <= n; ++i) ChildRIN[i] = collected[n + 1 - i];
    return static_cast<WORD>(n);
}

WORD READSPOUSES(WORD FirstMRIN, int Sex) {
    for (int i = 0; i < READER_ENTRIES; ++i) SpouseRIN[i] = SpouseMRIN[i] = 0;
    if (FirstMRIN == 0) return 0;  // no marriage: record 0 is none
    unsigned spouseField, nextField;
    if (Sex == 1) {
        spouseField = marr2::WifeRIN;
        nextField = marr2::HusbandNextMRIN;
    } else if (Sex == 2) {
        spouseField = marr2::HusbandRIN;
        nextField = marr2::WifeNextMRIN;
    } else {
        return 0;
    }
    if (FirstMRIN == 0) return 0;
    // The first MRIN is stored before its spouse is known, so it stays in SpouseMRIN[0] even when
    // the missing spouse makes the result 0.
    SpouseMRIN[0] = FirstMRIN;
    Record marriage = MarrRecord(FirstMRIN);
    const WORD spouse = marriage.Word(spouseField);
    if (spouse == 0) return 0;
    SpouseRIN[0] = spouse;
    WORD count = 1;
    WORD next = marriage.Word(nextField);
    for (int i = 1; i < kMaxMarriages && next != 0; ++i) {
        SpouseMRIN[i] = next;
        marriage = MarrRecord(next);
        SpouseRIN[i] = marriage.Word(spouseField);
        ++count;
        next = marriage.Word(nextField);
    }
    return count;
}

WORD ISORDINANCE(WORD IncomingRIN, int Flag) {
    if (IncomingRIN == 0 || !isOpen(hINDIV2) || !isOpen(hMARR2) || !isOpen(hNAME2)) return 0;
    if (Flag < 1 || Flag > 4) return 0;
    const Record person = IndivRecord(IncomingRIN);
    const WORD ownMRIN = person.Word(indiv2::OwnMRIN);
    KYNDATE date;
    switch (Flag) {
    case 1: date = person.Date(indiv2::BaptismDate); break;
    case 2: date = person.Date(indiv2::EndowmentDate); break;
    case 3: date = person.Date(indiv2::SealingToParentDate); break;
    // Only 4 gets here after the range check. This sealing is kept in the marriage record, and
    // only the first marriage is looked at.
    default:
        if (ownMRIN == 0) return 0;
        date = MarrRecord(ownMRIN).Date(marr2::SealingToSpouseDate);
        break;
    }
    return OrdinanceDone(date) ? 1 : 0;
}

// A date counts when day, month and year are all present, so a year alone does not. Of the status
// months, 13 (SEE NOTES), 17 (COMPLETED) and 23 (BIC) count without a day or year.
bool OrdinanceDone(const KYNDATE& date) {
    if (date.Day != 0 && date.Month != 0 && date.Year != 0) return true;
    return date.Month == 13 || date.Month == 17 || date.Month == 23;
}

// A recorded sex decides even against the marriage record; otherwise the husband field does, and a
// person who is not the husband is taken as the wife.
int RoleInMarriage(WORD rin, short sex, WORD husbandRIN) {
    if (sex == 1 || sex == 2) return sex;
    return husbandRIN == rin ? 1 : 2;
}

WORD SpouseInMarriage(WORD rin, short sex, WORD husbandRIN, WORD wifeRIN) {
    return RoleInMarriage(rin, sex, husbandRIN) == 1 ? wifeRIN : husbandRIN;
}

WORD FirstSpouse(WORD rin) {
    const Record person = IndivRecord(rin);
    const WORD mrin = rin ? person.Word(indiv2::OwnMRIN) : 0;
    if (mrin == 0) return 0;
    const Record marriage = MarrRecord(mrin);
    return SpouseInMarriage(rin, SexOf(person.Byte(indiv2::Sex)), marriage.Word(marr2::HusbandRIN),
                            marriage.Word(marr2::WifeRIN));
}
