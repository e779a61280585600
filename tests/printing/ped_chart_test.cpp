// Pedigree charts drawn on the recording printer, held against the form's corners, lines and texts.
// Recording fonts: cell height H, descent H / 5, width H / 2 a character, no external leading; so
// the data lines have a pitch of 30 and the legend and preparer lines one of 40.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "database/KYN2STR.h"
#include "ped_databases.h"
#include "platform/gdi/recording.h"
#include "printing/PRINTPED.h"
#include "printing/ped_chart.h"
#include "printing/ped_options.h"
#include "support/DatabaseBuilder.h"
#include "support/TestSupport.h"

namespace {

using kyntest::Day;

const std::vector<std::string> kFourLines = {"Born", "Place", "Died", "Place"};
const std::vector<std::string> kSixLines = {"Born", "Place", "Marr'd", "Place", "Died", "Place"};

// RIN p at position p for p = 1 to 15. Number 1 married RIN 17 first and the spouse of the chart,
// RIN 16, second; the father (2) married RIN 18 before the mother. The parents' marriage of
// position p is sealed for p = 1 only.
struct Family {
    WORD spouse = 16;
    kyntest::DatabaseBuilder db;
    Family() {
        for (int p = 1; p <= 15; ++p)
            db.AddPerson(
                {.surname = "Family", .given1 = "G" + std::to_string(p), .sex = (p == 1 || p % 2 == 0) ? 'M' : 'F'});
        kyntest::Person& one = db.PersonAt(1);
        one.birth = Day(3, 4, 1950);
        one.birthPlace = {"Springfield", "", "Sangamon", "Illinois"};
        one.death = Day(9, 10, 2001);
        one.baptism = Day(1, 1, 1960);
        one.endowment = kyntest::Status(17);  // COMPLETED
        kyntest::Person& eight = db.PersonAt(8);
        eight.given1 = "Bartholomew";
        eight.given2 = "Maximilian";
        eight.surname = "Longname";
        eight.birthPlace = {"Verylongtownname", "Countyname", "", "Statename"};
        db.PersonAt(4).endowment = Day(2, 3, 1890);
        db.AddPerson({.surname = "Spouse", .given1 = "Second", .sex = 'F'});  // 16
        db.AddPerson({.surname = "Spouse", .given1 = "First", .sex = 'F'});   // 17
        db.AddPerson({.surname = "Wife", .given1 = "Earlier", .sex = 'F'});   // 18
        db.AddMarriage({.husband = 1, .wife = 17, .date = Day(1, 1, 1970)});
        db.AddMarriage(
            {.husband = 1, .wife = 16, .date = Day(5, 6, 1975), .place = {"Paris"}, .sealing = Day(1, 2, 1980)});
        db.AddMarriage({.husband = 2, .wife = 18, .date = Day(1, 1, 1920)});
        for (int p = 1; p <= 7; ++p)
            db.AddMarriage({.husband = WORD(2 * p),
                            .wife = WORD(2 * p + 1),
                            .children = {WORD(p)},
                            .date = Day(1, 1, WORD(1930 - p)),
                            .place = {"Town" + std::to_string(p)},
                            .sealing = p == 1 ? Day(1, 1, 1950) : KYNDATE{}});
        db.SetSubmitter({"Ann Preparer", "1 Main St", "", "Springfield", "555-0100"});
    }
};

struct Chart {
    std::vector<DrawRecord> records;  // one document, StartDoc to EndDoc

    const DrawRecord* Text(const std::string& text) const {
        for (const DrawRecord& r : records)
            if (r.kind == RecordKind::Text && r.text == text) return &r;
        return nullptr;
    }
    const DrawRecord* TextAt(int x, int y) const {
        for (const DrawRecord& r : records)
            if (r.kind == RecordKind::Text && r.logical.x == x && r.logical.y == y) return &r;
        return nullptr;
    }
    // The text drawn at a point, or "(nothing)".
    std::string At(int x, int y) const {
        const DrawRecord* r = TextAt(x, y);
        return r ? r->text : "(nothing)";
    }
    bool HasLine(POINT a, POINT b, int width = 1) const {
        for (const DrawRecord& r : records)
            if (r.kind == RecordKind::Line && r.logical.x == a.x && r.logical.y == a.y && r.logicalEnd.x == b.x &&
                r.logicalEnd.y == b.y && r.penWidth == width)
                return true;
        return false;
    }
    // The labels of the data lines of position i, from the top.
    std::vector<std::string> Labels(int i) const {
        const POINT c = ped::ChartCorner(i);
        const int left = (i == 1 ? ped::ChartCorner(3).x : c.x) + 10;
        std::vector<std::string> labels;
        for (int k = 1; k <= 6; ++k)
            if (const DrawRecord* r = TextAt(left, c.y - 10 - 30 * k)) labels.push_back(r->text);
        return labels;
    }
    // The value on data line k (from 1) of position i.
    const DrawRecord* Value(int i, int k) const {
        const POINT c = ped::ChartCorner(i);
        const int left = (i == 1 ? ped::ChartCorner(3).x : c.x) + 10;
        return TextAt(left + 8 * 15, c.y - 10 - 30 * k);  // "Married " in 30-unit Arial
    }
    std::string ValueText(int i, int k) const {
        const DrawRecord* r = Value(i, k);
        return r ? r->text : "(nothing)";
    }
};

class PedChartTest : public ::testing::Test {
protected:
    kyntest::TempDir dir;
    HDC hdc = kyn::CreateRecordingPrinterDC();
    PedigreeOptions options;  // as a fresh profile has them

