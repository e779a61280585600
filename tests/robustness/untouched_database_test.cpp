// A whole viewer session and every kyntool command leave the database as they found it: the same
// files, byte for byte, with the same modification times, and nothing added to its directory. (CI
// runs as root, so a read-only directory would prove nothing.)
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "Damage.h"
#include "Session.h"
#include "Tool.h"

using namespace robustness;
namespace fs = std::filesystem;

namespace {

struct FileState {
    std::string bytes;
    fs::file_time_type mtime;
    bool operator==(const FileState& other) const { return bytes == other.bytes && mtime == other.mtime; }
};

std::map<std::string, FileState> Snapshot(const std::string& directory) {
    std::map<std::string, FileState> files;
    for (const auto& entry : fs::directory_iterator(directory))
        files[entry.path().filename().string()] = {kyntest::ReadFile(entry.path().string()), entry.last_write_time()};
    return files;
}

class UntouchedDatabase : public ::testing::Test {
protected:
    kyntest::TempDir database, config, output;
    void SetUp() override {
        // Mixed-case names as they come off FAT media, and a file the program does not know.
        const kyntest::DatabaseFiles files = BaseFamily().Build();
        files.Write(database.Path());
        fs::rename(database.File("INDIV2.DAT"), database.File("Indiv2.dat"));
        fs::rename(database.File("NAME2.DAT"), database.File("name2.dat"));
        kyntest::WriteFile(database.File("NOTES.TXT"), "kept as it is\n");
        // Modification times in the past, so that a rewrite within the same second still shows.
        const auto past = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
        for (const auto& entry : fs::directory_iterator(database.Path())) fs::last_write_time(entry.path(), past);
    }
};

TEST_F(UntouchedDatabase, ByAViewerSession) {
    const auto before = Snapshot(database.Path());
    ASSERT_EQ(before.size(), 5u);
    std::vector<std::string> shown;
    RunViewerSession(database.Path(), config.Path(), output.Path(), &shown);
    EXPECT_TRUE(HasSheetFile(output.Path()));                 // the session did print
    EXPECT_TRUE(fs::exists(output.File("family.ged")));              // and export
    // Both families by right clicks and the children's command, and the print options dialogs.
    EXPECT_EQ(shown, (std::vector<std::string>{"FAMILY", "FAMILY", "GOTO_RIN", "FAMILY", "ABOUT", "OPEN", "GOTO_NAME",
                                               "#7", "#8", "#13"}));
    EXPECT_TRUE(Snapshot(database.Path()) == before);
}

TEST_F(UntouchedDatabase, ByKyntool) {
    const auto before = Snapshot(database.Path());
    kyntest::TempDir work;
    const std::string db = Quote(database.Path());
    for (const std::string& args : {"field " + db + " 1 2 4 24 46 68", "pedigree " + db + " 1 --generations 6",
                                    "cascade " + db + " 1", "print fgs " + db + " 1 --output " + Quote(output.Path()),
                                    "print pedigree " + db + " 1 --cascade --output " + Quote(output.Path())}) {
        const ToolRun r = Kyntool(work, args);
        EXPECT_EQ(r.status, 0) << args << "\n" << r.err;
    }
    EXPECT_TRUE(Snapshot(database.Path()) == before);
}

}  // namespace
