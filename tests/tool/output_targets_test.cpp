// What kyntool's outputs do to what stands at the output path: a new name, a regular file, links to
// a file or to nothing, a FIFO, a device, and the files of the database itself; and output names
// that are not UTF-8.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "support/DatabaseBuilder.h"
#include "support/TestSupport.h"

using namespace kyntest;
namespace fs = std::filesystem;

namespace {

constexpr int kWatchdogSeconds = 60;

fs::perms ModeOf(const std::string& path) { return fs::status(path).permissions(); }

// A FIFO or a device node made by the system's own command; false where it is not permitted.
bool MakeNode(const std::string& command, const std::string& path, const std::string& rest = "") {
    return std::system((command + " " + ShellArgument(path) + rest + " 2>/dev/null").c_str()) == 0;
}

// The names in a directory (to see that nothing was left or added beside the output).
std::vector<std::string> Names(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class OutputTargets : public ::testing::Test {
protected:
    TempDir work, database;

    void SetUp() override {
        DatabaseBuilder b;
        const WORD dad = b.AddPerson({.surname = "Tudor", .given1 = "Owen", .sex = 'M'});
        const WORD mum = b.AddPerson({.surname = "Valois", .given1 = "Catherine", .sex = 'F'});
        const WORD kid = b.AddPerson({.surname = "Tudor", .given1 = "Edmund", .sex = 'M'});
        b.AddMarriage({.husband = dad, .wife = mum, .children = {kid}});
        b.SetSubmitter({.name = "Tester"});
        b.Write(database.Path());
        setenv("SOURCE_DATE_EPOCH", "726192000", 1);
    }
    void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }

    ToolResult Run(const std::vector<std::string>& args) {
        return RunKyntool(args, work, {.directory = work.Path(), .timeLimitSeconds = kWatchdogSeconds});
    }
};

struct Command {
    const char* name;
    std::function<std::vector<std::string>(const std::string& db, const std::string& out)> args;
    // Whether `got` is the output that `reference` (written to a new name) is: the GEDCOM byte for
    // byte; a PDF of the same length (its font subset names differ from run to run).
    std::function<bool(const std::string& got, const std::string& reference)> same;
};

const Command kCommands[] = {
    {"gedcom",
     [](const std::string& db, const std::string& out) {
         return std::vector<std::string>{"gedcom", db, out};
     },
     [](const std::string& got, const std::string& reference) { return got == reference; }},
    {"print pedigree",
     [](const std::string& db, const std::string& out) {
         return std::vector<std::string>{"print", "pedigree", db, "3", "--output", out};
     },
     [](const std::string& got, const std::string& reference) {
         return got.rfind("%PDF-", 0) == 0 && got.size() == reference.size();
     }},
};

TEST_F(OutputTargets, EachKindOfTargetGetsTheBytesInItsOwnWay) {
    for (const Command& command : kCommands) {
        SCOPED_TRACE(command.name);
        fs::create_directories(work.File("sub"));
        const ToolResult first = Run(command.args(database.Path(), work.File("reference.pdf")));
        ASSERT_EQ(first.status, 0) << first.err;
        const std::string reference = ReadFile(work.File("reference.pdf"));
        const std::string indiv = ReadFile(database.File("INDIV2.DAT"));
        const std::vector<std::string> databaseNames = Names(database.Path());

        // 1. A new name.
        {
            const ToolResult r = Run(command.args(database.Path(), "new.pdf"));
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.out, work.File("new.pdf") + "\n");
            EXPECT_TRUE(command.same(ReadFile(work.File("new.pdf")), reference));
        }
        // 2. A regular file: replaced by a new file, its mode kept (a hard link to the old one keeps
        // the old contents: nothing was written into it).
        {
            WriteFile(work.File("old.pdf"), "old contents");
            fs::permissions(work.File("old.pdf"), fs::perms(0600));
            fs::create_hard_link(work.File("old.pdf"), work.File("old-link"));
            const ToolResult r = Run(command.args(database.Path(), "old.pdf"));
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_TRUE(command.same(ReadFile(work.File("old.pdf")), reference));
            EXPECT_EQ(ModeOf(work.File("old.pdf")), fs::perms(0600));
            EXPECT_EQ(ReadFile(work.File("old-link")), "old contents");
        }
        // 3. A symlink to a file in another directory: the file there is replaced, the link stays.
        {
            WriteFile(work.File("sub/real.pdf"), "old");
            fs::permissions(work.File("sub/real.pdf"), fs::perms(0640));
            fs::create_symlink("sub/real.pdf", work.File("link.pdf"));
            const ToolResult r = Run(command.args(database.Path(), "link.pdf"));
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.out, work.File("link.pdf") + "\n");
            EXPECT_TRUE(fs::is_symlink(work.File("link.pdf")));
            EXPECT_EQ(fs::read_symlink(work.File("link.pdf")), "sub/real.pdf");
            EXPECT_TRUE(command.same(ReadFile(work.File("sub/real.pdf")), reference));
            EXPECT_EQ(ModeOf(work.File("sub/real.pdf")), fs::perms(0640));
            EXPECT_EQ(Names(work.File("sub")), std::vector<std::string>{"real.pdf"});  // no temporary left
        }
        // 4. A dangling symlink: the name it points at is created.
        {
            fs::create_symlink("sub/made.pdf", work.File("dangling.pdf"));
            const ToolResult r = Run(command.args(database.Path(), "dangling.pdf"));
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_TRUE(fs::is_symlink(work.File("dangling.pdf")));
            EXPECT_TRUE(command.same(ReadFile(work.File("sub/made.pdf")), reference));
        }
        // 5. A FIFO with a reader: written into, still a FIFO.
        {
            ASSERT_TRUE(MakeNode("mkfifo", work.File("fifo.pdf")));
            std::string got;
            std::thread reader([&] {
                std::ifstream in(work.File("fifo.pdf"), std::ios::binary);
                got.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            });
            const ToolResult r = Run(command.args(database.Path(), "fifo.pdf"));
            if (r.status != 0) std::ofstream(work.File("fifo.pdf")).put('\n');  // so that the reader ends
            reader.join();
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_TRUE(command.same(got, reference));
            EXPECT_EQ(fs::symlink_status(work.File("fifo.pdf")).type(), fs::file_type::fifo);
        }
        // 6. A device like /dev/null, where devices can be made: written into, still the device.
        if (MakeNode("mknod -m 666", work.File("null.pdf"), " c 1 3")) {
            const ToolResult r = Run(command.args(database.Path(), "null.pdf"));
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(fs::symlink_status(work.File("null.pdf")).type(), fs::file_type::character);
        }
        // 7. A file of the database, by a link or by a name that differs only in case: refused, the
        // database as it was.
        fs::create_symlink(database.File("INDIV2.DAT"), work.File("indiv.pdf"));
        for (const std::string& out : {work.File("indiv.pdf"), database.File("indiv2.dat")}) {
            SCOPED_TRACE(out);
            if (std::string(command.name) != "gedcom" && out.find(".pdf") == std::string::npos) continue;
            const ToolResult r = Run(command.args(database.Path(), out));
            EXPECT_EQ(r.status, 1);
            EXPECT_NE(r.err.find(": cannot be written (it is a file of the open database)"), std::string::npos)
                << r.err;
            EXPECT_EQ(r.out, "");
        }
        EXPECT_EQ(ReadFile(database.File("INDIV2.DAT")), indiv);
        EXPECT_EQ(Names(database.Path()), databaseNames);

