// Overlapped windows: the messages a procedure receives and their order, painting into the backing
// image (also with GetDC outside WM_PAINT, found in a grab of the widget), the class brush, resizing,
// the message loop, closing and session end.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/user/script.h"
#include "platform/windows.h"

namespace {

// Drives real top-level windows through one recording window procedure and checks both what it was
// told and what ended up on the screen. LogProc appends chosen messages to g_log and paints a red
// square, and the WindowTest fixture registers a class around it, creates the window and cleans
// up. Tests clear g_log just before the action they examine, then compare its contents exactly.
// The log and g_createParam are shared by the whole process, so SetUp empties the log for each
// fixture test.
std::vector<UINT> g_log;
int g_createParam = 0;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Keeps the log to messages whose order the tests pin down; any other message would break their
// exact comparisons, so adding one here means updating the expected lists.
bool Logged(UINT m) {
    switch (m) {
    case WM_CREATE:
    case WM_SIZE:
    case WM_PAINT:
    case WM_ERASEBKGND:
    case WM_CLOSE:
    case WM_DESTROY:
    case WM_ENDSESSION:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_COMMAND: return true;
    default: return false;
    }
}

// Records before handling, so a message sent from inside another's handling follows it in the log:
// BeginPaint triggers the erase, which gives WM_PAINT, then WM_ERASEBKGND.
LRESULT LogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (Logged(message)) g_log.push_back(message);
    switch (message) {
    case WM_CREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        // A window of this procedure must be created with a pointer to an int; it is dereferenced
        // without a null check.
        g_createParam = *static_cast<int*>(cs->lpCreateParams);
        // Returning -1 from WM_CREATE makes CreateWindow destroy the window and return null.
        return g_createParam == -1 ? -1 : 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        // Covers pixels 10 to 29 each way, so (20, 20) reads red while (100, 100) shows the class
        // brush.
        RECT r{10, 10, 30, 30};
        HBRUSH red = CreateSolidBrush(kRed);
        FillRect(dc, &r, red);
        EndPaint(hwnd, &ps);
        DeleteObject(kyn::ToGdiObject(red));
        return 0;
    }
    case WM_DESTROY: PostQuitMessage(7); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Counts on across tests because a class name can be registered just once per process.
        static int serial = 0;
        className_ = "LogWindow" + std::to_string(++serial);
        WNDCLASS wc;
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = LogProc;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = kyn::ToBrush(GetStockObject(LTGRAY_BRUSH));
        wc.lpszClassName = className_.c_str();
        ASSERT_NE(RegisterClass(&wc), 0);
        g_log.clear();
    }
    // Destroying the window posts a quit message, so the queue is drained afterwards; a leftover
    // WM_QUIT would end the next test's message loop early.
    void TearDown() override {
        if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {}
    }
    // The address of the by-value parameter is enough, since WM_CREATE arrives before CreateWindow
    // returns.
    HWND Create(int param = 0) {
        hwnd_ = CreateWindow(className_.c_str(), "Test", WS_OVERLAPPEDWINDOW, 10, 10, 400, 300, nullptr, nullptr,
                             nullptr, &param);
        return hwnd_;
    }
    std::string className_;
    HWND hwnd_ = nullptr;
};

TEST_F(WindowTest, MessagesArriveInWindowsOrderFromCreationToQuit) {
    ASSERT_NE(Create(5), nullptr);
    EXPECT_EQ(g_createParam, 5);
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    UpdateWindow(hwnd_);
    ASSERT_TRUE(kyn::WaitUntil("the window with the keyboard", [this] { return kyn::HasKeyboard(hwnd_); }));
    kyn::PostClick(hwnd_, 50, 60);
    kyn::PostClick(hwnd_, 70, 80, true);
    SetFocus(hwnd_);
    kyn::PostKey(hwnd_, 'G');
    // Posted last, so the input ahead of it is handled while the window still exists.
    // DefWindowProc answers it by destroying the window, which leads to the quit message.
    PostMessage(hwnd_, WM_CLOSE, 0, 0);
    MSG msg;
    // GetMessage returns 0 on WM_QUIT but still fills msg, so the exit code 7 can be read after
    // the loop.
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_FALSE(IsWindow(hwnd_));
    std::vector<UINT> expected = {WM_CREATE,      WM_SIZE,    WM_PAINT, WM_ERASEBKGND, WM_LBUTTONDOWN,
                                  WM_RBUTTONDOWN, WM_KEYDOWN, WM_CLOSE, WM_DESTROY};
    EXPECT_EQ(g_log, expected);
}

