// The family group sheet through a real CUPS queue: a private cupsd with a cups-pdf printer as the
// system's default, no device entry in WIN.INI, and the PDF that cups-pdf writes read back.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "fgs_sheet_support.h"
#include "frame_support.h"
#include "platform/gdi_test_util.h"
#include "support/PrivateCupsd.h"

using namespace fgstest;
using namespace frametest;
namespace fs = std::filesystem;

namespace {

// The PDF that cups-pdf names after the document and job `job`, waited for. (Its text is re-encoded
// on the way, so the file is found by its name.)
std::string WaitForOutput(const std::string& directory, int job) {
    const std::string suffix = "-job_" + std::to_string(job) + ".pdf";
    for (int i = 0; i < 600; ++i) {
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(directory, ignored)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("Family_group_sheet", 0) == 0 && name.size() > suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
                testutil::PdfPages(entry.path().string()) > 0)
                return entry.path().string();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "";
}

TEST(SheetOnCups, PrintsThroughTheDefaultQueue) {
    static kyntest::PrivateCupsd cups("KynSheet");  // one for the process: the CUPS client keeps its first server
    if (!cups.Running()) GTEST_SKIP() << cups.Why();
    Profile profile;  // no WIN.INI: the system's default printer
    MainWindow main;
    kyntest::DatabaseBuilder db;
    Family family = AddFamily(db, 5);
    kyntest::TestDatabase database(db.Build());

    std::string printerLine;
    RegisterPrintFGSTemplate();
    PushDialogScript([&](HWND dlg) {
        printerLine = kyn::GetWindowTextString(GetDlgItem(dlg, IDC_FGS_PRINTER));
        SendMessage(dlg, WM_COMMAND, IDC_FGS_SPOUSES, 0);  // 4 on page 1, 1 on page 2
        SendMessage(dlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(PrintFGSMain(main.hInst(), main.hwnd(), family.mrin), 0);
    EXPECT_EQ(printerLine, "KynSheet on KynSheet");
    EXPECT_TRUE(ShownMessageBoxes().empty());

    static int jobs = 0;  // printed by this process's scheduler so far
    const std::string pdf = WaitForOutput(kyntest::CupsPdfOutputDirectory(), cups.FirstJobId() + jobs++);
    ASSERT_FALSE(pdf.empty()) << "cups-pdf wrote no sheet";
    EXPECT_EQ(testutil::PdfPages(pdf), 2);
    fs::remove(pdf);
}

}  // namespace
