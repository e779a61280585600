// Names, parents, children, spouses and ordinances read from built databases.
#include <gtest/gtest.h>

#include "database/RIN2String.h"
#include "database/readers.h"
#include "database/record_files.h"
#include "database/records.h"
#include "support/DatabaseBuilder.h"
#include "support/TestSupport.h"

using namespace kyntest;

TEST(GetName, TextsAsStored) {
    DatabaseBuilder builder;
    const WORD sixteen = builder.Text("Abcdefghijklmnop");
    const WORD accented = builder.Text("Jos\xE9");
    const WORD spaced = builder.Text(" de la ");
    builder.SetNoise(3);  // noise after every terminator and in the uninterpreted bytes
    DatabaseFiles files = builder.Build();
    TestDatabase db(files);
    const RecordFiles open;
    EXPECT_EQ(GetName(sixteen), "Abcdefghijklmnop");  // 16 bytes, no terminator: whole
    EXPECT_EQ(GetName(accented), "Jos\xC3\xA9");
    EXPECT_EQ(GetName(spaced), " de la ");  // no trimming
    EXPECT_EQ(GetName(0), "");
    EXPECT_EQ(GetName(999), "");  // past the end
}

// Texts are read in parts of the name file, once per scope: each text reads right on either side of
// a part's edge and at the end of the file, a text asked for twice in a scope reads the same, and a
// text changed on disk is seen by the next scope.
TEST(GetName, InPartsOfTheFileAndAfreshInEveryScope) {
    DatabaseBuilder builder;
    std::vector<WORD> indices;
    for (int k = 0; k < 7000; ++k) indices.push_back(builder.Text("T" + std::to_string(k)));
    DatabaseFiles files = builder.Build();
    TestDatabase db(files);
    {
        const RecordFiles open;
        for (int k : {0, 3118, 3119, 3120, 6238, 6239, 6240, 6999}) {
            EXPECT_EQ(GetName(indices[k]), "T" + std::to_string(k));
            EXPECT_EQ(GetName(indices[k]), "T" + std::to_string(k));
        }
        EXPECT_EQ(GetName(static_cast<WORD>(indices.back() + 1)), "");  // past the end
        EXPECT_EQ(GetName(65535), "");
    }
    files.SetByte(Name, indices[3120], 2, 'X');
    db.Rewrite(files);
    const RecordFiles open;
    EXPECT_EQ(GetName(indices[3120]), "X3120");
    EXPECT_EQ(GetName(indices[3119]), "T3119");
}

TEST(GetName, NameFileNotOpen) {
    DatabaseBuilder builder;
    const WORD smith = builder.Text("Smith");
    TestDatabase db(builder.Build());
    const RecordFiles open;
    _lclose(hNAME2);
    hNAME2 = HFILE_ERROR;
    EXPECT_EQ(GetName(smith), "");
}

class Family : public ::testing::Test {
protected:
    // A father with a mother and two children, a mother-only couple (no husband), a man with three
    // marriages whose second names no wife, and a woman whose first marriage names no husband.
    void SetUp() override {
        father = b.AddPerson({.surname = "Smith", .given1 = "John", .sex = 'M'});
        mother = b.AddPerson({.surname = "Jones", .given1 = "Mary", .sex = 'F'});
        a = b.AddPerson({.surname = "Smith", .given1 = "A", .sex = 'm'});
        bb = b.AddPerson({.surname = "Smith", .given1 = "B", .sex = 'f'});
        c = b.AddPerson({.surname = "Smith", .given1 = "C", .sex = ' '});
        family = b.AddMarriage({.husband = father,
                                .wife = mother,
                                .children = {a, bb, c},
                                .date = Day(3, 4, 1915, 2, 1),
                                .place = {"Springfield", "", "Sangamon", "Illinois"}});
        widow = b.AddPerson({.surname = "Brown", .sex = 'F'});
        orphan = b.AddPerson({.surname = "Brown", .given1 = "Orphan", .sex = 'F'});
        noHusband = b.AddMarriage({.wife = widow, .children = {orphan}, .date = Day(0, 0, 1900)});
        man = b.AddPerson({.surname = "Green", .sex = 'M'});
        wife1 = b.AddPerson({.surname = "W1", .sex = 'F'});
        wife3 = b.AddPerson({.surname = "W3", .sex = 'F'});
        m1 = b.AddMarriage({.husband = man, .wife = wife1});
        m2 = b.AddMarriage({.husband = man});
        m3 = b.AddMarriage({.husband = man, .wife = wife3});
        woman = b.AddPerson({.surname = "Gray", .sex = 'F'});
        h2 = b.AddPerson({.surname = "H2", .sex = 'M'});
        w1 = b.AddMarriage({.wife = woman});
        w2 = b.AddMarriage({.husband = h2, .wife = woman});
    }
    DatabaseBuilder b;
    WORD father, mother, a, bb, c, family, widow, orphan, noHusband, man, wife1, wife3, m1, m2, m3, woman, h2, w1, w2;
};

