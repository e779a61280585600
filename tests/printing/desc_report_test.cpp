// The descendants report: its texts, the wrapping of long lines, entries kept together on a page,
// and the PDF read back (every entry, indents by generation, page numbers, outline and links).
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "database/record_files.h"
#include "pedigree/descendants_family.h"
#include "platform/gdi/recording.h"
#include "platform/gdi_test_util.h"
#include "printing/PRINTDESC.h"
#include "printing/desc_large_family.h"
#include "printing/desc_layout.h"
#include "support/TestSupport.h"

using namespace kyntest;

namespace {

// These tests check the descendants report at three levels: the text of single entries, the
// drawing calls captured by a recording printer DC, and finished PDFs made by the command line
// tool. The expected entries come from ListDescendants, which is called with a database and its
// RecordFiles open, and the printed result is compared with that list. Layout distances are in
// units of 0.1 mm, while PDF positions are in points, so this factor joins the two: 254 units are
// one inch, or 72 points.
constexpr double kPointsPerUnit = 72.0 / 254.0;  // 0.1 mm in points

// Prints the report into a recording DC and returns what was drawn, in drawing order. The caller
// must keep a TestDatabase alive during the call. The records are fetched before the DC is
// deleted, and the outcome and page count are handed over only if result is given.
std::vector<DrawRecord> Record(WORD rin, const DescendantsOptions& options, PrintResult* result = nullptr) {
    HDC dc = kyn::CreateRecordingPrinterDC();
    const PrintResult printed = PrintDescendantsDocument(dc, rin, options, nullptr);
    if (result) *result = printed;
    std::vector<DrawRecord> records = kyn::Recorded(dc);
    DeleteDC(dc);
    return records;
}

// Headings are told from other text by font alone: bold and 40 units high. A change of the
// report's fonts must be repeated here and in IsDetail, or the tests below count the wrong lines.
bool IsHeading(const DrawRecord& r) { return r.font.lfWeight == FW_BOLD && r.font.lfHeight == 40; }
bool IsDetail(const DrawRecord& r) { return r.font.lfWeight != FW_BOLD && r.font.lfHeight == 40; }

}  // namespace

TEST(DescendantsReport, EntryTexts) {
    desctest::Family family;
    TestDatabase db(family.b.Build());
    RecordFiles files;
    const std::vector<DescendantEntry> entries = ListDescendants(family.john, 20);
    DescendantsOptions options;
    // The whole list is passed along with the entry, because a repeated person's text refers to
    // the number of another entry.
    const DescendantEntryText john = DescendantEntryTexts(entries, entries[0], options);
    EXPECT_EQ(john.heading, "1  John ROOT  (RIN 1)");
    EXPECT_EQ(john.see, "");
    // Birth and death share one line, and each marriage has its own. Parts that are not recorded
    // disappear with their punctuation, as in Jane's marriage, which has neither date nor place.
    EXPECT_EQ(john.details, (std::vector<std::string>{"b. 12 Jan 1850, Springfield, USA;  d. Abt 3 Mar 1920, Chicago",
                                                      "m. Mary FIRST  (RIN 2), 5 Jun 1872, Springfield, USA  (MRIN 1)",
                                                      "m. Jane SECOND  (RIN 3)  (MRIN 2)"}));
    const DescendantEntryText bill = DescendantEntryTexts(entries, entries[4], options);
    EXPECT_EQ(bill.details, (std::vector<std::string>{"d. 1 Feb 1950", "m. Beth INLAW  (RIN 9)  (MRIN 5)",
                                                      "m. (spouse not recorded)  (MRIN 10)"}));
    // Fay is listed a second time, under another line of descent. The repeat keeps its own number
    // but has no details, only a pointer to 1.1.1.1.
    const DescendantEntryText repeat = DescendantEntryTexts(entries, entries[6], options);
    EXPECT_EQ(repeat.heading, "1.2.1.1  Fay ROOT  (RIN 12)");
    EXPECT_EQ(repeat.see, "see 1.1.1.1");
    EXPECT_TRUE(repeat.details.empty());
    // Switching the numbers off must also remove their brackets and the spaces before them, for
    // persons and marriages alike.
    options.iRINsAndMRINs = 0;
    EXPECT_EQ(DescendantEntryTexts(entries, entries[4], options).details,
              (std::vector<std::string>{"d. 1 Feb 1950", "m. Beth INLAW", "m. (spouse not recorded)"}));
    EXPECT_EQ(DescendantsTitle(family.john), "Descendants of John ROOT");
}

