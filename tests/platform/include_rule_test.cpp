// The include rules of the tree: only src/platform/ may include Qt or POSIX headers (everything else
// is written against the layer), and every include between the folders of src/ points down the
// layers as the table below draws them.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>
#include "gdi_test_util.h"

namespace {

namespace fs = std::filesystem;

// Takes the header name exactly as written between the brackets or quotes. Both patterns must
// match the whole name, so "platform/windows.h" passes even though it contains a platform header's
// name. The static regexes are compiled once, on the first call, because this runs for each
// include line the scan finds.
bool Forbidden(const std::string& header) {
    // Three alternatives: a module path such as "QtWidgets/QDialog", a class header such as
    // "QWidget" with or without ".h", and a lowercase header such as "qglobal.h".
    static const std::regex qt(R"(^(Qt[A-Za-z]*/.*|Q[A-Z][A-Za-z]*(\.h)?|q[a-z_]+\.h)$)");
    static const std::regex posix(R"(^(unistd\.h|dirent\.h|fcntl\.h|sys/.*)$)");
    return std::regex_match(header, qt) || std::regex_match(header, posix);
}

// extension() keeps the leading dot, so the entries carry it too. The comparison is exact and
// case-sensitive; "notes.txt" is therefore skipped whatever it contains.
bool IsSource(const fs::path& p) {
    static const std::vector<std::string> extensions = {".cpp", ".cc", ".cxx", ".h", ".hpp", ".hh", ".ipp", ".inc"};
    return std::find(extensions.begin(), extensions.end(), p.extension().string()) != extensions.end();
}

// "file:line: header" for every forbidden include under `root` outside src/platform/, build
// directories and hidden ones.
std::vector<std::string> Offenders(const fs::path& root) {
    std::vector<std::string> found;
    // Accepts both bracketed and quoted includes, with blanks before and after the hash. The
    // anchor keeps an include behind "//" from matching. Group 1 is the bare header name.
    const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    // An explicit iterator is needed because pruning a directory is a call on the iterator, not on
    // the entry. A default-constructed one marks the end.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        // Working relative to the root keeps the folders above it out of the tests below: a
        // checkout under a directory named "build" is still scanned.
        const fs::path rel = fs::relative(it->path(), root);
        const std::string first = rel.begin()->string();
        // "build" is tested as a prefix of the first component, so only top-level directories such
        // as "build-x" are pruned. The dot is tested on the last component and so works at any
        // depth. Files never enter this branch.
        if (it->is_directory() &&
            (rel == fs::path("src/platform") || first.rfind("build", 0) == 0 || rel.filename().string()[0] == '.')) {
            // Without this the next increment would descend into the directory; `continue` alone
            // skips only the entry itself.
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !IsSource(it->path())) continue;
        std::ifstream in(it->path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (std::regex_search(line, m, include) && Forbidden(m.str(1)))
                found.push_back(rel.string() + ":" + std::to_string(number) + ": " + m.str(1));
        }
    }
    return found;
}

// The folders each folder may include from (besides its own, and platform/types.h, which all may).
// "platform" stands for every folder of the platform (and platform/windows.h, which gathers them);
// "src" for every folder of src/.
const std::map<std::string, std::set<std::string>> kAllowed = {
    {"platform/kernel", {}},
    {"platform/gdi", {"platform/kernel"}},
    {"platform/user", {"platform/gdi", "platform/kernel"}},
    {"platform/commdlg", {"platform/user", "platform/gdi", "platform/kernel"}},
    {"platform/help", {"platform/user", "platform/gdi", "platform/kernel"}},
    {"platform/bench", {"platform/gdi", "platform/kernel"}},
    {"platform", {"platform"}},
    {"database", {"platform/kernel"}},
    {"pedigree", {"database", "platform/gdi", "platform/kernel"}},
    {"printing", {"database", "pedigree", "platform"}},
    {"viewer", {"src"}},
    {"tool", {"database", "pedigree", "printing", "platform"}},
    {"tests", {"src"}},
    {"bench", {"src"}},
    {"fuzz", {"src"}},
};

// First components that count as folders of src/, for files and for includes alike. A new folder
// must be added here, or its files are not checked, and also get a row in kAllowed, or its
// includes of other folders are all refused.
const std::set<std::string> kSourceFolders = {"platform", "database", "pedigree", "printing", "viewer", "tool"};