TEST_F(Family, Parents) {
    TestDatabase db(b.Build());
    const RecordFiles open;
    EXPECT_EQ(GETMOTHERSRIN(a), mother);
    EXPECT_EQ(GETFATHERSRIN(a, 2), father);
    EXPECT_EQ(TafelIndividual[2].MarriageDate.Year, 1915);
    EXPECT_EQ(TafelIndividual[2].MarriageDate.DualYear, 1);
    EXPECT_EQ(TafelIndividual[2].MarriagePlace1, "Springfield");
    EXPECT_EQ(TafelIndividual[2].MarriagePlace2, "");
    EXPECT_EQ(TafelIndividual[2].MarriagePlace4, "Illinois");
    // A parents' marriage without a husband: no father, yet its date and places are stored.
    EXPECT_EQ(GETFATHERSRIN(orphan, 6), 0);
    EXPECT_EQ(TafelIndividual[6].MarriageDate.Year, 1900);
    EXPECT_EQ(GETMOTHERSRIN(orphan), widow);
    // No parents recorded: the entry is left untouched.
    TafelIndividual[4].MarriagePlace1 = "kept";
    EXPECT_EQ(GETFATHERSRIN(father, 4), 0);
    EXPECT_EQ(TafelIndividual[4].MarriagePlace1, "kept");
    EXPECT_EQ(GETFATHERSRIN(0, 4), 0);
    EXPECT_EQ(GETMOTHERSRIN(0), 0);
    EXPECT_EQ(GETMOTHERSRIN(60000), 0);  // past the end
}

TEST_F(Family, ParentLinksPastTheEndReadZero) {
    DatabaseFiles files = b.Build();
    files.SetWord(Indiv, a, indiv2::ParentsMRIN, 40000);
    TestDatabase db(files);
    const RecordFiles open;
    EXPECT_EQ(GETMOTHERSRIN(a), 0);
    EXPECT_EQ(GETFATHERSRIN(a, 2), 0);
    EXPECT_EQ(TafelIndividual[2].MarriageDate.Year, 0);  // a record of zeros
}

TEST_F(Family, ChildrenLastFirst) {
    TestDatabase db(b.Build());
    const RecordFiles open;
    EXPECT_EQ(READCHILDREN(family), 3);
    EXPECT_EQ(ChildRIN[0], 0);
    EXPECT_EQ(ChildRIN[1], c);
    EXPECT_EQ(ChildRIN[2], bb);
    EXPECT_EQ(ChildRIN[3], a);
    EXPECT_EQ(ChildRIN[4], 0);
    EXPECT_EQ(READCHILDREN(m1), 0);
    EXPECT_EQ(ChildRIN[1], 0);  // cleared
    EXPECT_EQ(READCHILDREN(0), 0);
}

