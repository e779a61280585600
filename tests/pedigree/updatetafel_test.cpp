// Filling the pedigree table from built databases.
#include <gtest/gtest.h>

#include "database/records.h"
#include "pedigree/UPDATETAFEL.h"
#include "support/DatabaseBuilder.h"
#include "support/TestSupport.h"

using namespace kyntest;

namespace {

// A full binary tree of ancestors over `generations` generations: Ahnentafel position n holds
// RIN n; every couple (2n, 2n + 1) is married in MRIN n, and the person at n is their child.
// The person at 1 is married (MRIN `spouseMarriage`) to RIN `spouse`.
struct Tree {
    DatabaseBuilder b;
    WORD spouse = 0;
    WORD spouseMarriage = 0;
    explicit Tree(int generations) {
        const int last = (1 << generations) - 1;
        for (int n = 1; n <= last; ++n) {
            const char sex = n == 1 || n % 2 == 0 ? 'M' : 'F';
            b.AddPerson({.surname = "P" + std::to_string(n),
                         .given1 = "G" + std::to_string(n),
                         .sex = sex,
                         .birth = Day(1, 1, static_cast<WORD>(2000 - n), 2, 1),
                         .birthPlace = {"B" + std::to_string(n), "", "", "X"},
                         .death = Day(2, 2, static_cast<WORD>(2050 - n), 1, 1),
                         .deathPlace = {"D" + std::to_string(n), "", "", ""}});
        }
        for (int n = 1; 2 * n + 1 <= last; ++n)
            b.AddMarriage({.husband = static_cast<WORD>(2 * n),
                           .wife = static_cast<WORD>(2 * n + 1),
                           .children = {static_cast<WORD>(n)},
                           .date = Day(3, 3, static_cast<WORD>(1900 + n)),
                           .place = {"M" + std::to_string(n), "", "", ""}});
        spouse = b.AddPerson({.surname = "Spouse", .given1 = "S", .sex = 'F'});
        // The spouse's marriage to position 1 comes after the parents' marriages.
        spouseMarriage = b.AddMarriage({.husband = 1, .wife = spouse});
    }
};

}  // namespace

TEST(UPDATETAFEL, NoDatabaseSelected) {
    Tree tree(2);
    TestDatabase db(tree.b.Build());
    AreFilesOpened = 0;
    TafelIndividual[1].RIN = 77;
    EXPECT_EQ(UPDATETAFEL(1), 0);
    EXPECT_EQ(TafelIndividual[1].RIN, 77);
}

TEST(UPDATETAFEL, FillsAhnentafelPositionsAndMarriages) {
    Tree tree(6);
    TestDatabase db(tree.b.Build());
    iMaxShownTafel = 63;
    EXPECT_EQ(UPDATETAFEL(1), 1);
    EXPECT_EQ(MaxRINNumber, 64);
    for (int j = 1; j <= 63; ++j) {
        const TAFEL_INDIVIDUAL& e = TafelIndividual[j];
        ASSERT_EQ(e.RIN, j);
        EXPECT_EQ(e.Surname, "P" + std::to_string(j));
        EXPECT_EQ(e.Sex, j == 1 || j % 2 == 0 ? 1 : 2);
        EXPECT_EQ(e.BirthDate.Year, 2000 - j);
        EXPECT_EQ(e.BirthDate.DualYear, 1);
        EXPECT_EQ(e.DeathDate.Year, 2050 - j);
        EXPECT_EQ(e.DeathDate.DualYear, 1);  // the death date's own dual-year byte
        EXPECT_EQ(e.BirthPlace1, "B" + std::to_string(j));
        EXPECT_EQ(e.BirthPlace4, "X");
        EXPECT_EQ(e.DeathPlace1, "D" + std::to_string(j));
        if (j >= 2 && j % 2 == 0) {
            EXPECT_EQ(e.MarriageDate.Year, 1900 + j / 2) << j;
            EXPECT_EQ(e.MarriagePlace1, "M" + std::to_string(j / 2));
        }
    }
    EXPECT_EQ(TafelIndividual[1].MRIN, tree.spouseMarriage);
    EXPECT_EQ(TafelIndividual[0].RIN, tree.spouse);
    EXPECT_EQ(TafelIndividual[0].Surname, "Spouse");
    EXPECT_EQ(TafelIndividual[0].Sex, 2);
    EXPECT_EQ(TafelIndividual[0].MRIN, TafelIndividual[1].MRIN);
    EXPECT_EQ(TafelIndividual[64].RIN, 0);
    EXPECT_EQ(TafelIndividual[65].RIN, 0);
}

