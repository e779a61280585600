// The main window's commands (WM_COMMAND), the question before closing (WM_CLOSE), the clicks on
// the pedigree (WM_LBUTTONDOWN, WM_RBUTTONDOWN) and the keys that move through it (WM_KEYDOWN).
#pragma once
#include <string>

#include "platform/windows.h"

// The menu command ids, and the popups' own ids (the menu table in menu_table.cpp holds their texts).
enum : UINT {
    CMD_OPEN = 10,
    CMD_CLEAR = 11,
    CMD_EXPORT_GEDCOM = 12,
    CMD_IMPORT_GEDCOM = 13,
    CMD_EXIT = 19,
    CMD_RECENT_1 = 31,  // the recent list's four entries, 31 to 34 (recent_files.h)
    CMD_RECENT_4 = 34,
    CMD_PRIMARY = 26,
    CMD_RIN = 21,
    CMD_CHILDREN = 22,
    CMD_NAME = 23,
    CMD_BACK = 24,
    CMD_FORWARD = 25,
    CMD_SPOUSE = 27,
    CMD_DESCENDANTS = 29,
    CMD_PRINT_PEDIGREE = 71,
    CMD_PRINT_FGS = 72,
    CMD_PRINT_SETUP = 73,
    CMD_PRINT_DESCENDANTS = 76,
    CMD_PRINT_BOOK = 77,
    CMD_GENERATIONS_AUTO = 101,
    CMD_GENERATIONS_2 = 102,
    CMD_GENERATIONS_3 = 103,
    CMD_GENERATIONS_4 = 104,
    CMD_GENERATIONS_5 = 105,
    CMD_GENERATIONS_6 = 106,
    CMD_STATUS_BAR = 151,
    CMD_SHOW_RINS = 152,
    CMD_FONT_NAMES = 161,
    CMD_FONT_DATA = 162,
    CMD_FONT_RINS = 163,
    CMD_FONT_STATUS_BAR = 164,
    CMD_CODEPAGE_1252 = 171,
    CMD_CODEPAGE_437 = 172,
    CMD_CODEPAGE_850 = 173,
    CMD_HELP_INDEX = 200,
    CMD_ABOUT = 210,
    POPUP_PROJECT = 1001,
    POPUP_GOTO = 1002,
    POPUP_PRINT = 1003,
    POPUP_GENERATIONS = 1004,
    POPUP_CONFIGURE = 1005,
    POPUP_FONTS = 1006,
    POPUP_CHARACTER_SET = 1007,
    POPUP_HELP = 1008,
};

// The command that shows `generations` (2 to 6) generations.
constexpr UINT GenerationsCommand(int generations) { return CMD_GENERATIONS_AUTO - 1 + static_cast<UINT>(generations); }

// Invalidates the whole client area and paints it before returning.
void Repaint(HWND hwnd);

void OnCommand(HWND hwnd, UINT id);

// Opens the database folder `path` as Project, Open... does once the folder is chosen; one it cannot
// enter or that holds no database is told. False, with the previous folder current again, when not.
bool OpenDatabaseFolder(HWND hwnd, const std::string& path);

// A database directory has just become current (it goes to the top of the recent list): the caption, the database
// commands, an empty Back history, and the pedigree of `rin` painted.
void DatabaseOpened(HWND hwnd, const std::string& caption, WORD rin);
void OnClose(HWND hwnd);
void OnLeftClick(HWND hwnd, POINT pt);
void OnRightClick(HWND hwnd, POINT pt);
// Right or Up: the father to position 1; Down: the mother; Left: Back; Home: the primary person;
// S: the spouse. None acts on an empty position or without a database.
void OnKeyDown(HWND hwnd, UINT virtualKey);
// Shift+F10 or the Menu key (WM_CONTEXTMENU from the keyboard): the family dialog of position 1.
void OnContextKey(HWND hwnd);

// The Character Set command of a code page (1252, 437, 850).
UINT CodePageCommand(int codePage);

// The position (0 to iMaxShownTafel) whose hit rectangle holds `pt`, or -1; nothing in the status bar.
int HitPosition(POINT pt);
