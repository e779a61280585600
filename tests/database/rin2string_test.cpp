// The text of every field code, on built databases.
#include <gtest/gtest.h>

#include "database/RIN2String.h"
#include "database/record_files.h"
#include "database/records.h"
#include "platform/gdi/recording.h"
#include "support/DatabaseBuilder.h"
#include "support/TestSupport.h"

using namespace kyntest;

namespace {

// The constructor only fills the builder. A test must still hand b.Build() to a TestDatabase and
// hold a RecordFiles before RIN2String can read these people.
struct Fixture {
    DatabaseBuilder b;
    // Record numbers handed out by the builder. Those from AddPerson are RINs and those from
    // AddMarriage are MRINs, so the two kinds must not be mixed in a test row.
    WORD grandpa, dad, mum, dadsSecondWife, me, wife, parents, dadsSecond, mine, nosex, nosexWife, nosexMarriage,
        loneWoman, husband, herMarriage, bachelor, noWifeMan, noWifeMarriage;

    Fixture() {
        grandpa = b.AddPerson({.surname = "Elder", .given1 = "Old", .sex = 'M'});
        // The zero modifier reads as "Bef" and the dual year 1 is added to the year: "Bef 11 Feb
        // 1700/1701". The empty second place part must leave no stray comma.
        dad = b.AddPerson({.surname = "Smith",
                           .given1 = "John",
                           .given2 = "William",
                           .given3 = "Henry",
                           .title = "Jr",
                           .sex = 'M',
                           .birth = Day(11, 2, 1700, 0, 1),
                           .birthPlace = {"Springfield", "", "Sangamon", "Illinois"}});
        // Modifier 1 with neither day nor month reads "Abt 1850".
        mum = b.AddPerson({.surname = "Jones", .given1 = "Mary", .sex = 'F', .death = Day(0, 0, 1850, 1)});
        dadsSecondWife = b.AddPerson({.surname = "Later", .given1 = "Ann", .sex = 'F'});
        // Covers the odd forms of a record: a lower-case sex byte, a date without a year ("3 Apr
        // ", its space kept), one without a day under modifier 3 ("Aft May 1900"), and status
        // values in place of dates, 17 giving "COMPLETED" and 23 "BIC".
        me = b.AddPerson({.surname = "Smith",
                          .given1 = "Mary",
                          .sex = 'm',
                          .birth = Day(12, 1, 1890, 2, 1),
                          .christening = Day(3, 4, 0),
                          .christeningPlace = {"", "", "", "Utah"},
                          .death = Day(0, 5, 1900, 3),
                          .deathPlace = {"A", "B", "C", "D"},
                          .burial = Day(0, 0, 1901, 0),
                          .baptism = Status(17),
                          .baptismTemple = "SLAKE",
                          .endowment = Day(1, 2, 1950, 2, 0),
                          .endowmentTemple = "LOGAN",
                          .sealingToParents = Status(23),
                          .sealingToParentsTemple = "MANTI"});
        wife = b.AddPerson({.surname = "Doe", .given1 = "Jane", .sex = 'F'});
        // Added before the second marriage, since the father's spouse fields follow his first one.
        // The child is listed here, so its parents' marriage date must be 1885 and not 1899.
        parents = b.AddMarriage({.husband = dad, .wife = mum, .children = {me}, .date = Day(3, 4, 1885)});
        dadsSecond = b.AddMarriage({.husband = dad, .wife = dadsSecondWife, .date = Day(1, 1, 1899)});
        mine = b.AddMarriage({.husband = me,
                              .wife = wife,
                              .date = Day(7, 10, 1914, 2, 1),
                              .place = {"Boston", "", "Suffolk", "USA"},
                              .sealing = Status(17),
                              .sealingTemple = "SGEOR"});
        // A marriage without a wife: through it dad has a father but no mother, so his code 46
        // gives a name and his code 68 nothing.
        b.AddMarriage({.husband = grandpa, .children = {dad}});
        // "U" is neither M nor F, so the side he takes in the marriage has to tell which partner
        // is the spouse.
        nosex = b.AddPerson({.surname = "Nobody", .given1 = "Pat", .sex = 'U'});
        nosexWife = b.AddPerson({.surname = "Partner", .given1 = "Sam", .sex = 'F'});
        nosexMarriage = b.AddMarriage({.husband = nosex, .wife = nosexWife});
        // The same case from the wife's side, with a zero sex byte.
        loneWoman = b.AddPerson({.surname = "Lone", .sex = '\0'});
        husband = b.AddPerson({.surname = "Husband", .given1 = "Hal", .sex = 'M'});
        herMarriage = b.AddMarriage({.husband = husband, .wife = loneWoman});
        bachelor = b.AddPerson({.surname = "Single", .sex = 'M'});
        // Unlike the bachelor he has a marriage record, but its wife link is empty; both must give
        // an empty spouse name.
        noWifeMan = b.AddPerson({.surname = "Nowife", .sex = 'M'});
        noWifeMarriage = b.AddMarriage({.husband = noWifeMan});
    }
};

}  // namespace