TEST(UPDATETAFEL, GrowsIncrementallyAndReadsOnlyEmptyPositions) {
    Tree tree(6);
    TestDatabase db(tree.b.Build());
    iMaxShownTafel = 15;
    UPDATETAFEL(1);
    EXPECT_EQ(TafelIndividual[15].RIN, 15);
    EXPECT_EQ(TafelIndividual[16].RIN, 0);
    // Filled positions are not read again: a mark left in one survives the second call.
    TafelIndividual[5].Surname = "mark";
    TafelIndividual[0].Surname = "mark";
    iMaxShownTafel = 63;
    UPDATETAFEL(1);
    EXPECT_EQ(TafelIndividual[5].Surname, "mark");
    EXPECT_EQ(TafelIndividual[0].Surname, "Spouse");  // position 0 is read on every call
    EXPECT_EQ(TafelIndividual[40].RIN, 40);
    // Another person empties the table: RIN 2 at position 1, its father RIN 4 at position 2.
    UPDATETAFEL(2);
    EXPECT_EQ(TafelIndividual[1].RIN, 2);
    EXPECT_EQ(TafelIndividual[2].RIN, 4);
    EXPECT_EQ(TafelIndividual[3].RIN, 5);
    EXPECT_EQ(TafelIndividual[32].RIN, 0);  // beyond the tree
    EXPECT_EQ(TafelIndividual[0].RIN, 3);   // RIN 2's wife in his first marriage
}

TEST(UPDATETAFEL, ZeroAndOutOfRangeGivePrimaryPerson) {
    Tree tree(3);
    TestDatabase db(tree.b.Build());
    TafelOneRIN = 5;
    UPDATETAFEL(0);
    EXPECT_EQ(TafelOneRIN, 1);
    EXPECT_EQ(TafelIndividual[1].RIN, 1);
    TafelOneRIN = 500;
    UPDATETAFEL(500);
    EXPECT_EQ(TafelIndividual[1].RIN, 1);
    EXPECT_EQ(TafelOneRIN, 500);  // kept
}

TEST(UPDATETAFEL, MissingParentsAndMotherOnly) {
    DatabaseBuilder b;
    const WORD me = b.AddPerson({.surname = "Me"});
    const WORD mum = b.AddPerson({.surname = "Mum", .sex = 'F'});
    const WORD gf = b.AddPerson({.surname = "Gf"});
    const WORD gm = b.AddPerson({.surname = "Gm", .sex = 'F'});
    b.AddMarriage({.wife = mum, .children = {me}, .date = Day(1, 1, 1950)});
    b.AddMarriage({.husband = gf, .wife = gm, .children = {mum}});
    const WORD lonely = b.AddPerson({.surname = "Lonely"});
    TestDatabase db(b.Build());
    UPDATETAFEL(me);
    EXPECT_EQ(TafelIndividual[2].RIN, 0);
    EXPECT_EQ(TafelIndividual[2].MarriageDate.Year, 1950);  // stored although there is no father
    EXPECT_EQ(TafelIndividual[3].RIN, mum);
    EXPECT_EQ(TafelIndividual[6].RIN, gf);
    EXPECT_EQ(TafelIndividual[7].RIN, gm);
    EXPECT_EQ(TafelIndividual[4].RIN, 0);
    EXPECT_EQ(TafelIndividual[0].RIN, 0);  // never married
    UPDATETAFEL(lonely);
    for (int j = 0; j <= 15; ++j) {
        if (j != 1) {
            EXPECT_EQ(TafelIndividual[j].RIN, 0) << j;
        }
    }
}