std::vector<std::string> Parts(const std::string& path) {
    std::vector<std::string> parts;
    for (const fs::path& part : fs::path(path)) parts.push_back(part.string());
    return parts;
}

// The folder a file of the tree belongs to ("" for files outside the table's folders).
std::string FolderOf(const fs::path& rel) {
    // The depth decides between a platform folder and the platform's own files:
    // "src/platform/gdi/a.cpp" has four parts and gives "platform/gdi", while
    // "src/platform/windows.h" has three and gives "platform".
    const std::vector<std::string> p = Parts(rel.string());
    if (p.size() >= 2 && (p[0] == "tests" || p[0] == "bench" || p[0] == "fuzz")) return p[0];
    if (p.size() < 3 || p[0] != "src" || !kSourceFolders.count(p[1])) return "";
    if (p[1] == "platform") return p.size() >= 4 ? "platform/" + p[2] : "platform";
    return p[1];
}

// The folder an include names ("" for one that names none of src/: a neighbour or a system header).
std::string IncludedFolder(const std::string& header) {
    // Includes are written relative to src/, so each size limit is one lower than in FolderOf:
    // "platform/gdi/gdi.h" has three parts and gives "platform/gdi". A single name such as
    // "tool.h" gives "".
    const std::vector<std::string> p = Parts(header);
    if (p.size() < 2 || !kSourceFolders.count(p[0])) return "";
    if (p[0] != "platform") return p[0];
    if (p.size() >= 3) return "platform/" + p[1];
    // types.h gets a folder name of its own so that Allowed can let it through for everyone
    // without opening windows.h as well.
    return header == "platform/types.h" ? "platform/types" : "platform";
}

// Rows are not followed transitively: a folder may use only what its own row lists, which is why
// platform/user names platform/kernel besides platform/gdi.
bool Allowed(const std::string& from, const std::string& to) {
    if (to.empty() || from.empty() || to == from || to == "platform/types") return true;
    const auto rule = kAllowed.find(from);
    if (rule == kAllowed.end()) return false;
    for (const std::string& allowed : rule->second) {
        if (allowed == "src" || allowed == to) return true;
        // The wildcard works one way. "platform" in a row opens "platform/help", but
        // "platform/kernel" in a row does not open "platform", so database may not include
        // platform/windows.h.
        if (allowed == "platform" && to.rfind("platform", 0) == 0) return true;
    }
    return false;
}

// "file:line: header" for every include under `root` against the direction of the table.
std::vector<std::string> AgainstTheLayers(const fs::path& root) {
    std::vector<std::string> found;
    // Only quoted includes are read here. The raw string needs its "re" delimiter because the
    // pattern itself contains a parenthesis followed by a quote, which would end a plain one.
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path rel = fs::relative(it->path(), root);
        // Unlike in Offenders, src/platform is entered, since its folders have rows of their own.
        if (it->is_directory() && (rel.begin()->string().rfind("build", 0) == 0 || rel.filename().string()[0] == '.')) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !IsSource(it->path())) continue;
        const std::string from = FolderOf(rel);
        if (from.empty()) continue;
        std::ifstream in(it->path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (std::regex_search(line, m, include) && !Allowed(from, IncludedFolder(m.str(1))))
                found.push_back(rel.string() + ":" + std::to_string(number) + ": " + m.str(1));
        }
    }
    return found;
}