    void TearDown() override { DeleteDC(hdc); }

    // Prints the job of `rin` and splits what was recorded into its documents.
    std::vector<Chart> Print(const kyntest::DatabaseBuilder& db, WORD rin, WORD spouse, PrintResult* result = nullptr) {
        return Print(db.Build(), rin, spouse, result);
    }
    std::vector<Chart> Print(const kyntest::DatabaseFiles& files, WORD rin, WORD spouse,
                             PrintResult* result = nullptr) {
        files.Write(dir.Path());
        kyntest::CurrentDirectory here(dir.Path());
        const PrintResult r = PrintPedigreeCharts(hdc, rin, spouse, options, nullptr);
        if (result) *result = r;
        std::vector<Chart> charts;
        for (const DrawRecord& rec : kyn::Recorded(hdc)) {
            if (rec.kind == RecordKind::StartDoc) charts.emplace_back();
            if (!charts.empty()) charts.back().records.push_back(rec);
        }
        return charts;
    }
};

TEST_F(PedChartTest, SingleChartWithAllOptions) {
    Family f;
    const std::vector<Chart> charts = Print(f.db, 1, f.spouse);
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_EQ(kyn::RecordedDocuments(hdc), std::vector<std::string>{"Pedigree chart for G1 FAMILY "});
    const Chart& c = charts[0];
    EXPECT_EQ(std::count_if(c.records.begin(), c.records.end(),
                            [](const DrawRecord& r) { return r.kind == RecordKind::StartPage; }),
              1);

    // Title, no back reference, no continuation numbers.
    const DrawRecord* title = c.Text("Pedigree Chart");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->logical.x, 165);
    EXPECT_EQ(title->logical.y, -155);
    EXPECT_EQ(title->align, TA_BOTTOM | TA_LEFT);
    EXPECT_STREQ(title->font.lfFaceName, "Arial");
    EXPECT_EQ(title->font.lfHeight, 70);
    for (const DrawRecord& r : c.records) EXPECT_EQ(r.text.rfind("Number 1 on this chart", 0), std::string::npos);
    for (int i = 8; i <= 15; ++i) EXPECT_FALSE(c.TextAt(ped::ChartCorner(i).x + 550, ped::ChartCorner(i).y)) << i;

    // Legend: four lines, the box's lower edge under the last one.
    const struct {
        const char* text;
        int x, y;
    } texts[] = {
        {"Ordinance abbreviations:", 170, -275},
        {"B = Baptism", 175, -320},
        {"E = Endowment", 175, -360},
        {"P = Sealing To Parents", 175, -400},
        {"S = Sealing To Spouse", 175, -440},
        {"Prepared by:", 170, -2230},
        {"Ann Preparer", 175, -2275},
        {"1 Main St", 175, -2315},
        {"", 175, -2355},
        {"Springfield", 175, -2395},
        {"555-0100", 175, -2435},
        {"(Spouse of number 1)", 265, -1550},
        {"Second SPOUSE ", 265, -1540},
        {"(16)", 265 + 14 * 25 + 15, -1535},
    };
    for (const auto& t : texts) {
        const DrawRecord* r = c.TextAt(t.x, t.y);
        ASSERT_TRUE(r) << t.text;
        EXPECT_EQ(r->text, t.text);
    }
    EXPECT_TRUE(c.TextAt(175, -320)->clipped);
    EXPECT_EQ(c.TextAt(175, -320)->clip.right, 775);
    EXPECT_TRUE(c.HasLine({165, -280}, {775, -280}));
    EXPECT_TRUE(c.HasLine({775, -280}, {775, -453}));
    EXPECT_TRUE(c.HasLine({775, -453}, {165, -453}));
    EXPECT_TRUE(c.HasLine({165, -453}, {165, -280}));

