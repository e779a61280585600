// Project's recent list: kept in KYNVW.INI across starts, shown below Export with its numbers as
// mnemonics, opened again by the keys, a missing entry told and dropped, and the item texts.
#include <filesystem>

#include "platform/commdlg/commdlg.h"
#include "viewer/FeaturesFixture.h"
#include "viewer/commands.h"
#include "viewer/import_gedcom.h"
#include "viewer/menu_table.h"
#include "viewer/recent_files.h"

using namespace viewertest;

namespace {

constexpr int kWatchdogMs = 5000;

const char kFamily[] = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ged /Rowe/\n1 SEX M\n0 TRLR\n";

class RecentFilesTest : public FeaturesTest {
protected:
    kyntest::TempDir folders, cache;
    void SetUp() override {
        FeaturesTest::SetUp();
        setenv("XDG_CACHE_HOME", cache.Path().c_str(), 1);
    }
    void TearDown() override {
        FeaturesTest::TearDown();
        unsetenv("XDG_CACHE_HOME");
        OpenGEDCOMPath().clear();
    }

    // A database of one person, `surname`, in the folder `name` of the test's folders.
    std::string MakeDatabase(const std::string& name, const char* surname) {
        const std::string path = folders.File(name);
        std::filesystem::create_directory(path);
        kyntest::DatabaseBuilder db;
        db.AddPerson({.surname = surname, .given1 = "Ann", .sex = 'F'});
        db.Write(path);
        return path;
    }
    // Project, Open... with `path` chosen in its dialog.
    void OpenWithTheDialog(const std::string& path) {
        kyn::PushDialogScript([path](HWND hdlg) {
            chdir(path);
            EndDialog(hdlg, 1);
        });
        Command(CMD_OPEN);
    }
    // The Project menu's items from just after Export to Exit: "-" for a separator.
    std::vector<std::string> ItemsAfterExport() {
        HMENU project = kyn::FindPopupMenu(GetMenu(hwnd), POPUP_PROJECT);
        std::vector<std::string> items;
        bool after = false;
        for (int k = 0; k < GetMenuItemCount(project); ++k) {
            const UINT id = GetMenuItemID(project, k);
            if (id == CMD_EXIT) break;
            char text[300] = {};
            (void)GetMenuString(project, static_cast<UINT>(k), text, sizeof text, MF_BYPOSITION);
            if (after) items.push_back(id == 0 ? "-" : text);
            after = after || id == CMD_EXPORT_GEDCOM;
        }
        return items;
    }
    std::string Caption() { return kyn::GetWindowTextString(hwnd); }
};

}  // namespace

// Two databases and a GEDCOM file opened in one run are the list of the next, newest first; each
// entry opens again as its own command does, and moves to the top.
TEST_F(RecentFilesTest, TheListIsKeptAcrossStartsAndItsEntriesOpenAgain) {
    const std::string first = MakeDatabase("first", "First");
    const std::string second = MakeDatabase("second", "Second");
    const std::string gedcom = folders.File("rowe.ged");
    kyntest::WriteFile(gedcom, kFamily);
    WriteIni("[KYNVW]\nVersion=1.2\n");
    ASSERT_NE(CreateViewer(), nullptr);
    EXPECT_EQ(ItemsAfterExport(), (std::vector<std::string>{"-"}));  // nothing opened yet: no list
    OpenWithTheDialog(first);
    OpenWithTheDialog(second);
    ASSERT_EQ(Caption(), "KYN Viewer - [" + second + "]");
    DestroyWindow(hwnd);
    chdir(startDir);
    EXPECT_EQ(IniValue("Recent", "File1"), second);
    EXPECT_EQ(IniValue("Recent", "File2"), first);

    ResetViewerState();
    ASSERT_NE(CreateViewer(), nullptr);  // it opens the second again, as the last one open
    EXPECT_EQ(ItemsAfterExport(), (std::vector<std::string>{"-", "&1 " + second, "&2 " + first, "-"}));
    EXPECT_EQ(MenuHelpText(GetMenu(hwnd), CMD_RECENT_1, MF_HILITE), "Opens this database again");

    // Alt+P, then 2: the older database, which goes to the top.
    ShowWindow(hwnd, SW_SHOWNORMAL);
    SetFocus(hwnd);
    kyn::PumpEvents(kWatchdogMs, [this] { return IsWindowVisible(hwnd) && GetFocus() == hwnd; });
    kyn::PostKeyWith(hwnd, 'P', false, true);
    HMENU project = kyn::FindPopupMenu(GetMenu(hwnd), POPUP_PROJECT);
    kyn::PumpEvents(kWatchdogMs, [project] { return kyn::ActivePopupMenu() == project; });
    ASSERT_EQ(kyn::ActivePopupMenu(), project) << "Alt+P opened no Project menu";
    kyn::PostKeyWith(nullptr, '2', false, false);
    kyn::PumpEvents(kWatchdogMs, [this, &first] { return Caption() == "KYN Viewer - [" + first + "]"; });
    ASSERT_EQ(Caption(), "KYN Viewer - [" + first + "]");
    EXPECT_EQ(TafelIndividual[1].Surname, "First");
    EXPECT_EQ(ItemsAfterExport(), (std::vector<std::string>{"-", "&1 " + first, "&2 " + second, "-"}));

    // A GEDCOM file imported joins the list, which opens it again through the import.
    kyn::PushFileChoice({true, gedcom});
    kyn::PushMessageBoxAnswer(IDOK);  // the import's summary
    Command(CMD_IMPORT_GEDCOM);
    Command(CMD_RECENT_1 + 1);  // the first database again
    ASSERT_EQ(Caption(), "KYN Viewer - [" + first + "]");
    EXPECT_EQ(RecentFiles(), (std::vector<std::string>{first, gedcom, second}));
    EXPECT_EQ(MenuHelpText(GetMenu(hwnd), CMD_RECENT_1 + 1, MF_HILITE), "Opens this GEDCOM file again");
    Command(CMD_RECENT_1 + 1);
    EXPECT_EQ(Caption(), "KYN Viewer - [rowe.ged]");
    EXPECT_EQ(TafelIndividual[1].Surname, "Rowe");
    EXPECT_EQ(RecentFiles(), (std::vector<std::string>{gedcom, first, second}));

    // Four at most: the oldest goes.
    const std::string third = MakeDatabase("third", "Third");
    const std::string fourth = MakeDatabase("fourth", "Fourth");
    OpenWithTheDialog(third);
    OpenWithTheDialog(fourth);
    EXPECT_EQ(RecentFiles(), (std::vector<std::string>{fourth, third, gedcom, first}));
    EXPECT_EQ(ItemsAfterExport().size(), 6u);
    chdir(startDir);
}

