// Both forms on every paper of kyntool's --paper: the sheet's size, every word of the page inside the
// printable area a quarter inch in from the edges, and the same bytes from two runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <regex>

#include "fgs_sheet_support.h"
#include "ped_databases.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi_test_util.h"
#include "printing/print_target.h"
#include "support/TestSupport.h"

namespace {

// Each test starts with two fresh databases on disk, one behind the family sheet and one behind
// the pedigree chart, and the fixture runs the command-line tool on either of them. The resulting
// PDF is judged from outside, by the size pdfinfo reports, the word boxes extracted from it and
// its raw bytes. The placement and locale rules are checked by calling the functions directly.
// Environment variables belong to the whole process, so the tests that set them clear them again
// at their end.
struct PageSize {
    double width = 0, height = 0;
};

// Gives 0 by 0 when pdfinfo fails or prints no size line, so the caller's size checks fail instead
// of an exception ending the test.
PageSize PdfPageSize(const std::string& pdf) {
    std::smatch m;
    const std::string info = testutil::Run("pdfinfo " + testutil::Quote(pdf) + " 2>/dev/null");
    if (!std::regex_search(info, m, std::regex(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts)"))) return {};
    return {std::stod(m.str(1)), std::stod(m.str(2))};
}

class Paper : public ::testing::Test {
protected:
    void SetUp() override {
        kyntest::DatabaseBuilder sheet;
        fgstest::AddFamily(sheet, 16);
        sheet.Write(sheetDb.Path());
        pedtest::FullAncestry(5).Write(chartDb.Path());
    }
    // The sheet of MRIN 1 or the chart of RIN 1, into `pdf`.
    kyntest::ToolResult Print(bool chart, const std::string& paper, const std::string& pdf) {
        std::vector<std::string> args{
            "print", chart ? "pedigree" : "fgs", chart ? chartDb.Path() : sheetDb.Path(), "1", "--output", pdf};
        // An empty paper leaves the option out altogether, which is how the tool's own default
        // gets tested.
        if (!paper.empty()) args.insert(args.end(), {"--paper", paper});
        return kyntest::RunKyntool(args, work);
    }
    kyntest::TempDir sheetDb, chartDb, work;
};

TEST_F(Paper, EveryWordInsideThePrintableAreaOfEachPaper) {
    struct Case {
        std::string paper;
        double width, height;  // points
    };
    const Case cases[] = {{"", 612, 792}, {"letter", 612, 792}, {"a4", 595.28, 841.89}, {"LEGAL", 612, 1008}};
    const double inset = 18;  // a quarter inch
    for (const Case& c : cases) {
        for (bool chart : {false, true}) {
            SCOPED_TRACE((chart ? "chart on " : "sheet on ") + (c.paper.empty() ? "default" : c.paper));
            const std::string pdf = work.File(std::string(chart ? "chart-" : "sheet-") + c.paper + ".pdf");
            const kyntest::ToolResult r = Print(chart, c.paper, pdf);
            ASSERT_EQ(r.status, 0) << r.err;
            const PageSize size = PdfPageSize(pdf);
            EXPECT_NEAR(size.width, c.width, 0.5);
            EXPECT_NEAR(size.height, c.height, 0.5);
            const std::vector<testutil::Word> words = testutil::PdfWords(pdf);
            ASSERT_GT(words.size(), 50u);
            const double top = c.paper == "LEGAL" ? inset + 108 : inset;  // the form 1.5 inches down on Legal
            for (const testutil::Word& w : words) {
                EXPECT_GE(w.yMin, top - 0.01) << w.text;
                EXPECT_GE(w.xMin, inset - 0.01) << w.text;
                EXPECT_GE(w.yMin, inset - 0.01) << w.text;
                EXPECT_LE(w.xMax, c.width - inset + 0.01) << w.text;
                EXPECT_LE(w.yMax, c.height - inset + 0.01) << w.text;
            }
        }
    }
}

TEST_F(Paper, ThePageOnEachPaper) {
    // Letter as drawn; A4 scaled to its width and centred down the sheet; Legal 1:1, centred down it.
    const kyn::PaperPlacement letter = kyn::PlacePageOnPaper(DMPAPER_LETTER);
    EXPECT_DOUBLE_EQ(letter.scale, 1);
    EXPECT_NEAR(letter.x, 0, 1e-9);
    EXPECT_NEAR(letter.y, 0, 1e-9);
    const kyn::PaperPlacement a4 = kyn::PlacePageOnPaper(DMPAPER_A4);
    EXPECT_NEAR(a4.scale, (210 / 25.4 - 0.5) / 8, 1e-9);
    EXPECT_NEAR(a4.x, 0, 1e-9);
    EXPECT_NEAR(a4.y * 2 + 3150 * a4.scale, a4.sheetHeight - 150, 1e-6);
    const kyn::PaperPlacement legal = kyn::PlacePageOnPaper(DMPAPER_LEGAL);
    EXPECT_DOUBLE_EQ(legal.scale, 1);
    EXPECT_NEAR(legal.y, (4050 - 3150) / 2, 1e-9);  // 1.5 inches above and below the form
    EXPECT_EQ(kyn::PaperFromKey("A4"), DMPAPER_A4);
    EXPECT_EQ(kyn::PaperFromKey("b5"), 0);

    const kyntest::ToolResult r = Print(false, "b5", work.File("b5.pdf"));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--paper must be letter, a4 or legal"), std::string::npos) << r.err;
}

// Where the locale names no paper (the C locales, one that is not installed), the system's paper
// setting decides through libpaper: $PAPERSIZE, else the file named by $PAPERCONF.
TEST_F(Paper, ThePdfPrintersPaperFollowsTheLocaleElseTheSystemSetting) {
    struct Case {
        const char* lcAll;
        const char* lcPaper;
        const char* papersize;  // null: unset, with PAPERCONF naming a file that says "a4"
        short paper;
    };
    // No locale of a real country is installed on a bare machine: only the C locales are sure.
    const Case cases[] = {
        {nullptr, nullptr, "letter", DMPAPER_LETTER},
        {nullptr, "C", "a4", DMPAPER_A4},
        {nullptr, "POSIX", "legal", DMPAPER_LEGAL},
        {nullptr, "C.UTF-8", "A4", DMPAPER_A4},
        {nullptr, "C.UTF-8", "a5", DMPAPER_LETTER},  // none of the three papers
        {"C", "xx_NOWHERE.UTF-8", "a4", DMPAPER_A4},
        {nullptr, "xx_NOWHERE.UTF-8", "a4", DMPAPER_A4},
        {nullptr, "C", nullptr, DMPAPER_A4},
    };
    kyntest::WriteFile(work.File("papersize"), "a4\n");
    const std::string lang = std::getenv("LANG") ? std::getenv("LANG") : "";
    ::unsetenv("LANG");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lcPaper ? c.lcPaper : "unset") + " " + (c.papersize ? c.papersize : "PAPERCONF"));
        c.lcAll ? ::setenv("LC_ALL", c.lcAll, 1) : ::unsetenv("LC_ALL");
        c.lcPaper ? ::setenv("LC_PAPER", c.lcPaper, 1) : ::unsetenv("LC_PAPER");
        c.papersize ? ::setenv("PAPERSIZE", c.papersize, 1) : ::unsetenv("PAPERSIZE");
        ::setenv("PAPERCONF", work.File("papersize").c_str(), 1);
        EXPECT_EQ(kyn::PdfDefaultPaper(), c.paper);
    }
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_PAPER");
    ::unsetenv("PAPERCONF");
    ::setenv("PAPERSIZE", "letter", 1);  // as the test runner sets it
    if (!lang.empty()) ::setenv("LANG", lang.c_str(), 1);
}

