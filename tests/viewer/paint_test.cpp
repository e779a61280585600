// The pedigree screen painted on a recording screen, held against the known figures of a four-generation
// pedigree at 640 x 400 and the layout rules: lines, hit rectangles, clip rectangles, data lines, the
// spouse block, the status bar.
#include "database/field_text.h"
#include "viewer/ViewerFixture.h"
#include "viewer/commands.h"

using namespace viewertest;

namespace {

// A status font whose tmHeight + tmExternalLeading is 16 on the recording back end (HH = 16).
const char kHelpFont16[] = "HelpFont=/16/0/0/0/400/0/0/0/0/0/0/0/18/Times New Roman\n";

class PaintTest : public ViewerTest {
protected:
    void OpenFullPedigree(int generations, kyntest::DatabaseBuilder db = FullPedigree()) {
        db.Write(database.Path());
        WriteAutoOpenIni(database.Path(), 1, "Generations=" + std::to_string(generations) + "\n" + kHelpFont16);
        ASSERT_NE(CreateViewer(), nullptr);
        ASSERT_EQ(AreFilesOpened, 1);
    }
};

bool HasLine(const std::vector<DrawRecord>& records, POINT from, POINT to) {
    return std::any_of(records.begin(), records.end(), [&](const DrawRecord& r) {
        return r.kind == RecordKind::Line && r.logical.x == from.x && r.logical.y == from.y && r.logicalEnd.x == to.x &&
               r.logicalEnd.y == to.y;
    });
}

const DrawRecord* FindText(const std::vector<DrawRecord>& records, const std::string& text) {
    for (const DrawRecord& r : records)
        if (r.kind == RecordKind::Text && r.text == text) return &r;
    return nullptr;
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The number of birth and death lines written under position n: the black texts that follow its
// name and record number.
int DataLinesOf(const std::vector<DrawRecord>& records, int n) {
    for (size_t i = 0; i < records.size(); ++i) {
        const DrawRecord& r = records[i];
        if (r.kind != RecordKind::Text || r.text != TafelIndividual[n].DisplayName ||
            r.logical.x != ptCorner[n].x + 2 || r.logical.y != ptCorner[n].y)
            continue;
        int count = 0;
        for (size_t k = i + 2;
             k < records.size() && records[k].kind == RecordKind::Text && records[k].textColour == 0 &&
             records[k].logical.x == r.logical.x && records[k].logical.y > r.logical.y;
             ++k)
            ++count;
        return count;
    }
    return -1;
}

}  // namespace

TEST_F(PaintTest, FourGenerationsAt640x400LinesAndHitRectangles) {
    OpenFullPedigree(4);
    std::vector<DrawRecord> records = PaintOn(640, 400);
    EXPECT_EQ(iGenerations, 4);
    EXPECT_EQ(iMaxShownTafel, 15);
    EXPECT_EQ(iWidth, 157);
    EXPECT_EQ(iPedigreeBottom, 376);

    struct Line {
        int position, y, xFrom, xTo;
    };
    const Line lines[] = {
        {1, 188, 5, 162},    {2, 125, 162, 319},  {3, 250, 162, 319},  {4, 75, 319, 476},   {5, 150, 319, 476},
        {6, 225, 319, 476},  {7, 300, 319, 476},  {8, 42, 476, 633},   {9, 84, 476, 633},   {10, 125, 476, 633},
        {11, 167, 476, 633}, {12, 208, 476, 633}, {13, 250, 476, 633}, {14, 291, 476, 633}, {15, 333, 476, 633},
    };
    for (const Line& l : lines) {
        SCOPED_TRACE(l.position);
        EXPECT_EQ(ptCorner[l.position].x, l.xFrom);
        EXPECT_EQ(ptCorner[l.position].y, l.y);
        EXPECT_TRUE(HasLine(records, {l.xFrom, l.y}, {l.xTo, l.y}));
    }
    // The parents' lines start where the child's line ends, joined by the vertical strokes.
    EXPECT_TRUE(HasLine(records, {162, 188}, {162, 125}));
    EXPECT_TRUE(HasLine(records, {162, 188}, {162, 250}));
    EXPECT_TRUE(HasLine(records, {476, 75}, {476, 42}));

    // NA = 14 and ND = 4 for the 15-pixel name font.
    struct Hit {
        int position;
        RECT rect;
    };
    const Hit hits[] = {
        {1, {6, 174, 161, 193}},
        {2, {163, 111, 318, 130}},
        {9, {477, 70, 632, 89}},
        {15, {477, 319, 632, 338}},
    };
    for (const Hit& h : hits) {
        SCOPED_TRACE(h.position);
        EXPECT_TRUE(SameRect(rectHitArea[h.position], h.rect));
    }
}

TEST_F(PaintTest, FourGenerationsAt640x400TextsSpouseAndStatusBar) {
    OpenFullPedigree(4);
    std::vector<DrawRecord> records = PaintOn(640, 400);

    // Position 1: name on its line, clipped to its box, four data lines below it.
    const DrawRecord* name = FindText(records, TafelIndividual[1].DisplayName);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->logical.x, 7);
    EXPECT_EQ(name->logical.y, 188);
    EXPECT_TRUE(name->clipped);
    EXPECT_TRUE(SameRect(name->clip, RECT{7, 2, 161, 364}));
    EXPECT_EQ(name->textColour, RGB(0, 0, 255));
    EXPECT_EQ(DataLinesOf(records, 1), 4);
    const DrawRecord* rin = FindText(records, " 1");
    ASSERT_NE(rin, nullptr);
    EXPECT_EQ(rin->textColour, kDefaultRINColor);
    EXPECT_EQ(TafelIndividual[1].DisplayBirthDate, "B: 1 Feb 1899");  // the data lines carry their titles

