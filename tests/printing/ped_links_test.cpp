// The bookmarks and links of printed cascades and sheets, read back from the PDF files by qpdf
// (tests/printing/pdf_navigation.pl over `qpdf --json`) and compared with the plan kyntool prints.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "platform/gdi_test_util.h"
#include "printing/ped_databases.h"
#include "support/DatabaseBuilder.h"
#include "support/TestSupport.h"

namespace {

// Link rectangles are measured from the bottom of the page and pdftotext's words from the top, so
// WordsInside subtracts from this height to compare them.
constexpr double kPageHeight = 792;  // US Letter, points

// One bookmark. The parent is the page of the entry it is nested under, 0 at the top level, where
// the depth is 0 too.
struct Outline {
    std::string title;
    int page, parent, depth;
};
// The page is the one the link sits on, and the rectangle is in points. The target stays text
// because it may lead into another file.
struct Link {
    int page;
    double left, bottom, right, top;
    std::string target;  // a page number, or "file:NAME:page"
};
// The outline keeps the order in which the script lists it, so tests may index it; info maps a
// document property such as Title to its text.
struct Navigation {
    std::vector<Outline> outline;
    std::vector<Link> links;
    std::map<std::string, std::string> info;
};

// Runs the script on one PDF and sorts its tab-separated lines by their first field. Lines with
// another tag or another number of fields are skipped, so a missing entry shows up as a failed
// check in the test and not here.
Navigation ReadNavigation(const std::string& pdf) {
    const std::string script = std::string(KYN_SOURCE_DIR) + "/tests/printing/pdf_navigation.pl";
    std::istringstream lines(testutil::Run("perl " + testutil::Quote(script) + " " + testutil::Quote(pdf)));
    Navigation n;
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> f;
        std::istringstream fields(line);
        // std::getline yields no field after a final tab, so an info line with an empty value has
        // two fields and is not stored.
        for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
        if (f[0] == "outline" && f.size() == 5)
            n.outline.push_back({f[1], std::stoi(f[2]), std::stoi(f[3]), std::stoi(f[4])});
        if (f[0] == "link" && f.size() == 4) {
            // The rectangle arrives as a single field of four numbers separated by blanks, in the
            // order left, bottom, right, top; the zeros only hold their places until it is read.
            Link l{std::stoi(f[1]), 0, 0, 0, 0, f[3]};
            std::istringstream(f[2]) >> l.left >> l.bottom >> l.right >> l.top;
            n.links.push_back(l);
        }
        if (f[0] == "info" && f.size() == 3) n.info[f[1]] = f[2];
    }
    return n;
}

// A plan line of `kyntool cascade`: chart, RIN of number 1, spouse, back reference position and chart,
// then the charts continuing positions 8 to 15.
struct PlannedChart {
    // Both back values are 0 for the chart the cascade starts with, which continues no other.
    int chart, rin, backPosition, backChart;
    std::vector<int> continued;  // 8 entries, 0: not continued
};

// Turns the tool's plan lines into records the tests compare with the PDF. The line "2 8 9 8 1"
// followed by eight zeros gives chart 2 with RIN 8, back position 8, back chart 1 and nothing
// continued; the spouse 9 is read only to step past it.
std::vector<PlannedChart> ParsePlan(const std::vector<std::string>& lines) {
    std::vector<PlannedChart> plan;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        PlannedChart c{};
        int spouse = 0;
        in >> c.chart >> c.rin >> spouse >> c.backPosition >> c.backChart;
        // The loop below reads into existing elements, so the vector needs its eight entries
        // first.
        c.continued.resize(8);
        for (int& q : c.continued) in >> q;
        plan.push_back(c);
    }
    return plan;
}

// The words pdftotext finds inside a link's rectangle on its page.
std::vector<std::string> WordsInside(const std::vector<testutil::Word>& words, const Link& l) {
    std::vector<std::string> inside;
    // A word counts only when it lies wholly inside the rectangle. A link whose top is at 700
    // points starts 792 - 700 = 92 points from the top of the page, so a word there needs yMin of
    // at least 92.
    for (const testutil::Word& w : words)
        if (w.page == l.page && w.xMin >= l.left && w.xMax <= l.right && w.yMin >= kPageHeight - l.top &&
            w.yMax <= kPageHeight - l.bottom)
            inside.push_back(w.text);
    return inside;
}

