// Project, Export GEDCOM...: the file chooser, the question before replacing a file, the messages,
// and the file written read back with Gedcom.pm.
#include "platform/commdlg/commdlg.h"
#include "support/GedcomReadBack.h"
#include "viewer/FeaturesFixture.h"

using namespace viewertest;

namespace {

// Runs the export command against an open database with scripted answers. A test first queues a
// path for the file chooser and a button for each message box it expects, then sends the command,
// which takes them as it runs. The outcome is read from the recorded message boxes and from the
// disk, where the first test also compares the written file with the database.
class ExportTest : public FeaturesTest {
protected:
    kyntest::TempDir out;
    // Gives an empty text when no box was shown, so a missing message fails the comparison instead
    // of calling back() on an empty list.
    std::string LastMessage() { return ShownMessageBoxes().empty() ? "" : ShownMessageBoxes().back().text; }
};

TEST_F(ExportTest, WritesTheDatabaseAndSaysSo) {
    OpenViewer(SmallFamily());
    const std::string path = out.File("family.ged");
    PushFileChoice({true, path});
    PushMessageBoxAnswer(IDOK);
    Command(CMD_EXPORT_GEDCOM);
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(LastMessage(), "The database was written to\n  " + path + "\n(9 individuals, 4 families).");
    EXPECT_EQ(ShownMessageBoxes()[0].type, MB_ICONINFORMATION | MB_OK);
    const kyntest::GedcomRead read = kyntest::ReadBackGedcom(path);
    ASSERT_EQ(read.status, 0) << read.errors;
    for (const std::string& difference : kyntest::CompareWithDatabase(read)) ADD_FAILURE() << difference;
    // The current directory is the open database's folder, and writing to another folder must
    // leave it there.
    EXPECT_EQ(getcwd(), database.Path());
}

TEST_F(ExportTest, AnExistingFileIsReplacedOnlyAfterYes) {
    OpenViewer(SmallFamily());
    const std::string path = out.File("old.ged");
    kyntest::WriteFile(path, "keep me");
    PushFileChoice({true, path});
    PushMessageBoxAnswer(IDNO);
    Command(CMD_EXPORT_GEDCOM);
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(LastMessage(), "The file\n  " + path + "\nexists already. Do you want to replace it?");
    EXPECT_EQ(ShownMessageBoxes()[0].type, MB_ICONQUESTION | MB_YESNO);
    EXPECT_EQ(kyntest::ReadFile(path), "keep me");

    PushFileChoice({true, path});
    PushMessageBoxAnswer(IDYES);
    // After Yes comes a second box, the success message, so two answers are queued.
    PushMessageBoxAnswer(IDOK);
    Command(CMD_EXPORT_GEDCOM);
    // The record of boxes runs on from the first export: the question answered No, the question
    // answered Yes and the success message make 3.
    EXPECT_EQ(ShownMessageBoxes().size(), 3u);
    EXPECT_EQ(kyntest::ReadFile(path).rfind("0 HEAD\n", 0), 0u);
}

TEST_F(ExportTest, CancelFailuresAndNoDatabase) {
    OpenViewer(SmallFamily());
    PushFileChoice({false, ""});
    Command(CMD_EXPORT_GEDCOM);
    EXPECT_TRUE(ShownMessageBoxes().empty());

    kyntest::WriteFile(out.File("plain"), "x");
    struct Case {
        std::string path;
        std::string message;
    };
    // The first path is an existing folder, which is refused as such. The second uses the plain
    // file made above as a folder, so the system's own error text ends the message.
    const Case cases[] = {
        {out.Path(), "The GEDCOM file can't be written:\n  " + out.Path() + "\nis a directory."},
        {out.File("plain/x.ged"),
         "The GEDCOM file\n  " + out.File("plain/x.ged") + "\ncould not be written: Not a directory."},
    };
    for (const Case& c : cases) {
        PushFileChoice({true, c.path});
        PushMessageBoxAnswer(IDOK);
        Command(CMD_EXPORT_GEDCOM);
        EXPECT_EQ(LastMessage(), c.message);
        EXPECT_EQ(ShownMessageBoxes().back().type, MB_ICONEXCLAMATION | MB_OK);
    }

    EXPECT_FALSE(Grey(CMD_EXPORT_GEDCOM));
    Command(CMD_CLEAR);
    EXPECT_TRUE(Grey(CMD_EXPORT_GEDCOM));
    // A path is queued although the command is grey: had the export run all the same, never.ged
    // would exist.
    PushFileChoice({true, out.File("never.ged")});
    Command(CMD_EXPORT_GEDCOM);
    EXPECT_FALSE(kyn::FileExists(out.File("never.ged")));
    ClearFileChoices();  // the unused choice
}

}  // namespace
