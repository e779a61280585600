// The include rule of the tree, read from the table of HACKING.md ("Who may include whom"). It fails
// closed: a source file in a folder without a row, an include that names no file of the tree, a
// system header of no known kind and an include line it cannot read are all offences, as is every
// include the row of its folder does not allow.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// ---- The table -------------------------------------------------------------------------------------

struct Row {
    std::vector<std::string> mayInclude;  // folders, "folder/*" for a folder with its subfolders, headers
    std::set<std::string> kinds;          // kinds of system header
};
using Table = std::map<std::string, Row>;

const std::set<std::string>& HeaderKinds() {
    static const std::set<std::string> kinds = {"standard", "POSIX",    "Qt",         "qpdf",
                                                "CUPS",     "libpaper", "GoogleTest", "Google Benchmark"};
    return kinds;
}

std::string Trimmed(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '`'), s.end());
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, separator);) parts.push_back(Trimmed(part));
    return parts;
}

// The table under the heading "## Who may include whom". A malformed one is an error (a row with a
// kind of header the test does not know, a table that is not there), never an empty rule.
Table ReadTable(const std::string& markdown, std::vector<std::string>* errors) {
    Table table;
    std::istringstream in(markdown);
    std::string line;
    bool inSection = false, inTable = false;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) {
            if (inSection) break;
            inSection = line == "## Who may include whom";
            continue;
        }
        if (!inSection) continue;
        if (line.rfind("|", 0) != 0) {
            if (inTable) break;
            continue;
        }
        std::vector<std::string> cells = Split(line.substr(1, line.rfind('|') - 1), '|');
        if (!inTable) {  // the header line; the separator line follows
            inTable = true;
            if (cells != std::vector<std::string>{"Folder", "May include", "Headers from outside the tree"})
                errors->push_back("HACKING.md: unexpected table header: " + line);
            std::getline(in, line);
            continue;
        }
        if (cells.size() != 3 || cells[0].empty()) {
            errors->push_back("HACKING.md: a row without three cells: " + line);
            continue;
        }
        Row row;
        for (const std::string& entry : Split(cells[1], ','))
            if (!entry.empty()) row.mayInclude.push_back(entry);
        for (const std::string& kind : Split(cells[2], ',')) {
            if (!HeaderKinds().count(kind))
                errors->push_back("HACKING.md: unknown kind of header \"" + kind + "\" in " + line);
            row.kinds.insert(kind);
        }
        if (!table.emplace(cells[0], row).second) errors->push_back("HACKING.md: a second row for " + cells[0]);
    }
    if (table.empty()) errors->push_back("HACKING.md: no table under \"## Who may include whom\"");
    return table;
}

// ---- Headers from outside the tree ------------------------------------------------------------------

std::set<std::string> Words(const std::string& text) {
    std::set<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.insert(w);
    return words;
}

// The C++ standard library as the project may use it (clang 14 on libstdc++ 12 has no <format> and no
// <source_location>).
const std::set<std::string>& StandardHeaders() {
    static const std::set<std::string> headers = Words(
        "algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv chrono "
        "cinttypes climits clocale cmath codecvt compare complex concepts condition_variable coroutine "
        "csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque "
        "exception execution filesystem forward_list fstream functional future initializer_list iomanip "
        "ios iosfwd iostream istream iterator latch limits list locale map memory memory_resource mutex "
        "new numbers numeric optional ostream queue random ranges ratio regex scoped_allocator semaphore "
        "set shared_mutex span sstream stack stdexcept stop_token streambuf string string_view syncstream "
        "system_error thread tuple type_traits typeindex typeinfo unordered_map unordered_set utility "
        "valarray variant vector version");
    return headers;
}

const std::set<std::string>& PosixHeaders() {
    static const std::set<std::string> headers = Words(
        "dirent.h dlfcn.h errno.h fcntl.h fnmatch.h ftw.h getopt.h glob.h grp.h iconv.h langinfo.h libgen.h "
        "limits.h locale.h poll.h pthread.h pwd.h sched.h signal.h spawn.h stdio.h stdlib.h string.h "
        "strings.h termios.h time.h unistd.h utime.h wordexp.h");
    return headers;
}

