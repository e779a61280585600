// Menus from a resource table walked with the keyboard: WM_MENUSELECT for popups, items, the system
// menu and the closing, drawn by the procedure into a status bar with GetDC and read back from the
// window's image; WM_COMMAND for the chosen item; check marks and greying.
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include "platform/user/script.h"
#include "platform/windows.h"

namespace {

struct Select {
    WPARAM wParam;
    WORD flags;
};
std::vector<Select> g_selects;
std::vector<WPARAM> g_commands;
int g_statusTop = 0;

// The status bar shows one colour per selection: the item id in the red channel, blue for a popup,
// green for the system menu, white when the menu closed.
COLORREF StatusColour(WPARAM wParam, WORD flags) {
    if (flags == 0xFFFF) return RGB(255, 255, 255);
    if (flags & MF_SYSMENU) return RGB(0, 200, 0);
    if (flags & MF_POPUP) return RGB(0, 0, 200);
    return RGB(static_cast<BYTE>(wParam), 0, 0);
}

LRESULT MenuProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MENUSELECT: {
        WORD flags = LOWORD(static_cast<std::uintptr_t>(lParam));
        g_selects.push_back({wParam, flags});
        RECT client;
        GetClientRect(hwnd, &client);
        RECT bar{0, client.bottom - 20, client.right, client.bottom};
        g_statusTop = bar.top;
        HDC dc = GetDC(hwnd);
        HBRUSH brush = CreateSolidBrush(StatusColour(wParam, flags));
        FillRect(dc, &bar, brush);
        ReleaseDC(hwnd, dc);
        DeleteObject(kyn::ToGdiObject(brush));
        return 0;
    }
    case WM_COMMAND: g_commands.push_back(wParam); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

class MenuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        kyn::RegisterMenuResource(
            "TestMenu",
            {
                {MF_POPUP,
                 0,
                 "&Project",
                 {{MF_STRING, 10, "&Open...", {}},
                  {MF_STRING, 11, "&Clear", {}},
                  {MF_SEPARATOR, 0, "", {}},
                  {MF_STRING, 19, "&Exit", {}}}},
                {MF_POPUP,
                 0,
                 "&Configure",
                 {{MF_POPUP, 0, "Change &Fonts", {{MF_STRING, 161, "&Names...", {}}}},
                  {MF_STRING | MF_CHECKED, 152, "Show &RINs", {}}}},
                {MF_POPUP, 0, "&Print", {{MF_STRING, 71, "&Pedigree...", {}}}},  // P again, as in the viewer
            });
        WNDCLASS wc;
        wc.lpfnWndProc = MenuProc;
        wc.hbrBackground = kyn::ToBrush(GetStockObject(WHITE_BRUSH));
        wc.lpszMenuName = "TestMenu";
        wc.lpszClassName = "MenuWindow";
        RegisterClass(&wc);
    }
    void SetUp() override {
        hwnd_ = CreateWindow("MenuWindow", "Menus", WS_OVERLAPPEDWINDOW, 0, 0, 500, 300, nullptr, nullptr, nullptr,
                             nullptr);
        ASSERT_NE(hwnd_, nullptr);
        ShowWindow(hwnd_, SW_SHOWNORMAL);
        UpdateWindow(hwnd_);
        SetFocus(hwnd_);
        ASSERT_TRUE(kyn::WaitUntil("the menu window with the keyboard", [this] { return kyn::HasKeyboard(hwnd_); }));
        g_selects.clear();
        g_commands.clear();
    }
    void TearDown() override { DestroyWindow(hwnd_); }

    // Presses a key inside the menu and waits until a popup is open and the latest selection is the
    // one `expected` describes (by default: any new one).
    void Key(UINT vk, bool alt = false, std::function<bool(const Select&)> expected = {}) {
        std::size_t before = g_selects.size();
        kyn::PostKey(hwnd_, vk, alt);
        kyn::WaitUntil("the menu's answer to key " + std::to_string(vk), [&] {
            return g_selects.size() > before && kyn::MenuPopupOpen() && (!expected || expected(g_selects.back()));
        });
    }
    void Key(UINT vk, bool alt, WPARAM expected) {
        Key(vk, alt, [expected](const Select& s) { return s.wParam == expected; });
    }
    // Esc until the menu has closed (the closing is reported with 0xFFFF).
    void LeaveMenu(int presses) {
        for (int i = 0; i < presses; ++i) kyn::PostKey(hwnd_, VK_ESCAPE);
        kyn::WaitUntil("the menu closed", [] { return !g_selects.empty() && g_selects.back().flags == 0xFFFF; });
    }
    COLORREF Status() const { return kyn::GetBackingPixel(hwnd_, 5, g_statusTop + 5); }
    bool Saw(WPARAM wParam, WORD flags) const {
        for (const auto& s : g_selects)
            if (s.wParam == wParam && s.flags == flags) return true;
        return false;
    }
    HWND hwnd_ = nullptr;
};