        for (const auto& entry : fs::directory_iterator(work.Path())) fs::remove_all(entry.path());
    }
}

// `-` is the standard output of gedcom.
TEST_F(OutputTargets, DashIsTheStandardOutputOfGedcom) {
    ASSERT_EQ(Run({"gedcom", database.Path(), "family.ged"}).status, 0);
    const ToolResult r = Run({"gedcom", database.Path(), "-"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, ReadFile(work.File("family.ged")));
    EXPECT_FALSE(fs::exists(work.File("-")));
}

// `--output -` is the standard output of the print commands: the PDF alone, no path line.
TEST_F(OutputTargets, DashIsTheStandardOutputOfThePrintCommands) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"print", "pedigree", database.Path(), "3"},
                                                 std::vector<std::string>{"print", "fgs", database.Path(), "1"}}) {
        SCOPED_TRACE(args[1]);
        std::vector<std::string> toFile = args, toStdout = args;
        toFile.insert(toFile.end(), {"--output", "file.pdf"});
        toStdout.insert(toStdout.end(), {"-o", "-"});
        ASSERT_EQ(Run(toFile).status, 0);
        const ToolResult r = Run(toStdout);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out.rfind("%PDF-", 0), 0u);
        EXPECT_EQ(r.out.size(), ReadFile(work.File("file.pdf")).size());
        EXPECT_FALSE(fs::exists(work.File("-")));
    }
}

