// The main window driven with messages: start-up and its messages and captions, the settings saved
// at shutdown, commands, clicks, the generation count and the status help.
#include <cstring>
#include <filesystem>

#include "platform/commdlg/commdlg.h"
#include "platform/help/help.h"
#include "viewer/ViewerFixture.h"
#include "viewer/commands.h"
#include "viewer/menu_table.h"
#include "viewer/recent_files.h"
#include "viewer/settings.h"
#include "viewer/status_bar.h"

using namespace viewertest;

namespace {

// Expected when no KYNVW.INI exists at all. The test compares the whole text, so the line break
// and the space before the signature count as well.
const char kFirstRun[] =
    "Thank you for trying the KYN Viewer.  If you have any suggestions or comments, I'd love to hear "
    "from you.  I hope you enjoy using this program.\n --Orrin Tealby";
// Expected when KYNVW.INI exists but its Version is not 1.2; an empty Version counts as different
// too.
const char kNewVersion[] =
    "You are about to run a new version of the KYN Viewer.  I hope you find the new features "
    "helpful.\n --Orrin Tealby";

// Adds the usual start to the shared viewer fixture: the full pedigree on disk, RIN 1 at position
// 1 and a chosen generation count. Tests that need another database or no database call
// CreateViewer themselves.
class WindowTest : public ViewerTest {
protected:
    // Opens the full pedigree database at start with `generations` (0: automatic).
    void OpenFull(int generations = 4, const std::string& more = "") {
        // The database and the settings must both be on disk before CreateViewer, because the
        // automatic open happens while the window is being created.
        FullPedigree().Write(database.Path());
        WriteAutoOpenIni(database.Path(), 1, "Generations=" + std::to_string(generations) + "\n" + more);
        // ASSERT_ macros need a function that returns void. A failure here ends only this helper;
        // it is recorded for the test, but the test body goes on after the call.
        ASSERT_NE(CreateViewer(), nullptr);
        ASSERT_EQ(AreFilesOpened, 1);
    }
    std::string Caption() { return kyn::GetWindowTextString(hwnd); }
};

}  // namespace

