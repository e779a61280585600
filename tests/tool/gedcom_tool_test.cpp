// kyntool gedcom as a user runs it: the file written and read back with Gedcom.pm, the code page,
// and the failures and usage errors of the command line contract.
#include <gtest/gtest.h>

#include "platform/kernel/kernel.h"
#include "support/DatabaseBuilder.h"
#include "support/GedcomReadBack.h"
#include "support/TestSupport.h"

using namespace kyntest;

namespace {

using Result = ToolResult;

// A family of three in one temporary directory, with the tool run from another, so relative output
// names land in `work`. The tests name the records I1, I2 and F1, following the order in which
// they are added here.
class GedcomTool : public ::testing::Test {
protected:
    TempDir work, database;

    void SetUp() override {
        DatabaseBuilder b;
        // The escape \x82 ends at the v, which is no hex digit, so the surname holds the single
        // byte 0x82.
        const WORD dad =
            b.AddPerson({.surname = "Lef\x82vre", .given1 = "Jean", .sex = 'M', .birth = Day(1, 3, 1701, 2, 1)});
        const WORD mum = b.AddPerson(
            {.surname = "Roux", .given1 = "Marie", .sex = 'F', .endowment = Status(17), .endowmentTemple = "PARIS"});
        const WORD kid = b.AddPerson({.surname = "Lef\x82vre", .given1 = "Luc", .sex = 'M'});
        // Day 0 stands for a date without a day: this one is read back as "ABT JUN 1725".
        b.AddMarriage({.husband = dad, .wife = mum, .children = {kid}, .date = Day(0, 6, 1725, 1)});
        b.SetSubmitter({.name = "Tester"});
        b.SetNoise(5);
        b.Write(database.Path());
    }

    Result Run(const std::vector<std::string>& args) { return RunKyntool(args, work, {.directory = work.Path()}); }
};

TEST_F(GedcomTool, WritesTheDatabaseThatReadsBackEqual) {
    const Result r = Run({"gedcom", database.Path(), "family.ged", "--codepage", "437"});  // relative to the caller
    ASSERT_EQ(r.status, 0) << r.err;
    // The tool prints the absolute path although it was given a relative one.
    EXPECT_EQ(r.out, work.File("family.ged") + "\n");
    EXPECT_EQ(r.err, "");
    const GedcomRead read = ReadBackGedcom(work.File("family.ged"));
    ASSERT_EQ(read.status, 0) << read.errors;
    EXPECT_EQ(read.Value("I1", "NAME"), "Jean /Lefévre/");  // 0x82 is é in code page 437
    // The comparison below expands this to 1701/1702: the two digits 02 lie one year after 01, and
    // 1701 + 1 is 1702.
    EXPECT_EQ(read.Value("I1", "BIRT.DATE"), "1 MAR 1701/02");
    EXPECT_EQ(read.Value("I2", "ENDL.TEMP"), "PARIS");
    EXPECT_EQ(read.Value("F1", "MARR.DATE"), "ABT JUN 1725");
    // --codepage reached only the tool's own process. The comparison decodes the database in this
    // one, so it needs the same code page, set back afterwards for later tests.
    kyn::SetTextCodePage(437);
    {
        // CompareWithDatabase reads the current directory; the scope ends before the tool is run
        // again.
        CurrentDirectory here(database.Path());
        for (const std::string& difference : CompareWithDatabase(read)) ADD_FAILURE() << difference;
    }
    kyn::SetTextCodePage(1252);

    // Run again: the file is replaced, in the default code page.
    ASSERT_EQ(Run({"gedcom", database.Path(), work.File("family.ged")}).status, 0);
    // In code page 1252 the same byte 0x82 is a low quotation mark, so the changed name shows both
    // the default code page and the replaced file.
    EXPECT_EQ(ReadBackGedcom(work.File("family.ged")).Value("I1", "NAME"), "Jean /Lef‚vre/");
}

TEST_F(GedcomTool, FailuresAndUsageErrors) {
    // A regular file, so that "plain/a.ged" fails for using it as a directory.
    WriteFile(work.File("plain"), "x");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;  // the start of stderr
    };
    // Status 2 goes with a command line that is wrong in itself, status 1 with a well-formed one
    // whose directory, database or output file fails.
    const Case cases[] = {
        {{"gedcom", database.Path()},
         2,
         "kyntool gedcom: needs DBDIR and OUT.ged\nusage: kyntool gedcom DBDIR OUT.ged"},
        {{"gedcom", database.Path(), "a.ged", "b.ged"}, 2, "kyntool gedcom: needs DBDIR and OUT.ged"},
        {{"gedcom", database.Path(), "a.ged", "--codepage", "1250"}, 2, "kyntool gedcom: --codepage must be"},
        {{"gedcom", work.File("nowhere"), "a.ged"}, 1, "kyntool: " + work.File("nowhere") + ": no such directory"},
        {{"gedcom", work.Path(), "a.ged"}, 1, "kyntool: " + work.Path() + ": not a KYN database"},
        {{"gedcom", database.Path(), "plain/a.ged"}, 1, "kyntool: plain/a.ged: cannot be written (Not a directory)"},
        {{"gedcom", database.Path(), work.Path()},
         1,
         "kyntool: " + work.Path() + ": cannot be written (Is a directory)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const Result r = Run(c.args);
        EXPECT_EQ(r.status, c.status);
        // Only the start is compared, so an expected text may stop before the rest of the message;
        // a shorter stderr still fails.
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
        EXPECT_EQ(r.out, "");
    }
    // Several cases name a.ged as output, and none of them may leave it behind.
    EXPECT_FALSE(kyn::FileExists(work.File("a.ged")));
    EXPECT_EQ(Run({"gedcom", "--help"}).status, 0);
}

}  // namespace