TEST(Children, LongAndLoopingChainsStopAtNineteen) {
    DatabaseBuilder b;
    std::vector<WORD> kids;
    for (int i = 0; i < 25; ++i) kids.push_back(b.AddPerson({.surname = "Kid"}));
    const WORD big = b.AddMarriage({.children = kids});
    const WORD pair1 = b.AddPerson({.surname = "Loop"}), pair2 = b.AddPerson({.surname = "Loop"});
    const WORD loop = b.AddMarriage({.children = {pair1, pair2}});
    DatabaseFiles files = b.Build();
    files.SetWord(Indiv, pair2, indiv2::NextSiblingRIN, pair1);  // pair1 -> pair2 -> pair1 ...
    TestDatabase db(files);
    const RecordFiles open;
    EXPECT_EQ(READCHILDREN(big), 19);
    EXPECT_EQ(ChildRIN[1], kids[18]);
    EXPECT_EQ(ChildRIN[19], kids[0]);
    EXPECT_EQ(ChildRIN[20], 0);
    EXPECT_EQ(ChildRIN[0], 0);
    EXPECT_EQ(READCHILDREN(loop), 19);
    EXPECT_EQ(ChildRIN[19], pair1);
}

TEST_F(Family, Spouses) {
    TestDatabase db(b.Build());
    const RecordFiles open;
    EXPECT_EQ(READSPOUSES(m1, 1), 3);
    EXPECT_EQ(SpouseRIN[0], wife1);
    EXPECT_EQ(SpouseRIN[1], 0);
    EXPECT_EQ(SpouseRIN[2], wife3);
    EXPECT_EQ(SpouseRIN[3], 0);
    EXPECT_EQ(SpouseMRIN[0], m1);
    EXPECT_EQ(SpouseMRIN[1], m2);
    EXPECT_EQ(SpouseMRIN[2], m3);
    EXPECT_EQ(SpouseMRIN[3], 0);

    EXPECT_EQ(READSPOUSES(w1, 2), 0);  // the first marriage names no husband
    EXPECT_EQ(SpouseMRIN[0], w1);
    EXPECT_EQ(SpouseMRIN[1], 0);
    EXPECT_EQ(SpouseRIN[0], 0);

    EXPECT_EQ(READSPOUSES(family, 2), 1);
    EXPECT_EQ(SpouseRIN[0], father);

    EXPECT_EQ(READSPOUSES(family, 0), 0);
    EXPECT_EQ(SpouseMRIN[0], 0);
    EXPECT_EQ(READSPOUSES(0, 1), 0);
}

TEST(Spouses, LoopingMarriageChainStopsAtTwenty) {
    DatabaseBuilder b;
    const WORD man = b.AddPerson({.surname = "Loop"}), wife = b.AddPerson({.surname = "W", .sex = 'F'});
    const WORD first = b.AddMarriage({.husband = man, .wife = wife});
    DatabaseFiles files = b.Build();
    files.SetWord(Marr, first, 23, first);  // HusbandNextMRIN points to itself
    TestDatabase db(files);
    const RecordFiles open;
    EXPECT_EQ(READSPOUSES(first, 1), 20);
    EXPECT_EQ(SpouseMRIN[19], first);
    EXPECT_EQ(SpouseMRIN[20], 0);
}

TEST(Ordinances, WhatCountsAsDone) {
    struct Case {
        KYNDATE date;
        WORD done;
    } cases[] = {
        {Day(3, 5, 1990), 1},  {Day(0, 5, 1900), 0}, {Day(0, 0, 1900), 0},  {Status(14), 0},
        {Day(3, 14, 1990), 1}, {Status(13), 1},      {Status(17), 1},       {Status(23), 1},
        {Status(18), 0},       {Day(0, 0, 0), 0},    {Day(1, 31, 2000), 1},
    };
    DatabaseBuilder b;
    std::vector<WORD> rins;
    for (const Case& c : cases) {
        const WORD rin = b.AddPerson({.baptism = c.date, .endowment = c.date, .sealingToParents = c.date});
        const WORD spouse = b.AddPerson({.sex = 'F'});
        b.AddMarriage({.husband = rin, .wife = spouse, .sealing = c.date});
        rins.push_back(rin);
    }
    const WORD single = b.AddPerson({.baptism = Day(1, 1, 1990)});
    TestDatabase db(b.Build());
    const RecordFiles open;
    for (std::size_t i = 0; i < rins.size(); ++i) {
        EXPECT_EQ(OrdinanceDone(cases[i].date), cases[i].done != 0) << "case " << i;
        for (int flag = 1; flag <= 4; ++flag)
            EXPECT_EQ(ISORDINANCE(rins[i], flag), cases[i].done) << "case " << i << " flag " << flag;
    }
    EXPECT_EQ(ISORDINANCE(single, 1), 1);
    EXPECT_EQ(ISORDINANCE(single, 4), 0);  // no OwnMRIN
    EXPECT_EQ(ISORDINANCE(single, 0), 0);
    EXPECT_EQ(ISORDINANCE(single, 5), 0);
    EXPECT_EQ(ISORDINANCE(0, 1), 0);
}

