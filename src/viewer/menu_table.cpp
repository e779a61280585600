/*
 * Builds the main menu, explains the highlighted item in the status bar and greys or checks items,
 * working from one constant array of rows. A row names the popup that holds it, so the menu tree
 * is made by following these ids down from 0, the menu bar. Item states come from the viewer's
 * global state, read afresh when the rules are applied; nothing here watches that state, so the
 * rules must be applied again after it changes, as the pedigree's painting does.
 */
#include "viewer/menu_table.h"

#include <iterator>

#include "viewer/commands.h"
#include "viewer/history.h"
#include "viewer/recent_files.h"
#include "viewer/viewer_state.h"

namespace {

// The rule is fixed to None, so applying the rules passes over popups. The id must not be 0: that
// value means the menu bar in the popup field, and Definitions would then call itself without end.
constexpr MenuRow Popup(UINT id, UINT popup, const char* text, const char* status) {
    return {id, popup, text, status, ItemRule::None, true};
}
constexpr MenuRow Item(UINT id, UINT popup, const char* text, const char* status, ItemRule rule = ItemRule::None) {
    return {id, popup, text, status, rule, false};
}
// Separators share the id 0, which is why FindMenuRow refuses it and Definitions can tell them by
// it.
constexpr MenuRow Separator(UINT popup) { return {0, popup, "", "", ItemRule::None, false}; }

constexpr ItemRule kGenerations = ItemRule::CheckGenerations;
constexpr ItemRule kCodePage = ItemRule::CheckCodePage;

// A constant table (no constructor runs for it); MenuRows gives it as a vector.
constexpr MenuRow kRows[] = {
    Popup(POPUP_PROJECT, 0, "&Project", "Open or close KYN databases"),
    Item(CMD_OPEN, POPUP_PROJECT, "&Open...\tCtrl+O",
         "Allows you to search for a KYN database and open it for viewing"),
    Item(CMD_IMPORT_GEDCOM, POPUP_PROJECT, "&Import GEDCOM...",
         "Opens a GEDCOM file from another genealogy program for viewing and printing"),
    Item(CMD_CLEAR, POPUP_PROJECT, "&Clear", "Clears the window, returning it to a blank pedigree"),
    Item(CMD_EXPORT_GEDCOM, POPUP_PROJECT, "Export &GEDCOM...",
         "Writes the whole database to a GEDCOM file that other genealogy programs can read", ItemRule::NeedsDatabase),
    Separator(POPUP_PROJECT),
    Item(CMD_EXIT, POPUP_PROJECT, "&Exit\tCtrl+Q", "Exits the KYN Viewer"),

    Popup(POPUP_GOTO, 0, "&GoTo", "Jump directly to any certian individual"),
    Item(CMD_PRIMARY, POPUP_GOTO, "&Primary", "Puts the primary person in the first position of the pedigree",
         ItemRule::NeedsDatabase),
    Item(CMD_BACK, POPUP_GOTO, "&Back\tAlt+Left",
         "Brings back the person who was in the first position before the last move (Alt+Left will do the same)",
         ItemRule::NeedsHistory),
    Item(CMD_FORWARD, POPUP_GOTO, "&Forward\tAlt+Right",
         "Brings back the person whom the last Back moved away (Alt+Right will do the same)", ItemRule::NeedsForward),
    Item(CMD_SPOUSE, POPUP_GOTO, "&Spouse\tS",
         "Puts the spouse of the person at position one in the first position (S will do the same)",
         ItemRule::NeedsSpouse),
    Separator(POPUP_GOTO),
    Item(CMD_RIN, POPUP_GOTO, "&RIN...", "Puts any particular person in the first position of the pedigree",
         ItemRule::NeedsPersons),
    Item(CMD_NAME, POPUP_GOTO, "&Name...",
         "Finds a person by any part of the name and puts him or her in the first position of the pedigree",
         ItemRule::NeedsDatabase),
    Separator(POPUP_GOTO),
    Item(CMD_CHILDREN, POPUP_GOTO, "&Children...",
         "Brings up a list of all the children of the person at position one (Mouse Right Click will do the same)",
         ItemRule::NeedsFamily),
    Item(CMD_DESCENDANTS, POPUP_GOTO, "&Descendants...", "Shows the descendants of the person at position 1",
         ItemRule::NeedsDatabase),

    Popup(POPUP_PRINT, 0, "&Print", "Print reports on your printer"),
    Item(CMD_PRINT_PEDIGREE, POPUP_PRINT, "&Pedigree...", "Sends Pedigree Chart(s) to your printer",
         ItemRule::NeedsDatabase),
    Item(CMD_PRINT_FGS, POPUP_PRINT, "&Family Group Sheet...", "Sends a Family Group Sheet to your printer",
         ItemRule::NeedsDatabase),
    Item(CMD_PRINT_BOOK, POPUP_PRINT, "Family &Book...",
         "Prints the pedigree charts of all ancestors, the family group sheet of every couple on them, and an index "
         "of names, as one book",
         ItemRule::NeedsDatabase),
    Item(CMD_PRINT_DESCENDANTS, POPUP_PRINT, "&Descendants...",
         "Sends a report of the descendants of the person at position 1 to your printer", ItemRule::NeedsDatabase),
    Separator(POPUP_PRINT),
    Item(CMD_PRINT_SETUP, POPUP_PRINT, "Print Set&up...",
         "Chooses the printer, the paper and where PDF files are saved"),

    Popup(POPUP_GENERATIONS, 0, "G&enerations", "Select how many generations are shown on the screen"),
    Item(CMD_GENERATIONS_AUTO, POPUP_GENERATIONS, "&Auto  Fit window",
         "Automatically adjusts the number of generations to fit in the window", kGenerations),
    Item(CMD_GENERATIONS_2, POPUP_GENERATIONS, "&2  Two", "Always uses two generations, regardless of window size",
         kGenerations),
    Item(CMD_GENERATIONS_3, POPUP_GENERATIONS, "&3  Three", "Always uses three generations, regardless of window size",
         kGenerations),
    Item(CMD_GENERATIONS_4, POPUP_GENERATIONS, "&4  Four", "Always uses four generations, regardless of window size",
         kGenerations),
    Item(CMD_GENERATIONS_5, POPUP_GENERATIONS, "&5  Five", "Always uses five generations, regardless of window size",
         kGenerations),
    Item(CMD_GENERATIONS_6, POPUP_GENERATIONS, "&6  Six", "Always uses six generations, regardless of window size",
         kGenerations),

    Popup(POPUP_CONFIGURE, 0, "&Configure", "Change some of the settings of the KYN Viewer"),
    Popup(POPUP_FONTS, POPUP_CONFIGURE, "Change &Fonts", "Change the fonts used to display on-screen information"),
    Item(CMD_FONT_NAMES, POPUP_FONTS, "&Names...", "Changes the font used to display the names of the individuals"),
    Item(CMD_FONT_DATA, POPUP_FONTS, "&Data...", "Changes the font used to display the Born and Died information"),
    Item(CMD_FONT_RINS, POPUP_FONTS, "&RINs...", "Changes the font used to display the RINs"),
    Item(CMD_FONT_STATUS_BAR, POPUP_FONTS, "&Status Bar...", "Changes the font used to display this status bar"),
    Popup(POPUP_CHARACTER_SET, POPUP_CONFIGURE, "&Character Set",
          "Choose the character set in which the database's names and places were written"),
    Item(CMD_CODEPAGE_1252, POPUP_CHARACTER_SET, "&Windows (1252)",
         "Reads the names and places of the database in the Windows character set (code page 1252)", kCodePage),
    Item(CMD_CODEPAGE_437, POPUP_CHARACTER_SET, "&DOS (437)",
         "Reads the names and places of the database in the DOS character set (code page 437)", kCodePage),
    Item(CMD_CODEPAGE_850, POPUP_CHARACTER_SET, "DOS &Latin 1 (850)",
         "Reads the names and places of the database in the DOS Latin 1 character set (code page 850)", kCodePage),
    Item(CMD_SHOW_RINS, POPUP_CONFIGURE, "Show &RINs", "Either show or hide the RINs and MRINs", ItemRule::CheckRins),
    Item(CMD_STATUS_BAR, POPUP_CONFIGURE, "&Status Bar",
         "Turn this status bar off (Select this same menu item again to turn in back on)", ItemRule::CheckStatusBar),

    Popup(POPUP_HELP, 0, "&Help", "Get help or see the about box"),
    Item(CMD_HELP_INDEX, POPUP_HELP, "&Index...\tF1", "Take a look at the KYN Viewer help file"),
    Separator(POPUP_HELP),
    Item(CMD_ABOUT, POPUP_HELP, "&About...", "Shows information about the program and the author"),
};

const char kSystemMenuHelp[] = "This is the system menu of the KYN Viewer";

// Collects the rows held by `popup` in table order and calls itself for a row that is a popup.
// Definitions(0) gives the six popups of the menu bar; Definitions(POPUP_CONFIGURE) gives Change
// Fonts, Character Set, Show RINs and Status Bar, passing over the font and code page rows between
// them. No popup may hold itself, directly or through others, or the calls would not end.
std::vector<MENUITEMDEF> Definitions(UINT popup) {
    std::vector<MENUITEMDEF> items;
    for (const MenuRow& row : kRows) {
        if (row.popup != popup) continue;
        if (row.isPopup)
            items.push_back(MENUITEMDEF{MF_POPUP, row.id, row.text, Definitions(row.id)});
        else if (row.id == 0)
            items.push_back(MENUITEMDEF{MF_SEPARATOR, 0, "", {}});
        else
            items.push_back(MENUITEMDEF{MF_STRING, row.id, row.text, {}});
    }
    return items;
}

// Whether the rule greys (first) or checks (second) the item `id` now.
std::pair<bool, bool> GreyAndCheck(ItemRule rule, UINT id) {
    switch (rule) {
    case ItemRule::None: return {false, false};
    case ItemRule::NeedsDatabase: return {AreFilesOpened == 0, false};
    // An open database may still hold no person record; MaxRINNumber is then below 1 and there is
    // no RIN to ask for.
    case ItemRule::NeedsPersons: return {AreFilesOpened == 0 || MaxRINNumber < 1, false};
    case ItemRule::NeedsHistory: return {!HasPosition1History(), false};
    case ItemRule::NeedsForward: return {!HasForwardHistory(), false};
    case ItemRule::NeedsSpouse:
        // Position 0 is the spouse of position 1, so both must hold a record before the spouse can
        // be moved to the first position.
        return {AreFilesOpened == 0 || TafelIndividual[1].RIN == 0 || TafelIndividual[0].RIN == 0, false};
    case ItemRule::NeedsFamily: return {TafelIndividual[1].MRIN == 0, false};
    case ItemRule::CheckStatusBar: return {false, iHelpLine != 0};
    case ItemRule::CheckRins: return {false, iShowRINs != 0};
    case ItemRule::CheckGenerations:
        // iGenerations also holds the number in use while Auto is on, so Auto is tested first:
        // with Auto on and 4 generations drawn, the Auto item is checked and the one for four is
        // not.
        return {false, id == (iGenerationsAuto ? CMD_GENERATIONS_AUTO : GenerationsCommand(iGenerations))};
    case ItemRule::CheckCodePage: return {false, id == CodePageCommand(kyn::GetTextCodePage())};
    }
    return {false, false};
}

}  // namespace

