// The pedigree on a screen scaled by 2: the window's backing image holds two device pixels per
// logical pixel, so names are drawn at the screen's resolution, not enlarged from a half-size image.
#include <cstdlib>

#include "viewer/ViewerFixture.h"
#include "viewer/commands.h"

using namespace viewertest;

namespace {

// Before the platform starts: every window of this program is on a screen scaled by 2.
const bool g_scaled = setenv("QT_SCALE_FACTOR", "2", 1) == 0;

constexpr int WATCHDOG_MS = 5000;

class HiDpiTest : public ViewerTest {};

TEST_F(HiDpiTest, NamesAreDrawnAtTheDevicePixelRatio) {
    ASSERT_TRUE(g_scaled);
    FullPedigree().Write(database.Path());
    WriteAutoOpenIni(database.Path());
    ASSERT_NE(CreateViewer(), nullptr);
    MoveWindow(hwnd, 0, 0, 700, 500, TRUE);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    kyn::PumpEvents(WATCHDOG_MS, [this] { return IsWindowVisible(hwnd) && iTafelFilledTo > 0; });
    Repaint(hwnd);

    RECT client;
    GetClientRect(hwnd, &client);
    kyntest::TempDir out;
    const std::string png = out.File("pedigree.png");
    ASSERT_TRUE(kyn::SaveBackingImage(hwnd, png));
    // The paint's coordinates stay logical: position 1 stands inside the logical client area.
    EXPECT_GT(ptCorner[1].x, 0);
    EXPECT_LT(ptCorner[1].y, client.bottom);

    // An image enlarged from logical pixels is made of identical 2 x 2 blocks; one drawn at the
    // device pixel ratio has blocks whose pixels differ along the edges of the letters.
    const SIZE device = kyn::BackingDeviceSize(hwnd);
    EXPECT_EQ(device.cx, 2 * client.right);
    EXPECT_EQ(device.cy, 2 * client.bottom);
    auto red = [this](int x, int y) { return static_cast<int>(kyn::GetBackingDevicePixel(hwnd, x, y) & 0xFF); };
    int mixedBlocks = 0;
    for (int y = 0; y + 1 < device.cy; y += 2)
        for (int x = 0; x + 1 < device.cx; x += 2) {
            const int a = red(x, y);
            if (std::abs(a - red(x + 1, y)) > 64 || std::abs(a - red(x, y + 1)) > 64 ||
                std::abs(a - red(x + 1, y + 1)) > 64)
                ++mixedBlocks;
        }
    EXPECT_GT(mixedBlocks, 100);
}

}  // namespace
