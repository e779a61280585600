/*
 * Builds the viewer's dialog templates in code and registers them, with the menu and the icons,
 * under the names by which they are looked up. Small helpers supply the styles that the controls
 * and dialogs have in common, so each template function lists only what is particular to it.
 * RegisterViewerResources calls those functions, adds a help page to each result and hands it to
 * the platform. It has to run before a dialog, menu or icon is asked for by name.
 */
#include "viewer/resources.h"

#include "viewer/menu_table.h"

// The help pages (help.qrc) are compiled into this library; calling their initialiser keeps the
// linker from dropping them from a static library.
int qInitResources_help();

namespace {

// Adds WS_CHILD and WS_VISIBLE to every control, so the templates below name only the styles that
// differ.
DLGITEMDEF Control(ControlKind kind, DWORD style, int id, const char* text, int x, int y, int cx, int cy) {
    return DLGITEMDEF{kind, style | WS_CHILD | WS_VISIBLE, id, text, x, y, cx, cy};
}
// All push buttons share one size, 40 by 15, and are reached with Tab. Each dialog makes just one
// of them the default, the one that Enter presses; the ids 1 and 2 are the standard IDOK and
// IDCANCEL.
DLGITEMDEF Button(int id, const char* text, bool isDefault, int x, int y) {
    return Control(ControlKind::Button, (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP, id, text, x, y, 40,
                   15);
}
// Serves for frames and the icon as well as for text, since these are static controls that differ
// only in style. They get no WS_TABSTOP, so Tab passes them by.
DLGITEMDEF Label(DWORD style, int id, const char* text, int x, int y, int cx, int cy) {
    return Control(ControlKind::Static, style, id, text, x, y, cx, cy);
}

// The items are taken by value and moved into the template, so the list is not copied a second
// time.
DLGTEMPLATEDEF Dialog(const char* caption, int x, int y, int cx, int cy, std::vector<DLGITEMDEF> items) {
    // Every viewer dialog: a modal frame with a caption and a system menu.
    return DLGTEMPLATEDEF{
        DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, x, y, cx, cy, caption, std::move(items)};
}

}  // namespace

// Both lists are sorted and report selections (LBS_NOTIFY), but only 202 has WS_TABSTOP, so Tab
// skips 200. The folder shown in 220 has SS_NOPREFIX because a "&" in a path would otherwise
// vanish and underline the next letter.
DLGTEMPLATEDEF OpenDialogTemplate() {
    return Dialog("Select a directory containing a KYN database", 15, 20, 216, 144,
                  {
                      Button(1, "&OK", true, 167, 7),
                      Button(2, "&Cancel", false, 167, 28),
                      Button(203, "&Browse...", false, 167, 49),  // the desktop's folder chooser
                      Control(ControlKind::Edit, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 201,
                              "(Directory text)", 70, 7, 87, 12),
                      Control(ControlKind::ListBox, LBS_SORT | LBS_NOTIFY | WS_BORDER, 200, "", 6, 50, 65, 89),
                      Control(ControlKind::ListBox, LBS_SORT | LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 202,
                              "", 78, 50, 78, 89),
                      Label(SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_STARTELLIPSIS, 220, "(Old directory)", 70, 25, 88, 8),
                      Label(SS_LEFT, 207, "Directories:", 78, 40, 40, 8),
                      Label(SS_RIGHT, 204, "New Directory:", 7, 9, 60, 10),
                      Label(SS_RIGHT, -1, "Current Directory:", 7, 24, 59, 8),
                      Label(SS_LEFT, 206, "Data Files:", 7, 40, 52, 8),
                  });
}

// The frame spans x 5 to 132 and y 6 to 38, around the edit field and its label; the buttons start
// at 142, outside it. A wider field or label needs the frame and the dialog widened too.
DLGTEMPLATEDEF GotoRinDialogTemplate() {
    return Dialog("Go to any RIN:", 78, 62, 190, 43,
                  {
                      Control(ControlKind::Edit, ES_CENTER | WS_BORDER | WS_TABSTOP, 101, "EDIT", 51, 21, 34, 11),
                      Button(1, "&OK", true, 142, 4),
                      Button(2, "&Cancel", false, 142, 24),
                      Label(SS_CENTER, 120, "Enter a RIN between 1 and 99999", 10, 10, 118, 8),
                      Label(SS_BLACKFRAME, -1, "", 5, 6, 127, 32),
                  });
}

DLGTEMPLATEDEF GotoNameDialogTemplate() {
    return Dialog(
        "Go to any name:", 40, 30, 276, 158,
        {
            Control(ControlKind::Edit, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 101, "", 10, 20, 204, 12),
            // The list's text is never shown: it names the list for a screen reader.
            Control(ControlKind::ListBox, WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_TABSTOP, 102, "Names found", 10, 37,
                    204, 100),
            Button(1, "&OK", true, 228, 6),
            Button(2, "&Cancel", false, 228, 26),
            Label(SS_LEFT, 120, "Type any part of a name:", 10, 9, 204, 8),
            Label(SS_LEFT | SS_NOPREFIX, 103, "", 10, 141, 204, 8),
            Label(SS_BLACKFRAME, -1, "", 5, 5, 214, 148),
        });
}

DLGTEMPLATEDEF AboutDialogTemplate() {
    return Dialog("About...", 62, 25, 180, 115,
                  {
                      Label(SS_ICON, 200, "KYNLOGO", 15, 11, 18, 20),
                      Label(SS_LEFT, 1002, "KYN Viewer", 35, 11, 85, 10),
                      Label(SS_LEFT, 1003, "Version 1.2", 36, 20, 78, 10),
                      Label(SS_WHITEFRAME, -1, "", 8, 6, 118, 46),
                      Button(1, "&OK", true, 133, 10),
                      Button(100, "&Credits...", false, 133, 32),
                      Label(SS_LEFT, 1005, "Help, licence and source:", 10, 59, 159, 9),
                      Label(SS_LEFT, 1006, "Help, Index... explains every command.", 12, 73, 156, 8),
                      Label(SS_LEFT, 1007, "Free software: GNU GPL v3 or later.", 12, 82, 156, 8),
                      Label(SS_LEFT, 1008, "The source and its README come with", 12, 91, 156, 8),
                      Label(SS_LEFT, 1009, "every copy of the KYN Viewer.", 12, 100, 156, 8),
                      Label(SS_BLACKFRAME, -1, "", 7, 70, 166, 40),
                  });
}

// The combo box's height of 46 includes its opened list, which is why it reaches past the lines at
// y 34 and 44. Text 110 lies in the same place as the closed combo box, so the two would cover
// each other if both were visible. Labels with id -1 share that id and cannot be addressed one by
// one.
DLGTEMPLATEDEF FamilyDialogTemplate() {
    return Dialog(
        "Go to another family member", 33, 35, 246, 156,
        {
            Button(1, "&OK", true, 200, 8),
            Button(2, "&Cancel", false, 200, 27),
            Control(ControlKind::ComboBox, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 102, "Spouses", 10, 19, 177, 46),
            Control(ControlKind::ListBox, WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_TABSTOP, 105, "", 12, 79, 174, 66),
            Label(SS_LEFT | SS_NOPREFIX, 101, "(Husband)", 13, 9, 173, 8),
            Label(SS_RIGHT, -1, "Married:", 16, 34, 30, 8),
            Label(SS_LEFT | SS_NOPREFIX, 103, "(Married when)", 49, 34, 123, 9),
            Label(SS_LEFT | SS_NOPREFIX | SS_WORDELLIPSIS, 104, "(Married where)", 49, 44, 98, 9),
            Label(SS_RIGHT, -1, "Place:", 16, 44, 30, 8),
            Label(SS_BLACKFRAME, -1, "", 6, 6, 186, 49),
            Label(SS_LEFT, 107, "Children", 12, 68, 104, 8),
            Label(SS_BLACKFRAME, -1, "", 6, 65, 186, 85),
            Label(SS_LEFT | SS_NOPREFIX, 110, "(Static text control)", 13, 20, 150, 8),
        });
}

void RegisterViewerResources() {
    static bool registered = false;
    if (registered) return;
    registered = true;

    // Declared above outside the unnamed namespace, because the generated function is a global one
    // and a declaration inside would name a different function.
    qInitResources_help();

    // Resource names are looked up as written: the class names the menu "MainMenu".
    kyn::RegisterMenuResource("MAINMENU", MainMenuDefinition());
    kyn::RegisterMenuResource("MainMenu", MainMenuDefinition());
    // Each dialog with the help page F1 opens in it.
    const auto withHelp = [](DLGTEMPLATEDEF t, const char* page) {
        // The page is set on the copy passed in, so the template functions called directly return
        // a template without it.
        t.helpPage = page;
        return t;
    };
    kyn::RegisterDialogResource("OPEN", withHelp(OpenDialogTemplate(), "opening.html"));
    kyn::RegisterDialogResource("GOTO_RIN", withHelp(GotoRinDialogTemplate(), "moving.html"));
    kyn::RegisterDialogResource("GOTO_NAME", withHelp(GotoNameDialogTemplate(), "moving.html"));
    kyn::RegisterDialogResource("ABOUT", withHelp(AboutDialogTemplate(), "index.html"));
    kyn::RegisterDialogResource("FAMILY", withHelp(FamilyDialogTemplate(), "moving.html"));
    // The same dialog under the number 2, for a lookup by number. A change to the help page has to
    // be made in both lines.
    kyn::RegisterDialogResource(2, withHelp(FamilyDialogTemplate(), "moving.html"));
    // The order is that of TreeIconPixels' variants 0, 1 and 2. A further icon needs a name here,
    // a variant there and a higher loop bound.
    const char* const icons[] = {"KYNLOGO", "KYNLOGO_TILE", "KYNLOGO_BACKUP"};
    for (int variant = 0; variant < 3; ++variant)
        kyn::RegisterIconResource(icons[variant], kIconSize, kIconSize, TreeIconPixels(variant));
}
