// kyntool as a user runs it: field and pedigree output lines, the arguments every command shares,
// records past the end, messages and exit statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "database/KYNVW.h"
#include "platform/kernel/kernel.h"
#include "support/DatabaseBuilder.h"
#include "support/TestSupport.h"

using namespace kyntest;

namespace {

using Result = ToolResult;

class Tool : public ::testing::Test {
protected:
    Result Run(const std::vector<std::string>& args, const std::string& stdoutPath = "") {
        return RunKyntool(args, work, {.stdoutPath = stdoutPath});
    }
    static std::vector<std::string> Fields(const std::string& line) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        while (true) {
            const std::size_t tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos) return fields;
            start = tab + 1;
        }
    }
    // RIN 1 (a man with an unrecorded wife's sex), his parents, a grandmother; control characters
    // and a code page byte in the texts.
    void SetUp() override {
        DatabaseBuilder b;
        const WORD me = b.AddPerson({.surname = "Smith",
                                     .given1 = "John",
                                     .sex = 'M',
                                     .birth = Day(3, 4, 0),
                                     .birthPlace = {"Spring\tfield", "", "Sangamon", "Illinois"},
                                     .death = Day(11, 2, 1700, 0, 1)});
        const WORD wife = b.AddPerson({.surname = "Jos\xE9", .given1 = "Ann\x01", .sex = ' '});
        const WORD dad = b.AddPerson({.surname = "Smith", .given1 = "Dad", .sex = 'm'});
        const WORD mum = b.AddPerson({.surname = "Jones", .given1 = "Mum", .sex = 'f'});
        const WORD gran = b.AddPerson({.surname = "Gran", .sex = 'F'});
        b.AddMarriage({.husband = me, .wife = wife, .date = Day(1, 1, 1920), .place = {"Boston", "", "", ""}});
        b.AddMarriage({.husband = dad, .wife = mum, .children = {me}, .date = Day(0, 0, 1890, 1)});
        b.AddMarriage({.wife = gran, .children = {mum}});
        b.AddEmptyPeople(1);  // RIN 6, an all-zero record: the last individual
        b.SetNoise(9);
        b.Write(db.Path());
    }
    TempDir work, db;
};

}  // namespace

TEST_F(Tool, FieldPrintsOneLinePerCode) {
    const Result r = Run({"field", db.Path(), "1", "2", "4", "5", "10", "24", "46", "68", "0", "92", "65535"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "John SMITH \n3 Apr \nSpring field, Sangamon, Illinois\nBef 11 Feb 1700/1701\n"
              "Ann  JOS\xC3\x89 \nDad SMITH \nMum JONES \n\n\n\n");                     // SURNAME capitalises é too
    EXPECT_EQ(Run({"field", db.Path(), "1", "88", "89"}).out, "1 Jan 1920\nBoston\n");  // an MRIN
    EXPECT_EQ(Run({"field", db.Path(), "00001", "088"}).out, "1 Jan 1920\n");           // leading zeros
    EXPECT_EQ(Run({"field", db.Path(), "1", "88", "--codepage", "437"}).out, "1 Jan 1920\n");
    EXPECT_EQ(Run({"field", db.Path(), "2", "2", "--codepage=437"}).out, "Ann  JOS\xCE\x98 \n");  // 0xE9 in 437
}

TEST_F(Tool, PedigreeLines) {
    const Result r = Run({"pedigree", db.Path(), "--generations", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> expected = {
        "0\t2\t1\t0\tAnn  JOS\xC3\x89\t\t\t\t\t\t",  // names without the space the form leaves
        "1\t1\t1\t1\tJohn SMITH\t3 Apr \tSpring field, Sangamon, Illinois\tBef 11 Feb 1700/1701\t\t\t",
        "2\t3\t2\t1\tDad SMITH\t\t\t\t\tAbt 1890\t",
        "3\t4\t2\t2\tMum JONES\t\t\t\t\t\t",
        "7\t5\t3\t2\tGRAN\t\t\t\t\t\t",  // mother only: 6 is empty, her marriage not shown at 7
    };
    EXPECT_EQ(r.lines, expected);
    for (const std::string& line : r.lines) EXPECT_EQ(Fields(line).size(), 11u) << line;
    // The father at position 1 has his wife at position 0.
    const Result dad = Run({"pedigree", db.Path(), "3", "--generations", "2"});
    ASSERT_EQ(dad.lines.size(), 2u);
    EXPECT_EQ(dad.lines[0], "0\t4\t2\t2\tMum JONES\t\t\t\t\t\t");
}

TEST_F(Tool, UsageErrorsExitTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"field", db.Path(), "1"},  // no CODE
        {"field", db.Path(), "65536", "2"},
        {"field", db.Path(), "0065536", "2"},
        {"field", db.Path(), "-1", "2"},
        {"field", db.Path(), "1", "abc"},
        {"field", db.Path(), "1", "2x"},
        {"field", db.Path(), "1", " 2"},
        {"field", db.Path(), "1", "2", "--codepage", "65001"},
        {"pedigree", db.Path(), "--generations", "7"},
        {"pedigree", db.Path(), "--generations", "1"},
        {"pedigree", db.Path(), "--generations"},
        {"pedigree", db.Path(), "1", "2"},
        {"pedigree", db.Path(), "--spouse", "2"},
        {"pedigree"},
        {"frobnicate"},
        {},
    };
    for (const auto& args : cases) {
        const Result r = Run(args);
        EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args[0]) << " " << (args.size() > 2 ? args[2] : "");
        EXPECT_TRUE(r.out.empty());
        EXPECT_FALSE(r.err.empty());
    }
    EXPECT_NE(Run({"pedigree", db.Path(), "--generations", "7"}).err.find("usage: kyntool pedigree"),
              std::string::npos);
}

