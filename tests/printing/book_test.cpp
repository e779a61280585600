// The family book printed by kyntool and read back: its parts in order, a sheet for every couple on
// a chart and for nothing else, the index (every person once, in GoTo Name's order, each page it
// names holding the person), the links and the outline (qpdf), and its options and outputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "platform/gdi_test_util.h"
#include "printing/book_options.h"
#include "support/DatabaseBuilder.h"
#include "support/TestSupport.h"

namespace {

constexpr double kPageHeight = 792;  // US Letter, points

struct Outline {
    std::string title;
    int page, parent, depth;
};
struct Link {
    int page;
    double left, bottom, right, top;
    int target;
};
struct Navigation {
    std::vector<Outline> outline;
    std::vector<Link> links;
};

Navigation ReadNavigation(const std::string& pdf) {
    const std::string script = std::string(KYN_SOURCE_DIR) + "/tests/printing/pdf_navigation.pl";
    std::istringstream lines(testutil::Run("perl " + testutil::Quote(script) + " " + testutil::Quote(pdf)));
    Navigation n;
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
        if (f[0] == "outline" && f.size() == 5)
            n.outline.push_back({f[1], std::stoi(f[2]), std::stoi(f[3]), std::stoi(f[4])});
        if (f[0] == "link" && f.size() == 4) {
            Link l{std::stoi(f[1]), 0, 0, 0, 0, std::stoi(f[3])};
            std::istringstream(f[2]) >> l.left >> l.bottom >> l.right >> l.top;
            n.links.push_back(l);
        }
    }
    return n;
}

// The words of each page (from 1), and the words inside a link's rectangle.
using Pages = std::map<int, std::vector<testutil::Word>>;
Pages WordsByPage(const std::string& pdf) {
    Pages pages;
    for (const testutil::Word& w : testutil::PdfWords(pdf)) pages[w.page].push_back(w);
    return pages;
}
bool PageHas(const Pages& pages, int page, const std::string& word) {
    const auto it = pages.find(page);
    return it != pages.end() &&
           std::any_of(it->second.begin(), it->second.end(), [&](const testutil::Word& w) { return w.text == word; });
}
std::string Inside(const Pages& pages, const Link& l) {
    std::string text;
    for (const testutil::Word& w : pages.at(l.page))
        if (w.xMin >= l.left - 1 && w.xMax <= l.right + 1 && w.yMin >= kPageHeight - l.top - 1 &&
            w.yMax <= kPageHeight - l.bottom + 1)
            text += (text.empty() ? "" : " ") + w.text;
    return text;
}

// The index read back: its entries in reading order (page, column, line), each with its references.
struct Reference {
    std::string kind;  // "chart" or "MRIN"
    int number, page;
};
struct IndexEntry {
    std::string name;  // "ADAMS, P12"
    int rin;
    std::vector<Reference> references;
};
std::vector<IndexEntry> ReadIndex(const Pages& pages, int firstPage) {
    struct Line {
        int page, column;
        double y, x;
        std::string text;
    };
    std::vector<Line> lines;
    for (const auto& [page, words] : pages) {
        if (page < firstPage) continue;
        for (const testutil::Word& w : words) {
            const int column = w.xMin < 306 ? 0 : 1;
            auto same = std::find_if(lines.begin(), lines.end(), [&](const Line& l) {
                return l.page == page && l.column == column && std::abs(l.y - w.yMax) < 2;
            });
            if (same == lines.end())
                lines.push_back({page, column, w.yMax, w.xMin, w.text});
            else
                same->text += " " + w.text;
        }
    }
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return std::tie(a.page, a.column, a.y) < std::tie(b.page, b.column, b.y);
    });
    std::vector<IndexEntry> entries;
    const std::regex name(R"(^(.*) \(.*\), RIN (\d+)$|^(.*), RIN (\d+)$)"),
        reference(R"((chart|MRIN) (\d+), p\. (\d+))");
    for (const Line& line : lines) {
        std::smatch m;
        if (std::regex_match(line.text, m, name)) {
            entries.push_back({m[1].matched ? m.str(1) : m.str(3), std::stoi(m[2].matched ? m.str(2) : m.str(4)), {}});
            continue;
        }
        if (entries.empty()) continue;
        for (std::sregex_iterator it(line.text.begin(), line.text.end(), reference), end; it != end; ++it)
            entries.back().references.push_back({it->str(1), std::stoi(it->str(2)), std::stoi(it->str(3))});
    }
    return entries;
}