TEST_F(MenuTest, KeyboardWalkSendsMenuSelectAndTheStatusBarFollows) {
    HMENU bar = GetMenu(hwnd_);
    HMENU project = GetSubMenu(bar, 0);
    HMENU configure = GetSubMenu(bar, 1);
    HMENU fonts = GetSubMenu(configure, 0);
    ASSERT_NE(project, nullptr);
    ASSERT_NE(fonts, nullptr);

    Key('P', true, 10);  // Alt+P opens "&Project" at its first item
    EXPECT_TRUE(Saw(reinterpret_cast<WPARAM>(project), MF_POPUP | MF_HILITE));
    EXPECT_EQ(g_selects.back().wParam, 10u);
    EXPECT_EQ(Status(), RGB(10, 0, 0));

    Key(VK_DOWN, false, 11);
    EXPECT_EQ(g_selects.back().wParam, 11u);
    EXPECT_EQ(Status(), RGB(11, 0, 0));
    Key(VK_DOWN, false, 19);  // over the separator
    EXPECT_EQ(g_selects.back().wParam, 19u);
    EXPECT_EQ(Status(), RGB(19, 0, 0));

    Key(VK_RIGHT, false,
        reinterpret_cast<WPARAM>(fonts));  // the next popup of the bar; its first item is the nested popup
    EXPECT_TRUE(Saw(reinterpret_cast<WPARAM>(configure), MF_POPUP | MF_HILITE));
    EXPECT_EQ(g_selects.back().wParam, reinterpret_cast<WPARAM>(fonts));
    EXPECT_TRUE(g_selects.back().flags & MF_POPUP);
    EXPECT_EQ(Status(), RGB(0, 0, 200));
    Key(VK_DOWN, false, 152);
    EXPECT_EQ(g_selects.back().wParam, 152u);
    EXPECT_TRUE(g_selects.back().flags & MF_CHECKED);

    // Leaving the menu reports 0xFFFF; nothing was chosen.
    LeaveMenu(2);
    EXPECT_EQ(g_selects.back().flags, 0xFFFF);
    EXPECT_EQ(g_selects.back().wParam, 0u);
    EXPECT_EQ(Status(), RGB(255, 255, 255));
    EXPECT_TRUE(g_commands.empty());
    EXPECT_EQ(kyn::GetGrabPixel(hwnd_, 5, g_statusTop + 5), RGB(255, 255, 255));
}

// A submenu opened from the keyboard reports its highlighted first item, so its status text shows as
// it does under the mouse: by Right on the submenu's item, and by the submenu's letter.
TEST_F(MenuTest, ASubmenuOpenedByKeyReportsItsHighlightedItem) {
    const WPARAM fonts = reinterpret_cast<WPARAM>(GetSubMenu(GetSubMenu(GetMenu(hwnd_), 1), 0));
    for (UINT open : {static_cast<UINT>(VK_RIGHT), static_cast<UINT>('F')}) {
        SCOPED_TRACE(open);
        Key('C', true, fonts);  // "Change &Fonts" highlighted, not open
        Key(open, false, 161);
        EXPECT_TRUE(Saw(fonts, MF_POPUP | MF_HILITE));
        EXPECT_EQ(g_selects.back().flags, MF_HILITE);
        EXPECT_EQ(Status(), RGB(161, 0, 0));
        LeaveMenu(3);
        g_selects.clear();
    }
}

// "&Project" and "&Print" share their mnemonic: Alt+P opens the first every time, as on Windows.
TEST_F(MenuTest, AltLetterAlwaysOpensTheFirstPopupWithThatMnemonic) {
    for (int round = 0; round < 3; ++round) {
        g_selects.clear();
        // The first item of a popup is highlighted right after the popup itself.
        Key('P', true, [](const Select& s) { return (s.flags & MF_POPUP) == 0; });
        ASSERT_FALSE(g_selects.empty()) << round;
        EXPECT_EQ(g_selects.back().wParam, 10u) << round;
        LeaveMenu(2);
    }
    const WPARAM fonts = reinterpret_cast<WPARAM>(GetSubMenu(GetSubMenu(GetMenu(hwnd_), 1), 0));
    Key('C', true, fonts);
    EXPECT_EQ(g_selects.back().wParam, fonts);
    LeaveMenu(2);
    EXPECT_TRUE(g_commands.empty());
}

TEST_F(MenuTest, EnterChoosesTheItemAfterTheMenuHasClosed) {
    Key('P', true, 10);
    Key(VK_DOWN, false, 11);
    std::size_t before = g_selects.size();
    kyn::PostKey(hwnd_, VK_RETURN);
    kyn::WaitUntil("the chosen command", [] { return !g_commands.empty(); });
    ASSERT_EQ(g_commands, (std::vector<WPARAM>{11}));
    ASSERT_GT(g_selects.size(), before);
    EXPECT_EQ(g_selects.back().flags, 0xFFFF);  // the close came first
}

