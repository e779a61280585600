// Project, Export GEDCOM...: the file chooser, the question before replacing a file, the messages,
// and the file written read back with Gedcom.pm.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/commdlg/commdlg.h"
#include "support/GedcomReadBack.h"
#include "viewer/FeaturesFixture.h"
#include "viewer/import_gedcom.h"

using namespace viewertest;

namespace {

// Drives the export command with scripted answers: a test queues the file chooser's result and the
// message box buttons, sends the command, then checks the boxes shown and what is on disk. The
// queues must be filled before the command is sent. Boxes pile up over a test, so later checks use
// the last box or a running count, until ResetScripting empties the record. Targets lie in a
// temporary folder apart from the database's.
class ExportTest : public FeaturesTest {
protected:
    kyntest::TempDir out;
    // With no box shown this gives an empty text, so the comparison fails cleanly; back() on an
    // empty list would be undefined.
    std::string LastMessage() { return kyn::ShownMessageBoxes().empty() ? "" : kyn::ShownMessageBoxes().back().text; }
};

TEST_F(ExportTest, WritesTheDatabaseAndSaysSo) {
    OpenViewer(SmallFamily());
    const std::string path = out.File("family.ged");
    kyn::PushFileChoice({true, path});
    kyn::PushMessageBoxAnswer(IDOK);
    Command(CMD_EXPORT_GEDCOM);
    // An assertion that ends the test, because the checks below index the first box.
    ASSERT_EQ(kyn::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(LastMessage(), "The database was written to\n  " + path + "\n(9 individuals, 4 families).");
    EXPECT_EQ(kyn::ShownMessageBoxes()[0].type, MB_ICONINFORMATION | MB_OK);
    const kyntest::GedcomRead read = kyntest::ReadBackGedcom(path);
    ASSERT_EQ(read.status, 0) << read.errors;
    for (const std::string& difference : kyntest::CompareWithDatabase(read)) ADD_FAILURE() << difference;
    // The file went to another folder, yet the current directory must still be the database's.
    EXPECT_EQ(getcwd(), database.Path());
}

TEST_F(ExportTest, AnExistingFileIsReplacedOnlyAfterYes) {
    OpenViewer(SmallFamily());
    const std::string path = out.File("old.ged");
    kyntest::WriteFile(path, "keep me");
    kyn::PushFileChoice({true, path});
    // One answer is enough: No ends the export without a further box.
    kyn::PushMessageBoxAnswer(IDNO);
    Command(CMD_EXPORT_GEDCOM);
    ASSERT_EQ(kyn::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(LastMessage(), "The file\n  " + path + "\nexists already. Do you want to replace it?");
    EXPECT_EQ(kyn::ShownMessageBoxes()[0].type, MB_ICONQUESTION | MB_YESNO);
    EXPECT_EQ(kyntest::ReadFile(path), "keep me");

    kyn::PushFileChoice({true, path});
    kyn::PushMessageBoxAnswer(IDYES);
    kyn::PushMessageBoxAnswer(IDOK);
    Command(CMD_EXPORT_GEDCOM);
    // The record was not reset in between: one question from the refused run, then a question and
    // the closing report from this one.
    EXPECT_EQ(kyn::ShownMessageBoxes().size(), 3u);
    // Searching from position 0 can only match at the very start, so 0 means the old text gave way
    // to a GEDCOM header.
    EXPECT_EQ(kyntest::ReadFile(path).rfind("0 HEAD\n", 0), 0u);
}

TEST_F(ExportTest, CancelFailuresAndNoDatabase) {
    OpenViewer(SmallFamily());
    kyn::PushFileChoice({false, ""});
    Command(CMD_EXPORT_GEDCOM);
    EXPECT_TRUE(kyn::ShownMessageBoxes().empty());

    // A regular file used as a folder in the second case's path, which makes the system answer
    // "Not a directory".
    kyntest::WriteFile(out.File("plain"), "x");
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {out.Path(), "The GEDCOM file can't be written:\n  " + out.Path() + "\nis a directory."},
        {out.File("plain/x.ged"),
         "The GEDCOM file\n  " + out.File("plain/x.ged") + "\ncould not be written: Not a directory."},
    };
    for (const Case& c : cases) {
        kyn::PushFileChoice({true, c.path});
        kyn::PushMessageBoxAnswer(IDOK);
        Command(CMD_EXPORT_GEDCOM);
        EXPECT_EQ(LastMessage(), c.message);
        EXPECT_EQ(kyn::ShownMessageBoxes().back().type, MB_ICONEXCLAMATION | MB_OK);
    }

    // The failed exports left the database open, so the command is still available until Clear.
    EXPECT_FALSE(Grey(CMD_EXPORT_GEDCOM));
    Command(CMD_CLEAR);
    EXPECT_TRUE(Grey(CMD_EXPORT_GEDCOM));
    // The command is sent although its item is grey, with a choice waiting, to show that no file
    // is written even then.
    kyn::PushFileChoice({true, out.File("never.ged")});
    Command(CMD_EXPORT_GEDCOM);
    EXPECT_FALSE(kyn::FileExists(out.File("never.ged")));
    kyn::ClearFileChoices();  // the unused choice
}

// Targets that are no file to replace: a FIFO that nobody reads (told at once, never waited on), a
// block device, a read-only file (also for root), and the GEDCOM file the open database was imported
// from. Each is left as it was.
TEST_F(ExportTest, TargetsThatAreNoFileToReplaceAreRefusedAtOnce) {
    namespace fs = std::filesystem;
    kyntest::TempDir cache;
    // The import makes its cache folder below this directory, so the test stays out of the user's
    // real cache.
    setenv("XDG_CACHE_HOME", cache.Path().c_str(), 1);
    OpenViewer(SmallFamily());
    const std::string gedcom = out.File("source.ged");
    kyntest::WriteFile(gedcom, "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Ash/\n0 TRLR\n");
    kyn::PushMessageBoxAnswer(IDOK);
    // The last case needs a database that came from this very file, so a failed import ends the
    // test. The answer queued above closes the import's summary.
    ASSERT_TRUE(OpenGEDCOMFile(hwnd, gedcom, 1, false));
    kyntest::WriteFile(out.File("readonly.ged"), "keep");
    fs::permissions(out.File("readonly.ged"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const bool fifo = std::system(("mkfifo " + kyntest::ShellArgument(out.File("fifo.ged"))).c_str()) == 0;
    // Making a device node needs privileges, so failure here only skips that case, while the FIFO
    // is required.
    const bool block =
        std::system(("mknod " + kyntest::ShellArgument(out.File("loop.ged")) + " b 7 200 2>/dev/null").c_str()) == 0;
    ASSERT_TRUE(fifo);
    if (!block) std::printf("skipped: a block device cannot be made here\n");
    struct Case {
        std::string path;
        bool asked;  // whether the question before replacing comes first
        std::string reason;
    };
    // The source file is refused before any question, so its case queues only the answer to the
    // final message.
    const Case cases[] = {
        {out.File("fifo.ged"), true, "nobody is reading the pipe"},
        {out.File("loop.ged"), true, "it is a block device"},
        {out.File("readonly.ged"), true, "Permission denied"},
        {gedcom, false, "it is the GEDCOM file this database was imported from"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        if (c.path == out.File("loop.ged") && !block) continue;
        // Drops the import's box and the previous case's answers, so that the last message belongs
        // to this case.
        kyn::ResetScripting();
        kyn::PushFileChoice({true, c.path});
        if (c.asked) kyn::PushMessageBoxAnswer(IDYES);
        kyn::PushMessageBoxAnswer(IDOK);
        Command(CMD_EXPORT_GEDCOM);
        EXPECT_EQ(LastMessage(), "The GEDCOM file\n  " + c.path + "\ncould not be written: " + c.reason + ".");
    }
    // Yes was answered for these targets, so the message alone proves little: a file renamed over
    // the FIFO would have changed its type.
    EXPECT_EQ(fs::status(out.File("fifo.ged")).type(), fs::file_type::fifo);
    if (block) {
        EXPECT_EQ(fs::status(out.File("loop.ged")).type(), fs::file_type::block);
    }
    EXPECT_EQ(kyntest::ReadFile(out.File("readonly.ged")), "keep");
    EXPECT_EQ(kyntest::ReadFile(gedcom).rfind("0 HEAD\n1 CHAR UTF-8\n0 @I1@", 0), 0u);
    Command(CMD_CLEAR);
    // The path and the environment variable outlive the fixture, so both are put back for later
    // tests.
    OpenGEDCOMPath().clear();
    unsetenv("XDG_CACHE_HOME");
}

}  // namespace
