/*
 * Builds the descendants list by a recursive depth-first walk and formats parts of its entries as
 * text. ListDescendants starts a Walk at the root; each Visit appends an entry, adds the marriages
 * and then descends into the children, so a parent's index is always lower than its children's.
 * The map of first entries is shared by the whole walk and turns a second meeting with a person
 * into a reference. Entries refer to each other by index into the returned vector, so reordering
 * or filtering it breaks Parent and SeeEntry.
 */
#include "pedigree/descendants.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "database/RIN2String.h"
#include "database/field_text.h"
#include "database/readers.h"
#include "database/records.h"

namespace {

// The marriages of a person as the family dialog reads them: the chain from the first marriage,
// each marriage's spouse and next link by the slot the person stands in. Each marriage once: a
// chain that comes back to a marriage already listed ends there.
std::vector<std::pair<WORD, WORD>> MarriagesOf(WORD rin, const Record& person) {
    std::vector<std::pair<WORD, WORD>> marriages;  // MRIN, spouse
    // The results arrive in the shared arrays SpouseMRIN and SpouseRIN, ended by a zero MRIN or by
    // kReaderEntries; they are copied out here, before another call can overwrite them.
    READSPOUSES(person.Word(indiv2::OwnMRIN), SexOf(person.Byte(indiv2::Sex)), rin);
    for (int i = 0; i < kReaderEntries && SpouseMRIN[i] != 0; ++i) {
        const WORD mrin = SpouseMRIN[i];
        // A chain 5, 9, 5 gives 5 and 9.
        if (std::any_of(marriages.begin(), marriages.end(), [mrin](const auto& m) { return m.first == mrin; })) break;
        marriages.emplace_back(mrin, SpouseRIN[i]);
    }
    return marriages;
}

std::string NameOf(WORD rin) { return TrimEnd(RIN2String(rin, 2)); }

class Walk {
public:
    explicit Walk(int generations) : generations_(generations) {}

    void Visit(WORD rin, const std::string& number, int generation, int parent) {
        // An index, not a reference: the recursion below appends to entries_, which may move its
        // elements.
        const int index = static_cast<int>(entries_.size());
        const Record person = IndivRecord(rin);
        entries_.push_back(Describe(rin, person, number, generation, parent));
        // Registered before the children are visited, so a loop in the data finds it: if person 7
        // is recorded as his own grandchild, the third entry gets SeeEntry 0 and the walk turns
        // back. emplace leaves an existing index as it is.
        const auto [first, isNew] = firstEntry_.emplace(rin, index);
        if (!isNew) {
            entries_[static_cast<std::size_t>(index)].SeeEntry = first->second;
            return;
        }
        std::vector<WORD> marriages;
        for (const auto& [mrin, spouse] : MarriagesOf(rin, person)) {
            entries_[static_cast<std::size_t>(index)].Marriages.push_back(DescendantMarriage{
                mrin, spouse, spouse ? NameOf(spouse) : std::string(), RIN2String(mrin, 88), RIN2String(mrin, 89)});
            marriages.push_back(mrin);
        }
        // Checked after the marriages are added, so people of the last generation still show
        // theirs, without children.
        if (generation >= generations_) return;
        // Not reset between marriages: two children of the first and one of the second become .1,
        // .2 and .3.
        int place = 0;
        for (WORD mrin : marriages)
            for (WORD child : ReadAllChildren(mrin))
                Visit(child, number + "." + std::to_string(++place), generation + 1, index);
    }

    // Moves the list out, so call it once, after the walk.
    std::vector<DescendantEntry> Take() { return std::move(entries_); }

private:
    static DescendantEntry Describe(WORD rin, const Record& person, const std::string& number, int generation,
                                    int parent) {
        DescendantEntry entry;
        entry.Number = number;
        entry.Generation = generation;
        entry.Parent = parent;
        entry.RIN = rin;
        entry.Name = NameOf(rin);
        entry.BirthDate = person.Date(indiv2::BirthDate, indiv2::BirthDualYear);
        entry.DeathDate = person.Date(indiv2::DeathDate, indiv2::DeathDualYear);
        entry.BirthDateText = RIN2String(rin, 4);
        entry.BirthPlace = RIN2String(rin, 5);
        entry.DeathDateText = RIN2String(rin, 10);
        entry.DeathPlace = RIN2String(rin, 11);
        return entry;
    }

    int generations_;
    std::vector<DescendantEntry> entries_;
    std::unordered_map<WORD, int> firstEntry_;  // RIN -> index of the person's first entry
};

}  // namespace

std::vector<DescendantEntry> ListDescendants(WORD rin, int generations) {
    if (rin == 0) return {};
    Walk walk(std::clamp(generations, kDescendantGenerationsMin, kDescendantGenerationsMax));
    walk.Visit(rin, "1", 1, -1);
    return walk.Take();
}

std::string DescendantYears(const DescendantEntry& entry) {
    const WORD born = entry.BirthDate.Year, died = entry.DeathDate.Year;
    if (born == 0 && died == 0) return {};
    // The bytes are an en dash in UTF-8; a missing year leaves its side blank, as in "1850–".
    return (born ? std::to_string(born) : std::string()) + "\xE2\x80\x93" +
           (died ? std::to_string(died) : std::string());
}

std::string DescendantSeeText(const std::vector<DescendantEntry>& entries, const DescendantEntry& entry) {
    // The range check covers an entry passed with a shorter list than the one it came from.
    if (!entry.Repeat() || static_cast<std::size_t>(entry.SeeEntry) >= entries.size()) return {};
    return "see " + entries[static_cast<std::size_t>(entry.SeeEntry)].Number;
}

int ParseDescendantGenerations(const std::string& text) {
    // Two digits at most keep the value under 100: "07" gives 7, while "007", "21" and "+5" give
    // 0.
    if (text.empty() || text.size() > 2) return 0;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value >= kDescendantGenerationsMin && value <= kDescendantGenerationsMax ? value : 0;
}
