// The family group sheet's pages on the recording printer, held against the form's coordinates.
#include <gtest/gtest.h>

#include "fgs_sheet_support.h"
#include "printing/fgs_layout.h"

using namespace fgstest;
using kyntest::DatabaseBuilder;
using kyntest::TestDatabase;

namespace {

// The value drawn in the cell whose label is `label` (the other text with the same clip rectangle).
std::string ValueInCell(const std::vector<DrawRecord>& records, const std::string& label, int nth = 0) {
    const std::vector<DrawRecord> labels = TextsNamed(records, label);
    if (static_cast<int>(labels.size()) <= nth) return "<no label " + label + ">";
    const DrawRecord& l = labels[static_cast<std::size_t>(nth)];
    for (const DrawRecord& r : Texts(records, l.page))
        if (r.clipped && r.text != label && r.clip.left == l.clip.left && r.clip.top == l.clip.top &&
            r.clip.right == l.clip.right)
            return r.text;
    return "";
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

class SheetLayout : public ::testing::Test {
protected:
    std::vector<DrawRecord> Print(DatabaseBuilder& db, WORD mrin) {
        database_ = std::make_unique<TestDatabase>(db.Build());
        return PrintSheet(mrin, options);
    }
    FGSOptions options;
    std::unique_ptr<TestDatabase> database_;
};

TEST_F(SheetLayout, AllOptionsTwoChildren) {
    DatabaseBuilder db;
    const Family f = AddFamily(db, 2);
    db.SetSubmitter({"Ann Preparer", "1 Main St", "Springfield", "", "555-0100"});
    const auto records = Print(db, f.mrin);

    ASSERT_EQ(Pages(records), 1);
    // Husband's name row, wife's name row, the children's title, three child slots, the preparer.
    EXPECT_EQ(ThickRuleTops(records, 1), (std::vector<int>{-130, -634, -1075, -1138, -1516, -1894, -2272}));
    EXPECT_EQ(SlotNumbers(records, 1), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(HasText(records, "Page 1 of 1"));
    EXPECT_TRUE(HasText(records, "MRIN: " + std::to_string(f.mrin)));
    EXPECT_TRUE(HasText(records, "Family Group Record"));
    // Child RINs for the two children, none for the blank third slot.
    EXPECT_TRUE(HasText(records, "(" + std::to_string(f.children[0]) + ")"));
    EXPECT_TRUE(HasText(records, "(" + std::to_string(f.children[1]) + ")"));
    int smallTimes = 0;
    for (const DrawRecord& r : Texts(records)) smallTimes += r.font.lfHeight == 30;
    EXPECT_EQ(smallTimes, 2);

    // The preparer's box runs from the top of its first row to the page limit.
    bool box = false;
    for (const DrawRecord& r : records)
        if (r.kind == RecordKind::Rectangle && r.logical.x == 213 && r.logicalEnd.x == 1175)
            box = r.logical.y == -2272 && r.logicalEnd.y == -2650;
    EXPECT_TRUE(box);

    // Values land in the cells of their labels.
    EXPECT_NE(ValueInCell(records, "Husband's father").find("Walter"), std::string::npos);
    EXPECT_NE(ValueInCell(records, "Husband's mother").find("Edith"), std::string::npos);
    EXPECT_EQ(ValueInCell(records, "Wife's father"), "");
    EXPECT_EQ(ValueInCell(records, "Baptised"), "1 Feb 1899");
    EXPECT_EQ(ValueInCell(records, "Endowed"), "COMPLETED");
    EXPECT_EQ(ValueInCell(records, "Married", 0), "3 Apr 1915");  // the husband's row, code 88
    // ChildRIN lists the chain from its end: the first child of the chain is in slot 2.
    EXPECT_EQ(ValueInCell(records, "Married", 1), "");
    EXPECT_EQ(ValueInCell(records, "Married", 2), "6 Jun 1940");
    EXPECT_NE(ValueInCell(records, "Spouse", 1).find("Ruth"), std::string::npos);
    EXPECT_NE(ValueInCell(records, "Name", 0).find("Kid2"), std::string::npos);
    EXPECT_EQ(ValueInCell(records, "Prepared by"), "Ann Preparer");
    EXPECT_EQ(ValueInCell(records, "Telephone"), "555-0100");
    EXPECT_NE(ValueInCell(records, "Date prepared"), "");
    EXPECT_EQ(ValueInCell(records, "Relationship"), "");
    for (const char* temple : {"SLAKE", "MANTI", "LOGAN", "MESA"}) {
        const auto drawn = TextsNamed(records, temple);
        ASSERT_FALSE(drawn.empty()) << temple;
        EXPECT_EQ(drawn[0].logical.x, 2010);
        EXPECT_EQ(drawn[0].align, TA_CENTER | TA_BOTTOM);
    }

    // The husband's name row: label on the baseline above the descent, the name after it, the RIN after that.
    const auto husband = TextsNamed(records, "Husband");
    ASSERT_EQ(husband.size(), 1u);
    EXPECT_EQ(husband[0].logical.x, 218);
    EXPECT_EQ(husband[0].logical.y, -193 + 10);
    EXPECT_EQ(husband[0].align, TA_LEFT | TA_BASELINE);
    const auto rin = TextsNamed(records, "(" + std::to_string(f.husband) + ")");
    ASSERT_EQ(rin.size(), 1u);
    EXPECT_FALSE(rin[0].clipped);
    EXPECT_EQ(rin[0].logical.y, -183);

    // The footer on the page, aligned to its top at 5 below the page limit.
    for (const DrawRecord& r : Texts(records)) {
        if (StartsWith(r.text, "This is a reproduction")) {
            EXPECT_EQ(r.text,
                      "This is a reproduction of a form published by the Church of Jesus Christ of Latter-day "
                      "Saints  31827");
            EXPECT_EQ(r.logical.x, 213);
            EXPECT_EQ(r.logical.y, -2655);
        }
    }
    EXPECT_TRUE(HasText(records, kPrintCreditLine));
}

TEST_F(SheetLayout, AllOptionsOffNoChildren) {
    options = AllOptions(0);
    DatabaseBuilder db;
    const Family f = AddFamily(db, 0);
    const auto records = Print(db, f.mrin);

    ASSERT_EQ(Pages(records), 1);
    EXPECT_EQ(SlotNumbers(records, 1), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(ThickRuleTops(records, 1),
              (std::vector<int>{-130, -634, -1075, -1138, -1390, -1642, -1894, -2146, -2398}));
    EXPECT_EQ(RectanglesAt(records, 1635), 0);  // no ordinance cells, no grey ordinance headers
    for (const DrawRecord& r : records) {
        if (r.kind == RecordKind::Rectangle && r.logical.x == 594) {
            EXPECT_EQ(r.logicalEnd.x, 2085);
        }
    }
    for (const DrawRecord& r : Texts(records)) {
        EXPECT_FALSE(StartsWith(r.text, "(")) << r.text;
        EXPECT_FALSE(StartsWith(r.text, "MRIN")) << r.text;
        EXPECT_FALSE(StartsWith(r.text, "This is a reproduction"));
    }
    EXPECT_FALSE(HasText(records, "Prepared by"));
    EXPECT_FALSE(HasText(records, "Spouse"));
    EXPECT_FALSE(HasText(records, kPrintCreditLine));
}

TEST_F(SheetLayout, FiveChildrenWithPreparerTakeTwoPages) {
    options.iChildrensSpouses = 0;
    DatabaseBuilder db;
    const Family f = AddFamily(db, 5);
    const auto records = Print(db, f.mrin);

    ASSERT_EQ(Pages(records), 2);
    EXPECT_EQ(SlotNumbers(records, 1), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(SlotNumbers(records, 2), (std::vector<std::string>{"5"}));
    EXPECT_TRUE(HasText(records, "Page 1 of 2", 1));
    EXPECT_TRUE(HasText(records, "Page 2 of 2", 2));
    // Page 2: the header without title, two name rows, the continued title, then the slots.
    EXPECT_EQ(ThickRuleTops(records, 2), (std::vector<int>{-130, -193, -256, -319}));
    EXPECT_FALSE(HasText(records, "Family Group Record", 2));
    EXPECT_TRUE(HasText(records, "(Continued)", 2));
    EXPECT_FALSE(HasText(records, "(Continued)", 1));
    EXPECT_TRUE(HasText(records, "Prepared by", 1));
    EXPECT_FALSE(HasText(records, "Prepared by", 2));
    EXPECT_EQ(TextsNamed(records, kPrintCreditLine).size(), 2u);  // one footer on each page
    // Both names of page 2 start after the width of "Husband".
    const auto names = Texts(records, 2);
    std::vector<int> nameX;
    for (const DrawRecord& r : names)
        if (r.font.lfHeight == 50 && r.font.lfWeight == FW_NORMAL) nameX.push_back(r.logical.x);
    EXPECT_EQ(nameX, (std::vector<int>{213 + 7 * 25 + 25, 213 + 7 * 25 + 25}));
    // The mapping is set anew on page 2: device = (x - 105, -y - 65).
    for (const DrawRecord& r : names) {
        EXPECT_EQ(r.device.x, r.logical.x - 105) << r.text;
        EXPECT_EQ(r.device.y, -r.logical.y - 65) << r.text;
    }
}

TEST_F(SheetLayout, NineteenChildrenFillFourPages) {
    DatabaseBuilder db;
    const Family f = AddFamily(db, 19);
    const auto records = Print(db, f.mrin);

    ASSERT_EQ(Pages(records), 4);
    const std::vector<std::size_t> perPage = {SlotNumbers(records, 1).size(), SlotNumbers(records, 2).size(),
                                              SlotNumbers(records, 3).size(), SlotNumbers(records, 4).size()};
    EXPECT_EQ(perPage, (std::vector<std::size_t>{3, 6, 6, 4}));
    EXPECT_EQ(SlotNumbers(records, 4).back(), "19");
    EXPECT_TRUE(HasText(records, "Page 4 of 4", 4));
    EXPECT_EQ(ThickRuleTops(records, 3).at(3), -319);
    // One document of four pages.
    int docs = 0;
    for (const DrawRecord& r : records) docs += r.kind == RecordKind::StartDoc;
    EXPECT_EQ(docs, 1);
}

TEST_F(SheetLayout, OnlySealingToSpouse) {
    options = AllOptions(0);
    options.iSealingToSpouse = 1;
    DatabaseBuilder db;
    const Family f = AddFamily(db, 2);
    const auto records = Print(db, f.mrin);

    // The Born rows of both person blocks carry the grey headers, and only they.
    std::vector<int> headerRows;
    for (const DrawRecord& r : TextsNamed(records, "LDS Ordinance dates")) headerRows.push_back(r.clip.top);
    EXPECT_EQ(headerRows, (std::vector<int>{-193, -697}));
    EXPECT_EQ(TextsNamed(records, "Temple").size(), 2u);
    EXPECT_EQ(ValueInCell(records, "Sealed to Spouse"), "9 Sep 1920");
    EXPECT_TRUE(HasText(records, "LOGAN"));
    EXPECT_FALSE(HasText(records, "Sealed to spouse"));  // no child marriage rows without children's spouses
    // Place cells end at the ordinance column in the two Born rows and the husband's Married row only.
    int short_ = 0, long_ = 0;
    for (const DrawRecord& r : records)
        if (r.kind == RecordKind::Rectangle && r.logical.x == 594) (r.logicalEnd.x == 1635 ? short_ : long_)++;
    EXPECT_EQ(short_, 3);
    EXPECT_EQ(long_, 3 + 3 + 6 * 3);  // husband 3, wife 3, six child slots of 3 event rows
    // The children's title runs to the right edge.
    for (const DrawRecord& r : records) {
        if (r.kind == RecordKind::Rectangle && r.logical.x == 213 && r.logical.y == -1075 && !r.brushNull) {
            EXPECT_EQ(r.logicalEnd.x, 2085);
        }
    }
}

TEST_F(SheetLayout, TempleTextsInCapitals) {
    EXPECT_EQ(TempleText("slake"), "SLAKE");
    EXPECT_EQ(TempleText("Ste-\xC3\xA9lise \xC3\xBF\xC5\x93 12"), "STE-\xC3\x89LISE \xC5\xB8\xC5\x92 12");
    EXPECT_EQ(TempleText("\xC3\xB7\xC3\x9F"), "\xC3\xB7\xC3\x9F");  // division sign and sharp s stay

    DatabaseBuilder db;
    const Family f = AddFamily(db, 0);
    db.PersonAt(f.wife).baptism = kyntest::Day(1, 1, 1901);
    db.PersonAt(f.wife).baptismTemple = "m\xE9sa";  // Windows-1252 e acute
    const auto records = Print(db, f.mrin);
    EXPECT_TRUE(HasText(records, "M\xC3\x89SA"));
    EXPECT_FALSE(HasText(records, "slake"));
}

TEST_F(SheetLayout, BlankSheetForMrinZero) {
    DatabaseBuilder db;
    AddFamily(db, 2);
    const auto records = Print(db, 0);

    ASSERT_EQ(Pages(records), 1);
    EXPECT_TRUE(HasText(records, "MRIN: 0"));
    EXPECT_EQ(TextsNamed(records, "(0)").size(), 2u);  // after the two empty names, none for blank slots
    EXPECT_EQ(SlotNumbers(records, 1).size(), 3u);
    EXPECT_EQ(ValueInCell(records, "Husband's father"), "");
}

TEST_F(SheetLayout, MissingSubmitterFileReadsFileError) {
    DatabaseBuilder db;  // no submitter: no NAMADD2.DAT
    const Family f = AddFamily(db, 1);
    const auto records = Print(db, f.mrin);
    EXPECT_EQ(TextsNamed(records, "File Error").size(), 5u);
}

// Only the page header, the RINs after names, the slot numbers and the footer go unclipped; every
// other text is cut at its cell's edges.
TEST_F(SheetLayout, CellTextsAreClippedToTheirCells) {
    DatabaseBuilder db;
    const Family f = AddFamily(db, 1);
    db.PersonAt(f.husband).birthPlace = {"Averyveryverylong", "placenamethatgoes", "onandonandonandon",
                                         "beyondthecell"};
    const auto records = Print(db, f.mrin);
    for (const DrawRecord& r : Texts(records)) {
        if (r.clipped) {
            EXPECT_EQ(r.clip.top - r.clip.bottom, 63) << r.text;
            continue;
        }
        const bool header = r.logical.y == -130 && (r.align & TA_BOTTOM);
        const bool rin = StartsWith(r.text, "(") && r.align == TA_BASELINE;
        const bool slot = r.logical.x == 203;
        const bool footer = r.logical.y == -2655;
        EXPECT_TRUE(header || rin || slot || footer) << r.text;
    }
    for (const DrawRecord& r : Texts(records)) {
        if (StartsWith(r.text, "Averyvery")) {
            EXPECT_EQ(r.clip.left, 594);
            EXPECT_EQ(r.clip.right, 1635);
        }
    }
}

TEST_F(SheetLayout, FontsOfTheSheet) {
    DatabaseBuilder db;
    const Family f = AddFamily(db, 1);
    const auto records = Print(db, f.mrin);
    struct Case {
        std::string text;
        const char* face;
        int height, weight;
    };
    const Case cases[] = {
        {"Family Group Record", "Arial", 70, FW_BOLD},
        {"Children", "Arial", 50, FW_BOLD},
        {"Husband", "Arial", 50, FW_BOLD},
        {"Born", "Arial", 26, FW_NORMAL},
        {"Page 1 of 1", "Arial", 36, FW_NORMAL},
        {kPrintCreditLine, "Arial", 20, FW_NORMAL},
        {"1 Feb 1899", "Times New Roman", 40, FW_NORMAL},
    };
    for (const Case& c : cases) {
        const auto drawn = TextsNamed(records, c.text);
        ASSERT_FALSE(drawn.empty()) << c.text;
        EXPECT_STREQ(drawn[0].font.lfFaceName, c.face) << c.text;
        EXPECT_EQ(drawn[0].font.lfHeight, c.height) << c.text;
        EXPECT_EQ(drawn[0].font.lfWeight, c.weight) << c.text;
        EXPECT_EQ(drawn[0].font.lfQuality, PROOF_QUALITY) << c.text;
        EXPECT_EQ(drawn[0].bkMode, TRANSPARENT) << c.text;
    }
    // Values in Times 40 ask for stroke output precision; every other font for stroke clipping.
    EXPECT_EQ(TextsNamed(records, "1 Feb 1899")[0].font.lfOutPrecision, OUT_STROKE_PRECIS);
    EXPECT_EQ(TextsNamed(records, "Born")[0].font.lfClipPrecision, CLIP_STROKE_PRECIS);
}

// The page count of the options dialog equals the pages the layout draws, for every number of
// children and the four capacity cases; page 1 holds its capacity and blank slots fill it.
TEST(SheetPageCount, AgreesWithTheLayout) {
    DatabaseBuilder db;
    std::vector<WORD> marriages;
    for (int kids = 0; kids <= 19; ++kids) marriages.push_back(AddFamily(db, kids).mrin);
    TestDatabase database(db.Build());
    for (int spouses = 0; spouses <= 1; ++spouses)
        for (int preparer = 0; preparer <= 1; ++preparer)
            for (int kids = 0; kids <= 19; ++kids) {
                SCOPED_TRACE("spouses " + std::to_string(spouses) + " preparer " + std::to_string(preparer) + " kids " +
                             std::to_string(kids));
                FGSOptions options;
                options.iChildrensSpouses = spouses;
                options.iPreparersInfo = preparer;
                PrintResult result;
                const auto records = PrintSheet(marriages[static_cast<std::size_t>(kids)], options, &result);
                const int pages = static_cast<int>(CountFGSPages(kids, spouses != 0, preparer != 0).NumberOfPages);
                ASSERT_EQ(Pages(records), pages);
                EXPECT_EQ(result.pages, pages);
                EXPECT_TRUE(HasText(records, "Page " + std::to_string(pages) + " of " + std::to_string(pages), pages));
                const std::size_t first = FGSFirstPageCapacity(spouses != 0, preparer != 0);
                EXPECT_EQ(SlotNumbers(records, 1).size(), first);
                std::size_t slots = 0;
                for (int p = 1; p <= pages; ++p) slots += SlotNumbers(records, p).size();
                EXPECT_EQ(slots, std::max<std::size_t>(first, static_cast<std::size_t>(kids)));
                // Nothing crosses the page limit, the preparer's block and the footer aside.
                for (const DrawRecord& r : records) {
                    if (r.kind == RecordKind::Rectangle) {
                        EXPECT_GE(std::min(r.logical.y, r.logicalEnd.y), -2650);
                    }
                }
            }
}

}  // namespace
