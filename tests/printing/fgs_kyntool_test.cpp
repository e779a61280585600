// kyntool print fgs as a user runs it: the file it writes, the options it takes, its exit statuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "fgs_sheet_support.h"
#include "platform/gdi_test_util.h"
#include "support/TestSupport.h"

using namespace fgstest;
namespace fs = std::filesystem;

namespace {

using Result = kyntest::ToolResult;

// Each test gets a new fixture object, so its folders start empty and the numbering of sheets
// already present begins afresh. SetUp writes a database folder and points KYNVW_CONFIG_DIR at a
// folder of its own, which lets a test check that a run leaves it empty.
class PrintFgsCommand : public ::testing::Test {
protected:
    void SetUp() override {
        kyntest::DatabaseBuilder db;
        // With sixteen children the options change the page count: the last child alone needs a
        // fourth page when page 1 holds 3 slots and later pages 6.
        family = AddFamily(db, 16);
        db.Write(database.Path());
        ::setenv("KYNVW_CONFIG_DIR", config.Path().c_str(), 1);
    }
    // The environment belongs to the whole process, so the variable is removed before later tests
    // run.
    void TearDown() override { ::unsetenv("KYNVW_CONFIG_DIR"); }
    // The argument list is taken by value, so putting the subcommand in front leaves the caller's
    // list, such as a row of a case table, unchanged.
    Result Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"print", "fgs"});
        return kyntest::RunKyntool(args, work);
    }
    kyntest::TempDir database, config, work;
    Family family;
};

TEST_F(PrintFgsCommand, WritesTheSheet) {
    const std::string mrin = std::to_string(family.mrin);
    // Into a directory, never overwriting.
    Result r = Run({database.Path(), mrin, "--output", work.Path()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, work.File(SheetFileName(family)) + "\n");
    // The same command again finds its name taken, so the second sheet gets " (2)" and the first
    // stays for the page count below.
    r = Run({database.Path(), mrin, "--output", work.Path()});
    EXPECT_EQ(r.out, work.File(SheetFileName(family, " (2)")) + "\n");
    EXPECT_EQ(testutil::PdfPages(work.File(SheetFileName(family))), 4);  // 3, 6, 6, 1 with every option on

    // Into a file, with options off: 6 (or 4 with the preparer) on page 1, 9 on the next.
    struct Case {
        std::string off;
        int pages;
    };
    // Sixteen children split as 6, 9, 1 without spouses and preparer, and as 4, 9, 3 without
    // spouses alone. Baptism does not alter the slots per page, so four pages remain. The
    // lower-case key shows that case does not matter.
    for (const Case& c : {Case{"ChildrensSpouses,PreparersInfo", 3}, Case{"childrensspouses", 3}, Case{"Baptism", 4}}) {
        const std::string pdf = work.File("sheet " + c.off + ".PDF");
        r = Run({database.Path(), mrin, "--off", c.off, "--output", pdf});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, pdf + "\n");
        EXPECT_EQ(testutil::PdfPages(pdf), c.pages) << c.off;
    }
    const std::string text = testutil::Run("pdftotext " + testutil::Quote(work.File("sheet Baptism.PDF")) + " -");
    // Text that could not be extracted would also lack this label; finding "Endowed" next rules
    // that out.
    EXPECT_EQ(text.find("Baptised"), std::string::npos);
    EXPECT_NE(text.find("Endowed"), std::string::npos);

    // MRIN 0: a blank form.
    r = Run({database.Path(), "0", "--output", work.File("blank.pdf")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(testutil::PdfPages(work.File("blank.pdf")), 1);
    EXPECT_TRUE(fs::is_empty(config.Path()));  // no profile read or written
}

// A sheet in a folder is named by its family: both partners' surnames, the one partner's, or the
// MRIN alone; the blank form keeps the document's name, which the PDF's title does not change.
TEST_F(PrintFgsCommand, FilesInAFolderAreNamedByTheFamily) {
    kyntest::DatabaseBuilder db;
    const WORD george = db.AddPerson({.surname = "Washington", .given1 = "George", .sex = 'M'});
    const WORD mary = db.AddPerson({.surname = "Ball", .given1 = "Mary", .sex = 'F'});
    // She has a given name but no surname, so her marriage yields a file name with the MRIN alone.
    const WORD nameless = db.AddPerson({.given1 = "Ann", .sex = 'F'});
    const WORD both = db.AddMarriage({.husband = george, .wife = mary});
    const WORD wifeOnly = db.AddMarriage({.wife = mary});
    const WORD noSurname = db.AddMarriage({.wife = nameless});
    kyntest::TempDir named, folder;
    db.Write(named.Path());
    const struct {
        WORD mrin;
        std::string file;
    } cases[] = {
        {both, "Family group sheet " + std::to_string(both) + " - WASHINGTON and BALL.pdf"},
        {wifeOnly, "Family group sheet " + std::to_string(wifeOnly) + " - BALL.pdf"},
        {noSurname, "Family group sheet " + std::to_string(noSurname) + ".pdf"},
        {0, "Family group sheet.pdf"},
    };
    for (const auto& c : cases) {
        const Result r = Run({named.Path(), std::to_string(c.mrin), "--output", folder.Path()});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, folder.File(c.file) + "\n");
    }
    const std::string info = testutil::Run("pdfinfo " + testutil::Quote(folder.File(cases[0].file)));
    EXPECT_NE(info.find("Family Group Record, MRIN " + std::to_string(both)), std::string::npos) << info;
}

// Status 2 stands for a command line that is refused, 1 for a folder or file that fails when used.
// 65536 is one more than a WORD can hold.
TEST_F(PrintFgsCommand, Errors) {
    kyntest::WriteFile(work.File("plain"), "x");
    // The name ends like a sheet's, but it is a folder, so opening it for writing fails.
    fs::create_directory(work.File("dir.pdf"));
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const std::string mrin = std::to_string(family.mrin);
    const Case cases[] = {
        {{database.Path(), mrin}, 2, "needs --output PATH"},
        {{database.Path(), "65536", "--output", work.Path()}, 2, "MRIN must be a number"},
        {{database.Path(), mrin, "--off", "Nope", "--output", work.Path()}, 2, "unknown key"},
        {{database.Path(), mrin, "--output", work.File("missing")}, 1, "missing: no such folder"},
        {{database.Path(), mrin, "--output", work.File("plain") + "/x.pdf"}, 1, "cannot be written"},
        {{database.Path(), mrin, "--output", work.File("dir.pdf")}, 1, "cannot be written (Is a directory)"},
        {{work.File("missing"), mrin, "--output", work.Path()}, 1, "no such directory"},
    };
    for (const Case& c : cases) {
        const Result r = Run(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        // Standard output carries the path of a written sheet, so a failed run leaves it empty.
        EXPECT_EQ(r.out, "");
    }
    // A default-constructed iterator is the end, so equality means the folder is still empty.
    EXPECT_EQ(fs::directory_iterator(work.File("dir.pdf")), fs::directory_iterator());
}

}  // namespace