TEST_F(MenuTest, SystemMenuOpensWithAltSpaceAndReportsSysMenu) {
    HMENU sys = GetSystemMenu(hwnd_, FALSE);
    ASSERT_NE(sys, nullptr);
    Key(VK_SPACE, true, reinterpret_cast<WPARAM>(sys));
    EXPECT_TRUE(Saw(reinterpret_cast<WPARAM>(sys), MF_POPUP | MF_HILITE | MF_SYSMENU));
    Key(VK_DOWN, false, [sys](const Select& s) { return s.wParam != reinterpret_cast<WPARAM>(sys); });
    EXPECT_TRUE(g_selects.back().flags & MF_SYSMENU);
    EXPECT_EQ(Status(), RGB(0, 200, 0));
    LeaveMenu(1);
    EXPECT_EQ(g_selects.back().flags, 0xFFFF);
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(sys); ++i) ids.push_back(GetMenuItemID(sys, i));
    EXPECT_EQ(ids, (std::vector<UINT>{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE}));
}

TEST_F(MenuTest, CheckAndEnableReturnThePreviousStateAndFindItemsInNestedPopups) {
    HMENU bar = GetMenu(hwnd_);
    EXPECT_EQ(CheckMenuItem(bar, 152, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(bar, 152, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(GetMenuState(bar, 152, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(EnableMenuItem(bar, 161, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(bar, 161, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(bar, 161, MF_BYCOMMAND | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
    // An id the menu does not have (the automatic generations command 101) changes nothing.
    EXPECT_EQ(CheckMenuItem(bar, 101, MF_BYCOMMAND | MF_CHECKED), 0xFFFFFFFFu);
    EXPECT_EQ(EnableMenuItem(bar, 101, MF_GRAYED), -1);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(bar, 0), 2), 0u);           // the separator
    EXPECT_EQ(GetMenuItemID(GetSubMenu(bar, 1), 0), 0xFFFFFFFFu);  // a popup
    char text[32];
    GetMenuString(bar, 19, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&Exit");
}

}  // namespace

// Items made at run time are walked, reported and chosen as the resource's own; an item deleted
// before others leaves each of them its own command.
TEST_F(MenuTest, ItemsInsertedChangedAndDeletedAtRunTimeActAsTheOthers) {
    HMENU project = GetSubMenu(GetMenu(hwnd_), 0);
    ASSERT_TRUE(InsertMenu(project, 1, MF_BYPOSITION | MF_STRING, 31, "&1 /home/a&&b"));
    ASSERT_TRUE(InsertMenu(project, 19, MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr));  // before Exit
    ASSERT_TRUE(InsertMenu(project, 0xFFFFFFFF, MF_BYPOSITION | MF_STRING | MF_GRAYED, 33, "&Last"));
    ASSERT_TRUE(ModifyMenu(project, 31, MF_BYCOMMAND | MF_STRING, 32, "&2 /home/c"));
    ASSERT_TRUE(DeleteMenu(project, 11, MF_BYCOMMAND));  // Clear
    EXPECT_FALSE(DeleteMenu(project, 11, MF_BYCOMMAND));
    EXPECT_FALSE(InsertMenu(project, 9, MF_BYPOSITION | MF_STRING, 34, "&Far"));
    std::vector<UINT> ids;
    for (int k = 0; k < GetMenuItemCount(project); ++k) ids.push_back(GetMenuItemID(project, k));
    EXPECT_EQ(ids, (std::vector<UINT>{10, 32, 0, 0, 19, 33}));
    char text[40] = {};
    EXPECT_GT(GetMenuString(project, 32, text, sizeof text, MF_BYCOMMAND), 0);
    EXPECT_STREQ(text, "&2 /home/c");
    EXPECT_EQ(GetMenuState(project, 33, MF_BYCOMMAND), MF_GRAYED);

    Key('P', true, 10);
    Key(VK_DOWN, false, 32);  // the changed item, reported by its new id
    EXPECT_EQ(Status(), RGB(32, 0, 0));
    Key(VK_DOWN, false, 19);  // over both separators
    kyn::PostKey(hwnd_, VK_RETURN);
    kyn::WaitUntil("the chosen command", [] { return !g_commands.empty(); });
    EXPECT_EQ(g_commands, (std::vector<WPARAM>{19}));

    g_commands.clear();
    Key('P', true, 10);
    kyn::PostKey(hwnd_, '2');  // the number is the inserted item's mnemonic
    kyn::WaitUntil("the chosen command", [] { return !g_commands.empty(); });
    EXPECT_EQ(g_commands, (std::vector<WPARAM>{32}));
}
