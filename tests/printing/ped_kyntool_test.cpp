// kyntool cascade and kyntool print pedigree as a user runs them: output lines, files, exit statuses.
#include <gtest/gtest.h>

#include "ped_databases.h"
#include "platform/gdi_test_util.h"
#include "printing/fgs_options.h"
#include "printing/frame.h"
#include "printing/ped_options.h"
#include "support/DatabaseBuilder.h"
#include "support/TestSupport.h"

namespace {

using Result = kyntest::ToolResult;

// The tests share one small database, which SetUp writes before each of them, and keep their
// output under work. Run passes a plain argument list to the tool, so a test judges it by exit
// status and printed text alone.
class PedigreeTool : public ::testing::Test {
protected:
    void SetUp() override {
        // Chart 1's positions 8 and 12 have parents; 12's partner is not recorded.
        kyntest::DatabaseBuilder db;
        // The people are added in order, so person p has RIN p and the marriages below can name
        // them by number.
        for (int p = 1; p <= 15; ++p) db.AddPerson({.surname = "Tool", .given1 = "P" + std::to_string(p)});
        // Marriage p makes persons 2p and 2p + 1 the parents of p, so each person's RIN is also
        // their position on chart 1: p = 3 gives 3 the parents 6 and 7. For p = 6 the wife is 0,
        // which leaves 13 recorded but outside the tree.
        for (int p = 1; p <= 7; ++p)
            db.AddMarriage({.husband = WORD(2 * p), .wife = WORD(p == 6 ? 0 : 2 * p + 1), .children = {WORD(p)}});
        // Person 8 gets a father only, and 12 gets a parents' marriage that names neither parent.
        // The plan expected below continues both, so the marriage record is enough to call for
        // another chart.
        const WORD a = db.AddPerson({.surname = "Tool", .given1 = "Above8"});
        db.AddMarriage({.husband = a, .children = {8}});
        db.AddMarriage({.children = {12}});
        db.Write(database.Path());
    }
    Result Run(const std::vector<std::string>& args) { return kyntest::RunKyntool(args, work); }
    kyntest::TempDir database, work;
};

TEST_F(PedigreeTool, CascadePrintsThePlan) {
    const Result r = Run({"cascade", database.Path(), "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.lines, (std::vector<std::string>{"1\t1\t0\t0\t0\t2\t0\t0\t0\t3\t0\t0\t0",
                                                 "2\t8\t9\t8\t1\t0\t0\t0\t0\t0\t0\t0\t0",
                                                 "3\t12\t0\t12\t1\t0\t0\t0\t0\t0\t0\t0\t0"}));
    EXPECT_TRUE(Run({"cascade", database.Path(), "0"}).lines.empty());
}

TEST_F(PedigreeTool, BadArguments) {
    // Status 2 is for a command line the tool refuses, status 1 for a valid one that fails on the
    // files. 65536 is one more than a 16-bit RIN can hold, and Cascading is refused as an --off
    // key although the option table has it.
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"cascade", database.Path()}, 2},
        {{"cascade", database.Path(), "65536"}, 2},
        {{"cascade", work.Path(), "1"}, 1},                // no database there
        {{"print", "pedigree", database.Path(), "1"}, 2},  // no --output
        {{"print", "pedigree", database.Path(), "1", "--off", "Cascading", "--output", work.Path()}, 2},
        {{"print", "pedigree", database.Path(), "1", "--spouse", "x", "--output", work.Path()}, 2},
        {{"print", "pedigree", database.Path(), "1", "--output", work.File("no/such/dir")}, 1},
    };
    for (const auto& c : cases) {
        const Result r = Run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back() << "\n" << r.err;
        // A failed run must leave standard output empty, since a caller reads its lines as
        // results.
        EXPECT_TRUE(r.lines.empty());
    }
}