    // The spouse: 100 pixels below position 1 (ND + 4 DH + leading 10 + NA), underlined, labelled.
    EXPECT_EQ(ptCorner[0].x, 5);
    EXPECT_EQ(ptCorner[0].y, 288);
    // The name without its form's trailing space, then " 64": 3 characters.
    int overall = static_cast<int>(NameBeforeRin(TafelIndividual[0].DisplayName).size() + 3) * 9;
    EXPECT_TRUE(SameRect(rectHitArea[0], RECT{5, 274, 5 + overall, 292}));
    EXPECT_TRUE(HasLine(records, {5, 288}, {5 + overall, 288}));
    const DrawRecord* label = FindText(records, "Spouse");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->logical.y, 288 + 4 + 14);
    EXPECT_TRUE(SameRect(label->clip, RECT{5, 274, 160, 376}));

    // The status bar: framed rectangle, then the default text in its light-grey field.
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const DrawRecord& r) {
        return r.kind == RecordKind::Rectangle && r.logical.x == 0 && r.logical.y == 376 && r.logicalEnd.x == 640 &&
               r.logicalEnd.y == 400;
    }));
    const DrawRecord* status = FindText(records, DefaultStatusLine);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->logical.x, 5);
    EXPECT_EQ(status->logical.y, 396);
    EXPECT_EQ(status->options, ETO_OPAQUE | ETO_CLIPPED);
    EXPECT_TRUE(SameRect(status->clip, RECT{3, 381, 636, 396}));
    EXPECT_EQ(status->bkColour, RGB(192, 192, 192));
    EXPECT_TRUE(HasLine(records, {640, 377}, {640, 400}));  // dark grey right edge
}

TEST_F(PaintTest, LowWindowDropsDataLinesByGeneration) {
    OpenFullPedigree(4);
    // iY = 176: spacings 87, 58, 34.8 and 19.3 for generations 1 to 4 (NA 14, DH 18).
    std::vector<DrawRecord> records = PaintOn(640, 200);
    struct Case {
        int position, lines;
    };
    for (Case c : {Case{1, 4}, Case{2, 2}, Case{3, 2}, Case{4, 1}, Case{8, 0}, Case{15, 0}}) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(DataLinesOf(records, c.position), c.lines);
    }
}

TEST_F(PaintTest, LongSpouseNameStopsBeforeTheSecondColumn) {
    kyntest::DatabaseBuilder db = FullPedigree();
    db.PersonAt(64).surname = "Vanderbiltington";  // 16 characters: wider than the column alone
    OpenFullPedigree(4, db);
    PaintOn(640, 400);
    EXPECT_LE(rectHitArea[0].right, ptCorner[2].x - 1);
    EXPECT_EQ(TafelIndividual[0].DisplayName, "VANDERBILTING\xE2\x80\xA6");  // cut before its " 64"
}

TEST_F(PaintTest, NoSpouseAndEmptyTree) {
    kyntest::DatabaseBuilder db;
    db.AddPerson({.surname = "Alone", .given1 = "Al", .sex = 'M'});
    OpenFullPedigree(3, db);
    std::vector<DrawRecord> records = PaintOn(640, 400);
    const DrawRecord* none = FindText(records, "(No spouse)");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->logical.x, ptCorner[0].x);
    EXPECT_EQ(none->logical.y, ptCorner[0].y);
    EXPECT_EQ(none->clip.right, ptCorner[2].x - 2);
    EXPECT_TRUE(SameRect(rectHitArea[0], RECT{}));
    EXPECT_EQ(MenuState(CMD_CHILDREN) & MF_GRAYED, MF_GRAYED);

    // After Clear: the tree of empty lines, the status bar's text, and how to start, centred.
    Command(CMD_CLEAR);
    records = PaintOn(640, 400);
    EXPECT_EQ(Texts(records), (std::vector<std::string>{DefaultStatusLine, kHowToStartText}));
    const DrawRecord* start = FindText(records, kHowToStartText);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->logical.x, 320);
    EXPECT_EQ(start->align & TA_CENTER, static_cast<UINT>(TA_CENTER));
    EXPECT_LT(start->logical.y, ptCorner[1].y);  // above position 1's line
    EXPECT_TRUE(HasLine(records, {ptCorner[1].x, ptCorner[1].y}, {ptCorner[1].x + iWidth, ptCorner[1].y}));
}