// A folder named with its "/" is made when it is missing, with the folders above it; without the
// "/" a missing folder is told as such and nothing is made.
TEST_F(OutputTargets, MissingFoldersAreMadeWhenNamedWithTheirSlash) {
    WriteFile(work.File("plain"), "x");
    struct Case {
        std::string output;
        int status;
        std::string err;  // the start of stderr
    };
    const Case cases[] = {
        {"charts/", 0, ""},
        {"deep/er/charts/", 0, ""},
        {"missing", 1, "kyntool: missing: no such folder"},
        {"plain/", 1, "kyntool: plain/: cannot be written (Not a directory)"},
        {"plain/charts/", 1, "kyntool: plain/charts/: cannot be written (Not a directory)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        const ToolResult r = Run({"print", "pedigree", database.Path(), "1", "--output", c.output});
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
        if (c.status == 0) {
            ASSERT_EQ(r.lines.size(), 1u);
            EXPECT_EQ(r.lines[0].rfind(work.File(c.output), 0), 0u) << r.lines[0];
            EXPECT_TRUE(fs::is_regular_file(r.lines[0]));
        }
    }
    EXPECT_FALSE(fs::exists(work.File("missing")));
    // A database that cannot be opened leaves no folder behind.
    EXPECT_EQ(Run({"print", "pedigree", work.File("nodb"), "1", "--output", "unused/"}).status, 1);
    EXPECT_FALSE(fs::exists(work.File("unused")));
}

// A standard output whose reader has gone ends kyntool by SIGPIPE (status 141 in the shell), with
// nothing on stderr, also when the parent had the signal ignored. The reader is gone for certain
// before kyntool starts: it closes its end, then lets kyntool's side go on through a FIFO.
TEST_F(OutputTargets, AClosedPipeEndsQuietlyBySigpipe) {
    const std::string kyntool = ShellArgument(std::string(KYN_BINARY_DIR) + "/kyntool");
    const std::string db = ShellArgument(database.Path());
    const std::string commands[] = {"gedcom " + db + " -", "pedigree " + db, "print fgs " + db + " 1 -o -"};
    ASSERT_TRUE(MakeNode("mkfifo", work.File("gone")));
    for (const std::string& command : commands) {
        for (const char* before : {"", "trap '' PIPE; "}) {
            SCOPED_TRACE(before + command);
            const std::string script = "{ read x < gone; " + std::string(before) + kyntool + " " + command +
                                       " 2> err; echo $? > rc; } | { exec 0<&-; echo > gone; }";
            std::system(("cd " + ShellArgument(work.Path()) + " && sh -c " + ShellArgument(script)).c_str());
            EXPECT_EQ(ReadFile(work.File("rc")), "141\n");
            EXPECT_EQ(ReadFile(work.File("err")), "");
        }
    }
}

// Output names that are not UTF-8 keep their bytes: a file, and a directory the charts go into.
TEST_F(OutputTargets, NamesThatAreNotUtf8KeepTheirBytes) {
    const std::string ged = "x\xE9y.ged", pdf = "x\xE9y.pdf", folder = "d\xE9";
    fs::create_directories(work.File(folder));
    EXPECT_EQ(Run({"gedcom", database.Path(), ged}).status, 0);
    EXPECT_EQ(Run({"print", "pedigree", database.Path(), "1", "--output", pdf}).status, 0);
    const ToolResult r = Run({"print", "pedigree", database.Path(), "1", "--output", folder});
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0].rfind(work.File(folder) + "/", 0), 0u);
    EXPECT_TRUE(fs::is_regular_file(r.lines[0]));
    EXPECT_EQ(Names(work.Path()), (std::vector<std::string>{folder, "err", "out", "rc", ged, pdf}));
}

// A block device (a loop device, say) is never written, nor a file without write permission bits,
// even for root; both are told, and left as they were.
TEST_F(OutputTargets, BlockDevicesAndReadOnlyFilesAreRefused) {
    const bool block = MakeNode("mknod", work.File("loop"), " b 7 200");
    if (!block) std::printf("skipped: a block device cannot be made here\n");
    WriteFile(work.File("readonly"), "keep");
    fs::permissions(work.File("readonly"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    for (const Command& command : kCommands) {
        for (const char* target : {"loop", "readonly"}) {
            SCOPED_TRACE(std::string(command.name) + " " + target);
            if (std::string(target) == "loop" && !block) continue;
            const std::string out = std::string(target) + (std::string(command.name) == "gedcom" ? ".ged" : ".pdf");
            fs::create_symlink(work.File(target), work.File(out));  // the rule holds through a link too
            const ToolResult r = Run(command.args(database.Path(), out));
            EXPECT_EQ(r.status, 1);
            EXPECT_NE(r.err.find(std::string(target) == "loop" ? "it is a block device" : "Permission denied"),
                      std::string::npos)
                << r.err;
            fs::remove(work.File(out));
        }
    }
    if (block) {
        EXPECT_EQ(fs::symlink_status(work.File("loop")).type(), fs::file_type::block);
    }
    EXPECT_EQ(ReadFile(work.File("readonly")), "keep");
}

}  // namespace
