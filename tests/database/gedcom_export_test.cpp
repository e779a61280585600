// The GEDCOM export: dates and ordinance statuses in GEDCOM form, and whole databases written and
// read back with Gedcom.pm, compared with the database record by record.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gedcom/export.h"
#include "platform/kernel/kernel.h"
#include "support/DatabaseBuilder.h"
#include "support/GedcomReadBack.h"
#include "support/TestSupport.h"

using namespace kyntest;

namespace {

TEST(GEDCOMDate, Forms) {
    struct Case {
        KYNDATE date;
        const char* text;
    };
    const Case cases[] = {
        {Day(12, 1, 1890), "12 JAN 1890"},
        {Day(0, 0, 1850, 1), "ABT 1850"},
        {Day(0, 5, 1900, 3), "AFT MAY 1900"},
        {Day(0, 0, 1850, 0), "BEF 1850"},
        {Day(11, 2, 1700, 0, 1), "BEF 11 FEB 1700/01"},
        {Day(5, 1, 1699, 2, 1), "5 JAN 1699/00"},
        {Day(5, 1, 1700, 2, 2), "INT 5 JAN 1700 (5 Jan 1700/1702)"},  // a dual date is one year apart
        {Day(3, 3, 1056, 1, 4), "INT ABT 3 MAR 1056 (Abt 3 Mar 1056/1060)"},
        {Day(0, 0, 935, 2, 15), "INT 935 (935/950)"},
        {Day(3, 4, 0), "(3 Apr)"},  // no year
        {Day(3, 4, 0, 1), "(Abt 3 Apr)"},
        {Day(29, 0, 1812), "(29 1812)"},  // a day without a month
        {Day(0, 3, 0, 2, 1), "(Mar /1)"},
        {Day(0, 17, 1990), "(COMPLETED)"},  // a status word on an event
        {Day(4, 30, 1990), ""},             // a month that means nothing
        {Day(0, 0, 0, 2, 1), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GEDCOMDate(c.date), c.text);
    }
}

TEST(GEDCOMStatus, TheOrdinancesListsOfGedcom551) {
    struct Case {
        const char* tag;
        const char* word;
        const char* stat;  // "" : written as a NOTE
    };
    const Case cases[] = {
        {"BAPL", "COMPLETED", "COMPLETED"},
        {"BAPL", "CHILD", "CHILD"},
        {"BAPL", "INFANT", ""},
        {"BAPL", "CANCELLED", ""},
        {"BAPL", "SEE NOTES", ""},
        {"ENDL", "INFANT", "INFANT"},
        {"ENDL", "BIC", ""},
        {"SLGC", "BIC", "BIC"},
        {"SLGC", "DNS", "DNS"},
        {"SLGC", "CHILD", ""},
        {"SLGS", "CANCELLED", "CANCELED"},
        {"SLGS", "DNS/CAN", "DNS/CAN"},
        {"SLGS", "STILLBORN", ""},
        {"SLGS", "CLEARED", ""},
        {"SLGS", "UNCLEARED", "UNCLEARED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.word);
        EXPECT_EQ(GEDCOMStatus(c.tag, c.word), c.stat);
    }
}

// A database with every kind of field: titles, accents, "@", control characters, unrecorded sex,
// all events, ordinances with dates, listed and unlisted statuses, temples, a man with two wives, a
// family without a husband, children (written as the lists show them), and empty records (noise in
// the bytes the system does not interpret).
DatabaseBuilder RichDatabase() {
    DatabaseBuilder b;
    const WORD henry = b.AddPerson({.surname = "Tudor",
                                    .given1 = "Henry",
                                    .given2 = "Owen",
                                    .given3 = "Ap",
                                    .title = "King",
                                    .sex = 'm',
                                    .birth = Day(28, 1, 1457),
                                    .birthPlace = {"Pembroke", "", "Wales", "UK"},
                                    .christening = Day(0, 2, 1457, 1),
                                    .christeningPlace = {"St Mary", "", "", ""},
                                    .death = Day(21, 4, 1509, 2, 1),
                                    .deathPlace = {"Richmond", "Surrey", "", "England"},
                                    .burial = Day(10, 5, 0),
                                    .burialPlace = {"", "", "", "Westminster"},
                                    .baptism = Day(3, 5, 1990),
                                    .baptismTemple = "SLAKE",
                                    .endowment = Status(17),
                                    .endowmentTemple = "LANGE",
                                    .sealingToParents = Status(15)});
    const WORD elizabeth = b.AddPerson({.surname = "York",
                                        .given1 = EncodeCp1252("Élisabeth"),
                                        .sex = 'F',
                                        .birth = Day(11, 2, 1466, 0, 1),
                                        .baptism = Status(13),
                                        .endowment = Status(20),
                                        .sealingToParents = Status(23)});
    const WORD catherine = b.AddPerson({.surname = "Aragon",
                                        .given1 = "Catherine",
                                        .sex = 'f',
                                        .birth = Day(16, 12, 1485, 2, 3),
                                        .baptism = Status(18)});
    b.AddPerson({.sex = '\0'});  // an empty record between people
    const WORD arthur = b.AddPerson({.surname = "Tudor", .given1 = "Arthur", .sex = 'M'});
    const WORD margaret = b.AddPerson(
        {.surname = "Tudor", .given1 = "Margaret", .sex = 'F', .deathPlace = {"Perth\tCastle", "", "", "Scotland"}});
    const WORD mail = b.AddPerson({.surname = "@Home", .given1 = "Ann/Marie", .sex = ' '});
    const WORD orphan = b.AddPerson({.surname = "Nobody", .sex = 'U', .birth = Day(0, 19, 0)});
    b.AddMarriage({.husband = henry,
                   .wife = elizabeth,
                   .children = {arthur, margaret, mail},
                   .date = Day(18, 1, 1486),
                   .place = {"Westminster", "", "London", "England"},
                   .sealing = Status(18),
                   .sealingTemple = "SLAKE"});
    b.AddMarriage({.husband = henry, .wife = catherine, .date = Day(0, 0, 1509, 1), .sealing = Day(1, 6, 1995)});
    b.AddMarriage({.wife = catherine, .children = {orphan}, .sealing = Status(15)});
    b.AddMarriage({});  // an empty family
    b.AddEmptyPeople(2);
    b.SetSubmitter({.name = "Ann Example",
                    .address1 = "1 Main St",
                    .address2 = "",
                    .address3 = "Springfield",
                    .telephone = "555-0100"});
    b.SetNoise(11);
    return b;
}

class GedcomExport : public ::testing::Test {
protected:
    TempDir out;
    void TearDown() override { kyn::SetTextCodePage(1252); }

    GedcomRead ExportAndRead(GEDCOMCounts* counts = nullptr) {
        std::string reason;
        EXPECT_TRUE(ExportGEDCOM(out.File("db.ged"), counts, &reason)) << reason;
        return ReadBackGedcom(out.File("db.ged"));
    }
};

TEST_F(GedcomExport, ReadsBackEqualToTheDatabase) {
    TestDatabase db(RichDatabase().Build());
    GEDCOMCounts counts;
    const GedcomRead read = ExportAndRead(&counts);
    ASSERT_EQ(read.status, 0) << read.errors;
    EXPECT_EQ(counts.individuals, 7u);
    EXPECT_EQ(counts.families, 3u);
    for (const std::string& difference : CompareWithDatabase(read)) ADD_FAILURE() << difference;

    // The forms a reader of another program sees.
    EXPECT_EQ(read.Value("HEAD", "SOUR"), "KYNVW");
    EXPECT_EQ(read.Value("HEAD", "GEDC.VERS"), "5.5.1");
    EXPECT_EQ(read.Value("HEAD", "CHAR"), "UTF-8");
    EXPECT_EQ(read.Value("HEAD", "SUBM"), "SUBM1");
    EXPECT_EQ(read.Value("SUBM1", "NAME"), "Ann Example");
    EXPECT_EQ(read.Values("SUBM1", "ADDR.CONT"),
              (std::vector<std::string>{"", "Springfield"}));  // the empty line 2 kept in its place
    EXPECT_EQ(read.Value("SUBM1", "PHON"), "555-0100");
    EXPECT_EQ(read.Value("I1", "NAME"), "Henry Owen Ap /Tudor/ King");
    EXPECT_EQ(read.Value("I1", "NAME.NSFX"), "King");
    EXPECT_EQ(read.Value("I1", "DEAT.DATE"), "21 APR 1509/10");
    EXPECT_EQ(read.Value("I1", "BURI.DATE"), "(10 May)");
    EXPECT_EQ(read.Value("I1", "BAPL.TEMP"), "SLAKE");
    EXPECT_EQ(read.Value("I1", "ENDL.STAT"), "COMPLETED");
    EXPECT_EQ(read.Value("I1", "SLGC.NOTE"), "CLEARED");
    EXPECT_EQ(read.Value("I1", "SLGC.FAMC"), "");  // no parents recorded
    EXPECT_EQ(read.Values("I1", "FAMS"), (std::vector<std::string>{"F1", "F2"}));
    EXPECT_EQ(read.Value("I2", "NAME.GIVN"), "Élisabeth");
    EXPECT_EQ(read.Value("I2", "BIRT.DATE"), "BEF 11 FEB 1466/67");
    EXPECT_EQ(read.Value("I2", "BAPL.NOTE"), "SEE NOTES");
    EXPECT_EQ(read.Value("I2", "ENDL.STAT"), "INFANT");
    EXPECT_EQ(read.Value("I2", "SLGC.STAT"), "BIC");
    EXPECT_EQ(read.Value("I3", "BIRT.DATE"), "INT 16 DEC 1485 (16 Dec 1485/1488)");
    EXPECT_EQ(read.Value("I3", "BAPL.NOTE"), "CANCELLED");
    EXPECT_FALSE(read.records.count("I4"));  // the empty record
    EXPECT_EQ(read.Value("I6", "DEAT.PLAC"), "Perth Castle, , , Scotland");
    EXPECT_EQ(read.Value("I7", "NAME"), "AnnMarie /@Home/");
    EXPECT_EQ(read.Value("I7", "NAME.GIVN"), "Ann/Marie");
    EXPECT_EQ(read.Value("I7", "SEX"), "U");
    EXPECT_EQ(read.Value("I8", "BIRT.DATE"), "(STILLBORN)");
    EXPECT_EQ(read.Values("F1", "CHIL"), (std::vector<std::string>{"I7", "I6", "I5"}));  // the chain from its end
    EXPECT_EQ(read.Value("F1", "SLGS.STAT"), "CANCELED");
    EXPECT_EQ(read.Value("F2", "MARR.DATE"), "ABT 1509");
    EXPECT_EQ(read.Value("F2", "SLGS.DATE"), "1 JUN 1995");
    EXPECT_FALSE(read.Has("F3", "HUSB"));
    EXPECT_EQ(read.Value("F3", "SLGS.NOTE"), "CLEARED");
    EXPECT_EQ(read.Value("I8", "SLGC.FAMC"), "");  // no sealing to parents recorded
    EXPECT_EQ(read.Value("I8", "FAMC"), "F3");
    EXPECT_FALSE(read.records.count("F4"));
    EXPECT_FALSE(read.records.count("I9"));
}

// The forms other programs misread or warned about: each value as written, and the file still
// reads back equal and valid.
TEST_F(GedcomExport, FormsThatImportCleanly) {
    DatabaseBuilder b;
    b.AddPerson({.surname = "Smith",
                 .given1 = "Thomas",
                 .title = "[SIR BARONET]/",
                 .sex = 'M',
                 .birth = Day(3, 3, 1056, 1, 4),
                 .birthPlace = {"", "Middlesex", "VA", ""},
                 .death = Day(0, 0, 935, 2, 15),
                 .deathPlace = {"Sp Prob Infant", "", "", "England"},
                 .burialPlace = {"", "", "", "Westminster"}});
    b.AddPerson({.surname = "Smith",
                 .given1 = "Ann",
                 .title = "Jr",
                 .sex = 'F',
                 .birthPlace = {"Boston", "Suffolk", "", ""},
                 .christening = Day(1, 2, 1700, 3, 3)});
    b.SetSubmitter({.name = "Ann Example",
                    .address1 = "1 Main St",
                    .address2 = "Apt 4",
                    .address3 = "Springfield",
                    .telephone = "555-0100"});
    TestDatabase db(b.Build());
    const GedcomRead read = ExportAndRead();
    ASSERT_EQ(read.status, 0) << read.errors;
    for (const std::string& difference : CompareWithDatabase(read)) ADD_FAILURE() << difference;

    struct Case {
        const char* record;
        const char* path;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        // A title with "/" only in NSFX, so an importer gets it once as stored; others in both.
        {"I1", "NAME", {"Thomas /Smith/"}},
        {"I1", "NAME.NSFX", {"[SIR BARONET]/"}},
        {"I2", "NAME", {"Ann /Smith/ Jr"}},
        {"I2", "NAME.NSFX", {"Jr"}},
        // Every level in its position; trailing empty levels left off.
        {"I1", "BIRT.PLAC", {", Middlesex, VA"}},
        {"I1", "DEAT.PLAC", {"Sp Prob Infant, , , England"}},
        {"I1", "BURI.PLAC", {", , , Westminster"}},
        {"I2", "BIRT.PLAC", {"Boston, Suffolk"}},
        // Dual years more than one year apart: interpreted dates keeping the stored text.
        {"I1", "BIRT.DATE", {"INT ABT 3 MAR 1056 (Abt 3 Mar 1056/1060)"}},
        {"I1", "DEAT.DATE", {"INT 935 (935/950)"}},
        {"I2", "CHR.DATE", {"INT AFT 1 FEB 1700 (Aft 1 Feb 1700/1703)"}},
        // One free-form address: no ADR1 to ADR3 repeating its lines.
        {"SUBM1", "ADDR", {"1 Main St"}},
        {"SUBM1", "ADDR.CONT", {"Apt 4", "Springfield"}},
        {"SUBM1", "ADDR.ADR1", {}},
        {"SUBM1", "ADDR.ADR2", {}},
        {"SUBM1", "ADDR.ADR3", {}},
        {"SUBM1", "PHON", {"555-0100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.record) + " " + c.path);
        EXPECT_EQ(read.Values(c.record, c.path), c.values);
    }
}

// One person in 65,533 marriages: every family once, the own chain first (the links are gathered
// in time linear in the marriages, not quadratic).
TEST_F(GedcomExport, OnePersonInEveryMarriage) {
    DatabaseBuilder b;
    const WORD husband = b.AddPerson({.surname = "Many", .given1 = "Wed", .sex = 'M'});
    const WORD wife = b.AddPerson({.surname = "One", .sex = 'F'});
    b.AddMarriage({.husband = husband, .wife = wife});
    for (int k = 1; k < 65533; ++k) b.AddMarriage({.husband = husband});
    TestDatabase db(b.Build());
    GEDCOMCounts counts;
    const std::string text = GEDCOMText(&counts);
    EXPECT_EQ(counts.families, 65533u);
    std::size_t fams = 0, at = 0;
    while ((at = text.find("\n1 FAMS @F", at)) != std::string::npos) ++fams, ++at;
    EXPECT_EQ(fams, 65533u + 1u);  // the husband's and the wife's
    const std::size_t first = text.find("\n1 FAMS ");
    EXPECT_EQ(text.compare(first, 17, "\n1 FAMS @F1@\n1 FA"), 0);
    EXPECT_NE(text.find("1 FAMS @F65532@\n1 FAMS @F65533@\n"), std::string::npos);
}

TEST_F(GedcomExport, DamagedLinksStayConsistent) {
    DatabaseBuilder b;
    const WORD father = b.AddPerson({.surname = "Loop", .given1 = "Dad", .sex = 'M'});
    const WORD a = b.AddPerson({.surname = "Loop", .given1 = "A", .sex = 'M'});
    const WORD c = b.AddPerson({.surname = "Loop", .given1 = "C", .sex = 'F'});
    b.AddMarriage({.husband = father, .children = {a, c}});
    b.AddMarriage({.husband = father, .wife = 40, .children = {c}});  // a wife past the end
    DatabaseFiles files = b.Build();
    files.SetWord(Indiv, c, 74, a);       // C -> A: the child chain loops
    files.SetWord(Indiv, father, 78, 9);  // parents' family past the end of MARR2
    files.SetWord(Marr, 1, 23, 1);        // the husband's next marriage is the same one
    TestDatabase db(files);
    const GedcomRead read = ExportAndRead();
    ASSERT_EQ(read.status, 0) << read.errors;
    for (const std::string& difference : CompareWithDatabase(read)) ADD_FAILURE() << difference;
    EXPECT_EQ(read.Values("F1", "CHIL"), (std::vector<std::string>{"I3", "I2"}));  // as the lists show them
    EXPECT_FALSE(read.Has("F2", "WIFE"));
    EXPECT_FALSE(read.Has("I1", "FAMC"));
    EXPECT_EQ(read.Values("I3", "FAMC"), (std::vector<std::string>{"F2", "F1"}));  // recorded parents first
}

TEST_F(GedcomExport, TextsInTheChosenCodePage) {
    DatabaseBuilder b;
    b.AddPerson({.surname = "Caf\x82", .given1 = "Ren\x82", .sex = 'M', .birthPlace = {"K\x94ln", "", "", ""}});
    b.SetSubmitter({.name = "Fran\x87oise"});
    TestDatabase db(b.Build());
    kyn::SetTextCodePage(437);
    const GedcomRead read = ExportAndRead();
    ASSERT_EQ(read.status, 0) << read.errors;
    EXPECT_EQ(read.Value("I1", "NAME"), "René /Café/");
    EXPECT_EQ(read.Value("I1", "BIRT.PLAC"), "Köln");
    EXPECT_EQ(read.Value("SUBM1", "NAME"), "Françoise");
    for (const std::string& difference : CompareWithDatabase(read)) ADD_FAILURE() << difference;
}

TEST_F(GedcomExport, WithoutSubmitterFileTheRequiredNameIsUnknown) {
    DatabaseBuilder b;
    b.AddPerson({.surname = "Solo", .sex = 'F'});
    TestDatabase db(b.Build());
    const GedcomRead read = ExportAndRead();
    ASSERT_EQ(read.status, 0) << read.errors;
    EXPECT_EQ(read.Value("SUBM1", "NAME"), "Unknown");
    EXPECT_FALSE(read.Has("SUBM1", "ADDR"));
}

TEST_F(GedcomExport, FailuresLeaveWhatWasThere) {
    DatabaseBuilder b;
    b.AddPerson({.surname = "Solo", .sex = 'F'});
    TestDatabase db(b.Build());
    WriteFile(out.File("plain"), "old");
    std::string reason;
    EXPECT_FALSE(ExportGEDCOM(out.File("plain") + "/x.ged", nullptr, &reason));  // under a regular file
    EXPECT_EQ(reason, "Not a directory");
    EXPECT_FALSE(ExportGEDCOM(out.Path(), nullptr, &reason));
    EXPECT_EQ(reason, "Is a directory");
    EXPECT_EQ(ReadFile(out.File("plain")), "old");

    EXPECT_TRUE(ExportGEDCOM(out.File("plain"), nullptr, &reason));  // an existing file is replaced
    EXPECT_EQ(ReadFile(out.File("plain")).rfind("0 HEAD\n", 0), 0u);

    chdir(out.Path());  // no record files here
    EXPECT_FALSE(ExportGEDCOM(out.File("none.ged"), nullptr, &reason));
    EXPECT_FALSE(kyn::FileExists(out.File("none.ged")));
    chdir(db.Path());
}

}  // namespace