const std::vector<MenuRow>& MenuRows() {
    static const std::vector<MenuRow> rows(std::begin(kRows), std::end(kRows));
    return rows;
}

// The result points into the constant table and stays valid as long as the program runs. Popup
// rows are found as well, so a caller who wants a command must look at isPopup.
const MenuRow* FindMenuRow(UINT id) {
    if (id == 0) return nullptr;
    for (const MenuRow& row : kRows)
        if (row.id == id) return &row;
    return nullptr;
}

std::vector<MENUITEMDEF> MainMenuDefinition() { return Definitions(0); }

// The order of the tests matters: the flags tell whether `item` holds a popup's handle or a
// command id, so they are looked at before `item` is used.
std::string MenuHelpText(HMENU menu, WPARAM item, WORD flags) {
    // 0xFFFF is the flags value WM_MENUSELECT carries when the menu has closed, and the usual
    // status line comes back. It has all 16 bits set, MF_SYSMENU among them, so this test must
    // come before those for single flags.
    if (flags == 0xFFFF) return StatusLineText();
    if (flags & MF_SYSMENU) return kSystemMenuHelp;
    if (flags & MF_SEPARATOR) return "";
    // For a popup, `item` is taken as the handle of its menu, not as an id. The table has no
    // handles, so the one belonging to a popup row's id is looked up in `menu` and compared.
    if (flags & MF_POPUP) {
        HMENU popup = reinterpret_cast<HMENU>(item);
        if (popup == nullptr || menu == nullptr) return "";
        for (const MenuRow& row : kRows)
            if (row.isPopup && kyn::FindPopupMenu(menu, row.id) == popup) return row.status;
        return "";
    }
    // Recent files are items without a row in the table, so they are answered before the search.
    if (RecentFileNumber(static_cast<UINT>(item)) != 0) return RecentFileStatus(static_cast<UINT>(item));
    const MenuRow* row = FindMenuRow(static_cast<UINT>(item));
    return row && !row->isPopup ? row->status : "";
}

// A row with a rule has both its states written on each call: a rule that greys also takes away a
// check mark, and a rule that checks also enables the item. A state set elsewhere on such an item
// therefore lasts only until the next call.
void ApplyMenuRules(HWND hwnd) {
    HMENU menu = GetMenu(hwnd);
    if (menu == nullptr) return;
    for (const MenuRow& row : kRows) {
        // Rows without a rule are left alone; this also keeps out the separators, whose id 0 names
        // no single item.
        if (row.rule == ItemRule::None) continue;
        auto [grey, check] = GreyAndCheck(row.rule, row.id);
        EnableMenuItem(menu, row.id, MF_BYCOMMAND | (grey ? MF_GRAYED : MF_ENABLED));
        CheckMenuItem(menu, row.id, MF_BYCOMMAND | (check ? MF_CHECKED : MF_UNCHECKED));
    }
}