// The kind of a system header, "" for one of no known kind.
std::string KindOf(const std::string& header) {
    static const std::regex qt(R"(^(Qt[A-Za-z]*(/.*)?|Q[A-Z][A-Za-z0-9]*(\.h)?|q[a-z0-9_]+\.h)$)");
    if (StandardHeaders().count(header)) return "standard";
    if (PosixHeaders().count(header) || header.rfind("sys/", 0) == 0 || header.rfind("netinet/", 0) == 0 ||
        header.rfind("arpa/", 0) == 0)
        return "POSIX";
    if (header.rfind("qpdf/", 0) == 0) return "qpdf";
    if (header.rfind("cups/", 0) == 0) return "CUPS";
    if (header == "paper.h") return "libpaper";
    if (header.rfind("gtest/", 0) == 0 || header.rfind("gmock/", 0) == 0) return "GoogleTest";
    if (header.rfind("benchmark/", 0) == 0) return "Google Benchmark";
    if (std::regex_match(header, qt)) return "Qt";
    return "";
}

// ---- Folders and files ------------------------------------------------------------------------------

// The row of a file (a path relative to the root): its folder under src/ ("database",
// "platform/gdi", "platform" for platform/windows.h); "tests", "bench", "fuzz" or "samples" for all
// that lies below those; else the folder itself, which has no row.
std::string FolderOf(const fs::path& rel) {
    const fs::path dir = rel.parent_path();
    const std::string first = rel.begin()->string();
    if (first == "src") return dir.lexically_relative("src").generic_string();
    if (first == "tests" || first == "bench" || first == "fuzz" || first == "samples") return first;
    return dir.empty() ? "." : dir.generic_string();
}

bool IsSource(const fs::path& p) {
    static const std::set<std::string> extensions = {".cpp", ".cc", ".cxx", ".c", ".h", ".hpp", ".hh", ".ipp", ".inc"};
    return extensions.count(p.extension().string()) != 0;
}

// Whether `entry` of a row's "May include" covers the file `target` (relative to the root) of the
// folder `folder`.
bool Covers(const std::string& entry, const fs::path& target, const std::string& folder) {
    if (entry == "src/*") return target.begin()->string() == "src";
    if (entry.size() > 2 && entry.compare(entry.size() - 2, 2, "/*") == 0) {
        const std::string base = entry.substr(0, entry.size() - 2);
        return target.begin()->string() == "src" && (folder == base || folder.rfind(base + "/", 0) == 0);
    }
    if (fs::path(entry).has_extension()) return target == fs::path("src") / entry;
    return folder == entry;
}

class IncludeRule {
public:
    IncludeRule(fs::path root, Table table) : root_(std::move(root)), table_(std::move(table)) {}