    // Preparer box of five lines (the empty one kept), the date under it, the box extended.
    EXPECT_TRUE(c.HasLine({775, -2235}, {775, -2448}));
    const DrawRecord* date = c.Text("Date: " + Date2String());
    ASSERT_TRUE(date);
    EXPECT_EQ(date->logical.x, 175);
    EXPECT_EQ(date->logical.y, -2453);
    EXPECT_EQ(date->align, TA_TOP | TA_LEFT);
    EXPECT_TRUE(c.HasLine({775, -2448}, {775, -2493}));
    EXPECT_TRUE(c.HasLine({775, -2493}, {165, -2493}));
    EXPECT_TRUE(c.HasLine({165, -2493}, {165, -2235}));

    // Notice and credit line.
    const DrawRecord* notice = c.TextAt(165, -2655);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text,
              "This is a reproduction of a form published by the Church of Jesus Christ of Latter-day "
              "Saints  PFGS3093");
    ASSERT_TRUE(c.TextAt(2025, -2655));
    EXPECT_EQ(c.TextAt(2025, -2655)->align, TA_BASELINE | TA_RIGHT);

    // Spouse of number 1 and its line.
    EXPECT_TRUE(c.HasLine({265, -1545}, {815, -1545}));

    // Every position: name and RIN over its anchor, the number left of it, its bracket.
    for (int i = 1; i <= 15; ++i) {
        SCOPED_TRACE(i);
        const POINT p = ped::ChartCorner(i);
        const DrawRecord* name = c.TextAt(p.x + 5, p.y + 5);
        ASSERT_TRUE(name);
        EXPECT_EQ(name->font.lfHeight, 50);
        EXPECT_STREQ(name->font.lfFaceName, "Times New Roman");
        const int nameWidth = static_cast<int>(name->text.size()) * 25;
        const DrawRecord* rin = c.TextAt(p.x + 5 + nameWidth + 15, p.y + 5);
        ASSERT_TRUE(rin);
        EXPECT_EQ(rin->text, "(" + std::to_string(i) + ")");
        const DrawRecord* number = c.TextAt(p.x - 15, p.y);
        ASSERT_TRUE(number);
        EXPECT_EQ(number->text, std::to_string(i));
        EXPECT_EQ(number->align, TA_BASELINE | TA_RIGHT);
        if (i == 1) {
            EXPECT_TRUE(c.HasLine({165, -1265}, {815, -1265}, 4));
        } else {
            const int from = ped::ChartCorner(i / 2).y + (i == 2 ? 125 : 0);
            const int xEnd = 2 * i <= 15 ? ped::ChartCorner(2 * i).x : 2025;
            EXPECT_TRUE(c.HasLine({p.x, from}, p));
            EXPECT_TRUE(c.HasLine(p, {xEnd, p.y}));
        }
        // Fathers and number 1 (beside a spouse) have the marriage lines.
        EXPECT_EQ(c.Labels(i), (i == 1 || i % 2 == 0) ? kSixLines : kFourLines);
    }
    EXPECT_EQ(c.At(170, -1260), "G1 FAMILY ");

    // Ordinance letters; S is the sealing of the couple on the chart.
    EXPECT_EQ(c.At(165 + 490, -1265), "BES");
    EXPECT_EQ(c.At(255 + 400, -645), "S");
    EXPECT_EQ(c.At(255 + 400, -1905), "S");
    EXPECT_EQ(c.At(865 + 400, -305), "E");
    EXPECT_FALSE(c.TextAt(865 + 400, -935));
}

TEST_F(PedChartTest, DataLinesShowTheCoupleOnTheChart) {
    Family f;
    const Chart c = Print(f.db, 1, f.spouse)[0];
    // Number 1 beside his second wife: their marriage, not his first.
    EXPECT_EQ(c.ValueText(1, 1), "3 Apr 1950");
    EXPECT_EQ(c.ValueText(1, 2), "Springfield, Sangamon, Illinois");
    EXPECT_EQ(c.ValueText(1, 3), "5 Jun 1975");
    EXPECT_EQ(c.ValueText(1, 4), "Paris");
    EXPECT_EQ(c.ValueText(1, 5), "9 Oct 2001");
    // The father married before: his line shows the marriage with the mother.
    EXPECT_EQ(c.ValueText(2, 3), "1 Jan 1929");
    EXPECT_EQ(c.ValueText(2, 4), "Town1");
    EXPECT_EQ(c.ValueText(8, 3), "1 Jan 1926");
    // Values stay left of the next column, places shortened to fit there.
    for (int i = 1; i <= 15; ++i)
        for (int k = 1; k <= 4; ++k)
            if (const DrawRecord* v = c.Value(i, k)) {
                EXPECT_TRUE(v->clipped);
                EXPECT_EQ(v->clip.right, ped::ChartTextLimit(i)) << i;
            }
    EXPECT_EQ(c.ValueText(8, 2), "Verylongtownname, Statename");
}

