// Project, Import GEDCOM...: the file chooser, the cache folder made once per file and again when
// the file changes, the summary told once, the caption, and the file reopened at the next start.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/kernel/folder.h"

#include "platform/commdlg/commdlg.h"
#include "viewer/FeaturesFixture.h"
#include "viewer/import_gedcom.h"

using namespace viewertest;

namespace {

// Imports a small GEDCOM text through the menu command and follows it to the summary box, the
// caption, the pedigree table and the cache folder, which becomes the current directory. The text
// holds three people, one family and one _UID line, the source of the counts in the summary. The
// cache is placed in a temporary folder before a viewer opens, and the later steps of a test build
// on what its first import left there.
const char kFamily[] =
    "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Luc /Caf\xC3\xA9/\n1 SEX M\n1 BIRT\n2 DATE 1 JAN 1900\n1 FAMC @F1@\n"
    "1 _UID 7\n0 @I2@ INDI\n1 NAME Jean /Caf\xC3\xA9/\n1 SEX M\n1 FAMS @F1@\n0 @I3@ INDI\n1 NAME Marie /Roux/\n1 SEX "
    "F\n"
    "1 FAMS @F1@\n0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I3@\n1 CHIL @I1@\n0 TRLR\n";

class ImportTest : public FeaturesTest {
protected:
    kyntest::TempDir files, cache;
    void SetUp() override {
        FeaturesTest::SetUp();
        setenv("XDG_CACHE_HOME", cache.Path().c_str(), 1);
        kyntest::WriteFile(files.File("family.ged"), kFamily);
    }
    void TearDown() override {
        FeaturesTest::TearDown();
        unsetenv("XDG_CACHE_HOME");
        OpenGEDCOMPath().clear();
    }
    std::string Caption() {
        char text[300] = {};
        GetWindowText(hwnd, text, sizeof text);
        return text;
    }
    void Import(const std::string& path) {
        kyn::PushFileChoice({true, path});
        kyn::PushMessageBoxAnswer(IDOK);
        Command(CMD_IMPORT_GEDCOM);
    }
};

// `kynvw FILE.ged`, as the desktop's Open With starts it: imported and opened as the menu does.
TEST_F(ImportTest, CommandLineFileIsImportedAndOpened) {
    const std::string path = files.File("family.ged");
    WriteIni("[KYNVW]\nVersion=1.2\n");
    kyn::PushMessageBoxAnswer(IDOK);
    ASSERT_NE(CreateViewer(path.c_str()), nullptr);
    ASSERT_EQ(kyn::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(kyn::ShownMessageBoxes()[0].text.rfind("The GEDCOM file\n  " + path + "\nwas imported: 3 individuals", 0),
              0u);
    EXPECT_EQ(Caption(), "KYN Viewer - [family.ged]");
    EXPECT_EQ(AreFilesOpened, 1);
    EXPECT_EQ(Position1(), 1);
    EXPECT_EQ(getcwd(), GEDCOMCacheFolder(cache.Path() + "/kynvw", path));
}

TEST_F(ImportTest, OpensTheFileAndTellsTheSummaryOnce) {
    OpenViewer(SmallFamily());
    const std::string path = files.File("family.ged");
    Import(path);
    ASSERT_EQ(kyn::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(kyn::ShownMessageBoxes()[0].text, "The GEDCOM file\n  " + path +
                                                    "\nwas imported: 3 individuals and 1 marriage read (UTF-8)\n"
                                                    "1 tag skipped (_UID 1).");
    EXPECT_EQ(Caption(), "KYN Viewer - [family.ged]");
    EXPECT_EQ(AreFilesOpened, 1);
    EXPECT_EQ(Position1(), 1);
    EXPECT_EQ(TafelIndividual[1].Surname, "Caf\xC3\xA9");
    EXPECT_EQ(TafelIndividual[2].RIN, 2);
    EXPECT_EQ(TafelIndividual[3].RIN, 3);
    const std::string folder = GEDCOMCacheFolder(cache.Path() + "/kynvw", path);
    EXPECT_EQ(getcwd(), folder);
    EXPECT_FALSE(Grey(CMD_EXPORT_GEDCOM));

    // The same file again: the cache folder serves, nothing is told.
    kyn::ResetScripting();
    kyn::PushFileChoice({true, path});
    Command(CMD_IMPORT_GEDCOM);
    EXPECT_TRUE(kyn::ShownMessageBoxes().empty());
    EXPECT_EQ(Position1(), 1);

    // A changed file is imported again.
    kyntest::WriteFile(path, std::string(kFamily).replace(std::string(kFamily).find("Marie"), 5, "Mariette"));
    Import(path);
    EXPECT_EQ(kyn::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(TafelIndividual[3].Given1, "Mariette");
}

TEST_F(ImportTest, AFileThatCannotBeImportedLeavesTheDatabaseOpen) {
    OpenViewer(SmallFamily());
    kyntest::WriteFile(files.File("bad.ged"), "<!DOCTYPE html>\n<html><body>0 HEAD</body></html>\n");
    const std::string before = Caption();
    Import(files.File("bad.ged"));
    ASSERT_EQ(kyn::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(kyn::ShownMessageBoxes()[0].text,
              "The file\n  " + files.File("bad.ged") + "\nis not a GEDCOM file: it does not begin with a HEAD record.");
    EXPECT_EQ(Caption(), before);
    EXPECT_EQ(getcwd(), database.Path());
    EXPECT_EQ(Position1(), 1);

    kyn::ResetScripting();
    kyn::PushFileChoice({false, ""});  // Cancel
    Command(CMD_IMPORT_GEDCOM);
    EXPECT_TRUE(kyn::ShownMessageBoxes().empty());
    EXPECT_EQ(getcwd(), database.Path());
}

TEST_F(ImportTest, TheFileReopensAtTheNextStartUntilADatabaseIsOpened) {
    OpenViewer(SmallFamily());
    const std::string path = files.File("family.ged");
    Import(path);
    ClickPosition(2);  // Jean at position 1
    ASSERT_EQ(Position1(), 2);
    DestroyWindow(hwnd);
    EXPECT_EQ(IniValue("Display", "AutoOpenGEDCOM"), path);

    kyn::ResetScripting();
    ResetViewerState();
    chdir(startDir);
    ASSERT_NE(CreateViewer(), nullptr);
    EXPECT_TRUE(kyn::ShownMessageBoxes().empty());  // the summary was told at the import
    EXPECT_EQ(Caption(), "KYN Viewer - [family.ged]");
    EXPECT_EQ(Position1(), 2);

    Command(CMD_CLEAR);
    DestroyWindow(hwnd);
    EXPECT_EQ(IniValue("Display", "AutoOpenGEDCOM"), "");
}

// The cache folder is used only when it is the user's own: a link to another folder, a folder of
// another user, or one others may write is refused with a message naming it, and nothing is read
// from it or written into it.
TEST_F(ImportTest, ACacheFolderThatIsNotTheUsersOwnIsRefused) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::string reason;
    };
    const Case cases[] = {
        {"link", "it is a symbolic link"},
        {"world-writable", "others may write it"},
        {"group-writable", "others may write it"},
        {"another user's", "it belongs to another user"},
    };
    OpenViewer(SmallFamily());
    const std::string kynvw = cache.File("kynvw");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kyntest::TempDir theirs;
        fs::remove_all(kynvw);
        const std::string what = c.what;
        if (what == "link") {
            fs::create_symlink(theirs.Path(), kynvw);
        } else {
            fs::create_directory(kynvw);
            fs::permissions(kynvw, what == "world-writable"   ? fs::perms::all
                                   : what == "group-writable" ? fs::perms::owner_all | fs::perms::group_all
                                                              : fs::perms::owner_all);
            // Only root can give a folder to another user.
            if (what == "another user's" &&
                std::system(("[ \"$(id -u)\" = 0 ] && chown 12345:12345 " + kyntest::ShellArgument(kynvw)).c_str()) !=
                    0) {
                std::printf("skipped: %s needs root to give the folder away\n", c.what);
                continue;
            }
        }
        kyn::ResetScripting();
        Import(files.File("family.ged"));
        ASSERT_EQ(kyn::ShownMessageBoxes().size(), 1u);
        EXPECT_EQ(kyn::ShownMessageBoxes()[0].text, "The GEDCOM file cannot be opened: the cache folder " + kynvw +
                                                        " cannot be used (" + c.reason + ").");
        EXPECT_EQ(getcwd(), database.Path());
        EXPECT_TRUE(fs::is_empty(what == "link" ? theirs.Path() : kynvw));
    }
    fs::remove_all(kynvw);
}

// A second viewer imports the same file while this one is importing it: each imports into a folder
// of its own, the first whole folder stays in place (the other viewer has it open), and both open
// a whole database.
const std::string* g_otherViewersFile = nullptr;
HWND g_otherViewer = nullptr;
bool g_otherViewerOpened = false;
int AnotherViewerImportsMeanwhile(const std::string& path, bool) {
    if (g_otherViewersFile == nullptr || path.find(".new-") == std::string::npos ||
        path.find("SOURCE.TXT") == std::string::npos)
        return 0;
    const std::string* file = g_otherViewersFile;
    g_otherViewersFile = nullptr;  // that viewer is not interrupted in turn
    g_otherViewerOpened = OpenGEDCOMFile(g_otherViewer, *file, 1, true);
    kyntest::WriteFile("opened-by-the-other-viewer", "");  // in the folder it has open
    return 0;
}

TEST_F(ImportTest, TwoImportsOfOneFileAtOnceBothOpenAWholeDatabase) {
    namespace fs = std::filesystem;
    OpenViewer(SmallFamily());
    const std::string path = files.File("family.ged");
    g_otherViewersFile = &path;
    g_otherViewer = hwnd;
    kyn::SetFolderWriteHook(AnotherViewerImportsMeanwhile);
    Import(path);
    kyn::SetFolderWriteHook(nullptr);
    ASSERT_TRUE(g_otherViewerOpened);
    EXPECT_TRUE(kyn::FileExists("opened-by-the-other-viewer"));  // the folder the other viewer opened stays
    EXPECT_EQ(getcwd(), GEDCOMCacheFolder(cache.Path() + "/kynvw", path));
    EXPECT_EQ(AreFilesOpened, 1);
    EXPECT_EQ(TafelIndividual[1].Surname, "Caf\xC3\xA9");
    EXPECT_EQ(TafelIndividual[3].Given1, "Marie");
    int folders = 0;
    for (const auto& e : fs::directory_iterator(cache.File("kynvw"))) {
        ++folders;
        EXPECT_EQ(e.path().string(), getcwd());  // nothing left aside
    }
    EXPECT_EQ(folders, 1);
}

// A cache folder that lacks a record file or the import's completion mark is made again.
TEST_F(ImportTest, AnIncompleteCacheFolderIsImportedAgain) {
    OpenViewer(SmallFamily());
    const std::string path = files.File("family.ged");
    const std::string folder = GEDCOMCacheFolder(cache.Path() + "/kynvw", path);
    for (const char* gone : {"NAME2.DAT", "SOURCE.TXT"}) {
        SCOPED_TRACE(gone);
        Import(path);
        ASSERT_TRUE(std::filesystem::remove(folder + "/" + gone));
        kyn::ResetScripting();
        Import(path);
        EXPECT_EQ(kyn::ShownMessageBoxes().size(), 1u);  // imported again, and told
        EXPECT_EQ(TafelIndividual[1].Surname, "Caf\xC3\xA9");
        EXPECT_TRUE(kyn::FileExists(folder + "/" + gone));
    }
}

// A file's texts in the summary are data: a 20 MB tag name never reaches the box whole, and the
// escape and line characters of a tag never reach the box.
TEST_F(ImportTest, TagNamesInTheSummaryAreCutAndCleaned) {
    OpenViewer(SmallFamily());
    const std::string path = files.File("hostile.ged");
    kyntest::WriteFile(path, "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Ash/\n1 _" + std::string(20 << 20, 'T') +
                                 " x\n1 _E\x1B[2J\xC2\x9B"
                                 "1m y\n0 TRLR\n");
    Import(path);
    ASSERT_EQ(kyn::ShownMessageBoxes().size(), 1u);
    const std::string text = kyn::ShownMessageBoxes()[0].text;
    EXPECT_LT(text.size(), 400u);
    EXPECT_EQ(text.find(std::string(65, 'T')), std::string::npos) << text.substr(0, 400);
    EXPECT_NE(text.find("_E [2J 1M 1"), std::string::npos) << text.substr(0, 400);
    EXPECT_EQ(text.find('\x1B'), std::string::npos);
}

// The viewer imports only a regular file (its cache is stamped by the file's size, time and inode,
// and the file is read again at the next start): a FIFO is refused at once, never waited on.
TEST_F(ImportTest, AGEDCOMThatIsNoFileIsRefusedAtOnce) {
    OpenViewer(SmallFamily());
    const std::string fifo = files.File("pipe.ged");
    ASSERT_EQ(std::system(("mkfifo " + kyntest::ShellArgument(fifo)).c_str()), 0);
    Import(fifo);
    ASSERT_EQ(kyn::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(kyn::ShownMessageBoxes()[0].text,
              "The GEDCOM file\n  " + fifo + "\ncannot be opened: it must be a file, not a pipe or a device.");
    EXPECT_EQ(getcwd(), database.Path());
}

}  // namespace