// SetUp writes the database and keeps the plan that the cascade command prints for it. The tests
// take their expected bookmarks and links from that plan, so printing is checked against the
// tool's own numbering.
class ChartLinks : public ::testing::Test {
protected:
    void SetUp() override {
        // Seven full generations give chart 1 and its eight continuations; parents for Ahnentafel
        // 64 to 73 (positions 8 to 15 of chart 2, 8 and 9 of chart 3) give ten charts more: 19.
        kyntest::DatabaseBuilder db = pedtest::FullAncestry(7);
        // RINs equal Ahnentafel numbers here. Going up from 8 through 16 and 32 gives 64, position
        // 8 of the chart that starts with 8, so 64 to 71 fill that chart's last column and 72 and
        // 73 begin the next one's.
        for (WORD child = 64; child <= 73; ++child) {
            const WORD father = db.AddPerson({.surname = "Above", .given1 = "F" + std::to_string(child), .sex = 'M'});
            const WORD mother = db.AddPerson({.surname = "Above", .given1 = "M" + std::to_string(child), .sex = 'F'});
            db.AddMarriage({.husband = father, .wife = mother, .children = {child}});
        }
        db.Write(database.Path());
        const kyntest::ToolResult r = Run({"cascade", database.Path(), "1"});
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests can
        // rely on a plan of 19 charts.
        ASSERT_EQ(r.status, 0) << r.err;
        plan = ParsePlan(r.lines);
        ASSERT_EQ(plan.size(), 19u);
    }
    kyntest::ToolResult Run(const std::vector<std::string>& args) { return kyntest::RunKyntool(args, work); }

    kyntest::TempDir database, work;
    std::vector<PlannedChart> plan;
};

TEST_F(ChartLinks, OneFileHasTheOutlineOfThePlanAndALinkForEveryReference) {
    const std::string pdf = work.File("cascade.pdf");
    const kyntest::ToolResult r = Run({"print", "pedigree", database.Path(), "1", "--cascade", "--output", pdf});
    ASSERT_EQ(r.status, 0) << r.err;
    const Navigation n = ReadNavigation(pdf);

    // One entry per chart on its page, nested under the chart that refers to it (read in the
    // outline's own order: each chart's continuations follow it).
    ASSERT_EQ(n.outline.size(), plan.size());
    // In one file chart k is printed on page k, so the page serves as the chart number. With equal
    // sizes, finding each planned chart in this map also proves that no page has two bookmarks.
    std::map<int, Outline> byChart;
    for (const Outline& o : n.outline) byChart.emplace(o.page, o);
    // The entry for chart 0 gives the first chart depth -1 + 1 = 0. Chart 2 then gets 1 and chart
    // 10, which continues chart 2, gets 2. This needs a plan that lists a chart before those
    // continuing it.
    std::map<int, int> depth{{0, -1}};
    for (const PlannedChart& c : plan) {
        ASSERT_EQ(byChart.count(c.chart), 1u) << c.chart;
        const Outline& o = byChart.at(c.chart);
        EXPECT_EQ(o.parent, c.backChart) << o.title;
        EXPECT_EQ(o.depth, depth[c.backChart] + 1) << o.title;
        depth[c.chart] = o.depth;
        EXPECT_EQ(o.title, "Chart " + std::to_string(c.chart) + ": P" + std::to_string(c.rin) + " LINE");
    }
    // The outline goes down before it goes on: chart 10 follows chart 2 directly, though the plan
    // numbers charts 3 to 9 in between.
    EXPECT_EQ(n.outline[1].title, "Chart 2: P8 LINE");
    EXPECT_EQ(n.outline[2].title, "Chart 10: P64 LINE");
    EXPECT_EQ(n.info.at("Title"), "Cascading pedigree charts for P1 LINE");
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the subject open.
    EXPECT_EQ(n.info.at("Subject").rfind("KYN database ", 0), 0u);

    // Every continuation number is a link to the chart it names, drawn where the number is; every
    // back reference a link to the chart it names, over its line.
    const std::vector<testutil::Word> words = testutil::PdfWords(pdf);
    std::multimap<int, Link> byPage;
    for (const Link& l : n.links) byPage.emplace(l.page, l);
    size_t expected = 0;
    for (const PlannedChart& c : plan) {
        // Keyed by target, so each reference of this chart can be looked up by the number it
        // names.
        std::multimap<std::string, Link> targets;
        for (auto [it, end] = byPage.equal_range(c.chart); it != end; ++it)
            targets.emplace(it->second.target, it->second);
        for (int q : c.continued) {
            if (q == 0) continue;
            ++expected;
            const auto link = targets.find(std::to_string(q));
            ASSERT_NE(link, targets.end()) << "chart " << c.chart << " to " << q;
            // Exactly one word may lie inside, so a rectangle that also covered a neighbouring
            // word would fail.
            EXPECT_EQ(WordsInside(words, link->second), std::vector<std::string>{std::to_string(q)})
                << "chart " << c.chart;
        }
        if (c.backChart == 0) continue;
        ++expected;
        const auto back = targets.find(std::to_string(c.backChart));
        ASSERT_NE(back, targets.end()) << "chart " << c.chart << " back to " << c.backChart;
        const std::vector<std::string> line = WordsInside(words, back->second);
        ASSERT_FALSE(line.empty());
        // The line reads like "Number 1 on this chart is the same as number 8 on chart number 1",
        // so its first and last words show that the rectangle covers its full length.
        EXPECT_EQ(line.front(), "Number");
        EXPECT_EQ(line.back(), std::to_string(c.backChart));
    }
    // Each reference was found above; equal totals now rule out additional links.
    EXPECT_EQ(n.links.size(), expected);
    // Each of the 19 charts but the first is continued from one chart and refers back to it once.
    EXPECT_EQ(expected, 18u + 18u);  // 18 continuations and 18 back references
}