// An entry whose folder is gone is told and taken off the list; one that is no database any more
// is told as the Open dialog's folder would be, and stays.
TEST_F(RecentFilesTest, AMissingEntryIsToldAndDropped) {
    const std::string kept = MakeDatabase("kept", "Kept");
    const std::string empty = folders.File("empty");
    std::filesystem::create_directory(empty);
    const std::string gone = folders.File("gone");
    WriteIni("[KYNVW]\nVersion=1.2\n[Recent]\nFile1=" + gone + "\nFile2=" + empty + "\nFile3=" + kept + "\n");
    ASSERT_NE(CreateViewer(), nullptr);
    ASSERT_EQ(ItemsAfterExport().size(), 5u);

    kyn::PushMessageBoxAnswer(IDOK);
    Command(CMD_RECENT_1);
    ASSERT_EQ(kyn::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(kyn::ShownMessageBoxes()[0].text,
              "The database\n  " + gone + "\nno longer exists. It is taken off the list.");
    EXPECT_EQ(ItemsAfterExport(), (std::vector<std::string>{"-", "&1 " + empty, "&2 " + kept, "-"}));
    EXPECT_EQ(IniValue("Recent", "File1"), empty);
    EXPECT_EQ(IniValue("Recent", "File3"), "");

    kyn::PushMessageBoxAnswer(IDOK);
    Command(CMD_RECENT_1);
    ASSERT_EQ(kyn::ShownMessageBoxes().size(), 2u);
    EXPECT_EQ(kyn::ShownMessageBoxes()[1].text,
              "The directory\n  " + empty + "\nis not a KYN database: it has no INDIV2.DAT, MARR2.DAT, NAME2.DAT.");
    EXPECT_EQ(AreFilesOpened, 0);
    EXPECT_EQ(getcwd(), startDir);
    EXPECT_EQ(RecentFiles(), (std::vector<std::string>{empty, kept}));
}

// A folder whose name holds "&" shows it as written, with no mnemonic of its own, and opens.
TEST_F(RecentFilesTest, AnAmpersandInAPathIsNoMnemonic) {
    const std::string odd = MakeDatabase("Smith & Jones", "Smith");
    WriteIni("[KYNVW]\nVersion=1.2\n[Recent]\nFile1=" + odd + "\n");
    ASSERT_NE(CreateViewer(), nullptr);
    const std::string item = ItemsAfterExport().at(1);
    EXPECT_EQ(item, "&1 " + folders.File("Smith && Jones"));
    Command(CMD_RECENT_1);
    EXPECT_EQ(Caption(), "KYN Viewer - [" + odd + "]");
    chdir(startDir);
}

TEST(RecentMenuText, ElidedInTheMiddleEscapedAndClean) {
    const std::string longFolder(60, 'x');
    struct Case {
        std::string path, text;
    } cases[] = {
        {"/home/ann/tudor", "&1 /home/ann/tudor"},
        {"/home/ann/a&b", "&1 /home/ann/a&&b"},
        {"/home/ann/" + longFolder + "/family/tudor", "&1 /home/…/family/tudor"},
        {"/home/" + longFolder + "/tudor", "&1 /home/…/tudor"},
        {"/tmp/a\tCtrl+Q", "&1 /tmp/a Ctrl+Q"},  // a tab would make an accelerator
        {"/" + std::string(30, 'a') + std::string(30, 'b'), "&1 /" + std::string(23, 'a') + "…" + std::string(23, 'b')},
        {"/home/é" + longFolder + "/tudor", "&1 /home/…/tudor"},
    };
    for (const Case& c : cases) EXPECT_EQ(RecentMenuText(1, c.path), c.text) << c.path;
    EXPECT_EQ(RecentMenuText(4, "/x"), "&4 /x");
}
