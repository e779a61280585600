// A page printed through a real CUPS queue: a private cupsd with a cups-pdf printer made the system
// default, found through WIN.INI's fallback, printed with CreateDC and read back from cups-pdf's output.
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include "gdi_test_util.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/profile.h"
#include "support/PrivateCupsd.h"

namespace {

using testutil::Quote;
using testutil::Run;
using testutil::TempDir;
namespace fs = std::filesystem;

TEST(GdiCups, PagePrintedThroughARealQueue) {
    // One scheduler for the whole process: the CUPS client library keeps the first server it reached.
    std::random_device random;
    static const std::string queue = "KynTest" + std::to_string(random() % 100000);
    static kyntest::PrivateCupsd cupsd(queue);
    if (!cupsd.Running()) GTEST_SKIP() << cupsd.Why();
    TempDir dir;
    ::setenv("KYNVW_CONFIG_DIR", dir.File("config").c_str(), 1);

    // WIN.INI has no printer: the system's default queue is offered.
    ASSERT_EQ(kyn::PrinterDeviceEntry(), queue + ",cups," + queue);

    HDC dc = CreateDC("cups", queue.c_str(), queue.c_str(), nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_GT(GetDeviceCaps(dc, HORZRES), 2000);
    const std::string document = "KynCupsPage" + std::to_string(random() % 100000);
    DOCINFO di{10, document.c_str(), nullptr};
    ASSERT_GT(StartDoc(dc, &di), 0);
    StartPage(dc);
    SetMapMode(dc, MM_LOMETRIC);
    HFONT font = CreateFont(80, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
    HFONT old = SelectObject(dc, font);
    TextOut(dc, 300, -300, "Printed through CUPS", 20);
    SelectObject(dc, old);
    DeleteObject(font);
    EndPage(dc);
    EXPECT_GT(EndDoc(dc), 0);
    DeleteDC(dc);

    const std::string printed = cupsd.TakeJobPdf();
    ::unsetenv("KYNVW_CONFIG_DIR");
    ASSERT_FALSE(printed.empty()) << "no output in " << kyntest::CupsPdfOutputDirectory() << "\n" << cupsd.Log();
    // cups-pdf turns text into Type 3 glyphs, so the page is checked by its ink: the words lie within
    // 30 mm plus the text's size of the printable area's corner, and nothing else is on the page.
    EXPECT_EQ(testutil::PdfPages(printed), 1);
    EXPECT_NE(testutil::Run("pdfinfo " + Quote(printed)).find(document), std::string::npos);
    testutil::Grey page = testutil::Render(printed, dir, 25, 0, 0, 200, 290);
    int near = 0, far = 0;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) (x < 130 && y < 70 ? near : far) += page.Ink(x, y);
    EXPECT_GT(near, 20);
    EXPECT_EQ(far, 0);
    fs::remove(printed);
}

}  // namespace