TEST_F(ChartLinks, AFolderLinksEachChartToTheOtherChartsFile) {
    kyntest::TempDir charts;
    const kyntest::ToolResult r =
        Run({"print", "pedigree", database.Path(), "1", "--cascade", "--output", charts.Path()});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 19u);
    // The name carries the total as well, so it depends on the size of the plan.
    auto fileOf = [](int chart) { return "Cascading pedigree chart " + std::to_string(chart) + " of 19.pdf"; };
    for (const PlannedChart& c : plan) {
        const Navigation n = ReadNavigation(charts.File(fileOf(c.chart)));
        ASSERT_EQ(n.outline.size(), 1u);
        EXPECT_EQ(n.outline[0].title, "Chart " + std::to_string(c.chart) + ": P" + std::to_string(c.rin) + " LINE");
        // Multisets ignore the order of the links but count duplicates, so a link drawn twice
        // would fail.
        std::multiset<std::string> targets, expected;
        for (const Link& l : n.links) targets.insert(l.target);
        for (int q : c.continued)
            if (q != 0) expected.insert("file:" + fileOf(q) + ":1");
        if (c.backChart != 0) expected.insert("file:" + fileOf(c.backChart) + ":1");
        EXPECT_EQ(targets, expected) << "chart " << c.chart;
    }

    // The names are relative: the folder still links where it is moved.
    const std::string moved = work.File("moved");
    ASSERT_EQ(std::rename(charts.Path().c_str(), moved.c_str()), 0);
    // "file:" is five characters and the page follows the last colon, so "file:NAME.pdf:1" is cut
    // to "NAME.pdf". The old folder path no longer exists at this point, so only names resolved
    // against the new one can be found.
    for (const Link& l : ReadNavigation(moved + "/" + fileOf(1)).links)
        EXPECT_TRUE(std::filesystem::exists(moved + "/" + l.target.substr(5, l.target.rfind(':') - 5))) << l.target;
    // Puts the folder back under the path that charts still holds.
    std::rename(moved.c_str(), charts.Path().c_str());
}

TEST_F(ChartLinks, WithoutLinksOrCascadeThePagesStayAlone) {
    const std::string plain = work.File("plain.pdf"), single = work.File("single.pdf");
    kyntest::ToolResult r =
        Run({"print", "pedigree", database.Path(), "1", "--cascade", "--no-links", "--output", plain});
    ASSERT_EQ(r.status, 0) << r.err;
    // --no-links drops the bookmarks along with the links, while the 19 pages remain.
    EXPECT_TRUE(ReadNavigation(plain).outline.empty());
    EXPECT_TRUE(ReadNavigation(plain).links.empty());
    EXPECT_EQ(testutil::PdfPages(plain), 19);

    // One chart: its bookmark, no links (no numbers lead anywhere).
    r = Run({"print", "pedigree", database.Path(), "8", "--output", single});
    ASSERT_EQ(r.status, 0) << r.err;
    const Navigation n = ReadNavigation(single);
    ASSERT_EQ(n.outline.size(), 1u);
    EXPECT_EQ(n.outline[0].title, "Pedigree Chart: P8 LINE");
    EXPECT_TRUE(n.links.empty());
    EXPECT_EQ(n.info.at("Title"), "Pedigree chart for P8 LINE");
}