TEST(UPDATETAFEL, SpouseAtPositionZeroBySex) {
    // Sex byte of position 1 and who stands in the marriage record: husband or wife.
    struct Case {
        char sex;
        bool isHusband;
    } cases[] = {
        {'M', true},  {'m', true}, {'F', false},
        {'f', false}, {'U', true},  // not recorded, recorded as husband: the wife, not himself
        {' ', false},               // not recorded, recorded as wife: the husband
        {'\0', true},
    };
    for (const Case& c : cases) {
        DatabaseBuilder b;
        const WORD me = b.AddPerson({.surname = "Me", .sex = c.sex});
        const WORD partner = b.AddPerson({.surname = "Partner", .sex = c.isHusband ? 'F' : 'M'});
        b.AddMarriage({.husband = c.isHusband ? me : partner, .wife = c.isHusband ? partner : me});
        TestDatabase db(b.Build());
        UPDATETAFEL(me);
        EXPECT_EQ(TafelIndividual[0].RIN, partner) << "sex '" << c.sex << "'";
        EXPECT_EQ(TafelIndividual[0].Surname, "Partner");
        EXPECT_EQ(TafelIndividual[1].Sex, c.sex == 'M' || c.sex == 'm' ? 1 : (c.sex == 'F' || c.sex == 'f' ? 2 : 0));
    }
}

TEST(UPDATETAFEL, DamagedLinksNeitherCrashNorLoop) {
    Tree tree(3);
    DatabaseFiles files = tree.b.Build();
    files.SetWord(Indiv, 2, indiv2::ParentsMRIN, 1);      // RIN 2 is his own grandfather's son: a loop
    files.SetWord(Indiv, 3, indiv2::ParentsMRIN, 65535);  // past the end
    files.SetWord(Indiv, 1, indiv2::OwnMRIN, 60000);
    TestDatabase db(files);
    iMaxShownTafel = 63;
    EXPECT_EQ(UPDATETAFEL(1), 1);
    EXPECT_EQ(TafelIndividual[4].RIN, 2);  // the loop repeats within the table's bounds
    EXPECT_EQ(TafelIndividual[6].RIN, 0);
    EXPECT_EQ(TafelIndividual[0].RIN, 0);  // a marriage past the end names nobody
}

TEST(UPDATETAFEL, CursorHookShowsWaitThenArrow) {
    static std::vector<HCURSOR> shown;
    shown.clear();
    Tree tree(2);
    TestDatabase db(tree.b.Build());
    hcurWait = reinterpret_cast<HCURSOR>(std::uintptr_t{1});
    hcurArrow = reinterpret_cast<HCURSOR>(std::uintptr_t{2});
    lpfnSetCursor = [](HCURSOR c) {
        shown.push_back(c);
        return c;
    };
    UPDATETAFEL(1);
    EXPECT_EQ(shown, (std::vector<HCURSOR>{hcurWait, hcurArrow}));
    hcurWait = hcurArrow = nullptr;
}

TEST(UPDATETAFEL, DatabaseChangesBetweenCallsAreSeen) {
    Tree tree(2);
    TestDatabase db(tree.b.Build());
    UPDATETAFEL(1);
    EXPECT_EQ(TafelIndividual[2].Surname, "P2");
    tree.b.PersonAt(2).surname = "Changed";
    db.Rewrite(tree.b.Build());
    UPDATETAFEL(3);
    UPDATETAFEL(1);
    EXPECT_EQ(TafelIndividual[2].Surname, "Changed");
}
