// The sheet printed by the viewer's menu command and by kyntool with the same options comes out the
// same, word for word and box for box, with SOURCE_DATE_EPOCH set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "fgs_sheet_support.h"
#include "frame_support.h"
#include "platform/gdi_test_util.h"
#include "viewer/WINMAIN.h"

using namespace fgstest;
namespace fs = std::filesystem;

namespace {

constexpr UINT kFamilyGroupSheet = 72;

TEST(SheetFromTheViewer, SameAsKyntool) {
    ::setenv("SOURCE_DATE_EPOCH", "728870400", 1);  // 5 Feb 1993
    frametest::Profile profile;
    const std::string viewerOut = profile.Path() + "/viewer", toolOut = profile.Path() + "/tool";
    fs::create_directory(viewerOut);
    fs::create_directory(toolOut);
    profile.SetDevice("PDF,pdf," + viewerOut);
    kyntest::WriteFile(profile.Path() + "/KYNVW.INI", "[KYNVW]\nVersion=1.2\n");  // no greeting

    kyntest::TempDir databaseDir;
    kyntest::DatabaseBuilder db;
    const Family family = AddFamily(db, 7);  // the husband is RIN 1, where the viewer opens
    db.SetSubmitter({"Ann Preparer", "1 Main St", "Springfield", "", "555-0100"});
    db.Write(databaseDir.Path());
    const std::string startDir = getcwd();

    static int argc = 1;
    static char name[] = "fgs_viewer_test";
    static char* argv[] = {name, nullptr};
    const HINSTANCE hInst = kyn::PlatformStartup(argc, argv);
    static const ATOM mainClass = RegisterMainWindowClass(hInst);  // once per process
    ASSERT_NE(mainClass, 0);
    const HWND hwnd = CreateMainWindow(hInst, databaseDir.Path().c_str());
    ASSERT_NE(hwnd, nullptr);
    kyn::PushDialogScript([](HWND dlg) { SendMessage(dlg, WM_COMMAND, IDOK, 0); });
    SendMessage(hwnd, WM_COMMAND, kFamilyGroupSheet, 0);
    EXPECT_TRUE(IsWindowEnabled(hwnd));  // enabled again when the job returns
    ASSERT_EQ(kyn::ShownDialogs().size(), 1u);
    DestroyWindow(hwnd);
    chdir(startDir);

    const std::string viewerPdf = viewerOut + "/" + SheetFileName(family);
    ASSERT_TRUE(fs::exists(viewerPdf));
    const char* binary = KYN_BINARY_DIR;
    const std::string printed = testutil::Run(testutil::Quote(std::string(binary) + "/kyntool") + " print fgs " +
                                              testutil::Quote(databaseDir.Path()) + " " + std::to_string(family.mrin) +
                                              " --output " + testutil::Quote(toolOut));
    const std::string toolPdf = toolOut + "/" + SheetFileName(family);
    EXPECT_EQ(printed, toolPdf + "\n");

    const std::string viewerText = testutil::Run("pdftotext -bbox " + testutil::Quote(viewerPdf) + " -");
    const std::string toolText = testutil::Run("pdftotext -bbox " + testutil::Quote(toolPdf) + " -");
    const std::string plain = testutil::Run("pdftotext " + testutil::Quote(viewerPdf) + " -");
    EXPECT_NE(plain.find("5 Feb 1993"), std::string::npos);  // the date prepared follows the epoch
    EXPECT_NE(viewerText.find("Kid7"), std::string::npos);
    EXPECT_EQ(testutil::PdfPages(viewerPdf), 2);
    EXPECT_EQ(viewerText, toolText);
    ::unsetenv("SOURCE_DATE_EPOCH");
}

}  // namespace
