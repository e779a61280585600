// Damaged databases through kyntool (as a process) and through the viewer (a whole session in
// process): nothing crashes, hangs or reads out of bounds (the sanitizer build checks the last),
// and kyntool ends with 0 or with 1 and one clear line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Damage.h"
#include "Session.h"
#include "Tool.h"
#include "database/record_files.h"
#include "printing/cascade.h"

using namespace robustness;
namespace fs = std::filesystem;

namespace {

bool HasControlCharacter(const std::string& text) {
    for (char c : text)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') || c == 0x7F) return true;
    return false;
}

}  // namespace

namespace robustness {
void PrintTo(const DamagedDatabase& db, std::ostream* os) { *os << db.name; }
}  // namespace robustness

namespace {

class DamagedDatabaseTest : public ::testing::TestWithParam<DamagedDatabase> {
protected:
    kyntest::TempDir database, work, config, output;
    void SetUp() override { WriteDatabase(GetParam(), database.Path()); }
};

TEST_P(DamagedDatabaseTest, KyntoolEndsWithZeroOrOneAndAClearMessage) {
    const std::string db = Quote(database.Path());
    std::string allCodes;
    for (int code = 0; code <= 92; ++code) allCodes += " " + std::to_string(code);
    const std::string pdf = Quote(output.Path());
    const std::vector<std::string> commands = {
        "field " + db + " 1" + allCodes,
        "field " + db + " 65535 2 24 46 68 88 89 90 91",
        "field " + db + " 1 88 89 90 91",
        "pedigree " + db + " 1 --generations 6",
        "pedigree " + db + " 65535 --generations 6",
        "pedigree " + db + " 8 --generations 6",
        "cascade " + db + " 1",
        "print fgs " + db + " 1 --output " + pdf,
        "print fgs " + db + " 3 --output " + pdf + "/sheet.pdf",
        "print pedigree " + db + " 1 --spouse 2 " + (GetParam().cascadeLoops ? "" : "--cascade ") + "--output " + pdf,
    };
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        const ToolRun r = Kyntool(work, command);
        ASSERT_TRUE(r.status == 0 || r.status == 1) << "status " << r.status << "\n" << r.err;
        if (r.status == 1) {
            EXPECT_EQ(r.err.rfind("kyntool: ", 0), 0u) << r.err;
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;  // one line
        } else {
            EXPECT_EQ(r.err, "");
        }
        EXPECT_FALSE(HasControlCharacter(r.out));
        EXPECT_FALSE(HasControlCharacter(r.err));
    }
}

TEST_P(DamagedDatabaseTest, ViewerSessionRunsThrough) {
    RunViewerSession(database.Path(), config.Path(), output.Path());
    bool allRecordFiles = true;
    for (FileKind kind : GetParam().missing) allRecordFiles = allRecordFiles && kind == kyntest::Namadd;
    // The settings were saved, and with the record files there both reports came out.
    EXPECT_NE(kyntest::ReadFile(config.File("KYNVW.INI")).find("NameFont="), std::string::npos);
    if (allRecordFiles) {
        EXPECT_TRUE(HasSheetFile(output.Path()));
        int pdfs = 0;
        for (const auto& entry : fs::directory_iterator(output.Path())) pdfs += entry.path().extension() == ".pdf";
        // An empty INDIV2.DAT holds nobody: no pedigree chart, the blank sheet only.
        EXPECT_GE(pdfs, GetParam().name == "empty_INDIV2.DAT" ? 1 : 2);
    }
}

std::string CaseName(const ::testing::TestParamInfo<DamagedDatabase>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Damaged, DamagedDatabaseTest, ::testing::ValuesIn(DamagedDatabases()), CaseName);

// A person who is their own ancestor: the cascading plan grows until the chart limit stops it, and
// every chart's RINs are still filled.
TEST(OwnAncestor, PlanStopsAt499Charts) {
    kyntest::TempDir database;
    DamagedDatabase loop;
    for (const DamagedDatabase& db : DamagedDatabases())
        if (db.cascadeLoops) loop = db;
    WriteDatabase(loop, database.Path());
    kyntest::CurrentDirectory current(database.Path());
    CascadePlan plan;
    ASSERT_TRUE(plan.Allocated());
    EXPECT_EQ(CREATECASCADE(1), 499);
    EXPECT_NE(plan[499].RINOf1, 0);
    EXPECT_EQ(plan[499].ContinuePage[1], 0);  // the 500th chart is never planned
    for (int chart : {1, 2, 250, 499}) {
        EXPECT_EQ(CREATETAFEL(plan[chart].RINOf1), 1);
        EXPECT_EQ(TafelRIN[1], plan[chart].RINOf1);
    }

    kyntest::TempDir work;
    const ToolRun r = Kyntool(work, "cascade " + Quote(database.Path()) + " 1");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 499);
}

}  // namespace

namespace {

// Texts that look like format directives come out as the very texts, on the command line and on
// the printed sheet.
TEST(HostileTexts, AreShownAsData) {
    kyntest::TempDir database, work, output;
    BaseFamily(true).Write(database.Path());
    ToolRun r = Kyntool(work, "field " + Quote(database.Path()) + " 1 2 5");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind(" [31mred [0m line  break ", 0), 0u) << r.out;  // control characters became spaces
    EXPECT_NE(r.out.find(" %S%N%S%N%X%P "), std::string::npos) << r.out;
    r = Kyntool(work, "print fgs " + Quote(database.Path()) + " 1 --output " + Quote(output.File("sheet.pdf")));
    ASSERT_EQ(r.status, 0) << r.err;
    std::system(("pdftotext " + Quote(output.File("sheet.pdf")) + " " + Quote(work.File("sheet.txt"))).c_str());
    EXPECT_NE(kyntest::ReadFile(work.File("sheet.txt")).find("%s%n%s%n"), std::string::npos);
}

}  // namespace
