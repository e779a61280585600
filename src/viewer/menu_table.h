// The main menu as one table: a row per item (its id, its text with the mnemonic and any key after a
// tab, its status-bar text and the rule that greys or checks it). The table builds the menu
// resource, answers WM_MENUSELECT and sets the items' states.
#pragma once
#include <string>
#include <vector>
#include "platform/windows.h"

// When an item is grey or checked, from the viewer's state.
enum class ItemRule {
    None,
    NeedsDatabase,     // grey while no database is open
    NeedsPersons,      // grey while no database with a person record is open
    NeedsHistory,      // grey while Back has nothing to go back to
    NeedsForward,      // grey while Forward has nothing to go forward to
    NeedsSpouse,       // grey while the person at position 1 has no spouse shown
    NeedsFamily,       // grey while the person at position 1 has no marriage
    CheckStatusBar,    // checked while the status bar shows
    CheckRins,         // checked while the RINs show
    CheckGenerations,  // checked for the chosen number of generations (Auto or 2 to 6)
    CheckCodePage,     // checked for the character set the texts are read in
};

struct MenuRow {
    UINT id;             // the command, or the popup's own id; 0 for a separator
    UINT popup;          // the popup holding the row; 0 for the menu bar
    const char* text;    // "" for a separator
    const char* status;  // the status-bar text while the item is highlighted
    ItemRule rule;
    bool isPopup;
};

// Every row, in menu order (a popup's rows follow its own row's position among its siblings).
const std::vector<MenuRow>& MenuRows();
const MenuRow* FindMenuRow(UINT id);

// The menu resource built from the rows.
std::vector<MENUITEMDEF> MainMenuDefinition();

// The status-bar text for WM_MENUSELECT's wParam and flags in the main window's menu `menu`.
std::string MenuHelpText(HMENU menu, WPARAM item, WORD flags);

// Greys and checks every item of the main window's menu by its rule.
void ApplyMenuRules(HWND hwnd);