TEST(DescendantsReport, WrapBreaksAtSpacesAndCutsAWordWiderThanALine) {
    // The recording fonts: every character of a 40-unit font is 20 units wide.
    HDC dc = kyn::CreateRecordingPrinterDC();
    HFONT font = CreateFont(40, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    SelectObject(dc, font);
    // A text exactly as wide as the line still fits. Spaces at a break are dropped, however many
    // there are. A word too wide for a line starts on a new one and is cut, and its remainder can
    // share a line with the next word: "xy abcdefghij z" in 4 gives "ij z" last. An empty text
    // gives one empty line, not none.
    const struct {
        std::string text;
        int chars;
        std::vector<std::string> lines;
    } cases[] = {
        {"aaa bbb ccc", 11, {"aaa bbb ccc"}},
        {"aaa bbb ccc", 7, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 6, {"aaa", "bbb", "ccc"}},
        {"aaa  bbb", 3, {"aaa", "bbb"}},
        {"aaa  bbb ccc", 9, {"aaa  bbb", "ccc"}},  // a line keeps the text's own spacing
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"xy abcdefghij z", 4, {"xy", "abcd", "efgh", "ij z"}},
        {"ÅÄÖåäö", 4, {"ÅÄÖå", "äö"}},  // cut between characters, not bytes
        {"", 4, {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(WrapText(dc, c.text, 20 * c.chars), c.lines) << c.text << " in " << c.chars;
    // A GDI font must not be deleted while it is selected into a DC, so the stock font takes its
    // place first.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    DeleteDC(dc);
}

TEST(DescendantsReport, EveryEntryStaysOnOnePageAndIndentsByGeneration) {
    DatabaseBuilder b = desctest::LargeFamily();
    TestDatabase db(b.Build());
    PrintResult result;
    const std::vector<DrawRecord> records = Record(1, DescendantsOptions{}, &result);
    ASSERT_EQ(result.outcome, PrintOutcome::Printed);
    // With fewer pages there would be too few page breaks to show that entries are kept together.
    ASSERT_GE(result.pages, 3);

    // page holds the page of the latest heading. Records come in drawing order, so each detail
    // line is compared with the heading it belongs to.
    int headings = 0, page = 0;
    std::map<int, int> indentOfGeneration;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const DrawRecord& r = records[i];
        if (r.kind != RecordKind::Text) continue;
        if (IsHeading(r)) {
            ++headings;
            page = r.page;
            const std::string number = r.text.substr(0, r.text.find(' '));
            // The generation is the number of dots plus one: "1.2.1" has two dots and is
            // generation 3.
            const int generation = static_cast<int>(std::count(number.begin(), number.end(), '.')) + 1;
            // emplace keeps the position of the first heading of a generation and leaves it alone
            // afterwards, so every later heading is compared with that first one.
            const auto [at, added] = indentOfGeneration.emplace(generation, r.logical.x);
            EXPECT_EQ(at->second, r.logical.x) << r.text;
            continue;
        }
        if (IsDetail(r)) {
            EXPECT_EQ(r.page, page) << r.text << " is not on the page of its heading";
        }
    }
    std::size_t listed = 0;
    {
        RecordFiles files;
        // The generation limit must equal the default in DescendantsOptions, with which the report
        // was printed, or the two counts differ.
        listed = ListDescendants(1, kDescendantGenerationsDefault).size();
    }
    EXPECT_EQ(headings, static_cast<int>(listed));
    // Root, children and grandchildren. This has to stop the test on failure, because indexing the
    // map with a missing generation would add a zero and make the differences below meaningless.
    ASSERT_EQ(indentOfGeneration.size(), 3u);
    EXPECT_EQ(indentOfGeneration[2] - indentOfGeneration[1], desc::kGenerationStep);
    EXPECT_EQ(indentOfGeneration[3] - indentOfGeneration[2], desc::kGenerationStep);
}

namespace {

// The outline and links of a PDF, read back by qpdf (pdf_navigation.pl): outline title, page,
// depth; link page, rectangle and target page.
struct Outline {
    std::string title;
    int page, depth;
};
struct Link {
    int page;
    // In the order in which the script prints them, measured in points from the bottom of the
    // page.
    double left, bottom, right, top;
    std::string target;
};

// Runs the script and sorts its tab-separated lines by their first field. Entries are appended to
// outline and links, so the caller passes empty vectors; title stays unchanged if the PDF has
// none.
void ReadNavigation(const std::string& pdf, std::vector<Outline>& outline, std::vector<Link>& links,
                    std::string& title) {
    const std::string script = std::string(KYN_SOURCE_DIR) + "/tests/printing/pdf_navigation.pl";
    std::istringstream lines(testutil::Run("perl " + testutil::Quote(script) + " " + testutil::Quote(pdf)));
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> f;
        std::istringstream fields(line);
        // getline yields no field after a final tab, so a line whose last field is empty comes out
        // one short and fails the size checks below.
        for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
        if (f[0] == "outline" && f.size() == 5) outline.push_back({f[1], std::stoi(f[2]), std::stoi(f[4])});
        if (f[0] == "link" && f.size() == 4) {
            Link l{std::stoi(f[1]), 0, 0, 0, 0, f[3]};
            std::istringstream(f[2]) >> l.left >> l.bottom >> l.right >> l.top;
            links.push_back(l);
        }
        if (f[0] == "info" && f.size() == 3 && f[1] == "Title") title = f[2];
    }
}

}  // namespace

TEST(DescendantsReport, PdfHasEveryEntryIndentedItsOutlineAndItsSeeLinks) {
    desctest::Family family;
    TempDir database, work;
    family.Damaged().Write(database.Path());
    const std::string pdf = work.File("family.pdf");
    const ToolResult r = RunKyntool({"print", "descendants", database.Path(), "1", "-g", "20", "--output", pdf}, work);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.lines, std::vector<std::string>{pdf});

    std::vector<DescendantEntry> entries;
    {
        // Opens the same damaged database that the tool printed, so the expected list contains the
        // same repeats and gaps.
        TestDatabase open(family.Damaged());
        RecordFiles files;
        entries = ListDescendants(family.john, 20);
    }
    // Every entry's number and name, the number indented by the generation.
    const std::vector<testutil::Word> words = testutil::PdfWords(pdf);
    std::map<std::string, const testutil::Word*> numbers;
    // emplace keeps the first word with a given text. A number repeated later in a "see" reference
    // therefore does not replace the one in the heading. The pointers stay valid because words is
    // not changed afterwards.
    for (const testutil::Word& w : words) numbers.emplace(w.text, &w);
    double left = 0;
    for (const DescendantEntry& e : entries) {
        ASSERT_EQ(numbers.count(e.Number), 1u) << e.Number;
        const testutil::Word& w = *numbers.at(e.Number);
        // The root comes first in the list, so left is set before any deeper entry is measured
        // against it.
        if (e.Generation == 1) left = w.xMin;
        EXPECT_NEAR(w.xMin - left, (e.Generation - 1) * desc::kGenerationStep * kPointsPerUnit, 0.5) << e.Number;
        const std::string given = e.Name.substr(0, e.Name.find(' '));
        EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const testutil::Word& x) { return x.text == given; }))
            << given;
    }

    // A bookmark per entry, nested by generation; a link from each "see" to the entry it names.
    std::vector<Outline> outline;
    std::vector<Link> links;
    std::string title;
    ReadNavigation(pdf, outline, links, title);
    EXPECT_EQ(title, "Descendants of John ROOT");
    // The sizes must agree before the loop indexes both lists side by side.
    ASSERT_EQ(outline.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(outline[i].title, entries[i].Number + " " + entries[i].Name);
        EXPECT_EQ(outline[i].depth, entries[i].Generation - 1) << outline[i].title;
    }
    ASSERT_EQ(links.size(), 2u);
    for (const Link& l : links) {
        std::vector<std::string> inside;
        // Collects the words lying within the link's rectangle, allowing half a point for
        // rounding. Link heights count from the bottom of the page and word heights from the top,
        // so they are turned over with the page height of 792 points: a link top of 700 is 92 from
        // the top.
        for (const testutil::Word& w : words)
            if (w.page == l.page && w.xMin >= l.left - 0.5 && w.xMax <= l.right + 0.5 && w.yMin >= 792 - l.top - 0.5 &&
                w.yMax <= 792 - l.bottom + 0.5)
                inside.push_back(w.text);
        ASSERT_EQ(inside.size(), 2u);
        EXPECT_EQ(inside[0], "see");
        // The number inside the link must lead to the page where that number first appears, which
        // is its heading.
        EXPECT_EQ(l.target, std::to_string(numbers.at(inside[1])->page)) << inside[1];
    }
}

