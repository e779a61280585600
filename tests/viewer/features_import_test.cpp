// Project, Import GEDCOM...: the file chooser, the cache folder made once per file and again when
// the file changes, the summary told once, the caption, and the file reopened at the next start.
#include <cstdlib>

#include "platform/commdlg/commdlg.h"
#include "viewer/FeaturesFixture.h"
#include "viewer/ImportGEDCOM.h"

using namespace viewertest;

namespace {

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
        OpenGEDCOMPath.clear();
    }
    std::string Caption() {
        char text[300] = {};
        GetWindowText(hwnd, text, sizeof text);
        return text;
    }
    void Import(const std::string& path) {
        PushFileChoice({true, path});
        PushMessageBoxAnswer(IDOK);
        Command(CMD_IMPORT_GEDCOM);
    }
};

// `kynvw FILE.ged`, as the desktop's Open With starts it: imported and opened as the menu does.
TEST_F(ImportTest, CommandLineFileIsImportedAndOpened) {
    const std::string path = files.File("family.ged");
    WriteIni("[KYNVW]\nVersion=1.2\n");
    PushMessageBoxAnswer(IDOK);
    ASSERT_NE(CreateViewer(path.c_str()), nullptr);
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(ShownMessageBoxes()[0].text.rfind("The GEDCOM file\n  " + path + "\nwas imported: 3 individuals", 0), 0u);
    EXPECT_EQ(Caption(), "KYN Viewer - [family.ged]");
    EXPECT_EQ(AreFilesOpened, 1);
    EXPECT_EQ(Position1(), 1);
    EXPECT_EQ(getcwd(), GEDCOMCacheFolder(cache.Path() + "/kynvw", path));
}

TEST_F(ImportTest, OpensTheFileAndTellsTheSummaryOnce) {
    OpenViewer(SmallFamily());
    const std::string path = files.File("family.ged");
    Import(path);
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(ShownMessageBoxes()[0].text, "The GEDCOM file\n  " + path +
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
    ResetScripting();
    PushFileChoice({true, path});
    Command(CMD_IMPORT_GEDCOM);
    EXPECT_TRUE(ShownMessageBoxes().empty());
    EXPECT_EQ(Position1(), 1);

    // A changed file is imported again.
    kyntest::WriteFile(path, std::string(kFamily).replace(std::string(kFamily).find("Marie"), 5, "Mariette"));
    Import(path);
    EXPECT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(TafelIndividual[3].Given1, "Mariette");
}

TEST_F(ImportTest, AFileThatCannotBeImportedLeavesTheDatabaseOpen) {
    OpenViewer(SmallFamily());
    kyntest::WriteFile(files.File("bad.ged"), "0 HEAD\n0 @I1@ INDI\nJohn Smith\n");
    const std::string before = Caption();
    Import(files.File("bad.ged"));
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(ShownMessageBoxes()[0].text, "The GEDCOM file\n  " + files.File("bad.ged") +
                                               "\ncannot be opened: line 3: no level number at the start of the line.");
    EXPECT_EQ(Caption(), before);
    EXPECT_EQ(getcwd(), database.Path());
    EXPECT_EQ(Position1(), 1);

    ResetScripting();
    PushFileChoice({false, ""});  // Cancel
    Command(CMD_IMPORT_GEDCOM);
    EXPECT_TRUE(ShownMessageBoxes().empty());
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

    ResetScripting();
    ResetViewerState();
    chdir(startDir);
    ASSERT_NE(CreateViewer(), nullptr);
    EXPECT_TRUE(ShownMessageBoxes().empty());  // the summary was told at the import
    EXPECT_EQ(Caption(), "KYN Viewer - [family.ged]");
    EXPECT_EQ(Position1(), 2);

    Command(CMD_CLEAR);
    DestroyWindow(hwnd);
    EXPECT_EQ(IniValue("Display", "AutoOpenGEDCOM"), "");
}

}  // namespace
