// The viewer's entry, its main window class and window procedure.
#pragma once
#include "platform/windows.h"

// Registers the menu, dialog templates and icons (once) and the main window class "ProgName".
// Returns 0 when the class cannot be registered.
ATOM RegisterMainWindowClass(HINSTANCE hInst);
// Creates the main window; `openDirectory` (or null) is opened at start in place of AutoOpenPath.
HWND CreateMainWindow(HINSTANCE hInst, const char* openDirectory);

// The program: registers the class, creates and shows the main window and runs the message loop.
// lpszCmdLine: a database directory to open, or null / empty.
int WINMAIN(HINSTANCE hInst, HINSTANCE hPreInst, const char* lpszCmdLine, int nCmdShow);

LRESULT WINDOWPROC(HWND hwnd, UINT messg, WPARAM wParam, LPARAM lParam);