// An ancestry of six generations from P1 in which the parents of P12 are those of P8 (so P8 and P12
// are siblings, and their parents and grandparents stand on two charts); P1 married twice (Anne
// with two children, then Beth without), and P2 married again (Wilma, one child). Surnames follow
// the position, so the index has several letters.
class FamilyBook : public ::testing::Test {
protected:
    static std::string Surname(int p) {
        static const char* const names[] = {"Adams", "Baker", "Carter", "Dale", "Evans", "Fisher", "Grant"};
        return names[(p - 1) % 7];
    }
    void SetUp() override {
        kyntest::DatabaseBuilder db;
        auto person = [&](const std::string& given, const std::string& surname, char sex) {
            return db.AddPerson({.surname = surname,
                                 .given1 = given,
                                 .sex = sex,
                                 .birth = kyntest::Day(1, 1, static_cast<WORD>(1950 - 25 * given.size()))});
        };
        for (int p = 1; p <= 63; ++p) {
            if (p == 24 || p == 25 || (p >= 48 && p <= 51)) continue;  // P12's parents are P8's
            rin[p] = person("P" + std::to_string(p), Surname(p), p % 2 ? 'F' : 'M');
        }
        anne = person("Anne", "Young", 'F');
        beth = person("Beth", "Zane", 'F');
        kid1 = person("Kid1", "Adams", 'M');
        kid2 = person("Kid2", "Adams", 'F');
        wilma = person("Wilma", "Xu", 'F');
        const WORD halfSister = person("Half", "Baker", 'F');
        for (int p = 1; p <= 31; ++p) {
            if (p == 12 || p == 24 || p == 25) continue;
            std::vector<WORD> children{rin.at(p)};
            if (p == 8) children.push_back(rin.at(12));
            couple[p] = db.AddMarriage({.husband = rin.at(2 * p), .wife = rin.at(2 * p + 1), .children = children});
        }
        couple[12] = couple[8];
        first = db.AddMarriage({.husband = rin.at(1), .wife = anne, .children = {kid1, kid2}});
        second = db.AddMarriage({.husband = rin.at(1), .wife = beth});
        again = db.AddMarriage({.husband = rin.at(2), .wife = wilma, .children = {halfSister}});
        db.SetSubmitter({"Ann Preparer", "1 Main St", "Springfield", "", "555"});
        db.Write(database.Path());
    }
    kyntest::ToolResult Run(const std::vector<std::string>& args) { return kyntest::RunKyntool(args, work); }
    std::string Book(const std::string& file, std::vector<std::string> more = {}) {
        const std::string pdf = work.File(file);
        std::vector<std::string> args = {"print",    "book", database.Path(), "1", "--spouse", std::to_string(anne),
                                         "--output", pdf};
        args.insert(args.end(), more.begin(), more.end());
        const kyntest::ToolResult r = Run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return pdf;
    }

    kyntest::TempDir database, work;
    std::map<int, WORD> rin;     // Ahnentafel position -> RIN
    std::map<int, WORD> couple;  // position -> the marriage of its parents
    WORD anne = 0, beth = 0, kid1 = 0, kid2 = 0, wilma = 0, first = 0, second = 0, again = 0;
};

// Charts: 1, then 8, 9, 10, 11, 12, 13, 14, 15 of chart 1 (charts 2 to 9); each sheet of this
// database holds one page.
constexpr int kCharts = 9;
constexpr int kFirstSheetPage = 3 + kCharts;