// One rule for the role of a person in a marriage, whatever asks: the slot the person stands in,
// else the recorded sex, else husband when the record names the person so, else wife; the spouse
// is the partner in the other slot, never the person.
TEST(Marriage, RoleAndSpouse) {
    struct Case {
        WORD rin;
        short sex;
        WORD husband, wife;
        int role;
        WORD spouse;
    } cases[] = {
        {5, 1, 5, 6, 1, 6}, {6, 2, 5, 6, 2, 5}, {5, 2, 5, 6, 1, 6},  // a woman in the husband's slot: the slot decides
        {6, 1, 5, 6, 2, 5},                                          // a man in the wife's slot
        {5, 0, 5, 6, 1, 6}, {6, 0, 5, 6, 2, 5}, {7, 0, 5, 6, 2, 5},  // named in neither slot: the wife's role
        {7, 1, 5, 6, 1, 6},                                          // in neither slot: the sex decides
        {5, 2, 5, 5, 2, 0},  // in both slots: the sex decides, and nobody is his own spouse
        {5, 0, 5, 0, 1, 0}, {6, 0, 0, 6, 2, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoleInMarriage(c.rin, c.sex, c.husband, c.wife), c.role) << c.rin << " " << c.sex;
        EXPECT_EQ(SpouseInMarriage(c.rin, c.sex, c.husband, c.wife), c.spouse) << c.rin << " " << c.sex;
    }
}

// A man recorded in the wife's slot of both his marriages: the chain is the wife's, marriage by
// marriage, and his spouses are the partners in the husband's slot; the field texts agree.
TEST(Marriage, SlotDecidesAlongTheChain) {
    DatabaseBuilder b;
    const WORD man = b.AddPerson({.surname = "Slot", .given1 = "Adam", .sex = 'M'});
    const WORD first = b.AddPerson({.surname = "One", .given1 = "Eve", .sex = 'F'});
    const WORD second = b.AddPerson({.surname = "Two", .given1 = "Lilith", .sex = 'F'});
    const WORD m1 = b.AddMarriage({.husband = first, .wife = man});
    const WORD m2 = b.AddMarriage({.husband = second, .wife = man});
    DatabaseFiles files = b.Build();
    files.SetWord(Marr, m1, marr2::HusbandNextMRIN, 0);  // a wrong husband's chain would end here
    TestDatabase db(files);
    const RecordFiles open;
    ASSERT_EQ(READSPOUSES(m1, 1, man), 2);
    EXPECT_EQ(SpouseRIN[0], first);
    EXPECT_EQ(SpouseRIN[1], second);
    EXPECT_EQ(SpouseMRIN[1], m2);
    EXPECT_EQ(READSPOUSES(m1, 1), 1);  // without the person, the sex alone picks the husband's slot
    EXPECT_EQ(SpouseRIN[0], man);
    EXPECT_EQ(READSPOUSES(m1, 2, first), 1);  // she stands in the husband's slot
    EXPECT_EQ(SpouseRIN[0], man);
    EXPECT_EQ(RIN2String(man, 24), "Eve ONE ");
    EXPECT_EQ(RIN2String(first, 24), "Adam SLOT ");
}