TEST_F(PaintTest, StatusBarOffAndRecordNumbersOff) {
    OpenFullPedigree(2);
    Command(CMD_STATUS_BAR);  // status bar off
    Command(CMD_SHOW_RINS);   // record numbers off
    std::vector<DrawRecord> records = PaintOn(640, 400);
    EXPECT_EQ(iPedigreeBottom, 400);
    EXPECT_EQ(FindText(records, DefaultStatusLine), nullptr);
    EXPECT_EQ(ptCorner[1].y, 200);  // (400 - 2) / 2 + 1
    EXPECT_EQ(FindText(records, " 1"), nullptr);
    EXPECT_EQ(MenuState(CMD_STATUS_BAR) & MF_CHECKED, 0u);
    EXPECT_EQ(MenuState(CMD_SHOW_RINS) & MF_CHECKED, 0u);
}

TEST_F(PaintTest, AutomaticGenerationsFollowTheWindow) {
    // Ave 9, NA 14, ND 4, DH 18: a column needs 198 pixels, the deepest spacing 36.
    struct Case {
        int width;
        float height;
        int generations;
    };
    for (Case c : {Case{1280, 1300, 6}, Case{1280, 900, 5}, Case{1000, 900, 5}, Case{999, 900, 4}, Case{1280, 300, 3},
                   Case{640, 400, 3}, Case{400, 100, 2}}) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(AutoGenerations(c.width, c.height, 9, 14, 4, 18), c.generations);
    }
}

// A record number is drawn whole or not at all: where the shortest name form and the number do not
// fit the box (six generations at 960 pixels: boxes of 158), the name is cut with "…" first; where
// not even "…" leaves room for the number (boxes of 25), the number is left out.
TEST_F(PaintTest, ARecordNumberIsDrawnWholeOrNotAtAll) {
    kyntest::DatabaseBuilder db = FullPedigree();
    db.PersonAt(9).surname = "De (Boulton) Bol";  // form 7 alone is 144 pixels wide
    OpenFullPedigree(6, db);
    std::vector<DrawRecord> records = PaintOn(960, 768);
    ASSERT_EQ(iWidth, 158);
    EXPECT_EQ(TafelIndividual[9].DisplayName, "DE (BOULTON) B\xE2\x80\xA6");
    const DrawRecord* rin = FindText(records, " 9");
    ASSERT_NE(rin, nullptr);
    EXPECT_LE(rin->logical.x + 2 * 9, rin->clip.right);                          // " 9" whole inside the box
    EXPECT_EQ(FindText(records, " 10")->logical.x, ptCorner[10].x + 2 + 7 * 9);  // "G10 S10" stays whole

    records = PaintOn(160, 768);
    ASSERT_EQ(iWidth, 25);
    for (const DrawRecord& r : records)
        if (r.kind == RecordKind::Text && r.textColour == kDefaultRINColor)
            ADD_FAILURE() << r.text << " " << r.logical.x;
    EXPECT_EQ(TafelIndividual[9].DisplayName, "D\xE2\x80\xA6");
    EXPECT_EQ(TafelIndividual[10].DisplayName, "S\xE2\x80\xA6");
}

// A database without individuals shows nobody (no empty RIN 1 with bare "Born:" lines), and says
// so on the status line; GoTo Primary and clicks change nothing.
TEST_F(PaintTest, ADatabaseWithoutIndividualsShowsAnEmptyPedigree) {
    kyntest::DatabaseBuilder db;
    db.AddEmptyPeople(3);
    OpenFullPedigree(3, db);
    EXPECT_EQ(TafelIndividual[1].RIN, 0);
    std::vector<DrawRecord> records = PaintOn(640, 400);
    EXPECT_EQ(Texts(records), std::vector<std::string>{kNoIndividualsStatusLine});
    Command(CMD_PRIMARY);
    ClickPosition(1);
    EXPECT_EQ(TafelIndividual[1].RIN, 0);
    EXPECT_EQ(Texts(PaintOn(640, 400)), std::vector<std::string>{kNoIndividualsStatusLine});
    EXPECT_EQ(MenuState(CMD_CHILDREN) & MF_GRAYED, MF_GRAYED);
}