// The paper of a print is decided in one place: the paper chosen, else the chosen printer's own,
// else the system's; kyntool without --paper takes the system's too.
TEST_F(Paper, OneRuleDecidesThePaperOfEveryPrint) {
    struct Case {
        const char* chosen;
        short printersOwn;
        short paper;
    };
    const Case cases[] = {
        {"a4", DMPAPER_LEGAL, DMPAPER_A4},  {"LETTER", DMPAPER_A4, DMPAPER_LETTER}, {"", DMPAPER_A4, DMPAPER_A4},
        {"", 0, DMPAPER_LEGAL},             {"b5", 0, DMPAPER_LEGAL},               {"b5", DMPAPER_A4, DMPAPER_A4},
    };
    const std::string lang = std::getenv("LANG") ? std::getenv("LANG") : "";
    ::unsetenv("LANG");
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_PAPER");
    ::setenv("PAPERSIZE", "legal", 1);
    for (const Case& c : cases)
        EXPECT_EQ(DecidePaper(c.chosen, c.printersOwn), c.paper) << c.chosen << " " << c.printersOwn;
    ::setenv("PAPERSIZE", "letter", 1);
    if (!lang.empty()) ::setenv("LANG", lang.c_str(), 1);

    kyntest::ToolOptions options;
    options.environment = "-u LANG -u LC_ALL -u LC_PAPER PAPERSIZE=a4";
    const std::string pdf = work.File("system-paper.pdf");
    const kyntest::ToolResult r =
        kyntest::RunKyntool({"print", "fgs", sheetDb.Path(), "1", "--output", pdf}, work, options);
    ASSERT_EQ(r.status, 0) << r.err;
    const PageSize size = PdfPageSize(pdf);
    EXPECT_NEAR(size.width, 595.28, 0.5);
    EXPECT_NEAR(size.height, 841.89, 0.5);
}

TEST_F(Paper, TwoRunsWriteTheSameBytes) {
    ::setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    for (bool chart : {false, true}) {
        const std::string first = work.File(chart ? "c1.pdf" : "s1.pdf");
        const std::string second = work.File(chart ? "c2.pdf" : "s2.pdf");
        ASSERT_EQ(Print(chart, "a4", first).status, 0);
        ASSERT_EQ(Print(chart, "a4", second).status, 0);
        const std::string bytes = kyntest::ReadFile(first);
        // Two empty results would also compare equal, so the first must have real content.
        EXPECT_GT(bytes.size(), 1000u);
        EXPECT_TRUE(bytes == kyntest::ReadFile(second)) << (chart ? "chart" : "sheet");
    }
    ::unsetenv("SOURCE_DATE_EPOCH");
}

}  // namespace
