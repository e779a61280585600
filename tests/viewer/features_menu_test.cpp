// The menu with the new items: where they stand, their mnemonics, and a status text for every item.
#include <cctype>
#include <set>

#include "viewer/FeaturesFixture.h"
#include "viewer/menu_table.h"
#include "viewer/resources.h"
#include "viewer/status_bar.h"

using namespace viewertest;

namespace {

char Mnemonic(const std::string& text) {
    std::size_t amp = text.find('&');
    return amp == std::string::npos || amp + 1 >= text.size() ? 0 : static_cast<char>(std::toupper(text[amp + 1]));
}

// Within every popup the mnemonics differ. On the bar, "&Project" and "&Print" have shared P
// from the start (Alt+P goes to the first, a second P to the next); nothing else may.
void ExpectDistinctMnemonics(const std::vector<MENUITEMDEF>& items, const std::string& where) {
    std::set<char> seen;
    for (const MENUITEMDEF& item : items) {
        if (item.flags & MF_SEPARATOR) continue;
        char m = Mnemonic(item.text);
        EXPECT_NE(m, 0) << where << ": " << item.text << " has no mnemonic";
        bool original = where == "menu bar" && item.text == "&Print";
        EXPECT_TRUE(seen.insert(m).second || original) << where << ": " << item.text << " repeats &" << m;
        if (item.flags & MF_POPUP) ExpectDistinctMnemonics(item.items, item.text);
    }
}

TEST(FeaturesMenu, MnemonicsDoNotClash) { ExpectDistinctMnemonics(MainMenuDefinition(), "menu bar"); }

std::vector<std::string> Texts(const MENUITEMDEF& popup) {
    std::vector<std::string> texts;
    for (const MENUITEMDEF& item : popup.items) texts.push_back(item.flags & MF_SEPARATOR ? "-" : item.text);
    return texts;
}

TEST(FeaturesMenu, TheNewItemsStandWhereTheyBelong) {
    const std::vector<MENUITEMDEF> menu = MainMenuDefinition();
    EXPECT_EQ(Texts(menu[0]), (std::vector<std::string>{"&Open...\tCtrl+O", "&Import GEDCOM...", "&Clear",
                                                        "Export &GEDCOM...", "-", "&Exit\tCtrl+Q"}));
    EXPECT_EQ(Texts(menu[1]), (std::vector<std::string>{"&Primary", "&Back\tAlt+Left", "&Forward\tAlt+Right",
                                                        "&Spouse\tS", "-", "&RIN...", "&Name...", "-", "&Children...",
                                                        "&Descendants..."}));
    EXPECT_EQ(Texts(menu[4].items[1]),
              (std::vector<std::string>{"&Windows (1252)", "&DOS (437)", "DOS &Latin 1 (850)"}));
    EXPECT_EQ(menu[4].items[1].text, "&Character Set");
}

class MenuHelpTest : public FeaturesTest {};

// Every item and popup of the built menu has its own text in the status bar.
TEST_F(MenuHelpTest, EveryItemHasAStatusText) {
    OpenViewer(SmallFamily());
    HMENU bar = GetMenu(hwnd);
    std::set<std::string> texts;
    std::function<void(HMENU, const std::string&)> walk = [&](HMENU menu, const std::string& where) {
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
            if (state & MF_SEPARATOR) continue;
            char name[100] = {};
            GetMenuString(menu, static_cast<UINT>(i), name, sizeof name, MF_BYPOSITION);
            HMENU popup = GetSubMenu(menu, i);
            std::string text = popup ? MenuHelpText(bar, reinterpret_cast<WPARAM>(popup), MF_POPUP)
                                     : MenuHelpText(bar, GetMenuItemID(menu, i), 0);
            EXPECT_FALSE(text.empty()) << where << name;
            EXPECT_TRUE(texts.insert(text).second) << where << name << " shares its text";
            if (popup) walk(popup, where + name + " / ");
        }
    };
    walk(bar, "");
    EXPECT_EQ(MenuHelpText(bar, CMD_BACK, 0),
              "Brings back the person who was in the first position before the last move (Alt+Left will do the same)");
}

}  // namespace
