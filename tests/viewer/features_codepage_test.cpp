// Configure, Character Set: the code page read at start and saved at shutdown, and a change that
// takes effect at once on the screen, in the dialogs and in what the reports read.
#include "database/KYN2STR.h"
#include "database/RIN2String.h"
#include "database/record_files.h"
#include "viewer/FeaturesFixture.h"

using namespace viewertest;

namespace {

class CodePageTest : public FeaturesTest {
protected:
    void TearDown() override {
        FeaturesTest::TearDown();
        kyn::SetTextCodePage(1252);
    }
    UINT Checked(UINT id) { return MenuState(id) & MF_CHECKED; }
};

TEST_F(CodePageTest, ReadAtStartAndSavedAtShutdown) {
    struct Case {
        const char* setting;  // "" : no CodePage key
        int codePage;
        const char* surname;  // 0x82
    };
    const Case cases[] = {
        {"", 1252, "Caf\u201A"},
        {"CodePage=437\n", 437, "Café"},
        {"CodePage=850\n", 850, "Café"},
        {"CodePage=1250\n", 1252, "Caf\u201A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        ResetViewerState();
        OpenViewer(SmallFamily(), c.setting);
        EXPECT_EQ(kyn::GetTextCodePage(), c.codePage);
        EXPECT_EQ(TafelIndividual[1].Surname, c.surname);  // already the automatic open decodes
        for (int page : {1252, 437, 850})
            EXPECT_EQ(Checked(CodePageCommand(page)), page == c.codePage ? MF_CHECKED : 0u) << page;
        DestroyWindow(hwnd);
        EXPECT_EQ(IniValue("Display", "CodePage"), std::to_string(c.codePage));
    }
}

TEST_F(CodePageTest, AChangeTakesEffectAtOnce) {
    kyntest::DatabaseBuilder family = SmallFamily();
    family.SetSubmitter({.name = "Fran\x87oise"});
    OpenViewer(family);
    ASSERT_EQ(TafelIndividual[2].Surname, "Caf\u201A");
    Command(CMD_CODEPAGE_437);
    EXPECT_EQ(Checked(CMD_CODEPAGE_437), MF_CHECKED);
    EXPECT_EQ(Checked(CMD_CODEPAGE_1252), 0u);
    // The table was read again: every position, not only position 1.
    EXPECT_EQ(TafelIndividual[1].Surname, "Café");
    EXPECT_EQ(TafelIndividual[4].Surname, "Café");
    EXPECT_TRUE(Contains(Texts(PaintOn(640, 400)), "Luc CAFÉ "));
    EXPECT_TRUE(Grey(CMD_BACK));  // not a navigation
    {
        RecordFiles files;  // what the family dialog and both reports read
        EXPECT_EQ(RIN2String(1, 2), "Luc CAFÉ ");
        EXPECT_EQ(RIN2String(2, 46), "Pierre CAFÉ ");
    }
    EXPECT_EQ(Name2String(1, nullptr, 0), "Françoise");

    Command(CMD_CLEAR);
    Command(CMD_CODEPAGE_1252);  // without a database only the setting changes
    EXPECT_EQ(kyn::GetTextCodePage(), 1252);
    EXPECT_EQ(Checked(CMD_CODEPAGE_1252), MF_CHECKED);
    EXPECT_EQ(TafelIndividual[1].RIN, 0);
}

}  // namespace
