// The viewer's own menu driven by real keys, one row per key sequence: each key is sent when what it
// acts on is there (the window, the popup, the menu bar in keyboard mode), and each row waits for its
// result with a watchdog that fails it.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/help/help.h"
#include "viewer/FeaturesFixture.h"
#include "viewer/menu_table.h"

using namespace viewertest;

namespace {

constexpr int WATCHDOG_MS = 5000;

struct Press {
    UINT vk;
    bool alt = false;
    bool control = false;
};

HWND g_window = nullptr;

HMENU Popup(UINT id) { return kyn::FindPopupMenu(GetMenu(g_window), id); }
bool PopupShows(UINT id) { return kyn::ActivePopupMenu() != nullptr && kyn::ActivePopupMenu() == Popup(id); }
bool MenuReady() { return kyn::ActivePopupMenu() != nullptr || kyn::MenuBarActive(g_window); }

struct KeyCase {
    const char* name;
    std::vector<Press> keys;
    std::function<bool()> reached;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c) { return out << c.name; }

const std::vector<KeyCase>& KeyCases() {
    static const std::vector<KeyCase> cases = {
        {"AltC_S_TogglesTheStatusBar", {{'C', true}, {'S'}}, [] { return iHelpLine == 0; }},
        {"AltC_R_TogglesTheRins", {{'C', true}, {'R'}}, [] { return iShowRINs == 0; }},
        {"AltC_C_OpensCharacterSet", {{'C', true}, {'C'}}, [] { return PopupShows(POPUP_CHARACTER_SET); }},
        {"AltP_P_ReachesPrint", {{'P', true}, {'P'}}, [] { return PopupShows(POPUP_PRINT); }},
        {"F10_Down_OpensProject",
         {{VK_F10}, {VK_DOWN}},
         [] { return PopupShows(POPUP_PROJECT) && TafelIndividual[1].RIN == 1; }},
        {"F1_OpensHelp", {{VK_F1}}, [] { return kyn::HelpWindowOpen(); }},
        {"CtrlQ_AsksToExit",
         {{'Q', false, true}},
         [] {
             return !kyn::ShownMessageBoxes().empty() && kyn::ShownMessageBoxes()[0].text == "Exit the KYN Viewer?";
         }},
        {"CtrlO_OpensTheOpenDialog",
         {{'O', false, true}},
         [] { return !kyn::ShownDialogs().empty() && kyn::ShownDialogs()[0].templateName == "OPEN"; }},
    };
    return cases;
}

class MenuKeysTest : public FeaturesTest, public ::testing::WithParamInterface<KeyCase> {
protected:
    void ShowViewer() {
        OpenViewer(SmallFamily());
        g_window = hwnd;
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
        SetFocus(hwnd);
        kyn::PumpEvents(WATCHDOG_MS, [this] { return IsWindowVisible(hwnd) && GetFocus() == hwnd; });
        ASSERT_TRUE(IsWindowVisible(hwnd));
    }
    // Sends the keys, each once the menu is there for it (all but the first act on an open menu).
    void PressKeys(const std::vector<Press>& keys) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i > 0) {
                kyn::PumpEvents(WATCHDOG_MS, MenuReady);
                ASSERT_TRUE(MenuReady()) << "no menu for key " << i;
            }
            kyn::PostKeyWith(hwnd, keys[i].vk, keys[i].control, keys[i].alt);
        }
    }
    void CloseMenus() {
        for (int i = 0; i < 5 && MenuReady(); ++i) {
            kyn::PostKey(nullptr, VK_ESCAPE);
            kyn::PumpEvents(200, [] { return !MenuReady(); });
        }
        WinHelp(hwnd, "KYNVW.HLP", HELP_QUIT, 0);
    }
    // The pixels of the status bar's text field.
    std::vector<COLORREF> StatusField() {
        RECT client;
        GetClientRect(hwnd, &client);
        std::vector<COLORREF> pixels;
        for (int x = 5; x < 400; x += 2)
            for (int y = client.bottom - 17; y < client.bottom - 4; ++y)
                pixels.push_back(kyn::GetBackingPixel(hwnd, x, y));
        return pixels;
    }
};

TEST_P(MenuKeysTest, KeysReachTheirItem) {
    ShowViewer();
    kyn::PushMessageBoxAnswer(IDNO);  // the Exit question: stay
    kyn::PushDialogScript([](HWND hdlg) { SendMessage(hdlg, WM_COMMAND, IDCANCEL, 0); });
    PressKeys(GetParam().keys);
    kyn::PumpEvents(WATCHDOG_MS, GetParam().reached);
    EXPECT_TRUE(GetParam().reached()) << GetParam().name;
    EXPECT_TRUE(IsWindow(hwnd));
    CloseMenus();
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuKeysTest, ::testing::ValuesIn(KeyCases()),
                         [](const ::testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

class GreyItemTest : public MenuKeysTest {};

// Back is grey before any move; highlighted by the keyboard, its status text shows all the same.
TEST_F(GreyItemTest, AGreyItemHighlightedShowsItsStatusText) {
    ShowViewer();
    ASSERT_TRUE(Grey(CMD_BACK));
    Repaint(hwnd);
    const std::vector<COLORREF> idle = StatusField();
    SendMessage(hwnd, WM_MENUSELECT, CMD_BACK, MAKELPARAM(MF_HILITE | MF_GRAYED, 0));
    const std::vector<COLORREF> back = StatusField();
    SendMessage(hwnd, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
    ASSERT_NE(back, idle);

    PressKeys({{'G', true}, {VK_DOWN}});  // GoTo opens at Primary; Down moves onto the grey Back
    kyn::PumpEvents(WATCHDOG_MS, [&] { return StatusField() == back; });
    EXPECT_EQ(StatusField(), back);
    CloseMenus();
}

// F1 opens the help window; Esc or Ctrl+W closes it again.
TEST_F(GreyItemTest, EscapeAndCtrlWCloseTheHelpWindow) {
    ShowViewer();
    for (bool control : {false, true}) {
        kyn::PostKey(hwnd, VK_F1);
        kyn::PumpEvents(WATCHDOG_MS, [] { return kyn::HelpWindowOpen(); });
        ASSERT_TRUE(kyn::HelpWindowOpen());
        kyn::PostKeyWith(nullptr, control ? 'W' : VK_ESCAPE, control, false);
        kyn::PumpEvents(WATCHDOG_MS, [] { return !kyn::HelpWindowOpen(); });
        EXPECT_FALSE(kyn::HelpWindowOpen()) << (control ? "Ctrl+W" : "Esc");
        kyn::PumpEvents(WATCHDOG_MS, [this] { return GetFocus() == hwnd; });
    }
}

}  // namespace
