// The desktop entry installed with the viewer passes the desktop's own validator without an error
// or a hint, and claims no file type (it once made the viewer every folder's default program).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/TestSupport.h"

namespace {

std::string EntryPath() { return std::string(KYN_SOURCE_DIR) + "/src/viewer/desktop/kynvw.desktop"; }

TEST(DesktopEntry, ValidatesWithoutErrorsOrHints) {
    kyntest::TempDir work;
    const std::string out = work.File("validate.txt");
    const std::string command =
        "desktop-file-validate " + kyntest::ShellArgument(EntryPath()) + " > " + kyntest::ShellArgument(out) + " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << kyntest::ReadFile(out);
    EXPECT_EQ(kyntest::ReadFile(out), "");
}

TEST(DesktopEntry, ClaimsNoFileType) {
    const std::string entry = kyntest::ReadFile(EntryPath());
    ASSERT_NE(entry.find("Exec=kynvw"), std::string::npos);
    EXPECT_EQ(entry.find("MimeType"), std::string::npos);
}

}  // namespace