TEST_F(PedChartTest, RinsShortenNamesByTheirWidth) {
    Family f;
    // 570 less "(8)" (60) less 15 leaves 495: "Bartholomew LONGNAME" (500) no longer fits.
    EXPECT_EQ(Print(f.db, 1, f.spouse)[0].At(1450, -130), "B. LONGNAME");
    options.iRINsAndMRINs = 0;
    kyn::ClearRecorded(hdc);
    const Chart c = Print(f.db, 1, f.spouse)[0];
    EXPECT_EQ(c.At(1450, -130), "Bartholomew LONGNAME");
    EXPECT_FALSE(c.Text("(8)"));
}

TEST_F(PedChartTest, OnlyEndowment) {
    Family f;
    for (int* flag : {&options.iBaptism, &options.iSealingToParent, &options.iSealingToSpouse}) *flag = 0;
    const Chart c = Print(f.db, 1, f.spouse)[0];
    EXPECT_EQ(c.At(175, -320), "E = Endowment");
    EXPECT_FALSE(c.TextAt(175, -360));
    EXPECT_TRUE(c.HasLine({775, -280}, {775, -333}));
    EXPECT_TRUE(c.HasLine({165, -333}, {165, -280}));
    EXPECT_EQ(c.At(655, -1265), "E");
    EXPECT_EQ(c.At(1265, -305), "E");
    EXPECT_FALSE(c.TextAt(655, -645));
}

TEST_F(PedChartTest, NoOrdinancesLeaveOutTheLegend) {
    Family f;
    for (int* flag : {&options.iBaptism, &options.iEndowment, &options.iSealingToParent, &options.iSealingToSpouse})
        *flag = 0;
    const Chart c = Print(f.db, 1, f.spouse)[0];
    EXPECT_FALSE(c.Text("Ordinance abbreviations:"));
    EXPECT_FALSE(c.TextAt(655, -1265));
}

TEST_F(PedChartTest, SpouseOfNumberOne) {
    Family f;
    const struct {
        int option;
        WORD spouse;
        bool block;
        std::vector<std::string> one, father;
    } cases[] = {
        {0, 16, false, kFourLines, kFourLines},
        {1, 0, false, kFourLines, kSixLines},
        {1, 16, true, kSixLines, kSixLines},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.option * 100 + k.spouse);
        options.iSpouseOf1 = k.option;
        kyn::ClearRecorded(hdc);
        const Chart c = Print(f.db, 1, k.spouse)[0];
        EXPECT_EQ(c.Text("(Spouse of number 1)") != nullptr, k.block);
        EXPECT_EQ(c.Labels(1), k.one);
        for (int i : {2, 4, 8, 14}) EXPECT_EQ(c.Labels(i), k.father) << i;
        for (int i : {3, 5, 15}) EXPECT_EQ(c.Labels(i), kFourLines) << i;
    }
}

TEST_F(PedChartTest, PreparerAndNoticeFollowTheirOptions) {
    Family f;
    options.iDatePrepared = 0;
    options.iCopyrightMessage = 0;
    Chart c = Print(f.db, 1, 0)[0];
    EXPECT_TRUE(c.Text("Prepared by:"));
    EXPECT_FALSE(c.Text("Date: " + Date2String()));
    EXPECT_FALSE(c.TextAt(165, -2655));

    // Without NAMADD2.DAT the block is left out, without a message.
    kyntest::DatabaseFiles files = f.db.Build();
    files.hasNamadd = false;
    kyntest::TempDir bare;
    files.Write(bare.Path());
    kyntest::CurrentDirectory here(bare.Path());
    kyn::ClearRecorded(hdc);
    ASSERT_EQ(PrintPedigreeCharts(hdc, 1, 0, options, nullptr).documentsKept, 1);
    for (const DrawRecord& r : kyn::Recorded(hdc)) EXPECT_NE(r.text, "Prepared by:");
}

