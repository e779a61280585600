// The desktop entry and the AppStream metainfo installed with the viewer pass their validators
// without an error or a hint; the entry opens GEDCOM files and claims no folder type (it once made
// the viewer every folder's default program).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/TestSupport.h"

namespace {

std::string DesktopFile(const std::string& name) { return std::string(KYN_SOURCE_DIR) + "/src/viewer/desktop/" + name; }

// The validator's status and what it wrote.
std::pair<int, std::string> Validate(const std::string& command) {
    kyntest::TempDir work;
    const std::string out = work.File("validate.txt");
    const int status = std::system((command + " > " + kyntest::ShellArgument(out) + " 2>&1").c_str());
    return {status, kyntest::ReadFile(out)};
}

TEST(DesktopEntry, ValidatesWithoutErrorsOrHints) {
    const auto [status, out] = Validate("desktop-file-validate " + kyntest::ShellArgument(DesktopFile("kynvw.desktop")));
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out, "");
}

TEST(DesktopEntry, OpensGEDCOMFilesAndNoFolders) {
    const std::string entry = kyntest::ReadFile(DesktopFile("kynvw.desktop"));
    EXPECT_NE(entry.find("\nExec=kynvw %f\n"), std::string::npos);
    EXPECT_NE(entry.find("\nMimeType=application/x-gedcom;\n"), std::string::npos);
    EXPECT_EQ(entry.find("inode/"), std::string::npos);
}

TEST(DesktopEntry, MetainfoValidatesAndLaunchesTheEntry) {
    const std::string metainfo = DesktopFile("io.github.kynviewer.KynViewer.metainfo.xml");
    const auto [status, out] = Validate("appstreamcli validate --no-net " + kyntest::ShellArgument(metainfo));
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("Validation was successful"), std::string::npos) << out;
    for (const char* severity : {"E: ", "W: ", "I: "}) EXPECT_EQ(out.find(severity), std::string::npos) << out;
    const std::string text = kyntest::ReadFile(metainfo);
    EXPECT_NE(text.find("<id>io.github.kynviewer.KynViewer</id>"), std::string::npos);
    EXPECT_NE(text.find("<launchable type=\"desktop-id\">kynvw.desktop</launchable>"), std::string::npos);
}

}  // namespace
