// kyntool import as a user runs it: a database made from a GEDCOM file and its summary, the code
// page, and the refusals: an existing database, a directory with files, a malformed file.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/kernel/kernel.h"
#include "support/DatabaseBuilder.h"
#include "support/TestSupport.h"

using namespace kyntest;

namespace {

// Each oddity here feeds one line of the import summary: the range of years, the long place name,
// the _UID tag, the link to a family F7 that has no record, and the letter \xC5\x81 (U+0141),
// which occurs in both surnames and is in neither code page used below.
const char* const kFile =
    "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME J\xC3\xBCrgen /\xC5\x81ukasz/\n1 SEX M\n1 BIRT\n2 DATE BET 1850 AND "
    "1860\n"
    "2 PLAC A very long place name, Here\n1 FAMS @F1@\n1 _UID 1234\n0 @I2@ INDI\n1 NAME Kid /\xC5\x81ukasz/\n1 FAMC "
    "@F1@\n"
    "1 FAMC @F7@\n0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n0 TRLR\n";

class ImportTool : public ::testing::Test {
protected:
    TempDir work;
    void SetUp() override { WriteFile(work.File("family.ged"), kFile); }
    // Running inside `work` lets the tests use relative names, which the messages then repeat
    // unchanged.
    ToolResult Run(const std::vector<std::string>& args) { return RunKyntool(args, work, {.directory = work.Path()}); }
};

TEST_F(ImportTool, MakesTheDatabaseAndSaysWhatDidNotFit) {
    const ToolResult r = Run({"import", "family.ged", "db"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "db\n");
    EXPECT_EQ(r.err,
              "family.ged: 2 individuals and 1 marriage read (UTF-8)\n"
              "  1 link to records that do not exist or that contradict the family, left out\n"
              "  1 text cut to the length of its field\n"
              "  1 date approximated (ranges, periods, dual years that do not fit, statuses with more text)\n"
              "  2 characters not in the code page, replaced\n"
              "  1 tag skipped (_UID 1)\n");
    // Asks for the father of RIN 2, so the link made through the family record is checked along
    // with the name, whose U+0141 has become a plain L.
    const ToolResult fields = Run({"field", "db", "2", "46"});
    EXPECT_EQ(fields.status, 0) << fields.err;
    EXPECT_EQ(fields.lines, (std::vector<std::string>{"J\xC3\xBCrgen LUKASZ "}));
    // The first part of the place is cut to 16 characters, and the range 1850 to 1860 is kept as
    // its first year with "Abt".
    const ToolResult birth = Run({"field", "db", "1", "5", "4"});
    EXPECT_EQ(birth.lines, (std::vector<std::string>{"A very long plac, Here", "Abt 1850"}));

    // In code page 437 the ü is a byte of its own too.
    ASSERT_EQ(Run({"import", "--codepage", "437", "family.ged", "db437"}).status, 0);
    // The same page must be given for reading: ü is byte 0xFC in 1252 but 0x81 in 437.
    EXPECT_EQ(Run({"field", "--codepage", "437", "db437", "1", "2"}).lines,
              (std::vector<std::string>{"J\xC3\xBCrgen LUKASZ "}));
}

TEST_F(ImportTool, RefusalsAndErrors) {
    DatabaseBuilder b;
    b.AddPerson({.surname = "Kept"});
    // File("") is the directory itself, so `work` becomes a database and "." in the first case
    // names it.
    b.Write(work.File(""));
    const std::string before = ReadFile(work.File("INDIV2.DAT"));
    // A valid HEAD follows on the second line, so the refusal rests on the first line alone.
    WriteFile(work.File("bad.ged"), "<html>\n0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n");
    // Holds a file but no database, which has a refusal of its own.
    TempDir full;
    WriteFile(full.File("notes.txt"), "mine");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{"import", "family.ged", "."},
         1,
         "kyntool: .: is a KYN database; import makes a new one in a new or empty directory\n"},
        {{"import", "family.ged", full.Path()},
         1,
         "kyntool: " + full.Path() + ": cannot be written (the directory is not empty)\n"},
        {{"import", "family.ged", "family.ged"}, 1, "kyntool: family.ged: cannot be written (not a directory)\n"},
        {{"import", "bad.ged", "new1"},
         1,
         "kyntool: bad.ged: is not a GEDCOM file: it does not begin with a HEAD record\n"},
        {{"import", "missing.ged", "new2"}, 1, "kyntool: missing.ged: cannot be read (No such file or directory)\n"},
        {{"import", "family.ged/x.ged", "new3"}, 1, "kyntool: family.ged/x.ged: cannot be read (Not a directory)\n"},
        {{"import", "family.ged"},
         2,
         "kyntool import: needs FILE.ged and DIR\nusage: kyntool import FILE.ged DIR [--codepage 1252|437|850]\n"},
    };
    for (const Case& c : cases) {
        const ToolResult r = Run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[1];
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    // A refused import must leave what was in the target directory byte for byte, and must not
    // leave a new directory behind for the malformed file.
    EXPECT_EQ(ReadFile(work.File("INDIV2.DAT")), before);
    EXPECT_EQ(ReadFile(full.File("notes.txt")), "mine");
    EXPECT_FALSE(kyn::DirectoryExists(work.File("new1")));
}

// The GEDCOM file may come from the standard input or a pipe, read whole as a file is.
TEST_F(ImportTool, ReadsTheStandardInputAndPipes) {
    // The redirection has to reach the shell unquoted; passed through RunKyntool, "<" would be an
    // ordinary argument.
    const ToolResult fromStdin =
        RunKyntoolCommandLine("import - fromstdin < family.ged", work, {.directory = work.Path()});
    EXPECT_EQ(fromStdin.status, 0) << fromStdin.err;
    // Opening a pipe for writing blocks until a reader opens it, so cat runs in the background and
    // the import that follows is its reader.
    ASSERT_EQ(
        std::system(
            ("cd " + ShellArgument(work.Path()) + " && mkfifo pipe.ged && (cat family.ged > pipe.ged &)").c_str()),
        0);
    // The limit turns an import that waits forever on the pipe into a failure with status 124.
    const ToolResult fromPipe =
        RunKyntool({"import", "pipe.ged", "frompipe"}, work, {.directory = work.Path(), .timeLimitSeconds = 60});
    EXPECT_EQ(fromPipe.status, 0) << fromPipe.err;
    // The plain file's import is the reference: the four record files of the other two must equal
    // it byte for byte.
    ASSERT_EQ(Run({"import", "family.ged", "fromfile"}).status, 0);
    for (const char* db : {"fromstdin", "frompipe"})
        for (const char* file : {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT", "NAMADD2.DAT"})
            EXPECT_EQ(ReadFile(work.File(std::string(db) + "/" + file)),
                      ReadFile(work.File(std::string("fromfile/") + file)))
                << db << "/" << file;
}

// Tag names from the file reach stderr as data: an escape sequence becomes spaces, a long name is
// never repeated whole.
TEST_F(ImportTool, TagNamesOnStderrAreCleanedAndCut) {
    // The tag holds an escape, a bell and U+009B, the one-character form of escape plus "[". The
    // literal is split after \x9B because the 2 that follows would be read as another hexadecimal
    // digit.
    WriteFile(work.File("hostile.ged"),
              "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Ash/\n1 _E\x1B]0;owned\x07\xC2\x9B"
              "2J x\n1 _" +
                  std::string(5000, 'L') + " y\n0 TRLR\n");
    const ToolResult r = Run({"import", "hostile.ged", "db"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find('\x1B'), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\x07'), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("\xC2\x9B"), std::string::npos) << r.err;
    // Each control character becomes one space, the two-byte U+009B included: hence one space
    // after _E and two before 2J. The tag is shown in capitals, followed by its count.
    EXPECT_NE(r.err.find("_E ]0;OWNED  2J 1"), std::string::npos) << r.err;
    // At most 64 of the 5000 letters may appear in a row.
    EXPECT_EQ(r.err.find(std::string(65, 'L')), std::string::npos);
    EXPECT_LT(r.err.size(), 1000u);
}

}  // namespace
