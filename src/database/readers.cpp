/*
 * Follows the record numbers that link persons, marriages and names, with 0 meaning no link and so
 * ending every chain. Each step fetches a Record by number and takes the next number or a field
 * from that copy. READCHILDREN, READSPOUSES and GETFATHERSRIN also leave results in shared global
 * tables, so a caller must use those entries before the same reader runs again. RoleInMarriage
 * underlies the spouse functions: the role it returns selects both the partner's slot and the
 * next-marriage link to follow.
 */
#include "database/readers.h"

#include <algorithm>
#include <unordered_set>

#include "database/records.h"
#include "platform/kernel/kernel.h"

namespace {
// READCHILDREN fills from index 1, so ChildRIN needs room for index 19.
constexpr int kMaxChildren = 19;
// READSPOUSES fills from index 0, so this must not exceed kReaderEntries.
constexpr int kMaxMarriages = 20;

bool IsOpen(HFILE file) { return file != HFILE_ERROR; }

// The child chain of a marriage in chain order: its FirstChildRIN, then each child's NextSiblingRIN,
// at most `limit` children; with `endAtRepeat` it also ends at a child it has already collected.
std::vector<WORD> ChildChain(WORD MRIN, std::size_t limit, bool endAtRepeat) {
    std::vector<WORD> chain;
    if (MRIN == 0) return chain;
    std::unordered_set<WORD> collected;
    WORD current = MarrRecord(MRIN).Word(marr2::FirstChildRIN);
    while (current != 0 && chain.size() < limit) {
        // insert() reports false for a number already present. For links 5, 7, 5 the list ends as
        // 5, 7; without this test only `limit` stops the loop.
        if (endAtRepeat && !collected.insert(current).second) break;
        chain.push_back(current);
        current = IndivRecord(current).Word(indiv2::NextSiblingRIN);
    }
    return chain;
}
}  // namespace

std::string GetName(WORD x) {
    if (x == 0 || !IsOpen(hNAME2)) return std::string();
    // The temporary Record lives to the end of this expression, so the view into it stays valid
    // while DecodeText reads it.
    return kyn::DecodeText(NameRecord(x).Bytes(name2::NameText, name2::NameTextLength));
}

PlaceLevels ReadPlace(const Record& record, unsigned offset) {
    return {GetName(record.Word(offset)), GetName(record.Word(offset + 2)), GetName(record.Word(offset + 4)),
            GetName(record.Word(offset + 6))};
}

std::string PlaceText(const PlaceLevels& place) {
    std::string text;
    for (const std::string* level : {&place.Level1, &place.Level2, &place.Level3, &place.Level4}) {
        if (level->empty()) continue;
        // The separator depends on text already collected, not on the level number, so the levels
        // "A", "", "C", "" give "A, C".
        if (!text.empty()) text += ", ";
        text += *level;
    }
    return text;
}

WORD GETMOTHERSRIN(WORD x) {
    if (x == 0 || !IsOpen(hINDIV2) || !IsOpen(hMARR2)) return 0;
    const WORD parents = IndivRecord(x).Word(indiv2::ParentsMRIN);
    if (parents == 0) return 0;
    return MarrRecord(parents).Word(marr2::WifeRIN);
}