TEST_F(WindowTest, GreetingByVersion) {
    struct Case {
        const char* ini;
        const char* message;
    };
    const Case cases[] = {
        {nullptr, kFirstRun},
        {"[KYNVW]\nVersion=1.1\n", kNewVersion},
        {"[KYNVW]\nVersion=\n", kNewVersion},
        {"[KYNVW]\nVersion=1.2\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini ? c.ini : "no KYNVW.INI");
        kyn::ResetScripting();
        ResetViewerState();
        std::remove(config.File("KYNVW.INI").c_str());
        if (c.ini) WriteIni(c.ini);
        if (c.message) kyn::PushMessageBoxAnswer(IDOK);
        ASSERT_NE(CreateViewer(), nullptr);
        if (c.message) {
            ASSERT_EQ(kyn::ShownMessageBoxes().size(), 1u);
            EXPECT_EQ(kyn::ShownMessageBoxes()[0].text, c.message);
            EXPECT_EQ(kyn::ShownMessageBoxes()[0].caption, "KYN Viewer - Version 1.2");
            EXPECT_EQ(kyn::ShownMessageBoxes()[0].type, MB_ICONINFORMATION | MB_OK);
        } else {
            EXPECT_TRUE(kyn::ShownMessageBoxes().empty());
        }
        EXPECT_EQ(Caption(), "KYN Viewer");
        DestroyWindow(hwnd);
        EXPECT_EQ(IniValue("KYNVW", "Version"), "1.2");
    }
}

TEST_F(WindowTest, FirstStartDefaults) {
    kyn::PushMessageBoxAnswer(IDOK);
    ASSERT_NE(CreateViewer(), nullptr);
    EXPECT_EQ(AreFilesOpened, 0);
    EXPECT_EQ(MenuState(CMD_PRIMARY) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(MenuState(CMD_RIN) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(MenuState(CMD_GENERATIONS_AUTO) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(MenuState(CMD_STATUS_BAR) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(MenuState(CMD_SHOW_RINS) & MF_CHECKED, MF_CHECKED);
    for (const DisplayFont& slot : kDisplayFonts) {
        EXPECT_EQ(slot.lf->lfHeight, -15);
        EXPECT_STREQ(slot.lf->lfFaceName, "Times New Roman");
    }
    EXPECT_EQ(cDisplayFontNameColor, RGB(0, 0, 255));
    EXPECT_EQ(cDisplayFontRINColor, kDefaultRINColor);
    EXPECT_EQ(cDisplayFontDataColor, 0u);
    DestroyWindow(hwnd);
    EXPECT_EQ(IniValue("Display", "AutoOpenPath"), "");
    EXPECT_EQ(IniValue("Display", "AutoOpenStartingRIN"), "");
    EXPECT_EQ(IniValue("Display", "Generations"), "0");
    EXPECT_EQ(IniValue("Display", "NameFont"), "/-15/0/0/0/400/0/0/0/0/0/0/0/18/Times New Roman");
    EXPECT_EQ(IniValue("Display", "NameColor"), "16711680");
}

TEST_F(WindowTest, AutomaticOpenAndItsFailures) {
    FullPedigree().Write(database.Path());
    kyntest::TempDir plain;  // a directory without record files
    std::string missing = database.Path() + "/nowhere";
    const std::string notes = plain.File("notes.txt");
    kyntest::WriteFile(notes, "not a database");
    struct Case {
        std::string path;      // AutoOpenPath
        const char* argument;  // kynvw DIR
        std::string caption;
        std::string message;  // "" for none
        WORD rin;             // TafelOneRIN afterwards when opened
    };
    const Case cases[] = {
        {database.Path(), nullptr, "KYN Viewer - [" + database.Path() + "]", "", 7},
        {"a:\\kyn", nullptr, "KYN Viewer", "", 0},
        {"B:\\KYN", nullptr, "KYN Viewer", "", 0},
        {missing, nullptr, "KYN Viewer",
         "The AutoStart feature can't find the following directory:\n  " + missing +
             "\nchdir(AutoDir)=-1 getdisk()=0 AutoDrive=0",
         0},
        {"c:\\kyn\\data", nullptr, "KYN Viewer",
         "The AutoStart feature can't find the following directory:\n  C:\\KYN\\DATA\nchdir(AutoDir)=-1 getdisk()=0 "
         "AutoDrive=2",
         0},
        // Named on the command line: opened at RIN 1, or told in words of its own (no AutoStart
        // line), and then nothing is open, not even the remembered database.
        {"", database.Path().c_str(), "KYN Viewer - [" + database.Path() + "]", "", 1},
        {database.Path(), missing.c_str(), "KYN Viewer", missing + " does not exist.", 0},
        {"", plain.Path().c_str(), "KYN Viewer",
         plain.Path() + " is not a KYN database folder: it has no INDIV2.DAT, MARR2.DAT, NAME2.DAT.", 0},
        {"", notes.c_str(), "KYN Viewer", notes + " is neither a KYN database folder nor a GEDCOM file (*.ged).", 0},
        {plain.Path(), nullptr, "KYN Viewer",  // remembered in the profile: the same message
         "The directory\n  " + plain.Path() + "\nis not a KYN database: it has no INDIV2.DAT, MARR2.DAT, NAME2.DAT.",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " / " + (c.argument ? c.argument : "-"));
        kyn::ResetScripting();
        ResetViewerState();
        WriteAutoOpenIni(c.path, 7);
        if (!c.message.empty()) kyn::PushMessageBoxAnswer(IDOK);
        testing::internal::CaptureStderr();
        ASSERT_NE(CreateViewer(c.argument), nullptr);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Caption(), c.caption);
        if (c.message.empty()) {
            EXPECT_TRUE(kyn::ShownMessageBoxes().empty());
        } else {
            ASSERT_EQ(kyn::ShownMessageBoxes().size(), 1u);
            EXPECT_EQ(kyn::ShownMessageBoxes()[0].text, c.message);
            EXPECT_EQ(kyn::ShownMessageBoxes()[0].caption, "KYN Viewer");
        }
        // A command line's failure is on stderr too, as one line.
        EXPECT_EQ(err, c.argument && !c.message.empty() ? "kynvw: " + c.message + "\n" : "");
        bool opened = c.rin != 0;
        EXPECT_EQ(AreFilesOpened, opened ? 1 : 0);
        EXPECT_EQ(getcwd(), opened ? database.Path() : startDir);
        EXPECT_EQ(MenuState(CMD_PRIMARY) & MF_GRAYED, opened ? 0u : MF_GRAYED);
        if (opened) {
            EXPECT_EQ(TafelOneRIN, c.rin);
            EXPECT_EQ(TafelIndividual[1].RIN, c.rin);
        }
        DestroyWindow(hwnd);
        // An attempt that failed is not repeated at the next start.
        EXPECT_EQ(IniValue("Display", "AutoOpenPath"), opened ? database.Path() : "");
        chdir(startDir);
    }
}

// A database named on the command line is opened at WM_CREATE, before the display fonts are made:
// what the window shows first is still what a repaint with everything in place draws.
TEST_F(WindowTest, CommandLineOpenIsShownWithTheDisplayFonts) {
    FullPedigree().Write(database.Path());
    WriteIni("[KYNVW]\nVersion=1.2\n");
    ASSERT_NE(CreateViewer(database.Path().c_str()), nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    kyntest::TempDir out;
    ASSERT_TRUE(kyn::SaveBackingImage(hwnd, out.File("first.png")));
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    ASSERT_TRUE(kyn::SaveBackingImage(hwnd, out.File("repainted.png")));
    EXPECT_TRUE(kyntest::ReadFile(out.File("first.png")) == kyntest::ReadFile(out.File("repainted.png")));
}

// A starting RIN outside 1 to 65,535 is no RIN: the first person, never a wrapped number. A folder
// whose name holds a line break is not remembered (a profile line cannot hold it), and that is told.
TEST_F(WindowTest, OnlyWhatCanBeReopenedIsRemembered) {
    FullPedigree().Write(database.Path());
    for (const char* rin : {"65537", "-1", "0", "99999999999", "x"}) {
        SCOPED_TRACE(rin);
        kyn::ResetScripting();
        ResetViewerState();
        WriteIni("[KYNVW]\nVersion=1.2\n[Display]\nAutoOpenPath=" + database.Path() + "\nAutoOpenStartingRIN=" + rin +
                 "\n");
        ASSERT_NE(CreateViewer(), nullptr);
        EXPECT_EQ(TafelOneRIN, 1);
        DestroyWindow(hwnd);
        chdir(startDir);
    }

    const std::string odd = database.File("line\nbreak");
    std::filesystem::create_directory(odd);
    FullPedigree().Write(odd);
    for (int run = 0; run < 2; ++run) {  // two windows of one run of the program
        kyn::ResetScripting();
        if (run == 0) ResetViewerState();
        WriteAutoOpenIni("", 1);
        if (run == 0) kyn::PushMessageBoxAnswer(IDOK);
        ASSERT_NE(CreateViewer(odd.c_str()), nullptr);
        ASSERT_EQ(AreFilesOpened, 1);
        DestroyWindow(hwnd);
        EXPECT_EQ(IniValue("Display", "AutoOpenPath"), "");
        EXPECT_TRUE(RecentFiles().empty());  // nor kept in the recent list
        // Told once in a run of the program.
        ASSERT_EQ(kyn::ShownMessageBoxes().size(), run == 0 ? 1u : 0u);
        if (run == 0) {
            EXPECT_EQ(kyn::ShownMessageBoxes()[0].text,
                      "The folder\n  " + database.File("line break") +
                          "\ncannot be opened again at the next start: its name holds a "
                          "line break.");
        }
        chdir(startDir);
    }
}

TEST_F(WindowTest, SettingsWrittenAtShutdownReadBackIdentically) {
    WriteIni(
        "[KYNVW]\nVersion=1.2\n[Display]\nShowRINs=5\nHelpLine=0\nGenerations=5\nDataColor=255\n"
        "RINFont=/-20/3/0/0/700/1/1/0/0/0/0/0/34/Liberation Sans Narrow\n");
    ASSERT_NE(CreateViewer(), nullptr);
    EXPECT_EQ(iShowRINs, 1);
    EXPECT_EQ(iHelpLine, 0);
    EXPECT_EQ(MenuState(CMD_GENERATIONS_5) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(MenuState(CMD_STATUS_BAR) & MF_CHECKED, 0u);

    FontChoice choice;
    choice.ok = true;
    choice.font = DefaultDisplayFont();
    choice.font.lfHeight = -21;
    choice.font.lfItalic = 1;
    std::strcpy(choice.font.lfFaceName, "DejaVu Sans Mono");
    choice.colour = RGB(10, 20, 30);
    kyn::PushFontChoice(choice);
    Command(CMD_FONT_NAMES);
    EXPECT_EQ(lfDisplayFontName.lfHeight, -21);
    EXPECT_EQ(cDisplayFontNameColor, RGB(10, 20, 30));
    kyn::PushFontChoice(FontChoice{});  // cancelled: nothing changes
    Command(CMD_FONT_DATA);
    EXPECT_EQ(cDisplayFontDataColor, 255u);

    const LOGFONT name = lfDisplayFontName, rin = lfDisplayFontRIN;
    DestroyWindow(hwnd);
    EXPECT_EQ(IniValue("Display", "ShowRINs"), "1");
    EXPECT_EQ(IniValue("Display", "HelpLine"), "0");
    EXPECT_EQ(IniValue("Display", "Generations"), "5");
    EXPECT_EQ(IniValue("Display", "NameFont"), "/-21/0/0/0/400/1/0/0/0/0/0/0/18/DejaVu Sans Mono");
    EXPECT_EQ(IniValue("Display", "NameColor"), std::to_string(RGB(10, 20, 30)));
    EXPECT_EQ(IniValue("Display", "RINFont"), "/-20/3/0/0/700/1/1/0/0/0/0/0/34/Liberation Sans Narrow");

    ResetViewerState();
    ASSERT_NE(CreateViewer(), nullptr);
    EXPECT_EQ(std::memcmp(&lfDisplayFontName, &name, sizeof name), 0);
    EXPECT_EQ(std::memcmp(&lfDisplayFontRIN, &rin, sizeof rin), 0);
    EXPECT_EQ(cDisplayFontNameColor, RGB(10, 20, 30));
}

TEST_F(WindowTest, FontSettingTexts) {
    struct Case {
        const char* text;
        short height;
        const char* face;
    };
    const Case cases[] = {
        {"Default", -15, "Times New Roman"},
        {"/12/0/0/0/400/0/0/0/0/0/0/0/18/A/B face", 12, "A/B face"},       // a "/" in the face is kept
        {"/12/0/0/0/400/0/0/0/0/0/0/0/18", -15, "Times New Roman"},        // too few separators
        {"/70000/0/0/0/400/0/0/0/0/0/0/0/300/X", -15, "Times New Roman"},  // height beyond 200 pixels
        {"/-9/0/0/0/400/0/0/0/0/0/0/0/18/An extremely long face name beyond thirty-one", -9,
         "An extremely long face name bey"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LOGFONT lf = ParseFontSetting(c.text);
        EXPECT_EQ(lf.lfHeight, c.height);
        EXPECT_STREQ(lf.lfFaceName, c.face);
    }
    // A byte field beyond 255 is not cut to its low bits: it takes the default font's value.
    EXPECT_EQ(ParseFontSetting("/12/0/0/0/400/0/0/0/0/0/0/0/300/X").lfPitchAndFamily, 18);
}

TEST_F(WindowTest, ExitAsksFirstAndLogoutSavesWithoutAsking) {
    OpenFull();
    kyn::PushMessageBoxAnswer(IDNO);
    Command(CMD_EXIT);
    ASSERT_EQ(kyn::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(kyn::ShownMessageBoxes()[0].text, "Exit the KYN Viewer?");
    EXPECT_EQ(kyn::ShownMessageBoxes()[0].type, MB_ICONQUESTION | MB_YESNO);
    EXPECT_TRUE(IsWindow(hwnd));

    Command(CMD_PRIMARY);
    SendMessage(hwnd, WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(kyn::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(IniValue("Display", "AutoOpenPath"), database.Path());
    EXPECT_EQ(IniValue("Display", "AutoOpenStartingRIN"), "1");

    kyn::PushMessageBoxAnswer(IDYES);
    SendMessage(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(WindowTest, ClicksMoveThePedigreeOrDoNothing) {
    OpenFull(4);
    // The hit rectangles are worked out by painting, so a click before the first paint would have
    // nothing to meet.
    PaintOn(640, 400);
    ClickPosition(1);  // position 1 itself
    EXPECT_EQ(TafelIndividual[1].RIN, 1);
    // The first column starts at x = 5, so this point lies to the left of every line.
    SendMessage(hwnd, WM_LBUTTONDOWN, 0, MAKELPARAM(3, 3));  // outside every position
    EXPECT_EQ(TafelIndividual[1].RIN, 1);

    ClickPosition(2);  // the father
    EXPECT_EQ(TafelOneRIN, 2);
    EXPECT_EQ(TafelIndividual[1].RIN, 2);
    // The parents of position n stand at 2n and 2n + 1, and the test pedigree numbers its
    // ancestors the same way, so the father of RIN 2 is RIN 4.
    EXPECT_EQ(TafelIndividual[2].RIN, 4);

    Command(CMD_PRIMARY);  // back to the primary person, then to his wife through the spouse line
    ClickPosition(0);
    EXPECT_EQ(TafelIndividual[1].RIN, 64);
    EXPECT_EQ(TafelIndividual[2].RIN, 0);  // her parents are not recorded
    ClickPosition(2);                      // an empty position
    EXPECT_EQ(TafelIndividual[1].RIN, 64);
}

TEST_F(WindowTest, SpouseBelowThePedigreeAreaIsNotHit) {
    OpenFull(2);
    // The status bar takes 24 pixels, which leaves 156. Position 1 is then at y = (156 - 2) / 2 +
    // 1 = 78 and the spouse 100 pixels below it.
    PaintOn(640, 180);  // iY = 156: the spouse's line (y 178) lies in the status bar
    ASSERT_GT(rectHitArea[0].bottom, iPedigreeBottom);
    // The hit rectangle runs from 178 - 14 = 164 to 178 + 4 = 182, so the point has y = 165:
    // inside the rectangle but below the pedigree area. The check that follows makes sure that
    // only the lower limit of the area can turn the click away.
    POINT inside{ptCorner[0].x + 5, std::max(rectHitArea[0].top, iPedigreeBottom) + 1};
    ASSERT_TRUE(PtInRect(&rectHitArea[0], inside));
    SendMessage(hwnd, WM_LBUTTONDOWN, 0, MAKELPARAM(static_cast<WORD>(inside.x), static_cast<WORD>(inside.y)));
    EXPECT_EQ(TafelIndividual[1].RIN, 1);
}

TEST_F(WindowTest, RightClickOpensTheFamilyOrSaysThereIsNone) {
    OpenFull(4);
    PaintOn(640, 400);
    std::string shownFor;
    kyn::PushDialogScript([&](HWND hdlg) {
        shownFor = kyn::GetWindowTextString(GetDlgItem(hdlg, 101));
        SendMessage(hdlg, WM_COMMAND, IDCANCEL, 0);
    });
    ClickPosition(1, true);
    ASSERT_EQ(kyn::ShownDialogs().size(), 1u);
    EXPECT_EQ(kyn::ShownDialogs()[0].templateName, "FAMILY");
    EXPECT_EQ(shownFor, "G1 S1 - 1  and");
    EXPECT_EQ(FamilyBoxTafel, 1);

    ClickPosition(0);    // to the wife: her only marriage is position 1's, so she has a family too
    Command(CMD_CLEAR);  // Clear: every field emptied
    EXPECT_EQ(TafelIndividual[1].MRIN, 0);
    EXPECT_EQ(TafelIndividual[0].RIN, 0);
    kyn::PushMessageBoxAnswer(IDOK);
    Command(CMD_CHILDREN);
    ASSERT_EQ(kyn::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(kyn::ShownMessageBoxes()[0].text, "This person has no spouses or children.");
    ClickPosition(0);  // where the spouse was
    ClickPosition(0, true);
    EXPECT_EQ(kyn::ShownDialogs().size(), 1u);
    EXPECT_EQ(kyn::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(Caption(), "KYN Viewer");
    EXPECT_EQ(MenuState(CMD_RIN) & MF_GRAYED, MF_GRAYED);
}

TEST_F(WindowTest, PersonWithoutMarriageHasNoFamily) {
    kyntest::DatabaseBuilder db;
    db.AddPerson({.surname = "Alone", .given1 = "Al", .sex = 'M'});
    db.Write(database.Path());
    WriteAutoOpenIni(database.Path(), 1, "Generations=2\n");
    ASSERT_NE(CreateViewer(), nullptr);
    PaintOn(640, 400);
    kyn::PushMessageBoxAnswer(IDOK);
    ClickPosition(1, true);
    ASSERT_EQ(kyn::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(kyn::ShownMessageBoxes()[0].text, "This person has no spouses or children.");
    EXPECT_TRUE(kyn::ShownDialogs().empty());
}

TEST_F(WindowTest, MoreGenerationsReloadFewerDoNot) {
    OpenFull(2);
    PaintOn(640, 400);
    ClickPosition(2);  // to the father and back: the table is filled two generations deep
    Command(CMD_PRIMARY);
    // The last position shown with g generations is 2^g - 1, here 3.
    ASSERT_EQ(iMaxShownTafel, 3);
    EXPECT_EQ(TafelIndividual[4].RIN, 0);

    Command(CMD_GENERATIONS_6);  // 2 -> 6: the paint fills positions 4 to 63
    PaintOn(1280, 1000);
    EXPECT_EQ(TafelIndividual[4].RIN, 4);
    EXPECT_EQ(TafelIndividual[63].RIN, 63);
    EXPECT_EQ(TafelIndividual[64].RIN, 0);

    // Later paints read nothing more, and neither does going down to three generations.
    TafelIndividual[40].RIN = 0;
    // The zero put into position 40 is a marker: had this paint read the table again, RIN 40 would
    // be back.
    PaintOn(1280, 1000);
    EXPECT_EQ(TafelIndividual[40].RIN, 0);
    // The same marker at position 5, which is still among the seven positions shown with three
    // generations, so a reload would overwrite it.
    TafelIndividual[5].RIN = 0;
    Command(CMD_GENERATIONS_3);
    PaintOn(1280, 1000);
    EXPECT_EQ(TafelIndividual[5].RIN, 0);
    EXPECT_EQ(MenuState(CMD_GENERATIONS_3) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(MenuState(CMD_GENERATIONS_6) & MF_CHECKED, 0u);
}

TEST_F(WindowTest, TwoAfterAutomaticTwoDoesNotReload) {
    OpenFull(0);
    PaintOn(400, 300);  // automatic: two generations fit
    ASSERT_EQ(iGenerations, 2);
    // The marker again: the count stays at 2 when automatic gives way to a fixed two, so position
    // 3 must not be read anew. Only the menu check moves.
    TafelIndividual[3].RIN = 0;
    Command(CMD_GENERATIONS_2);
    PaintOn(400, 300);
    EXPECT_EQ(TafelIndividual[3].RIN, 0);
    EXPECT_EQ(MenuState(CMD_GENERATIONS_2) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(MenuState(CMD_GENERATIONS_AUTO) & MF_CHECKED, 0u);
}

TEST_F(WindowTest, AutomaticGenerationsAfterAClickAndAResize) {
    OpenFull(0);
    // Small: narrower than three columns of 22 average name characters of the font on screen, so
    // two generations whatever that font measures.
    HDC screen = GetDC(hwnd);
    SelectObject(screen, hDisplayFontName);
    TEXTMETRIC tm{};
    GetTextMetrics(screen, &tm);
    ReleaseDC(hwnd, screen);
    ASSERT_GT(tm.tmAveCharWidth, 0);
    MoveWindow(hwnd, 0, 0, 2 * 5 + 3 * 22 * tm.tmAveCharWidth - 1, 250, TRUE);
    UpdateWindow(hwnd);
    ASSERT_EQ(iGenerations, 2);
    ClickPosition(3);  // the mother, shown two generations deep
    EXPECT_EQ(TafelIndividual[1].RIN, 3);
    EXPECT_EQ(iGenerations, 2);
    EXPECT_EQ(TafelIndividual[4].RIN, 0);

    PaintOn(1400, 1400);  // the window grows: six generations, the deeper positions filled
    EXPECT_EQ(iGenerations, 6);
    EXPECT_EQ(TafelIndividual[4].RIN, 12);
    EXPECT_EQ(TafelIndividual[16].RIN, 48);
    EXPECT_EQ(TafelIndividual[32].RIN, 0);  // RIN 48's parents are not recorded
    EXPECT_EQ(MenuState(CMD_GENERATIONS_AUTO) & MF_CHECKED, MF_CHECKED);
    DestroyWindow(hwnd);
    EXPECT_EQ(IniValue("Display", "Generations"), "0");
}

TEST_F(WindowTest, NoDatabaseReadWhileTheWindowIsDisabled) {
    OpenFull(2);
    PaintOn(640, 400);
    ClickPosition(2);  // the father, filled two generations deep
    ASSERT_EQ(TafelIndividual[4].RIN, 0);
    // The count is raised behind the menu's back and automatic mode switched off, so the next
    // paint finds a table that is not filled deeply enough for six generations.
    iGenerations = 6;
    iGenerationsAuto = 0;
    EnableWindow(hwnd, FALSE);
    PaintOn(1280, 1000);
    // The paint went through without filling the deeper positions. The print jobs keep the window
    // disabled in the same way while they run.
    EXPECT_EQ(TafelIndividual[4].RIN, 0);
    EnableWindow(hwnd, TRUE);
    PaintOn(1280, 1000);
    // The reading was only put off: the first paint after enabling does it. RIN 2 is at position
    // 1, so position 4 holds his father's father, RIN 8.
    EXPECT_EQ(TafelIndividual[4].RIN, 8);
}

// Spot checks of the status texts (that every item has one is a test of the menu's): an item of each
// kind of command, a popup, the nested fonts popup, the system menu, the closing and a separator.
TEST_F(WindowTest, StatusTexts) {
    OpenFull();
    HMENU menu = GetMenu(hwnd);
    struct Case {
        UINT id;
        const char* text;
    };
    const Case items[] = {
        {10, "Allows you to search for a KYN database and open it for viewing"},
        {19, "Exits the KYN Viewer"},
        {22, "Brings up a list of all the children of the person at position one (Mouse Right Click will do the same)"},
        {101, "Automatically adjusts the number of generations to fit in the window"},
        {151, "Turn this status bar off (Select this same menu item again to turn in back on)"},
    };
    for (const Case& c : items) {
        SCOPED_TRACE(c.id);
        EXPECT_NE(GetMenuState(menu, c.id, MF_BYCOMMAND), 0xFFFFFFFFu);  // the menu has the item
        EXPECT_EQ(MenuHelpText(menu, c.id, 0), c.text);
    }
    // A popup has no command id, so it is identified by its menu handle, passed in the id's place
    // together with MF_POPUP.
    EXPECT_EQ(MenuHelpText(menu, reinterpret_cast<WPARAM>(GetSubMenu(menu, 0)), MF_POPUP),
              "Open or close KYN databases");
    EXPECT_EQ(MenuHelpText(menu, reinterpret_cast<WPARAM>(GetSubMenu(menu, 4)), MF_POPUP),
              "Change some of the settings of the KYN Viewer");
    EXPECT_EQ(MenuHelpText(menu, reinterpret_cast<WPARAM>(GetSubMenu(GetSubMenu(menu, 4), 0)), MF_POPUP),
              "Change the fonts used to display on-screen information");
    EXPECT_EQ(MenuHelpText(menu, SC_CLOSE, MF_SYSMENU), "This is the system menu of the KYN Viewer");
    // Flags of 0xFFFF mean that the menu was closed. They win over the id, so item 10's own text
    // is not returned.
    EXPECT_EQ(MenuHelpText(menu, 10, 0xFFFF), DefaultStatusLine);
    EXPECT_EQ(MenuHelpText(menu, 0, MF_SEPARATOR), "");
}

TEST_F(WindowTest, StatusHelpDrawsOnlyWhileTheBarIsShown) {
    OpenFull();
    ShowWindow(hwnd, SW_SHOW);
    Repaint(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    auto fieldPixels = [&] {
        std::vector<COLORREF> pixels;
        for (int x = 5; x < 300; x += 2)
            for (int y = client.bottom - 17; y < client.bottom - 4; ++y)
                pixels.push_back(kyn::GetBackingPixel(hwnd, x, y));
        return pixels;
    };
    std::vector<COLORREF> idle = fieldPixels();
    SendMessage(hwnd, WM_MENUSELECT, CMD_OPEN, MAKELPARAM(0, 0));
    std::vector<COLORREF> help = fieldPixels();
    EXPECT_NE(help, idle);
    SendMessage(hwnd, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
    EXPECT_EQ(fieldPixels(), idle);

    Command(CMD_STATUS_BAR);  // bar off: the menu draws nothing at the bottom
    std::vector<COLORREF> off = fieldPixels();
    SendMessage(hwnd, WM_MENUSELECT, CMD_OPEN, MAKELPARAM(0, 0));
    EXPECT_EQ(fieldPixels(), off);
    Command(CMD_STATUS_BAR);
    EXPECT_EQ(fieldPixels(), idle);
}

TEST_F(WindowTest, OpenCancelRestoresAndOpenAnotherShowsItsFirstPerson) {
    OpenFull();
    PaintOn(640, 400);
    ClickPosition(2);
    ASSERT_EQ(TafelIndividual[1].RIN, 2);

    kyntest::TempDir other;
    kyntest::DatabaseBuilder db;
    db.AddPerson({.surname = "Other", .given1 = "Olga", .sex = 'F'});
    db.Write(other.Path());

    kyn::PushDialogScript([&](HWND) {
        chdir(other.Path());  // browsing moved elsewhere, then the user cancels
        EXPECT_EQ(getcwd(), other.Path());
    });
    Command(CMD_OPEN);
    EXPECT_EQ(getcwd(), database.Path());
    EXPECT_EQ(TafelIndividual[1].RIN, 2);
    EXPECT_EQ(Caption(), "KYN Viewer - [" + database.Path() + "]");

    kyn::PushDialogScript([&](HWND hdlg) {
        chdir(other.Path());
        EndDialog(hdlg, 1);
    });
    Command(CMD_OPEN);
    EXPECT_EQ(TafelIndividual[1].RIN, 1);
    EXPECT_EQ(TafelIndividual[1].Surname, "Other");
    EXPECT_EQ(Caption(), "KYN Viewer - [" + other.Path() + "]");
    chdir(startDir);
}

TEST_F(WindowTest, HelpIndexOpensTheIndexPage) {
    OpenFull();
    Command(CMD_HELP_INDEX);
    EXPECT_TRUE(kyn::HelpWindowOpen());
    EXPECT_NE(kyn::HelpWindowPage().find("index.html"), std::string::npos);
    DestroyWindow(hwnd);
    EXPECT_FALSE(kyn::HelpWindowOpen());
}

// F1 in a dialog opens the help page of that dialog, over the main window.
TEST_F(WindowTest, F1InADialogOpensItsHelpPage) {
    OpenFull();
    std::string page;
    kyn::WhenActive("Goto RIN:", [&page] {
        HWND dialog = GetActiveWindow();
        kyn::PostKey(nullptr, VK_F1);
        page = kyn::HelpWindowPage();
        EndDialog(dialog, 0);
    });
    Command(CMD_RIN);
    EXPECT_TRUE(kyn::HelpWindowOpen());
    EXPECT_NE(page.find("moving.html"), std::string::npos) << page;
    DestroyWindow(hwnd);
    EXPECT_FALSE(kyn::HelpWindowOpen());
}

TEST_F(WindowTest, PrintCommandsRunTheJobsWithTheWindowDisabled) {
    OpenFull();
    bool enabledDuring = true;
    for (UINT id : {71u, 72u}) {
        kyn::PushDialogScript([&](HWND hdlg) {
            enabledDuring = IsWindowEnabled(hwnd) != 0;
            SendMessage(hdlg, WM_COMMAND, IDCANCEL, 0);
        });
        Command(id);
        EXPECT_FALSE(enabledDuring);
        EXPECT_TRUE(IsWindowEnabled(hwnd));
    }
    EXPECT_EQ(kyn::ShownDialogs().size(), 2u);  // each job's options dialog, cancelled
}

// The main window's place and size are kept in KYNVW.INI and given back at the next start; a place
// that no screen shows any more is given up for the middle of the primary screen, the size kept.
TEST_F(WindowTest, ThePlaceOfTheWindowIsKeptAcrossStarts) {
    WriteIni("[KYNVW]\nVersion=1.2\n");
    ASSERT_NE(CreateViewer(), nullptr);
    ShowWindow(hwnd, RestoreWindowPlacement(hwnd, SW_SHOWNORMAL));  // nothing kept yet
    MoveWindow(hwnd, 40, 50, 500, 400, TRUE);
    DestroyWindow(hwnd);
    EXPECT_EQ(IniValue("Window", "Left"), "40");
    EXPECT_EQ(IniValue("Window", "Top"), "50");
    EXPECT_EQ(IniValue("Window", "Width"), "500");
    EXPECT_EQ(IniValue("Window", "Height"), "400");
    EXPECT_EQ(IniValue("Window", "Maximized"), "0");

    ASSERT_NE(CreateViewer(), nullptr);
    EXPECT_EQ(RestoreWindowPlacement(hwnd, SW_SHOWNORMAL), SW_SHOWNORMAL);
    WINDOWPLACEMENT placement;
    ASSERT_TRUE(GetWindowPlacement(hwnd, &placement));
    EXPECT_EQ(placement.rcNormalPosition.left, 40);
    EXPECT_EQ(placement.rcNormalPosition.top, 50);
    EXPECT_EQ(placement.rcNormalPosition.right, 540);
    EXPECT_EQ(placement.rcNormalPosition.bottom, 450);
    DestroyWindow(hwnd);

    WriteIni("[KYNVW]\nVersion=1.2\n[Window]\nLeft=90000\nTop=90000\nWidth=300\nHeight=200\nMaximized=1\n");
    ASSERT_NE(CreateViewer(), nullptr);
    EXPECT_EQ(RestoreWindowPlacement(hwnd, SW_SHOWNORMAL), SW_SHOWMAXIMIZED);
    ASSERT_TRUE(GetWindowPlacement(hwnd, &placement));
    EXPECT_LT(placement.rcNormalPosition.left, 90000);
    EXPECT_EQ(placement.rcNormalPosition.right - placement.rcNormalPosition.left, 300);
    EXPECT_EQ(placement.rcNormalPosition.bottom - placement.rcNormalPosition.top, 200);
    DestroyWindow(hwnd);
}
