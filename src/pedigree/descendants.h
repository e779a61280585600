// The descendants of a person to a number of generations, the other direction from the pedigree
// table: shown by the viewer's descendants dialog, listed by kyntool and printed as a report.
//
// The list is depth first: a person, then for each of his or her marriages (in the order of the
// person's chain of marriages, as the family dialog lists them) its children (in the family dialog's
// order, all of them: its limit of 19 does not apply here), each followed by his or her own
// descendants. Entries are numbered d'Aboville style, "1", "1.2", "1.2.3": a child's place among all
// the children of the parent, counted across the parent's marriages in their order. A person met a
// second time (cousins who married, or a loop in damaged data) is an entry of its own number that
// refers to the first one ("see 1.2.3") and lists neither marriages nor descendants again, so the
// walk always ends.
#pragma once
#include <string>
#include <vector>
#include "database/KYNVW.h"

constexpr int kDescendantGenerationsMin = 1;
constexpr int kDescendantGenerationsMax = 20;
constexpr int kDescendantGenerationsDefault = 4;

struct DescendantMarriage {
    WORD MRIN = 0;
    WORD SpouseRIN = 0;        // 0: the marriage names no spouse
    std::string SpouseName;    // name form 1, whole
    std::string MarriageDate;  // date text
    std::string MarriagePlace;
};

struct DescendantEntry {
    std::string Number;  // "1.2.3"
    int Generation = 1;  // 1: the person whose descendants are listed
    int Parent = -1;     // index of the parent's entry in the list; -1 for the first entry
    WORD RIN = 0;
    std::string Name;  // name form 1, whole, without the space a missing title leaves
    KYNDATE BirthDate{}, DeathDate{};
    std::string BirthDateText, BirthPlace, DeathDateText, DeathPlace;
    std::vector<DescendantMarriage> Marriages;  // none for a repeat
    int SeeEntry = -1;                          // a repeat: index of the person's first entry; -1 otherwise
    bool Repeat() const { return SeeEntry >= 0; }
};

// The descendants of `rin` over `generations` generations (the person is generation 1; clamped to
// 1 to 20), read with the record files open (RecordFiles). Nothing for RIN 0.
std::vector<DescendantEntry> ListDescendants(WORD rin, int generations);

// The years of birth and death: "1850–1920", "1850–", "–1920", or empty when neither is recorded.
std::string DescendantYears(const DescendantEntry& entry);

// "see 1.2.3": the end of a repeated person's text, naming his or her first entry.
std::string DescendantSeeText(const std::vector<DescendantEntry>& entries, const DescendantEntry& entry);

// The generation count typed by a user or given on a command line: 1 to 20 in decimal digits, else 0.
int ParseDescendantGenerations(const std::string& text);