WORD GETFATHERSRIN(WORD x, int t) {
    if (x == 0 || !IsOpen(hINDIV2) || !IsOpen(hMARR2)) return 0;
    const WORD parents = IndivRecord(x).Word(indiv2::ParentsMRIN);
    if (parents == 0) return 0;
    const Record marriage = MarrRecord(parents);
    // A position outside the table skips only the marriage details; the father is still returned.
    if (t >= 0 && t < kTafelEntries) {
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

WORD READCHILDREN(WORD MRIN) {
    for (WORD& entry : ChildRIN) entry = 0;
    // A chain that loops fills the 19 places over and over, as it always has.
    const std::vector<WORD> chain = ChildChain(MRIN, kMaxChildren, false);
    const std::size_t n = chain.size();
    // Reverses while copying: a chain 5, 7, 9 gives ChildRIN[1] = 9, [2] = 7, [3] = 5. Entry 0
    // stays 0.
    for (std::size_t i = 1; i <= n; ++i) ChildRIN[i] = chain[n - i];
    return static_cast<WORD>(n);
}

std::vector<WORD> ReadAllChildren(WORD MRIN) {
    // The converted -1 is the largest size_t, so the limit never takes effect and the repeat check
    // alone ends a looping chain.
    std::vector<WORD> children = ChildChain(MRIN, static_cast<std::size_t>(-1), true);
    std::reverse(children.begin(), children.end());
    return children;
}

WORD READSPOUSES(WORD FirstMRIN, int Sex, WORD RIN) {
    // Clearing comes before the early returns, so no spouse of an earlier person remains when the
    // count is 0.
    for (int i = 0; i < kReaderEntries; ++i) SpouseRIN[i] = SpouseMRIN[i] = 0;
    if (FirstMRIN == 0) return 0;  // no marriage: record 0 is none
    if (RIN == 0 && Sex != 1 && Sex != 2) return 0;
    const short sex = static_cast<short>(Sex == 1 || Sex == 2 ? Sex : 0);
    // Without the person, the sex alone decides the role in every marriage of the chain.
    auto role = [&](const Record& marriage) { return RIN != 0 ? RoleInMarriage(RIN, sex, marriage) : Sex; };
    auto spouseIn = [&](const Record& marriage) {
        const WORD husband = marriage.Word(marr2::HusbandRIN), wife = marriage.Word(marr2::WifeRIN);
        const WORD spouse = role(marriage) == 1 ? wife : husband;
        // A person who fills both slots would otherwise come out as their own spouse.
        return RIN != 0 && spouse == RIN ? WORD{0} : spouse;
    };
    auto nextOf = [&](const Record& marriage) {
        return marriage.Word(role(marriage) == 1 ? marr2::HusbandNextMRIN : marr2::WifeNextMRIN);
    };
    // Stored before the spouse is checked, so this entry stays set even when the function returns
    // 0 for a missing spouse.
    SpouseMRIN[0] = FirstMRIN;
    Record marriage = MarrRecord(FirstMRIN);
    const WORD spouse = spouseIn(marriage);
    if (spouse == 0) return 0;
    SpouseRIN[0] = spouse;
    WORD count = 1;
    WORD next = nextOf(marriage);
    // Only the first marriage must name a spouse; later ones are counted even with SpouseRIN[i] at
    // 0. The bound also stops a chain that loops.
    for (int i = 1; i < kMaxMarriages && next != 0; ++i) {
        SpouseMRIN[i] = next;
        marriage = MarrRecord(next);
        SpouseRIN[i] = spouseIn(marriage);
        ++count;
        next = nextOf(marriage);
    }
    return count;
}

WORD ISORDINANCE(WORD IncomingRIN, int Flag) {
    if (IncomingRIN == 0 || !IsOpen(hINDIV2) || !IsOpen(hMARR2) || !IsOpen(hNAME2)) return 0;
    if (Flag < 1 || Flag > 4) return 0;
    const Record person = IndivRecord(IncomingRIN);
    const WORD ownMRIN = person.Word(indiv2::OwnMRIN);
    KYNDATE date;
    switch (Flag) {
    case 1: date = person.Date(indiv2::BaptismDate); break;
    case 2: date = person.Date(indiv2::EndowmentDate); break;
    case 3: date = person.Date(indiv2::SealingToParentDate); break;
    // Only Flag 4 gets here, since the range check above has turned away everything else.
    default:
        if (ownMRIN == 0) return 0;
        date = MarrRecord(ownMRIN).Date(marr2::SealingToSpouseDate);
        break;
    }
    return OrdinanceDone(date) ? 1 : 0;
}

bool OrdinanceDone(const KYNDATE& date) {
    if (date.Day != 0 && date.Month != 0 && date.Year != 0) return true;
    // These codes lie above the twelve calendar months and count without a day or year: month 17
    // alone passes, while month 5 with a year but no day does not.
    return date.Month == 13 || date.Month == 17 || date.Month == 23;
}

int RoleInMarriage(WORD rin, short sex, WORD husbandRIN, WORD wifeRIN) {
    // An empty slot holds 0, so without the rin != 0 tests an unknown person would match it.
    const bool husband = rin != 0 && husbandRIN == rin, wife = rin != 0 && wifeRIN == rin;
    // Exactly one slot matches: RIN 7 in a marriage of 7 and 9 is the husband even if the recorded
    // sex is 2.
    if (husband != wife) return husband ? 1 : 2;
    if (sex == 1 || sex == 2) return sex;
    return husband ? 1 : 2;
}

int RoleInMarriage(WORD rin, short sex, const Record& marriage) {
    return RoleInMarriage(rin, sex, marriage.Word(marr2::HusbandRIN), marriage.Word(marr2::WifeRIN));
}

WORD SpouseInMarriage(WORD rin, short sex, WORD husbandRIN, WORD wifeRIN) {
    const WORD spouse = RoleInMarriage(rin, sex, husbandRIN, wifeRIN) == 1 ? wifeRIN : husbandRIN;
    return spouse == rin ? WORD{0} : spouse;
}

WORD NextMarriage(WORD rin, short sex, const Record& marriage) {
    return marriage.Word(RoleInMarriage(rin, sex, marriage) == 1 ? marr2::HusbandNextMRIN : marr2::WifeNextMRIN);
}

WORD FirstSpouse(WORD rin) {
    const Record person = IndivRecord(rin);
    // Number 0 means no person, so whatever record 0 holds is not used as a marriage link.
    const WORD mrin = rin ? person.Word(indiv2::OwnMRIN) : 0;
    if (mrin == 0) return 0;
    const Record marriage = MarrRecord(mrin);
    return SpouseInMarriage(rin, SexOf(person.Byte(indiv2::Sex)), marriage.Word(marr2::HusbandRIN),
                            marriage.Word(marr2::WifeRIN));
}