TEST_F(FamilyBook, HoldsItsPartsInOrderAndASheetForEveryCoupleOnAChartOnce) {
    const std::string pdf = Book("book.pdf");
    const Pages pages = WordsByPage(pdf);
    EXPECT_TRUE(PageHas(pages, 1, "Ancestors"));
    EXPECT_TRUE(PageHas(pages, 1, "Preparer"));
    EXPECT_TRUE(PageHas(pages, 2, "Contents"));
    for (int c = 1; c <= kCharts; ++c) EXPECT_TRUE(PageHas(pages, 2 + c, std::to_string(c))) << "chart " << c;

    // The sheets: number 1 with the spouse shown, then the couples chart by chart, position by position.
    std::vector<WORD> expected = {first};
    for (int p = 1; p <= 7; ++p) expected.push_back(couple.at(p));
    for (int p : {8, 9, 10, 11, 12, 13, 14, 15})
        for (int q : {p, 2 * p, 2 * p + 1})
            if (couple.count(q) && std::find(expected.begin(), expected.end(), couple.at(q)) == expected.end())
                expected.push_back(couple.at(q));
    const Navigation n = ReadNavigation(pdf);
    std::vector<WORD> sheets;
    for (const Outline& o : n.outline) {
        std::smatch m;
        if (std::regex_search(o.title, m, std::regex("^MRIN (\\d+): "))) {
            sheets.push_back(static_cast<WORD>(std::stoi(m.str(1))));
            EXPECT_EQ(o.page, kFirstSheetPage + static_cast<int>(sheets.size()) - 1) << o.title;
            EXPECT_TRUE(PageHas(pages, o.page, "Family")) << o.title;
            EXPECT_TRUE(PageHas(pages, o.page, m.str(1))) << o.title;  // "MRIN: 25" in the header
        }
    }
    EXPECT_EQ(sheets, expected);  // so neither the second marriage of P1 nor that of P2 has a sheet
    const int indexPage = kFirstSheetPage + static_cast<int>(expected.size());
    EXPECT_TRUE(PageHas(pages, indexPage, "Index"));
    // One PDF with each font embedded once.
    std::istringstream fonts(testutil::Run("pdffonts " + testutil::Quote(pdf)));
    std::vector<std::string> names;
    for (std::string line; std::getline(fonts, line);)
        if (line.rfind("Liberation", 0) == 0) names.push_back(line.substr(0, line.find(' ')));
    EXPECT_GE(names.size(), 2u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    // The 60 entries (three lines or four each) fill the first index page's two columns and go on.
    EXPECT_EQ(testutil::PdfPages(pdf), indexPage + 1);
    EXPECT_TRUE(PageHas(pages, indexPage + 1, "RIN"));
}

TEST_F(FamilyBook, IndexesEveryPersonOnceSortedWithPagesThatHoldThem) {
    const std::string pdf = Book("book.pdf");
    const Pages pages = WordsByPage(pdf);
    const Navigation n = ReadNavigation(pdf);
    const int sheets = static_cast<int>(std::count_if(n.outline.begin(), n.outline.end(),
                                                      [](const Outline& o) { return o.title.rfind("MRIN ", 0) == 0; }));
    const std::vector<IndexEntry> index = ReadIndex(pages, kFirstSheetPage + sheets);

    // Everybody on a chart, Anne beside P1, the children of the sheets; nobody else.
    std::set<int> expected;
    for (const auto& [p, r] : rin) expected.insert(r);
    expected.insert({anne, kid1, kid2});
    std::vector<int> rins;
    for (const IndexEntry& e : index) rins.push_back(e.rin);
    EXPECT_EQ(std::set<int>(rins.begin(), rins.end()), expected);
    EXPECT_EQ(rins.size(), expected.size()) << "a person indexed twice";

    // GoTo Name's order: surname, then given names.
    for (std::size_t i = 1; i < index.size(); ++i) EXPECT_LT(index[i - 1].name, index[i].name) << i;

    // Each reference's page holds the person, on the chart or the sheet it names.
    for (const IndexEntry& e : index) {
        ASSERT_FALSE(e.references.empty()) << e.name;
        const std::string surname = e.name.substr(0, e.name.find(','));
        const std::string given = e.name.substr(e.name.find(", ") + 2);
        for (const Reference& r : e.references) {
            EXPECT_TRUE(PageHas(pages, r.page, given) && PageHas(pages, r.page, surname))
                << e.name << " on page " << r.page;
            EXPECT_EQ(r.kind == "chart", r.page < kFirstSheetPage) << e.name;
            if (r.kind == "chart") {
                EXPECT_EQ(r.page, 2 + r.number) << e.name;
            }
        }
    }
    // P16 stands on chart 2 (as 2), on chart 6 (as 2, over P12), on the sheet of his marriage, as a
    // child on that of his parents and as the spouse of the child on that of his wife's parents.
    const auto p16 = std::find_if(index.begin(), index.end(), [&](const IndexEntry& e) { return e.rin == rin.at(16); });
    ASSERT_NE(p16, index.end());
    ASSERT_EQ(p16->references.size(), 5u);
    EXPECT_EQ(p16->references[0].number, 2);
    EXPECT_EQ(p16->references[1].number, 6);
    EXPECT_EQ(p16->references[2].kind, "MRIN");
    EXPECT_EQ(p16->references[2].number, couple.at(8));
    EXPECT_EQ(p16->references[3].number, couple.at(16));
    EXPECT_EQ(p16->references[4].number, couple.at(17));
}

TEST_F(FamilyBook, EveryLinkLeadsToAPageThatHoldsWhatItNames) {
    const std::string pdf = Book("book.pdf");
    const Pages pages = WordsByPage(pdf);
    const Navigation n = ReadNavigation(pdf);
    ASSERT_FALSE(n.links.empty());
    const std::regex number(R"((\d+)$)"), reference(R"(^(chart|MRIN) (\d+), p\. (\d+);?$)");
    std::map<std::string, int> kinds;
    for (const Link& l : n.links) {
        const std::string text = Inside(pages, l);
        ASSERT_FALSE(text.empty()) << "a link over nothing on page " << l.page;
        std::smatch m;
        if (l.page == 2) {  // the contents: a part's line and its page number
            ASSERT_TRUE(std::regex_search(text, m, number)) << text;
            EXPECT_EQ(l.target, std::stoi(m.str(1))) << text;
            ++kinds["contents"];
        } else if (std::regex_match(text, m, reference)) {  // the index
            EXPECT_EQ(l.target, std::stoi(m.str(3))) << text;
            ++kinds["index"];
        } else if (l.page < kFirstSheetPage && std::regex_match(text, number)) {
            ++kinds["continuation"];  // the cascade's own: tested with the cascade
        } else if (text.rfind("Number 1 on this chart", 0) == 0) {
            ++kinds["back reference"];
        } else {  // a name: "P16 BAKER (16)" on a chart or a sheet, found again where it leads
            const std::string given = text.substr(0, text.find(' '));
            const std::string surname =
                text.substr(text.find(' ') + 1, text.find(' ', text.find(' ') + 1) - text.find(' ') - 1);
            EXPECT_TRUE(PageHas(pages, l.target, given) && PageHas(pages, l.target, surname))
                << text << " on page " << l.page << " leads to page " << l.target;
            // From a chart to a sheet, from a sheet to a chart (husband, wife) or a sheet (a child).
            if (l.page < kFirstSheetPage) {
                EXPECT_GE(l.target, kFirstSheetPage) << text;
            }
            ++kinds[l.page < kFirstSheetPage ? "chart name" : l.target < kFirstSheetPage ? "partner" : "child"];
        }
    }
    EXPECT_EQ(kinds["contents"], 3);
    EXPECT_EQ(kinds["continuation"], 8);
    EXPECT_EQ(kinds["back reference"], 8);
    // Chart 1: fourteen ancestors and P1 with Anne; charts 2 to 9: number 1, spouse, 2 to 7.
    EXPECT_EQ(kinds["chart name"], 16 + 8 * 8);
    EXPECT_GT(kinds["partner"], 0);
    EXPECT_GT(kinds["child"], 0);
    EXPECT_GT(kinds["index"], 0);
}

TEST_F(FamilyBook, OutlinesTitleContentsChartTreeSheetsAndLetters) {
    const Navigation n = ReadNavigation(Book("book.pdf"));
    std::vector<std::string> top;
    for (const Outline& o : n.outline)
        if (o.depth == 0) top.push_back(o.title);
    EXPECT_EQ(top, (std::vector<std::string>{"Ancestors of P1 ADAMS", "Contents", "Pedigree charts",
                                             "Family group sheets", "Index of names"}));
    auto find = [&](const std::string& title) {
        return *std::find_if(n.outline.begin(), n.outline.end(), [&](const Outline& o) { return o.title == title; });
    };
    EXPECT_EQ(find("Chart 1: P1 ADAMS").depth, 1);
    EXPECT_EQ(find("Chart 2: P8 ADAMS").depth, 2);
    EXPECT_EQ(find("Chart 2: P8 ADAMS").parent, 3);
    EXPECT_EQ(find("MRIN " + std::to_string(first) + ": P1 ADAMS and Anne YOUNG").depth, 1);
    std::vector<std::string> letters;
    for (const Outline& o : n.outline)
        if (o.depth == 1 && o.title.size() == 1) letters.push_back(o.title);
    EXPECT_EQ(letters, (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G", "Y"}));
}

TEST_F(FamilyBook, TwoRunsWithASourceDateGiveTheSameBytes) {
    ::setenv("SOURCE_DATE_EPOCH", "1000000000", 1);
    ::setenv("QT_HASH_SEED", "0", 1);
    const std::string a = testutil::ReadFile(Book("run0.pdf")), b = testutil::ReadFile(Book("run1.pdf"));
    ::unsetenv("SOURCE_DATE_EPOCH");
    ::unsetenv("QT_HASH_SEED");
    EXPECT_FALSE(a.empty());
    EXPECT_TRUE(a == b);
}

TEST_F(FamilyBook, OnPaperOrWithoutLinksTheOutlineAndLinksAreAbsentAndAFolderGetsOneFile) {
    const Navigation plain = ReadNavigation(Book("plain.pdf", {"--no-links"}));
    EXPECT_TRUE(plain.outline.empty());
    EXPECT_TRUE(plain.links.empty());

    kyntest::TempDir folder;
    const kyntest::ToolResult r = Run({"print", "book", database.Path(), "1", "--output", folder.Path()});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0], folder.Path() + "/Family book - P1 ADAMS.pdf");
    // Without --spouse the spouse is that of P1's first marriage, Anne: her sheet comes first.
    const Navigation n = ReadNavigation(r.lines[0]);
    EXPECT_TRUE(std::any_of(n.outline.begin(), n.outline.end(), [&](const Outline& o) {
        return o.title == "MRIN " + std::to_string(first) + ": P1 ADAMS and Anne YOUNG";
    }));
}

TEST_F(FamilyBook, OffKeysOfEitherTableApplyToTheFormsThatHaveThem) {
    // Children's spouses off: a sheet of one child fits on its page either way, but the children's
    // spouse rows go; the spouse of number 1 off: no sheet for P1 and Anne, and Anne is not indexed.
    const std::string pdf = Book("off.pdf", {"--off", "spouseof1,ChildrensSpouses,RINsAndMRINs"});
    const Navigation n = ReadNavigation(pdf);
    EXPECT_FALSE(std::any_of(n.outline.begin(), n.outline.end(), [&](const Outline& o) {
        return o.title.rfind("MRIN " + std::to_string(first) + ":", 0) == 0;
    }));
    const Pages pages = WordsByPage(pdf);
    EXPECT_FALSE(PageHas(pages, kFirstSheetPage, "spouse"));  // a child's "Sealed to spouse" row
    EXPECT_FALSE(PageHas(pages, kFirstSheetPage, "MRIN:"));   // RINsAndMRINs is the sheet's too
    EXPECT_FALSE(PageHas(pages, 3, "(1)"));                   // and the chart's

    const kyntest::ToolResult bad = Run({"print", "book", database.Path(), "1", "--off", "Cascading", "-o", pdf});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("unknown key 'Cascading'"), std::string::npos) << bad.err;
}

TEST(BookOptions, AreTheTwoTablesWithSharedKeysOnce) {
    EXPECT_EQ(BookOptionKeys(), (std::vector<std::string>{"RINsAndMRINs", "SpouseOf1", "PreparersInfo", "DatePrepared",
                                                          "CopyrightMessage", "Baptism", "Endowment", "SealingToParent",
                                                          "SealingToSpouse", "ChildrensSpouses"}));
    const BookOptions o = BookOptionsWithout({"Baptism", "ChildrensSpouses"});
    EXPECT_EQ(o.chart.iBaptism, 0);
    EXPECT_EQ(o.sheet.iBaptism, 0);
    EXPECT_EQ(o.sheet.iChildrensSpouses, 0);
    EXPECT_EQ(o.chart.iSpouseOf1, 1);
    EXPECT_EQ(o.sheet.iEndowment, 1);
    EXPECT_EQ(o.chart.iCascading, 1);
}

}  // namespace