TEST(RIN2String, FieldCodes) {
    Fixture f;
    TestDatabase db(f.b.Build());
    // Declared after db because it opens the files of the current directory; it is also destroyed
    // first, closing them before the database goes.
    const RecordFiles open;
    struct Case {
        // Taken as an MRIN for codes 88 to 91.
        WORD rin;
        // The person's own codes from 2 on recur for the spouse 22 higher, for the father 44
        // higher and for the mother 66 higher: name 2, 24, 46, 68.
        WORD code;
        const char* text;
    } cases[] = {
        {f.me, 2, "Mary SMITH "},  // whole form, the space after the surname kept
        {f.me, 3, "M"},            // "m" reads as M
        {f.wife, 3, "F"},
        {f.loneWoman, 3, ""},  // a zero byte: not recorded
        {f.nosex, 3, ""},
        {f.me, 4, "12 Jan 1890/1891"},
        {f.dad, 4, "Bef 11 Feb 1700/1701"},
        {f.dad, 5, "Springfield, Sangamon, Illinois"},
        {f.me, 6, "3 Apr "},
        {f.me, 7, "Utah"},
        {f.me, 8, "7 Oct 1914/1915"},
        {f.me, 9, "Boston, Suffolk, USA"},
        {f.me, 10, "Aft May 1900"},
        {f.me, 11, "A, B, C, D"},
        {f.me, 12, "Bef 1901"},
        {f.me, 13, ""},
        {f.me, 14, "COMPLETED"},
        {f.me, 15, "SLAKE"},
        {f.me, 16, "1 Feb 1950"},
        {f.me, 17, "LOGAN"},
        {f.me, 18, "BIC"},
        {f.me, 19, "MANTI"},
        {f.me, 20, "COMPLETED"},
        {f.me, 21, "SGEOR"},
        {f.me, 24, "Jane DOE "},
        {f.me, 25, "F"},  // the spouse's own sex byte
        {f.me, 30, "7 Oct 1914/1915"},
        {f.me, 46, "John William Henry SMITH Jr"},
        {f.me, 47, "M"},
        {f.me, 52, "3 Apr 1885"},  // the parents' marriage, not the father's later one
        {f.me, 68, "Mary JONES "},
        {f.me, 76, "Abt 1850"},
        {f.me, 74, "3 Apr 1885"},
        {f.dad, 46, "Old ELDER "},
        {f.dad, 68, ""},                    // no mother in that marriage
        {f.dad, 24, "Mary JONES "},         // first marriage only
        {f.wife, 24, "Mary SMITH "},        // a woman: her husband
        {f.loneWoman, 24, "Hal HUSBAND "},  // sex not recorded, she is the wife: the husband
        {f.nosex, 24, "Sam PARTNER "},      // sex not recorded, he is the husband: the wife, not himself
        {f.bachelor, 24, ""},
        {f.noWifeMan, 24, ""},
        {f.me, 44, ""},
        {f.me, 45, ""},
        {f.me, 0, ""},
        {f.me, 1, ""},        // record numbers: empty
        {f.grandpa, 46, ""},  // no parents
        {f.mine, 88, "7 Oct 1914/1915"},
        {f.mine, 89, "Boston, Suffolk, USA"},
        {f.mine, 90, "COMPLETED"},
        {f.mine, 91, "SGEOR"},
        {f.me, 92, ""},
        {f.me, 65535, ""},
        {0, 2, ""},
        {60000, 2, ""},  // past the end
        {60000, 88, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(RIN2String(c.rin, c.code), c.text) << "RIN " << c.rin << " code " << c.code;
}

// No RecordFiles is held here. The message comes even for code 92, which is empty once files are
// open, while RIN 0 stays empty either way.
TEST(RIN2String, FilesNotOpen) {
    Fixture f;
    TestDatabase db(f.b.Build());
    EXPECT_EQ(RIN2String(f.me, 2), "FILES NOT OPEN!");
    EXPECT_EQ(RIN2String(f.me, 92), "FILES NOT OPEN!");
    EXPECT_EQ(RIN2String(0, 2), "");
}

TEST(RIN2String, NoiseInUninterpretedBytesChangesNothing) {
    Fixture f;
    DatabaseFiles clean = f.b.Build();
    // Set after the first Build, so that only the second set of files carries noise.
    f.b.SetNoise(11);
    DatabaseFiles noisy = f.b.Build();
    std::vector<std::string> texts[2];
    for (int pass = 0; pass < 2; ++pass) {
        // Both db and open end with the pass, so the second pass opens its own files.
        TestDatabase db(pass ? noisy : clean);
        const RecordFiles open;
        // Runs from the empty RIN 0 past the last person added, so absent records are compared
        // too.
        for (WORD rin = 0; rin <= 20; ++rin)
            for (WORD code = 0; code < kFieldCodes; ++code) texts[pass].push_back(RIN2String(rin, code));
    }
    // Without a real difference in the bytes, equal texts would prove nothing.
    EXPECT_NE(clean.indiv, noisy.indiv);
    EXPECT_EQ(texts[0], texts[1]);
}

// A name is fitted only when a measure is given: the first form that it takes.
TEST(RIN2String, NameFittedOnlyWithAMeasure) {
    Fixture f;
    TestDatabase db(f.b.Build());
    const RecordFiles open;
    struct Case {
        // Each limit but the last is the exact length of its text, so one character less would
        // force the next shorter form. With 1 even "SMITH" is too long, and the surname is still
        // given.
        std::size_t chars;
        const char* text;
    } cases[] = {{27, "John William Henry SMITH Jr"},
                 {24, "John William Henry SMITH"},
                 {18, "John William SMITH"},
                 {13, "John W. SMITH"},
                 {10, "John SMITH"},
                 {8, "J. SMITH"},
                 {1, "SMITH"}};
    for (const Case& c : cases) {
        // Counts characters in place of a drawn width, which keeps the limits independent of
        // fonts.
        const TextFits fits = [&](const std::string& text) { return text.size() <= c.chars; };
        EXPECT_EQ(RIN2String(f.me, 46, fits), c.text) << c.chars;
    }
    EXPECT_EQ(RIN2String(f.me, 46), "John William Henry SMITH Jr");
}
