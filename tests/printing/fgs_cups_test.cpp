// The family group sheet through a real CUPS queue: a private cupsd with a cups-pdf printer as the
// system's default, no device entry in WIN.INI, and the PDF that cups-pdf writes read back.
#include <gtest/gtest.h>

#include <filesystem>

#include "fgs_sheet_support.h"
#include "frame_support.h"
#include "platform/gdi_test_util.h"
#include "support/PrivateCupsd.h"

using namespace fgstest;
using namespace frametest;
namespace fs = std::filesystem;

namespace {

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
    kyn::PushDialogScript([&](HWND dlg) {
        printerLine = kyn::GetWindowTextString(GetDlgItem(dlg, IDC_FGS_PRINTER));
        SendMessage(dlg, WM_COMMAND, IDC_FGS_SPOUSES, 0);  // 4 on page 1, 1 on page 2
        SendMessage(dlg, WM_COMMAND, IDOK, 0);
    });
    std::string told;
    EXPECT_EQ(PrintFGSMain(main.HInst(), main.Hwnd(), family.mrin, &told), 0);
    EXPECT_EQ(printerLine, "KynSheet on KynSheet");
    EXPECT_EQ(told, "2 pages sent to KynSheet");  // the status line's note
    EXPECT_TRUE(kyn::ShownMessageBoxes().empty());

    const std::string pdf = cups.TakeJobPdf();
    ASSERT_FALSE(pdf.empty()) << "cups-pdf wrote no sheet";
    EXPECT_EQ(testutil::PdfPages(pdf), 2);
    fs::remove(pdf);
}

}  // namespace
