// Only src/platform/ may include Qt or POSIX headers: everything else is written against the layer.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>
#include "gdi_test_util.h"

namespace {

namespace fs = std::filesystem;

bool Forbidden(const std::string& header) {
    static const std::regex qt(R"(^(Qt[A-Za-z]*/.*|Q[A-Z][A-Za-z]*(\.h)?|q[a-z_]+\.h)$)");
    static const std::regex posix(R"(^(unistd\.h|dirent\.h|fcntl\.h|sys/.*)$)");
    return std::regex_match(header, qt) || std::regex_match(header, posix);
}

bool IsSource(const fs::path& p) {
    static const std::vector<std::string> extensions = {".cpp", ".cc", ".cxx", ".h", ".hpp", ".hh", ".ipp", ".inc"};
    return std::find(extensions.begin(), extensions.end(), p.extension().string()) != extensions.end();
}

// "file:line: header" for every forbidden include under `root` outside src/platform/, build
// directories and hidden ones.
std::vector<std::string> Offenders(const fs::path& root) {
    std::vector<std::string> found;
    const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path rel = fs::relative(it->path(), root);
        const std::string first = rel.begin()->string();
        if (it->is_directory() &&
            (rel == fs::path("src/platform") || first.rfind("build", 0) == 0 || rel.filename().string()[0] == '.')) {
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

TEST(IncludeRule, FindsForbiddenHeadersOutsideThePlatformLayer) {
    testutil::TempDir dir;
    fs::create_directories(fs::path(dir.Path()) / "src/platform/user");
    fs::create_directories(fs::path(dir.Path()) / "src/viewer");
    fs::create_directories(fs::path(dir.Path()) / "build-x");
    const std::string hash = "#";
    testutil::WriteFile(dir.File("src/platform/user/w.cpp"), hash + "include <QWidget>\n" + hash + "include <unistd.h>\n");
    testutil::WriteFile(dir.File("build-x/moc.cpp"), hash + "include <QObject>\n");
    testutil::WriteFile(dir.File("src/viewer/a.cpp"),
                        hash + "include <string>\n" + hash + "include \"platform/windows.h\"\n  " + hash +
                            " include <sys/stat.h>\n" + hash + "include <QtWidgets/QDialog>\n");
    testutil::WriteFile(dir.File("src/viewer/b.h"), hash + "include <fcntl.h>\n" + hash + "include <qglobal.h>\n");
    testutil::WriteFile(dir.File("src/viewer/notes.txt"), hash + "include <dirent.h>\n");
    std::vector<std::string> found = Offenders(fs::path(dir.Path()));
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"src/viewer/a.cpp:3: sys/stat.h", "src/viewer/a.cpp:4: QtWidgets/QDialog",
                                               "src/viewer/b.h:1: fcntl.h", "src/viewer/b.h:2: qglobal.h"}));
}

TEST(IncludeRule, HoldsForTheWholeTree) {
    const char* source = std::getenv("KYN_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "KYN_SOURCE_DIR names the source tree";
    ASSERT_TRUE(fs::is_directory(fs::path(source) / "src/platform"));
    std::vector<std::string> found = Offenders(source);
    std::string list;
    for (const std::string& f : found) list += f + "\n";
    EXPECT_TRUE(found.empty()) << list;
}

}  // namespace