// Record 0 holds noise: nothing of it may show for an empty position or a missing marriage.
TEST_F(PedChartTest, EmptyPositionsKeepTheirBrackets) {
    kyntest::DatabaseBuilder db;
    db.AddPerson({.surname = "Alone", .given1 = "Ann", .sex = 'F'});
    db.AddPerson({.surname = "Friend", .given1 = "Bob"});
    db.SetNoise(7);
    const WORD town = db.Text("Noiseville");
    kyntest::DatabaseFiles files = db.Build();
    files.SetWord(kyntest::Marr, 0, 10, town);   // a marriage place in record 0
    files.SetWord(kyntest::Indiv, 0, 15, town);  // a birth place in record 0
    const Chart c = Print(files, 1, 2)[0];       // a spouse she never married
    EXPECT_EQ(c.Labels(1), kSixLines);
    EXPECT_EQ(c.ValueText(1, 3), "");
    EXPECT_EQ(c.ValueText(1, 4), "");
    EXPECT_FALSE(c.TextAt(655, -1265));
    for (int i = 2; i <= 15; ++i) {
        SCOPED_TRACE(i);
        const POINT p = ped::ChartCorner(i);
        EXPECT_FALSE(c.TextAt(p.x + 5 + 15, p.y + 5));  // no RIN after the empty name
        EXPECT_EQ(c.ValueText(i, 2), "");
        EXPECT_FALSE(c.TextAt(p.x + 400, p.y));
        EXPECT_EQ(c.Labels(i), i % 2 == 0 ? kSixLines : kFourLines);
        EXPECT_TRUE(c.HasLine(p, {2 * i <= 15 ? ped::ChartCorner(2 * i).x : 2025, p.y}));
    }
}

kyntest::DatabaseBuilder FiveGenerations() { return pedtest::FullAncestry(5, "Deep"); }

TEST_F(PedChartTest, CascadingNineCharts) {
    options.iCascading = 1;
    PrintResult result;
    const std::vector<Chart> charts = Print(FiveGenerations(), 1, 0, &result);
    ASSERT_EQ(charts.size(), 9u);
    EXPECT_EQ(result.documentsPlanned, 9);
    EXPECT_EQ(result.documentsKept, 9);
    const std::vector<std::string> docs = kyn::RecordedDocuments(hdc);
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(docs[n - 1], "Cascading pedigree chart " + std::to_string(n) + " of 9");
        const Chart& c = charts[n - 1];
        // Title and back reference share their point: one stands on it, the other hangs from it.
        std::vector<std::string> atTitle;
        for (const DrawRecord& r : c.records)
            if (r.kind == RecordKind::Text && r.logical.x == 165 && r.logical.y == -155) atTitle.push_back(r.text);
        ASSERT_FALSE(atTitle.empty());
        EXPECT_EQ(atTitle[0], "Pedigree Chart " + std::to_string(n));
        if (n == 1) {
            EXPECT_EQ(atTitle.size(), 1u);
            for (int i = 8; i <= 15; ++i) {
                const DrawRecord* cont = c.TextAt(ped::ChartCorner(i).x + 550, ped::ChartCorner(i).y);
                ASSERT_TRUE(cont) << i;
                EXPECT_EQ(cont->text, std::to_string(i - 6));
                EXPECT_EQ(cont->align, TA_TOP | TA_CENTER);
            }
        } else {
            ASSERT_EQ(atTitle.size(), 2u);
            EXPECT_EQ(atTitle[1],
                      "Number 1 on this chart is the same as number " + std::to_string(n + 6) + " on chart number 1");
            // Number 1 is the ancestor continued, beside the partner from chart 1.
            EXPECT_EQ(c.At(170, -1260), "P" + std::to_string(n + 6) + " DEEP ");
            EXPECT_TRUE(c.Text("(Spouse of number 1)"));
        }
    }
}

TEST_F(PedChartTest, StartRinZeroPrintsNothing) {
    options.iCascading = 1;
    PrintResult result;
    EXPECT_TRUE(Print(FiveGenerations(), 0, 0, &result).empty());
    EXPECT_EQ(result.outcome, PrintOutcome::Printed);
    EXPECT_EQ(result.documentsPlanned, 0);
}

TEST_F(PedChartTest, UnreadableDatabaseLeavesNoDocument) {
    kyntest::DatabaseFiles files = FiveGenerations().Build();
    files.Write(dir.Path());
    std::remove(dir.File("MARR2.DAT").c_str());
    kyntest::CurrentDirectory here(dir.Path());
    for (int cascading : {0, 1}) {
        options.iCascading = cascading;
        EXPECT_EQ(PrintPedigreeCharts(hdc, 1, 0, options, nullptr).outcome, PrintOutcome::FilesNotOpened);
    }
    EXPECT_TRUE(kyn::Recorded(hdc).empty());
}

}  // namespace