TEST(DescendantsReport, PdfPagesAreNumberedInTheFooter) {
    DatabaseBuilder b = desctest::LargeFamily();
    TempDir database, work;
    b.Write(database.Path());
    const std::string pdf = work.File("large.pdf");
    const ToolResult r =
        RunKyntool({"print", "descendants", database.Path(), "1", "--output", pdf, "--paper", "a4"}, work);
    ASSERT_EQ(r.status, 0) << r.err;
    const int pages = testutil::PdfPages(pdf);
    ASSERT_GE(pages, 3);
    const std::string text = testutil::Run("pdftotext -layout " + testutil::Quote(pdf) + " -");
    std::vector<std::string> pageTexts;
    std::istringstream split(text);
    // pdftotext ends every page with a form feed, so splitting there gives one text per page, and
    // the last element is the last page.
    for (std::string page; std::getline(split, page, '\f');) pageTexts.push_back(page);
    for (int p = 1; p <= pages; ++p)
        EXPECT_NE(pageTexts.at(static_cast<std::size_t>(p - 1))
                      .find("Page " + std::to_string(p) + " of " + std::to_string(pages)),
                  std::string::npos)
            << p;
    EXPECT_NE(pageTexts[0].find("Descendants of Root BIG"), std::string::npos);
    EXPECT_NE(pageTexts[0].find("Prepared by: Ann Preparer"), std::string::npos);
    EXPECT_NE(pageTexts[0].find("Date prepared: "), std::string::npos);

    // The options: no preparer, no date, no numbers; RIN 0 prints nothing; bad counts are usage errors.
    const std::string plain = work.File("plain.pdf");
    // One generation leaves only the root, a short report in which words that were switched off
    // are easy to rule out.
    ASSERT_EQ(RunKyntool({"print", "descendants", database.Path(), "1", "-g", "1", "--off",
                          "PreparersInfo,DatePrepared,RINsAndMRINs", "-o", plain},
                         work)
                  .status,
              0);
    const std::string plainText = testutil::Run("pdftotext " + testutil::Quote(plain) + " -");
    EXPECT_EQ(plainText.find("Prepared"), std::string::npos);
    // This covers marriage numbers too, since "MRIN" contains "RIN".
    EXPECT_EQ(plainText.find("RIN"), std::string::npos);
    // Without this, the two checks above would also pass on an empty text.
    EXPECT_NE(plainText.find("Root BIG"), std::string::npos) << plainText;
    const ToolResult none =
        RunKyntool({"print", "descendants", database.Path(), "0", "-o", work.File("none.pdf")}, work);
    EXPECT_EQ(none.status, 0) << none.err;
    EXPECT_TRUE(none.lines.empty());
    // 20 generations are accepted in the test above, so 21 is the first count refused.
    EXPECT_EQ(RunKyntool({"print", "descendants", database.Path(), "1", "-g", "21", "-o", plain}, work).status, 2);

    // The reference on the last page leads to page 1.
    std::vector<Outline> outline;
    std::vector<Link> links;
    std::string title;
    ReadNavigation(pdf, outline, links, title);
    // Only C7 is listed twice in this family, so there is exactly one link.
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].page, pages);
    EXPECT_EQ(links[0].target, "1");
    EXPECT_NE(pageTexts.back().find("see 1.1"), std::string::npos);
}