// The same bytes in every time zone too: the times SOURCE_DATE_EPOCH gives are UTC. An epoch that
// is no whole number of seconds from 1970 to 9999 is ignored, with one line on stderr.
TEST_F(ChartLinks, TwoRunsWithASourceDateGiveTheSameBytes) {
    // Qt's own hash seed is fixed too: it orders the embedded fonts.
    ::setenv("SOURCE_DATE_EPOCH", "1000000000", 1);
    ::setenv("QT_HASH_SEED", "0", 1);
    std::string bytes[2];
    const char* zones[2] = {"TZ=UTC", "TZ=Pacific/Kiritimati"};
    for (int run = 0; run < 2; ++run) {
        const std::string pdf = work.File("run" + std::to_string(run) + ".pdf");
        const kyntest::ToolResult r =
            kyntest::RunKyntool({"print", "pedigree", database.Path(), "1", "--cascade", "--output", pdf}, work,
                                {.environment = zones[run]});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        bytes[run] = testutil::ReadFile(pdf);
    }
    const kyntest::ToolResult ignored =
        kyntest::RunKyntool({"print", "pedigree", database.Path(), "1", "--output", work.File("today.pdf")}, work,
                            {.environment = "SOURCE_DATE_EPOCH=6918928531200000"});
    EXPECT_EQ(ignored.status, 0);
    EXPECT_EQ(ignored.err, "kyntool: SOURCE_DATE_EPOCH is not a whole number of seconds from 1970 to 9999: ignored\n");
    ::unsetenv("SOURCE_DATE_EPOCH");
    ::unsetenv("QT_HASH_SEED");
    EXPECT_EQ(ReadNavigation(work.File("run0.pdf")).outline.size(), 19u);
    EXPECT_TRUE(bytes[0] == bytes[1]);
    const std::string info = testutil::Run("pdfinfo -isodates " + testutil::Quote(work.File("run0.pdf")));
    EXPECT_NE(info.find("2001-09-09T01:46:40"), std::string::npos) << info;
}

TEST(SheetLinks, EveryPageOfTheSheetHasItsBookmark) {
    kyntest::DatabaseBuilder db;
    const WORD husband = db.AddPerson({.surname = "Many", .given1 = "Father", .sex = 'M'});
    const WORD wife = db.AddPerson({.surname = "Many", .given1 = "Mother", .sex = 'F'});
    std::vector<WORD> children;
    // Enough children to push the sheet past one page; the ASSERT_GT below stops the test if the
    // layout ever fits them on one.
    for (int k = 1; k <= 19; ++k)
        children.push_back(db.AddPerson({.surname = "Many", .given1 = "C" + std::to_string(k)}));
    const WORD mrin = db.AddMarriage({.husband = husband, .wife = wife, .children = children});
    kyntest::TempDir database, work;
    db.Write(database.Path());
    const std::string pdf = work.File("sheet.pdf");
    const kyntest::ToolResult r =
        kyntest::RunKyntool({"print", "fgs", database.Path(), std::to_string(mrin), "--output", pdf}, work);
    ASSERT_EQ(r.status, 0) << r.err;
    const int pages = testutil::PdfPages(pdf);
    ASSERT_GT(pages, 1);
    const Navigation n = ReadNavigation(pdf);
    ASSERT_EQ(n.outline.size(), static_cast<size_t>(pages));
    // Sheet bookmarks form a flat list in page order: entry p - 1 leads to page p and has depth 0.
    // Their titles carry the page number, which the document title leaves out.
    for (int p = 1; p <= pages; ++p) {
        EXPECT_EQ(n.outline[p - 1].title, "Family Group Record, MRIN " + std::to_string(mrin) + ", page " +
                                              std::to_string(p) + " of " + std::to_string(pages));
        EXPECT_EQ(n.outline[p - 1].page, p);
        EXPECT_EQ(n.outline[p - 1].depth, 0);
    }
    EXPECT_EQ(n.info.at("Title"), "Family Group Record, MRIN " + std::to_string(mrin));
}

}  // namespace