    // "file:line: offence" for every offence of the tree (build folders and hidden ones left out).
    std::vector<std::string> Offences() const {
        std::vector<std::string> found;
        for (auto it = fs::recursive_directory_iterator(root_); it != fs::recursive_directory_iterator(); ++it) {
            const fs::path rel = it->path().lexically_relative(root_);
            const std::string name = rel.filename().string();
            if (it->is_directory() && (name[0] == '.' || (rel.parent_path().empty() && name.rfind("build", 0) == 0))) {
                it.disable_recursion_pending();
                continue;
            }
            if (it->is_regular_file() && IsSource(rel)) Check(rel, &found);
        }
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    void Check(const fs::path& rel, std::vector<std::string>* found) const {
        const std::string folder = FolderOf(rel);
        const auto row = table_.find(folder);
        if (row == table_.end()) {
            found->push_back(rel.generic_string() + ":0: the folder " + folder + " has no row in HACKING.md");
            return;
        }
        static const std::regex directive(R"(^\s*#\s*include(_next)?\b\s*(.*)$)");
        static const std::regex quoted(R"re(^"([^"]+)".*)re");
        static const std::regex angled(R"(^<([^>]+)>.*)");
        std::ifstream in(root_ / rel);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch d, m;
            if (!std::regex_match(line, d, directive)) continue;
            const std::string operand = d.str(2);
            std::string offence;
            if (std::regex_match(operand, m, quoted))
                offence = Judge(rel, folder, row->second, m.str(1), true);
            else if (std::regex_match(operand, m, angled))
                offence = Judge(rel, folder, row->second, m.str(1), false);
            else
                offence = "an include the rule cannot read";
            if (!offence.empty())
                found->push_back(rel.generic_string() + ":" + std::to_string(number) + ": " + operand + ": " + offence);
        }
    }

    // The file of the tree a name includes, as the compiler finds it: beside the including file (for
    // "..." only), then under src/, then under tests/. Empty when the tree has none.
    fs::path Resolve(const fs::path& from, const std::string& name, bool quoted) const {
        std::vector<fs::path> candidates;
        if (quoted) candidates.push_back(from.parent_path() / name);
        candidates.push_back(fs::path("src") / name);
        candidates.push_back(fs::path("tests") / name);
        for (const fs::path& c : candidates) {
            const fs::path normal = c.lexically_normal();
            if (!normal.empty() && normal.begin()->string() != ".." && fs::is_regular_file(root_ / normal))
                return normal;
        }
        return {};
    }

    std::string Judge(const fs::path& rel, const std::string& folder, const Row& row, const std::string& name,
                      bool quoted) const {
        const fs::path target = Resolve(rel, name, quoted);
        if (target.empty()) {
            if (quoted) return "names no file of the tree";
            const std::string kind = KindOf(name);
            if (kind.empty()) return "a header of no known kind";
            return row.kinds.count(kind) ? "" : "a " + kind + " header, which " + folder + " may not include";
        }
        const std::string targetFolder = FolderOf(target);
        if (targetFolder == folder) return "";
        for (const std::string& entry : row.mayInclude)
            if (Covers(entry, target, targetFolder)) return "";
        return folder + " may not include " + target.generic_string();
    }

    fs::path root_;
    Table table_;
};

Table HackingTable() {
    std::vector<std::string> errors;
    Table table = ReadTable(kyntest::ReadFile(std::string(KYN_SOURCE_DIR) + "/HACKING.md"), &errors);
    for (const std::string& e : errors) ADD_FAILURE() << e;
    return table;
}

std::string Lines(const std::vector<std::string>& list) {
    std::string text;
    for (const std::string& s : list) text += s + "\n";
    return text;
}

// Every "May include" entry names a row or a header of the tree: a misspelt entry allows nothing
// quietly.
TEST(IncludeRule, TheTableOfHackingMdNamesWhatExists) {
    const Table table = HackingTable();
    ASSERT_FALSE(table.empty());
    for (const auto& [folder, row] : table)
        for (const std::string& entry : row.mayInclude) {
            const bool header = fs::path(entry).has_extension();
            const std::string base =
                entry.size() > 2 && entry.substr(entry.size() - 2) == "/*" ? entry.substr(0, entry.size() - 2) : entry;
            const bool known = header ? fs::is_regular_file(fs::path(KYN_SOURCE_DIR) / "src" / entry)
                                      : base == "src" || table.count(base) != 0;
            EXPECT_TRUE(known) << folder << ": " << entry;
        }
}

TEST(IncludeRule, HoldsForTheWholeTree) {
    ASSERT_TRUE(fs::is_directory(fs::path(KYN_SOURCE_DIR) / "src/platform"));
    const std::vector<std::string> found = IncludeRule(KYN_SOURCE_DIR, HackingTable()).Offences();
    EXPECT_TRUE(found.empty()) << Lines(found);
}

// One include in one file of a small tree, judged by the table of HACKING.md: the forms that break the
// rule, and beside them forms it allows, so that a rule that refuses everything fails too.
TEST(IncludeRule, JudgesEachFormOfInclude) {
    struct Case {
        const char* file;
        const char* include;  // what follows "#include"
        bool allowed;
    };
    const Case cases[] = {
        // Headers from outside the tree where they do not belong.
        {"src/database/a.cpp", "<QtCore>", false},
        {"src/pedigree/a.cpp", "<QtCore>", false},
        {"src/database/a.cpp", "<pwd.h>", false},
        {"src/pedigree/a.cpp", "<qpdf/QPDF.hh>", false},
        {"src/viewer/a.cpp", "<cups/cups.h>", false},
        {"src/printing/a.cpp", "<QPainter>", false},
        {"tests/database/a_test.cpp", "<unistd.h>", false},
        {"src/platform/kernel/a.cpp", "<QString>", false},
        {"src/tool/a.cpp", "<format>", false},
        {"src/tool/a.cpp", "<boost/optional.hpp>", false},
        // Headers of the tree against the layers, in each form.
        {"src/database/a.cpp", "\"../printing/frame.h\"", false},
        {"src/database/a.cpp", "<printing/frame.h>", false},
        {"src/database/a.cpp", "\"printing/frame.h\"", false},
        {"src/viewer/a.cpp", "\"tool/tool.h\"", false},
        {"src/viewer/a.cpp", "\"support/TestSupport.h\"", false},
        {"src/printing/a.cpp", "<support/TestSupport.h>", false},
        {"src/database/a.cpp", "\"platform/windows.h\"", false},
        {"src/platform/gdi/a.cpp", "\"../user/user.h\"", false},
        {"src/extra/a.cpp", "<string>", false},  // a folder without a row
        {"src/database/a.cpp", "\"gedcom/GEDCOMReader.h\"", false},
        {"src/gedcom/a.cpp", "\"printing/frame.h\"", false},
        {"src/viewer/a.cpp", "\"no/such.h\"", false},
        {"src/viewer/a.cpp", "MACRO_HEADER", false},
        // What the rule allows.
        {"src/database/a.cpp", "\"Records.h\"", true},
        {"src/database/a.cpp", "\"database/Records.h\"", true},
        {"src/database/a.cpp", "\"platform/types.h\"", true},
        {"src/database/a.cpp", "<cstdio>", true},
        {"src/pedigree/a.cpp", "\"../database/Records.h\"", true},
        {"src/viewer/a.cpp", "<printing/frame.h>", true},
        {"src/gedcom/a.cpp", "\"database/Records.h\"", true},
        {"src/tool/a.cpp", "\"gedcom/GEDCOMReader.h\"", true},
        {"src/platform/gdi/a.cpp", "<QPainter>", true},
        {"src/platform/gdi/a.cpp", "<qpdf/QPDF.hh>", true},
        {"src/platform/kernel/a.cpp", "<sys/stat.h>", true},
        {"tests/database/a_test.cpp", "<gtest/gtest.h>", true},
        {"tests/database/a_test.cpp", "\"support/TestSupport.h\"", true},
        {"tests/database/a_test.cpp", "\"viewer/dialogs.h\"", true},
    };
    const Table table = HackingTable();
    for (const Case& c : cases) {
        kyntest::TempDir dir;
        const fs::path root = dir.Path();
        for (const char* header : {"src/database/Records.h", "src/printing/frame.h", "src/tool/tool.h",
                                   "src/gedcom/GEDCOMReader.h", "src/platform/types.h", "src/platform/windows.h",
                                   "src/platform/user/user.h",
                                   "src/viewer/dialogs.h", "tests/support/TestSupport.h"}) {
            fs::create_directories((root / header).parent_path());
            kyntest::WriteFile((root / header).string(), "#pragma once\n");
        }
        fs::create_directories((root / c.file).parent_path());
        kyntest::WriteFile((root / c.file).string(), std::string("// a file\n#") + "include " + c.include + "\n");
        const std::vector<std::string> found = IncludeRule(root, table).Offences();
        EXPECT_EQ(found.empty(), c.allowed) << c.file << ": " << c.include << "\n" << Lines(found);
    }
}

// The table is read as written: its rows, their entries and kinds, and an unknown kind or a missing
// table is an error.
TEST(IncludeRule, ReadsTheTableAndRefusesAMalformedOne) {
    std::vector<std::string> errors;
    const Table table = ReadTable(
        "# Guide\n\n## Who may include whom\n\ntext\n\n| Folder | May include | Headers from outside the tree |\n"
        "|---|---|---|\n| `database` | `platform/kernel`, `platform/types.h` | standard |\n"
        "| `platform/kernel` | | standard, POSIX |\n\nafter\n\n## Other\n| `x` | | standard |\n",
        &errors);
    EXPECT_TRUE(errors.empty()) << Lines(errors);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at("database").mayInclude, (std::vector<std::string>{"platform/kernel", "platform/types.h"}));
    EXPECT_EQ(table.at("platform/kernel").kinds, (std::set<std::string>{"standard", "POSIX"}));
    EXPECT_TRUE(table.at("platform/kernel").mayInclude.empty());

    for (const char* bad : {"## Who may include whom\n| Folder | May include | Headers from outside the tree |\n"
                            "|---|---|---|\n| `database` | | standard, Qt5 |\n",
                            "## Who may include whom\nno table\n", "## Folders\n| `database` | | standard |\n"}) {
        errors.clear();
        ReadTable(bad, &errors);
        EXPECT_FALSE(errors.empty()) << bad;
    }
}

}  // namespace