TEST_F(Tool, DatabaseProblemsExitOneWithOneLine) {
    TempDir incomplete;
    WriteFile(incomplete.File("INDIV2.DAT"), "");
    WriteFile(incomplete.File("marr2.dat"), "");
    WriteFile(work.File("plain"), "x");
    for (const std::string& dir :
         {work.File("missing"), incomplete.Path(), work.File("plain"), work.File("plain") + "/sub"}) {
        const Result r = Run({"pedigree", dir});
        EXPECT_EQ(r.status, 1) << dir;
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // Names in any case are found.
    WriteFile(incomplete.File("Name2.Dat"), "");
    const Result r = Run({"pedigree", incomplete.Path()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");  // empty files hold nobody
}

TEST_F(Tool, UnwritableOutputExitsOne) {
    const Result r = Run({"field", db.Path(), "1", "2"}, "/dev/full");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
}

TEST_F(Tool, Help) {
    const Result tool = Run({"--help"});
    EXPECT_EQ(tool.status, 0);
    EXPECT_NE(tool.out.find("field"), std::string::npos);
    EXPECT_NE(tool.out.find("pedigree"), std::string::npos);
    // What happens to an existing output, for each writing command.
    EXPECT_NE(tool.out.find("gedcom replaces an existing OUT.ged"), std::string::npos);
    EXPECT_NE(tool.out.find("print\ncommands replace an existing PATH ending in .pdf"), std::string::npos) << tool.out;
    EXPECT_NE(tool.out.find("never overwrite one"), std::string::npos);
    for (const char* command : {"field", "pedigree"}) {
        const Result r = Run({command, "--help"});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.rfind(std::string("usage: kyntool ") + command, 0), 0u) << r.out;
    }
}

TEST_F(Tool, NeverChangesTheDatabase) {
    const std::string before =
        ReadFile(db.File("INDIV2.DAT")) + ReadFile(db.File("MARR2.DAT")) + ReadFile(db.File("NAME2.DAT"));
    Run({"pedigree", db.Path(), "--generations", "6"});
    Run({"field", db.Path(), "1", "2", "24"});
    EXPECT_EQ(ReadFile(db.File("INDIV2.DAT")) + ReadFile(db.File("MARR2.DAT")) + ReadFile(db.File("NAME2.DAT")),
              before);
}

// The command line as a Unix tool: --version, --codepage before or after the command, the group
// help, short options, records past the end of their file, paths that are no directory. Run
// without QT_QPA_PLATFORM and with a display that does not exist: kyntool chooses Qt's offscreen
// platform itself, and on success nothing reaches stderr.
TEST_F(Tool, ArgumentsAndExitStatuses) {
    WriteFile(work.File("plain"), "x");
    const std::string pdf = work.File("chart.pdf");
    const std::string annJose = "Ann  JOS\xCE\x98 \n";  // 0xE9 in code page 437
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;  // contained in stdout (stdout is empty on failure)
        std::string err;  // the start of stderr ("" on success: all of it)
    };
    const Case cases[] = {
        {{"--version"}, 0, "kyntool 1.2\n", ""},
        {{"--codepage", "437", "field", db.Path(), "2", "2"}, 0, annJose, ""},
        {{"--codepage=437", "field", db.Path(), "2", "2"}, 0, annJose, ""},
        {{"field", db.Path(), "2", "2", "--codepage", "437"}, 0, annJose, ""},
        {{"--codepage", "", "field", db.Path(), "2", "2"},
         2,
         "",
         "kyntool: --codepage must be 1252, 437 or 850, not ''"},
        {{"field", db.Path(), "2", "2", "--codepage="}, 2, "", "kyntool field: --codepage must be 1252, 437 or 850"},
        {{"--frobnicate", "field"}, 2, "", "kyntool: unknown option --frobnicate"},
        {{"print", "--help"}, 0, "print fgs", ""},
        {{"print", "--help"}, 0, "print pedigree", ""},
        {{"print"},
         2,
         "",
         "kyntool: print needs one more word: kyntool print book, kyntool print descendants, kyntool print fgs, "
         "kyntool print pedigree\n"},
        {{"pedigree", db.Path(), "-g", "2"}, 0, "3\t4\t2\t2\tMum JONES", ""},
        {{"field", db.Path(), "1", "2", "-o", pdf}, 2, "", "kyntool field: unknown option -o\n"},  // no --output
        // Records past the end are errors; an all-zero record inside the file and 0 are not.
        {{"pedigree", db.Path(), "500"}, 1, "", "kyntool: RIN 500 is past the last individual (6)\n"},
        {{"pedigree", db.Path(), "6"}, 0, "1\t6\t0\t0\t", ""},
        {{"pedigree", db.Path(), "0", "-g", "2"}, 0, "1\t1\t1\t1\tJohn SMITH", ""},
        {{"cascade", db.Path(), "999"}, 1, "", "kyntool: RIN 999 is past the last individual (6)\n"},
        {{"print", "pedigree", db.Path(), "999", "-o", pdf},
         1,
         "",
         "kyntool: RIN 999 is past the last individual (6)\n"},
        {{"print", "pedigree", db.Path(), "1", "--spouse", "7", "-o", pdf}, 1, "", "kyntool: RIN 7 is past the last"},
        {{"print", "fgs", db.Path(), "999", "-o", pdf}, 1, "", "kyntool: MRIN 999 is past the last marriage (3)\n"},
        {{"field", db.Path(), "7", "2"}, 1, "", "kyntool: RIN 7 is past the last individual (6)\n"},
        {{"field", db.Path(), "4", "2", "88"}, 1, "", "kyntool: MRIN 4 is past the last marriage (3)\n"},
        {{"field", db.Path(), "6", "2"}, 0, "\n", ""},
        {{"field", db.Path(), "999", "92"}, 0, "\n", ""},  // no field: no record to check
        {{"print", "fgs", db.Path(), "0", "-o", work.File("blank.pdf")}, 0, work.File("blank.pdf") + "\n", ""},
        // Paths that are no database directory, and outputs that cannot be written.
        {{"pedigree", work.File("plain")}, 1, "", "kyntool: " + work.File("plain") + ": not a directory\n"},
        {{"pedigree", work.File("plain") + "/db"}, 1, "", "kyntool: " + work.File("plain") + "/db: not a directory\n"},
        {{"pedigree", work.File("missing")}, 1, "", "kyntool: " + work.File("missing") + ": no such directory\n"},
        {{"print", "fgs", db.Path(), "1", "-o", work.File("missing") + "/x.pdf"},
         1,
         "",
         "kyntool: " + work.File("missing") + "/x.pdf: cannot be written (No such file or directory)\n"},
        {{"print", "fgs", db.Path(), "1", "-o", work.File("plain") + "/x.pdf"},
         1,
         "",
         "kyntool: " + work.File("plain") + "/x.pdf: cannot be written (Not a directory)\n"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += " " + a;
        SCOPED_TRACE(line);
        const Result r =
            RunKyntool(c.args, work, {.environment = "-u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR DISPLAY=:1919"});
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.status == 0) {
            EXPECT_EQ(r.err, "");
            EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
        } else {
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
            if (c.status == 1) {
                EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            }
        }
    }
    EXPECT_FALSE(kyn::FileExists(pdf));  // no failing print left a file

    // The viewer tells its version the same way, without opening a window.
    const char* binary = KYN_BINARY_DIR;
    const std::string out = work.File("kynvw.out");
    const int status = std::system(
        (ShellArgument(std::string(binary ? binary : ".") + "/kynvw") + " --version > " + ShellArgument(out) + " 2>&1")
            .c_str());
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadFile(out), "kynvw 1.2\n" + std::string(kProgramLicence) + "\n");
}

