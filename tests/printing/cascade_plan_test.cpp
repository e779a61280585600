// The cascading plan and the RINs of one chart, on built databases.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "ped_databases.h"
#include "printing/cascade.h"
#include "support/DatabaseBuilder.h"
#include "support/TestSupport.h"

namespace {

using kyntest::DatabaseBuilder;

using pedtest::FullAncestry;
using pedtest::LoopingAncestry;

// Each test builds a small genealogical database in a temporary directory and checks either the
// plan CREATECASCADE makes or the positions CREATETAFEL fills in TafelRIN. Plan() writes the
// files, makes that directory current and runs CREATECASCADE; the tests then read the charts
// through plan, counted from 1. A chart continues from its fourth generation, positions 8 to 15,
// so each chart links forward through up to eight ContinuePage slots and back through BackRefPage
// and BackRefPosition. CREATETAFEL also needs the directory current, so tests calling it set that
// themselves.
class CascadePlanTest : public ::testing::Test {
protected:
    kyntest::TempDir dir;
    CascadePlan plan;

    // Starts at -1, which no count can be, so a test expecting 0 also proves that the call wrote
    // it.
    int notContinued = -1;
    WORD Plan(const DatabaseBuilder& db, WORD rin) { return Plan(db.Build(), rin); }
    WORD Plan(const kyntest::DatabaseFiles& files, WORD rin) {
        files.Write(dir.Path());
        kyntest::CurrentDirectory here(dir.Path());
        return CREATECASCADE(rin, &notContinued);
    }
    static std::vector<WORD> Continuations(const CASCADE& c) {
        // Slot 0 is left out. Slot i belongs to position i + 7, so element 0 of the result is
        // position 8 and element 7 is position 15.
        return std::vector<WORD>(c.ContinuePage + 1, c.ContinuePage + 9);
    }
};

TEST_F(CascadePlanTest, PersonWithoutParentsIsOneChart) {
    DatabaseBuilder db;
    db.AddPerson({.surname = "Alone", .given1 = "Ann", .sex = 'F'});
    EXPECT_EQ(Plan(db, 1), 1);
    EXPECT_EQ(plan[1].RINOf1, 1);
    EXPECT_EQ(plan[1].SpouseRINOf1, 0);
    EXPECT_EQ(plan[1].BackRefPosition, 0);
    EXPECT_EQ(plan[1].BackRefPage, 0);
    EXPECT_EQ(Continuations(plan[1]), std::vector<WORD>(8, 0));
    EXPECT_EQ(plan[2].RINOf1, 0);
}

TEST_F(CascadePlanTest, FiveGenerationsGiveNineChartsBreadthFirst) {
    ASSERT_EQ(Plan(FullAncestry(5), 1), 9);
    EXPECT_EQ(notContinued, 0);
    EXPECT_EQ(Continuations(plan[1]), (std::vector<WORD>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(plan[1].SpouseRINOf1, 0);  // only the caller sets the first chart's spouse
    // Couples sit at an even position and the next odd one, so the partner of 8 is 9 and the
    // partner of 9 is 8.
    const WORD partner[8] = {9, 8, 11, 10, 13, 12, 15, 14};
    for (int n = 2; n <= 9; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(plan[n].RINOf1, n + 6);  // RIN p is position p of chart 1
        EXPECT_EQ(plan[n].SpouseRINOf1, partner[n - 2]);
        EXPECT_EQ(plan[n].BackRefPosition, n + 6);
        EXPECT_EQ(plan[n].BackRefPage, 1);
        EXPECT_EQ(Continuations(plan[n]), std::vector<WORD>(8, 0));
    }
    EXPECT_EQ(plan[10].RINOf1, 0);
}

TEST_F(CascadePlanTest, SkipsLinesWithoutParentsAndKeepsPositionOrder) {
    // Of chart 1's fourth generation only 8, 9 and 12 have parents; 12's partner is not recorded,
    // and 8's parents' marriage names nobody.
    DatabaseBuilder db;
    // RINs are given in order of adding, so person p gets RIN p and the marriages below can use
    // positions as RINs.
    for (int p = 1; p <= 15; ++p) db.AddPerson({.surname = "S", .given1 = "P" + std::to_string(p)});
    for (int p = 1; p <= 7; ++p)
        db.AddMarriage({.husband = WORD(2 * p), .wife = WORD(p == 6 ? 0 : 2 * p + 1), .children = {WORD(p)}});
    const WORD g9 = db.AddPerson({.surname = "S", .given1 = "Nine's father"});
    const WORD g12 = db.AddPerson({.surname = "S", .given1 = "Twelve's mother", .sex = 'F'});
    // A marriage without husband or wife still counts as parents: number 8 gets a chart of its
    // own, chart 2, though nobody stands above him on it.
    db.AddMarriage({.children = {8}});
    db.AddMarriage({.husband = g9, .children = {9}});
    db.AddMarriage({.wife = g12, .children = {12}});

    ASSERT_EQ(Plan(db, 1), 4);
    // Positions 8, 9 and 12 fill slots 1, 2 and 5. Chart numbers stay consecutive while the slots
    // of lines without parents stay 0.
    EXPECT_EQ(Continuations(plan[1]), (std::vector<WORD>{2, 3, 0, 0, 4, 0, 0, 0}));
    const struct { WORD rin, spouse, pos; } want[] = {{8, 9, 8}, {9, 8, 9}, {12, 0, 12}};
    for (int n = 2; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(plan[n].RINOf1, want[n - 2].rin);
        EXPECT_EQ(plan[n].SpouseRINOf1, want[n - 2].spouse);
        EXPECT_EQ(plan[n].BackRefPosition, want[n - 2].pos);
        EXPECT_EQ(plan[n].BackRefPage, 1);
        EXPECT_EQ(Continuations(plan[n]), std::vector<WORD>(8, 0));
    }

    // The chart of number 8, whose parents' marriage names nobody, shows number 1 alone.
    kyntest::CurrentDirectory here(dir.Path());
    // Plan() changed the directory only for its own call, hence the second CurrentDirectory above.
    ASSERT_EQ(CREATETAFEL(8), 1);
    EXPECT_EQ(TafelRIN[1], 8);
    for (int p = 2; p <= 31; ++p) EXPECT_EQ(TafelRIN[p], 0) << p;
}

TEST_F(CascadePlanTest, LoopingLinksStopAtChart499) {
    ASSERT_EQ(Plan(LoopingAncestry(), 1), kMaxCascadePages);
    // The ancestors go on past the plan's end: 6 lines of chart 63 and all 8 of charts 64 to 499.
    EXPECT_EQ(notContinued, 6 + 436 * 8);
    // Chart n continues into 8n - 6 .. 8n + 1; chart 63 gets 498 and 499 and nothing more.
    EXPECT_EQ(Continuations(plan[62]), (std::vector<WORD>{490, 491, 492, 493, 494, 495, 496, 497}));
    EXPECT_EQ(Continuations(plan[63]), (std::vector<WORD>{498, 499, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(plan[499].RINOf1, 2);  // position 9 of chart 63: the mother
    EXPECT_EQ(plan[499].SpouseRINOf1, 1);
    EXPECT_EQ(plan[499].BackRefPosition, 9);
    EXPECT_EQ(plan[499].BackRefPage, 63);
    EXPECT_EQ(Continuations(plan[64]), std::vector<WORD>(8, 0));
    // A chart is always reached from an earlier one, so following the back references ends at
    // chart 1 even when the ancestry loops.
    for (int n = 2; n <= 499; ++n) ASSERT_LT(plan[n].BackRefPage, n) << n;
}

TEST_F(CascadePlanTest, StartRinZeroPlansNoChart) {
    // The result is 1 even though the chart is empty, so a count of 1 does not prove that a person
    // was found.
    EXPECT_EQ(Plan(FullAncestry(2), 0), 1);
    EXPECT_EQ(plan[1].RINOf1, 0);
    EXPECT_EQ(Continuations(plan[1]), std::vector<WORD>(8, 0));
}

TEST_F(CascadePlanTest, MissingNameFileFailsBothAndTouchesNothing) {
    FullAncestry(5).Write(dir.Path());
    std::remove(dir.File("NAME2.DAT").c_str());
    kyntest::CurrentDirectory here(dir.Path());
    // Fills the whole plan with a non-zero pattern, so the zeros checked below can only come from
    // the failing call, which clears the plan before returning 0.
    std::memset(lpstructCascadingPage, 0xAB, kCascadeEntries * sizeof(CASCADE));
    EXPECT_EQ(CREATECASCADE(1), 0);
    for (int n = 0; n < kCascadeEntries; ++n) ASSERT_EQ(plan[n].RINOf1, 0) << n;

    // Unlike the plan, TafelRIN must keep its old contents when the call fails. A different value
    // in each entry would also reveal moved ones.
    for (int p = 0; p < 33; ++p) TafelRIN[p] = WORD(100 + p);
    EXPECT_EQ(CREATETAFEL(1), 0);
    for (int p = 0; p < 33; ++p) EXPECT_EQ(TafelRIN[p], 100 + p);
}

TEST_F(CascadePlanTest, TafelFillsFiveGenerations) {
    FullAncestry(6).Write(dir.Path());
    kyntest::CurrentDirectory here(dir.Path());
    // Marks the entries on both sides of 1 to 31, so that a write outside the chart's positions
    // shows.
    TafelRIN[0] = TafelRIN[32] = 7;
    ASSERT_EQ(CREATETAFEL(1), 1);
    for (int p = 1; p <= 31; ++p) EXPECT_EQ(TafelRIN[p], p);
    EXPECT_EQ(TafelRIN[0], 7);  // never used
    EXPECT_EQ(TafelRIN[32], 7);
    ASSERT_EQ(CREATETAFEL(16), 1);  // two generations only: the rest is cleared
    EXPECT_EQ(TafelRIN[1], 16);
    EXPECT_EQ(TafelRIN[2], 32);
    EXPECT_EQ(TafelRIN[3], 33);
    for (int p = 4; p <= 31; ++p) EXPECT_EQ(TafelRIN[p], 0) << p;
}

}  // namespace
