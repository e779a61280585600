// The status bar at the bottom of the main window: its frame, its text, and the help text it shows
// for the menu item under the cursor (WM_MENUSELECT).
#pragma once
#include <string>
#include "platform/windows.h"

// Height HH of the status-bar font on `dc`: tmHeight + tmExternalLeading (selects the font).
int StatusFontHeight(HDC dc);
// The whole bar at the bottom of `client` with `text`; the status-bar font stays selected.
void DrawStatusBar(HDC dc, const RECT& client, const char* text);
// Only the text field, filled with light grey first (the frame is left as it is).
void DrawStatusText(HDC dc, const RECT& client, const char* text);

// WM_MENUSELECT: draws the help text into the bar while the bar is shown.
void OnMenuSelect(HWND hwnd, WPARAM wParam, LPARAM lParam);