TEST_F(PedigreeTool, PrintsEveryChartToOneFileOrOneFileEach) {
    const std::string pdf = work.File("all.pdf");
    // The output path names a file here, so the three charts become three pages of it and the tool
    // prints that one path.
    Result r = Run({"print", "pedigree", database.Path(), "1", "--cascade", "--output", pdf});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.lines, std::vector<std::string>{pdf});
    EXPECT_EQ(testutil::PdfPages(pdf), 3);
    const std::string text = testutil::Run("pdftotext -raw " + testutil::Quote(pdf) + " -");
    EXPECT_NE(text.find("Number 1 on this chart is the same as number 12 on chart number 1"), std::string::npos);

    kyntest::TempDir charts;
    // An existing folder as output makes the tool choose the file name. A spouse is given while
    // SpouseOf1 is off, so the missing spouse line below comes from the option and not from a lack
    // of data.
    r = Run({"print", "pedigree", database.Path(), "1", "--spouse", "15", "--off", "preparersinfo,SpouseOf1",
             "--output", charts.Path()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.lines, std::vector<std::string>{charts.File("Pedigree chart for P1 TOOL.pdf")});
    const std::string single = testutil::Run("pdftotext -raw " + testutil::Quote(r.lines[0]) + " -");
    EXPECT_EQ(single.find("Prepared by:"), std::string::npos);
    EXPECT_EQ(single.find("Spouse of number 1"), std::string::npos);
    // This text must still be there; otherwise an empty page would pass the two checks before it.
    EXPECT_NE(single.find("P8 TOOL"), std::string::npos);

    // RIN 0 plans no chart: nothing is written.
    r = Run({"print", "pedigree", database.Path(), "0", "--cascade", "--output", charts.Path()});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.lines.empty());
}

// The --off keys are the option tables' keys: each is named in the help and accepted, in any case.
TEST_F(PedigreeTool, OffKeysComeFromTheOptionTables) {
    // The id is a person's RIN for the pedigree and a marriage's MRIN for the sheet.
    struct Report {
        std::vector<std::string> command;
        std::vector<std::string> keys;
        std::string id;
    };
    std::vector<std::string> pedigreeKeys, sheetKeys;
    // Cascading is left out because --off refuses it, as BadArguments checks.
    for (const PedigreeOption& option : PEDIGREE_OPTIONS)
        if (option.member != &PedigreeOptions::iCascading) pedigreeKeys.push_back(option.key);
    for (const FGSOption& option : FGS_OPTIONS) sheetKeys.push_back(option.key);
    for (const Report& report :
         {Report{{"print", "pedigree"}, pedigreeKeys, "1"}, Report{{"print", "fgs"}, sheetKeys, "1"}}) {
        std::vector<std::string> help = report.command;
        help.push_back("--help");
        const Result h = Run(help);
        ASSERT_EQ(h.status, 0) << h.err;
        std::string lower;
        for (const std::string& key : report.keys) {
            EXPECT_NE(h.out.find(key), std::string::npos) << key;
            // The cast to unsigned char is needed because std::tolower is undefined for negative
            // char values.
            for (char c : key) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            lower += ",";
        }
        // Each key was followed by a comma, so the last one has to go: "a,b," becomes "a,b".
        lower.pop_back();
        std::vector<std::string> args = report.command;
        // The second command word names the file, which keeps pedigree.pdf and fgs.pdf apart in
        // the same folder.
        for (const std::string& a : {database.Path(), report.id, std::string("--off"), lower, std::string("--output"),
                                     work.File(report.command[1] + ".pdf")})
            args.push_back(a);
        const Result r = Run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.lines, std::vector<std::string>{work.File(report.command[1] + ".pdf")});
    }
}

// A cascade that fills the plan prints its 499 charts and says on stderr how many lines it leaves.
TEST(PedigreeToolLimit, FullPlanIsToldOnStderr) {
    kyntest::TempDir database, work;
    pedtest::LoopingAncestry().Write(database.Path());
    const Result r = kyntest::RunKyntool(
        {"print", "pedigree", database.Path(), "1", "--cascade", "--output", work.File("all.pdf")}, work);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, work.File("all.pdf") + "\n");
    // Both streams are compared whole: the path alone on stdout, the notice alone on stderr. The
    // count passed is 6 + 3488 = 3494, and reaching the limit still ends with status 0.
    EXPECT_EQ(r.err, "kyntool: " + CascadeLimitText(6 + 436 * 8) + "\n");
    EXPECT_EQ(testutil::PdfPages(work.File("all.pdf")), 499);
}

}  // namespace
