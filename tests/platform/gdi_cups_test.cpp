// A page printed through a real CUPS queue: a private cupsd with a cups-pdf printer made the system
// default, found through WIN.INI's fallback, printed with CreateDC and read back from cups-pdf's output.
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <thread>
#include "gdi_test_util.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/profile.h"
#include "support/PrivateCupsd.h"

namespace {

using testutil::Quote;
using testutil::Run;
using testutil::TempDir;
namespace fs = std::filesystem;

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

// Polls `done` every 100 ms for up to `seconds` (cups-pdf writes the file in a process of its own).
template <typename Done>
bool WaitFor(Done done, int seconds) {
    for (int i = 0; i < seconds * 10; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done();
}

TEST(GdiCups, PagePrintedThroughARealQueue) {
    // One scheduler for the whole process: the CUPS client library keeps the first server it reached.
    std::random_device random;
    static const std::string queue = "KynTest" + std::to_string(random() % 100000);
    static kyntest::PrivateCupsd cupsd(queue);
    if (!cupsd.Running()) GTEST_SKIP() << cupsd.Why();
    TempDir dir;
    const std::string output = kyntest::CupsPdfOutputDirectory();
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

    std::string printed;
    bool found = WaitFor(
        [&] {
            std::error_code e;
            for (const auto& f : fs::directory_iterator(output, e))
                if (f.path().filename().string().find(document) != std::string::npos) printed = f.path().string();
            return !printed.empty() && Trimmed(testutil::Run("lpstat -o " + queue + " 2>/dev/null")).empty();
        },
        60);
    ::unsetenv("KYNVW_CONFIG_DIR");
    ASSERT_TRUE(found) << "no output in " << output << "\n" << cupsd.Log();
    // cups-pdf turns text into Type 3 glyphs, so the page is checked by its ink: the words lie within
    // 30 mm plus the text's size of the printable area's corner, and nothing else is on the page.
    EXPECT_EQ(testutil::PdfPages(printed), 1);
    EXPECT_NE(testutil::Run("pdfinfo " + Quote(printed)).find(document), std::string::npos);
    testutil::Grey page = testutil::Render(printed, dir, 25, 0, 0, 200, 290);
    int near = 0, far = 0;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) (x < 130 && y < 70 ? near : far) += page.ink(x, y);
    EXPECT_GT(near, 20);
    EXPECT_EQ(far, 0);
    fs::remove(printed);
}

}  // namespace
