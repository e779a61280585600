// The descendants of a person: order, numbers, texts, repeats and the generation limit, on one
// built family that has every case.
#include <gtest/gtest.h>

#include <algorithm>

#include "database/readers.h"
#include "database/record_files.h"
#include "pedigree/descendants.h"
#include "pedigree/descendants_family.h"
#include "support/DatabaseBuilder.h"
#include "support/TestSupport.h"

using namespace kyntest;
using desctest::Family;

namespace {

struct Expected {
    const char* number;
    const char* name;
    const char* see;  // "" for a first meeting
    // A marriage whose other partner is not recorded still counts and gives an empty name, as
    // Bill's second does.
    std::vector<std::string> spouses;
};

}  // namespace

TEST(Descendants, DepthFirstInTheFamilyDialogsOrderWithRepeatsReferred) {
    Family family;
    // The damaged files add rings in the sibling and marriage chains to the loop of Hal being
    // John's father, so the walk has to notice where it has already been in order to end at all.
    TestDatabase db(family.Damaged());
    RecordFiles open;

    const std::vector<DescendantEntry> entries = ListDescendants(family.john, 20);
    const std::vector<Expected> expected = {
        {"1", "John ROOT", "", {"Mary FIRST", "Jane SECOND"}},
        {"1.1", "Anne ROOT", "", {"Xavier CHILDLESS", "Yves OTHER"}},
        {"1.1.1", "Dora OTHER", "", {"Ed ROOT"}},
        {"1.1.1.1", "Fay ROOT", "", {}},
        {"1.2", "Bill ROOT", "", {"Beth INLAW", ""}},
        {"1.2.1", "Ed ROOT", "", {"Dora OTHER"}},
        {"1.2.1.1", "Fay ROOT", "see 1.1.1.1", {}},
        {"1.2.2", "Una ROOT", "", {}},
        {"1.3", "Carl ROOT", "", {"Gina GEE", "Iris EYE"}},
        {"1.3.1", "Hal ROOT", "", {"Kim KAY"}},
        {"1.3.1.1", "John ROOT", "see 1", {}},
        {"1.3.2", "Ivy ROOT", "", {}},
    };
    // Stops the test when the counts differ, since the loop below indexes entries by the rows of
    // expected.
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const DescendantEntry& e = entries[i];
        SCOPED_TRACE(expected[i].number);
        EXPECT_EQ(e.Number, expected[i].number);
        EXPECT_EQ(e.Name, expected[i].name);
        EXPECT_EQ(DescendantSeeText(entries, e), expected[i].see);
        std::vector<std::string> spouses;
        for (const DescendantMarriage& m : e.Marriages) spouses.push_back(m.SpouseName);
        EXPECT_EQ(spouses, expected[i].spouses);
        EXPECT_EQ(e.Generation, static_cast<int>(std::count(e.Number.begin(), e.Number.end(), '.')) + 1);
        if (i > 0) {
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the number begins with the parent's number and a dot. Entry 0 is left out
            // because it has no parent.
            EXPECT_EQ(e.Number.rfind(entries[static_cast<std::size_t>(e.Parent)].Number + ".", 0), 0u);
        }
    }

    // The texts of an entry and of its marriages, whole.
    const DescendantEntry& john = entries[0];
    EXPECT_EQ(john.RIN, family.john);
    EXPECT_EQ(john.BirthDateText, "12 Jan 1850");
    EXPECT_EQ(john.BirthPlace, "Springfield, USA");
    EXPECT_EQ(john.DeathDateText, "Abt 3 Mar 1920");
    EXPECT_EQ(john.DeathPlace, "Chicago");
    EXPECT_EQ(john.Marriages[0].MRIN, family.firstMarriage);
    EXPECT_EQ(john.Marriages[0].MarriageDate, "5 Jun 1872");
    EXPECT_EQ(john.Marriages[0].MarriagePlace, "Springfield, USA");
    // The bytes are an en dash in UTF-8. The literal is split because a hex escape takes in every
    // hex digit after it and would swallow 1920.
    EXPECT_EQ(DescendantYears(john),
              "1850\xE2\x80\x93"
              "1920");
    EXPECT_EQ(DescendantYears(entries[1]), "1875\xE2\x80\x93");
    EXPECT_EQ(DescendantYears(entries[4]),
              "\xE2\x80\x93"
              "1950");
    EXPECT_EQ(DescendantYears(entries[3]), "");
    // A repeat names the first entry and lists nothing of its own.
    EXPECT_EQ(entries[6].SeeEntry, 3);
    EXPECT_TRUE(entries[6].Marriages.empty());
}

TEST(Descendants, TheGenerationLimitStopsTheChildrenNotTheMarriages) {
    Family family;
    TestDatabase db(family.b.Build());
    RecordFiles open;
    const std::vector<DescendantEntry> two = ListDescendants(family.john, 2);
    std::vector<std::string> numbers;
    for (const DescendantEntry& e : two) numbers.push_back(e.Number);
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "1.1", "1.2", "1.3"}));
    // Anne is in the last generation allowed: both her marriages are listed, though her daughter
    // Dora is not.
    EXPECT_EQ(two[1].Marriages.size(), 2u);

    EXPECT_EQ(ListDescendants(family.john, 1).size(), 1u);
    EXPECT_EQ(ListDescendants(family.john, 0).size(), 1u);    // clamped to 1
    // The family is four generations deep, so this gives the same 12 entries as the full list;
    // John's return below Hal ends as a reference.
    EXPECT_EQ(ListDescendants(family.john, 99).size(), 12u);  // clamped to 20
    EXPECT_TRUE(ListDescendants(0, 4).empty());
}

TEST(Descendants, EveryChildOfALongChainWithoutTheDialogsLimit) {
    DatabaseBuilder b;
    const WORD father = b.AddPerson({.surname = "Many", .given1 = "Father", .sex = 'M'});
    const WORD mother = b.AddPerson({.surname = "Many", .given1 = "Mother", .sex = 'F'});
    std::vector<WORD> children;
    for (int k = 1; k <= 25; ++k)
        children.push_back(b.AddPerson({.surname = "Many", .given1 = "C" + std::to_string(k)}));
    b.AddMarriage({.husband = father, .wife = mother, .children = children});
    TestDatabase db(b.Build());
    RecordFiles open;
    const std::vector<DescendantEntry> entries = ListDescendants(father, 2);
    ASSERT_EQ(entries.size(), 26u);
    EXPECT_EQ(entries[1].Name, "C25 MANY");  // the chain's last first, as the dialog lists it
    EXPECT_EQ(entries[25].Number, "1.25");
    EXPECT_EQ(entries[25].Name, "C1 MANY");
}

TEST(Descendants, GenerationsTyped) {
    // Only a plain number from 1 to 20 is accepted; a sign, blank, leading zero or trailing letter
    // gives 0. So 21 is refused here, while ListDescendants clamps a limit that is too high.
    const std::pair<const char*, int> cases[] = {{"1", 1}, {"4", 4},  {"20", 20}, {"21", 0}, {"0", 0},
                                                 {"", 0},  {"-3", 0}, {" 4", 0},  {"4x", 0}, {"007", 0}};
    for (const auto& [text, value] : cases) EXPECT_EQ(ParseDescendantGenerations(text), value) << text;
}