TEST_F(WindowTest, CreateFailsWhenCreateReturnsMinusOne) {
    EXPECT_EQ(Create(-1), nullptr);
    // Even a refused creation ends with WM_DESTROY.
    EXPECT_EQ(g_log.back(), WM_DESTROY);
}

TEST_F(WindowTest, GetDcOutsidePaintReachesTheScreenAndEraseUsesTheClassBrush) {
    ASSERT_NE(Create(), nullptr);
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    UpdateWindow(hwnd_);
    kyn::PumpEvents(50);
    EXPECT_EQ(kyn::GetGrabPixel(hwnd_, 20, 20), kRed);
    EXPECT_EQ(kyn::GetGrabPixel(hwnd_, 100, 100), RGB(192, 192, 192));  // the class brush erased it

    HDC dc = GetDC(hwnd_);
    ASSERT_NE(dc, nullptr);
    RECT r{100, 100, 120, 120};
    HBRUSH blue = CreateSolidBrush(kBlue);
    FillRect(dc, &r, blue);
    ReleaseDC(hwnd_, dc);
    DeleteObject(kyn::ToGdiObject(blue));
    kyn::PumpEvents(50);
    EXPECT_EQ(kyn::GetBackingPixel(hwnd_, 110, 110), kBlue);
    EXPECT_EQ(kyn::GetGrabPixel(hwnd_, 110, 110), kBlue);

    // Invalidating with erase paints the class brush over it again; without erase it stays.
    RECT part{105, 105, 115, 115};
    // The procedure paints again, but its red square lies outside this part and nothing is erased,
    // so the blue survives.
    InvalidateRect(hwnd_, &part, FALSE);
    UpdateWindow(hwnd_);
    EXPECT_EQ(kyn::GetBackingPixel(hwnd_, 110, 110), kBlue);
    InvalidateRect(hwnd_, &part, TRUE);
    UpdateWindow(hwnd_);
    EXPECT_EQ(kyn::GetBackingPixel(hwnd_, 110, 110), RGB(192, 192, 192));
    EXPECT_EQ(kyn::GetBackingPixel(hwnd_, 102, 102), kBlue);  // outside the invalid part
}

TEST_F(WindowTest, ResizeSendsSizeAndRepaintsTheWholeClientArea) {
    ASSERT_NE(Create(), nullptr);
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    UpdateWindow(hwnd_);
    kyn::PumpEvents(50);
    RECT before;
    GetClientRect(hwnd_, &before);
    g_log.clear();
    MoveWindow(hwnd_, 10, 10, 500, 350, TRUE);
    // The erase is the last message logged for a repaint, so seeing it at the end means the resize
    // has been followed by painting.
    kyn::WaitUntil("the repaint after the resize", [] { return !g_log.empty() && g_log.back() == WM_ERASEBKGND; });
    RECT after;
    GetClientRect(hwnd_, &after);
    EXPECT_GT(after.right, before.right);
    ASSERT_GE(g_log.size(), 3u);
    EXPECT_EQ(g_log[0], WM_SIZE);
    EXPECT_EQ(g_log[1], WM_PAINT);
    // Five pixels in from the new corner lies in the area the resize added, which CS_HREDRAW and
    // CS_VREDRAW help to invalidate.
    EXPECT_EQ(kyn::GetBackingPixel(hwnd_, after.right - 5, after.bottom - 5), RGB(192, 192, 192));
}