TEST(IncludeRule, FindsIncludesAgainstTheLayers) {
    testutil::TempDir dir;
    for (const char* d :
         {"src/platform/gdi", "src/platform/user", "src/database", "src/printing", "src/tool", "tests/x"})
        fs::create_directories(fs::path(dir.Path()) / d);
    const std::string hash = "#";
    auto includes = [&](std::initializer_list<const char*> headers) {
        std::string text;
        for (const char* h : headers) text += hash + "include \"" + h + "\"\n";
        return text;
    };
    // Each header lands on its own line, so the number in an expected entry is its position in the
    // list. Here only the fourth, from gdi up to user, breaks the table.
    testutil::WriteFile(dir.File("src/platform/gdi/a.cpp"), includes({"platform/gdi/gdi.h", "platform/kernel/kernel.h",
                                                                      "platform/types.h", "platform/user/user.h"}));
    testutil::WriteFile(dir.File("src/platform/user/b.cpp"), includes({"platform/gdi/gdi.h", "platform/help/help.h"}));
    testutil::WriteFile(dir.File("src/database/c.cpp"), includes({"platform/kernel/kernel.h", "platform/gdi/gdi.h",
                                                                  "platform/windows.h", "pedigree/DisplayText.h"}));
    testutil::WriteFile(dir.File("src/printing/d.h"),
                        includes({"platform/windows.h", "pedigree/DisplayText.h", "viewer/x.h"}));
    // "tool.h" names no folder and passes as a neighbour; printing is in the row of tool, viewer
    // is not.
    testutil::WriteFile(dir.File("src/tool/e.cpp"), includes({"tool.h", "printing/frame.h", "viewer/x.h"}));
    testutil::WriteFile(dir.File("tests/x/f.cpp"), includes({"viewer/x.h", "support/TestSupport.h"}));
    std::vector<std::string> found = AgainstTheLayers(dir.Path());
    // Directory iteration has no specified order, so the result is sorted before the exact
    // comparison, which fails on a missed entry as well as on an extra one.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found,
              (std::vector<std::string>{
                  "src/database/c.cpp:2: platform/gdi/gdi.h", "src/database/c.cpp:3: platform/windows.h",
                  "src/database/c.cpp:4: pedigree/DisplayText.h", "src/platform/gdi/a.cpp:4: platform/user/user.h",
                  "src/platform/user/b.cpp:2: platform/help/help.h", "src/printing/d.h:3: viewer/x.h",
                  "src/tool/e.cpp:3: viewer/x.h"}));
}

TEST(IncludeRule, TheLayersHoldForTheWholeTree) {
    const char* source = KYN_SOURCE_DIR;
    std::vector<std::string> found = AgainstTheLayers(source);
    std::string list;
    for (const std::string& f : found) list += f + "\n";
    EXPECT_TRUE(found.empty()) << list;
}

TEST(IncludeRule, FindsForbiddenHeadersOutsideThePlatformLayer) {
    testutil::TempDir dir;
    fs::create_directories(fs::path(dir.Path()) / "src/platform/user");
    fs::create_directories(fs::path(dir.Path()) / "src/viewer");
    fs::create_directories(fs::path(dir.Path()) / "build-x");
    const std::string hash = "#";
    // These two includes and the one in build-x are forbidden names in pruned directories; none
    // may appear in the result.
    testutil::WriteFile(dir.File("src/platform/user/w.cpp"),
                        hash + "include <QWidget>\n" + hash + "include <unistd.h>\n");
    testutil::WriteFile(dir.File("build-x/moc.cpp"), hash + "include <QObject>\n");
    // The third line is indented and has a blank after the hash, to exercise the optional
    // whitespace of the pattern.
    testutil::WriteFile(dir.File("src/viewer/a.cpp"),
                        hash + "include <string>\n" + hash + "include \"platform/windows.h\"\n  " + hash +
                            " include <sys/stat.h>\n" + hash + "include <QtWidgets/QDialog>\n");
    testutil::WriteFile(dir.File("src/viewer/b.h"), hash + "include <fcntl.h>\n" + hash + "include <qglobal.h>\n");
    testutil::WriteFile(dir.File("src/viewer/notes.txt"), hash + "include <dirent.h>\n");
    std::vector<std::string> found = Offenders(fs::path(dir.Path()));
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found,
              (std::vector<std::string>{"src/viewer/a.cpp:3: sys/stat.h", "src/viewer/a.cpp:4: QtWidgets/QDialog",
                                        "src/viewer/b.h:1: fcntl.h", "src/viewer/b.h:2: qglobal.h"}));
}

TEST(IncludeRule, HoldsForTheWholeTree) {
    const char* source = KYN_SOURCE_DIR;
    // With a wrong root the scan could find nothing and pass, so the presence of src/platform is
    // required first.
    ASSERT_TRUE(fs::is_directory(fs::path(source) / "src/platform"));
    std::vector<std::string> found = Offenders(source);
    std::string list;
    for (const std::string& f : found) list += f + "\n";
    EXPECT_TRUE(found.empty()) << list;
}

}  // namespace