// One conventional parser for every command: the GNU forms of an option with a value, options on
// either side of the operands, "--" ending the options; also when POSIXLY_CORRECT asks getopt to
// stop at the first operand.
TEST_F(Tool, OptionsInEveryGnuForm) {
    const std::string reference = Run({"pedigree", db.Path(), "1", "--generations", "2"}).out;
    ASSERT_EQ(std::count(reference.begin(), reference.end(), '\n'), 4) << reference;
    const std::vector<std::vector<std::string>> forms = {
        {"pedigree", db.Path(), "1", "-g2"},
        {"pedigree", db.Path(), "1", "-g", "2"},
        {"pedigree", db.Path(), "1", "--generations=2"},
        {"pedigree", "--generations", "2", db.Path(), "1"},
        {"pedigree", db.Path(), "-g2", "1"},
        {"pedigree", "--gen=2", db.Path(), "1"},  // a unique beginning of the name
        {"pedigree", "-g2", "--", db.Path(), "1"},
        {"--codepage=1252", "pedigree", "-g", "2", db.Path(), "1", "--codepage", "1252"},
    };
    for (const char* environment : {"-u POSIXLY_CORRECT", "POSIXLY_CORRECT=1"}) {
        for (const auto& args : forms) {
            std::string line = environment;
            for (const std::string& a : args) line += " " + a;
            SCOPED_TRACE(line);
            const Result r = RunKyntool(args, work, {.environment = environment});
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.out, reference);
        }
    }
    // After "--" an argument that looks like an option is an operand; the errors name the option.
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case errors[] = {
        {{"pedigree", "--", db.Path(), "-g2"}, "kyntool pedigree: RIN must be a number from 0 to 65535, not '-g2'\n"},
        {{"pedigree", db.Path(), "-g"}, "kyntool pedigree: -g needs a value\n"},
        {{"pedigree", db.Path(), "-x"}, "kyntool pedigree: unknown option -x\n"},
        {{"pedigree", db.Path(), "--frob=1"}, "kyntool pedigree: unknown option --frob\n"},
        {{"pedigree", db.Path(), "--help=1"}, "kyntool pedigree: --help takes no value\n"},
        {{"print", "pedigree", db.Path(), "1", "--c", "-o", "x.pdf"},
         "kyntool print pedigree: ambiguous option --c (--codepage, --cascade)\n"},
    };
    for (const Case& c : errors) {
        const Result r = RunKyntool(c.args, work, {.environment = "POSIXLY_CORRECT=1"});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), c.err);
    }
}

// find lists the people whose names hold every word, in GoTo Name's order and by its matching
// (case and accents aside), with the birth and death years.
TEST_F(Tool, FindListsMatchingNames) {
    const Result smiths = Run({"find", db.Path(), "smith"});
    EXPECT_EQ(smiths.status, 0) << smiths.err;
    EXPECT_EQ(smiths.out, "3\tDad SMITH\t\t\n1\tJohn SMITH\t\t1700\n");
    // Two words, both in the name; an accent found without it; no match prints nothing.
    EXPECT_EQ(Run({"find", db.Path(), "JOHN", "smi"}).out, "1\tJohn SMITH\t\t1700\n");
    EXPECT_EQ(Run({"find", db.Path(), "jose"}).lines, std::vector<std::string>{"2\tAnn  JOS\xC3\x89\t\t"});
    const Result none = Run({"find", db.Path(), "nobody"});
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(Run({"find", db.Path()}).status, 2);
}