// A context got before a resize draws into the new backing image after it (the old one is gone).
TEST_F(WindowTest, ContextHeldOverAResizeDrawsIntoTheNewImage) {
    ASSERT_NE(Create(), nullptr);
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    UpdateWindow(hwnd_);
    kyn::PumpEvents(50);
    HDC dc = GetDC(hwnd_);
    ASSERT_NE(dc, nullptr);
    HBRUSH blue = CreateSolidBrush(kBlue);
    RECT first{40, 40, 50, 50};
    FillRect(dc, &first, blue);
    MoveWindow(hwnd_, 10, 10, 520, 380, TRUE);
    kyn::WaitUntil("the repaint after the resize", [] { return !g_log.empty() && g_log.back() == WM_ERASEBKGND; });
    RECT after;
    GetClientRect(hwnd_, &after);
    // Placed from the new size so that it falls beyond the old image; the pixel checked, 15 in
    // from each edge, is its middle.
    RECT corner{after.right - 20, after.bottom - 20, after.right - 10, after.bottom - 10};
    FillRect(dc, &corner, blue);
    ReleaseDC(hwnd_, dc);
    DeleteObject(kyn::ToGdiObject(blue));
    EXPECT_EQ(kyn::GetBackingPixel(hwnd_, after.right - 15, after.bottom - 15), kBlue);
}

TEST_F(WindowTest, CloseRequestAsksTheProcedureUnlessCloseIsGreyed) {
    ASSERT_NE(Create(), nullptr);
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    kyn::PumpEvents(50);
    // With the system menu's close item greyed, a close request must not even reach the procedure
    // as WM_CLOSE.
    EnableMenuItem(GetSystemMenu(hwnd_, FALSE), SC_CLOSE, MF_GRAYED);
    g_log.clear();
    kyn::PostCloseRequest(hwnd_);
    kyn::PumpEvents(50);
    EXPECT_TRUE(g_log.empty());
    EXPECT_TRUE(IsWindow(hwnd_));

    EnableMenuItem(GetSystemMenu(hwnd_, FALSE), SC_CLOSE, MF_ENABLED);
    kyn::PostCloseRequest(hwnd_);
    kyn::PumpEvents(50);
    EXPECT_EQ(g_log, (std::vector<UINT>{WM_CLOSE, WM_DESTROY}));
    EXPECT_FALSE(IsWindow(hwnd_));
}

TEST_F(WindowTest, SessionEndDestroysWithoutAsking) {
    ASSERT_NE(Create(), nullptr);
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    kyn::PumpEvents(20);
    g_log.clear();
    kyn::SimulateSessionEnd();
    // No WM_CLOSE comes first, and the window is gone on return without pumping events.
    EXPECT_EQ(g_log, (std::vector<UINT>{WM_ENDSESSION, WM_DESTROY}));
    EXPECT_FALSE(IsWindow(hwnd_));
}

TEST_F(WindowTest, CaptionsAreShownAsTyped) {
    ASSERT_NE(Create(), nullptr);
    // Each caption holds characters that could be taken for markup, a placeholder, Qt's modified
    // mark or a mnemonic.
    for (const char* caption : {"KYN Viewer - [/data/<b>x</b>]", "%1 and %2", "a [*] b", "Müller & Söhne"}) {
        SetWindowText(hwnd_, caption);
        EXPECT_EQ(kyn::GetWindowTextString(hwnd_), caption);
    }
    char small[3];
    // The text is still "Müller & Söhne": M, both bytes of ü and the terminator need four bytes,
    // so a buffer of three gets the M alone.
    EXPECT_EQ(GetWindowText(hwnd_, small, sizeof small), 1);  // never half of the two-byte ü
    EXPECT_STREQ(small, "M");
}

// The last two points each miss on a single coordinate, so the right and bottom edges are tested
// separately.
TEST(WindowRules, PtInRectTakesLeftAndTopButNotRightAndBottom) {
    RECT r{10, 20, 30, 40};
    EXPECT_TRUE(PtInRect(&r, POINT{10, 20}));
    EXPECT_TRUE(PtInRect(&r, POINT{29, 39}));
    EXPECT_FALSE(PtInRect(&r, POINT{30, 39}));
    EXPECT_FALSE(PtInRect(&r, POINT{29, 40}));
}

TEST(WindowRules, ClassNamesAreRegisteredOnce) {
    static int runs = 0;  // a name of its own for each run of the test in this process
    const std::string name = "OnlyOnce" + std::to_string(++runs);
    WNDCLASS wc;
    wc.lpfnWndProc = LogProc;
    wc.lpszClassName = name.c_str();
    EXPECT_NE(RegisterClass(&wc), 0);
    EXPECT_EQ(RegisterClass(&wc), 0);
    // An unregistered class name yields null.
    EXPECT_EQ(CreateWindow("NoSuchClass", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
}

}  // namespace
