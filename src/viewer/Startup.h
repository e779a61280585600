// Window creation and destruction of the main window: the greeting, the automatic open of the last
// database (or of the directory named on the command line), the settings, and their saving.
#pragma once
#include "platform/windows.h"

// WM_CREATE. `openDirectory` is the directory given on the command line (opened as the automatic
// open does, with RIN 1, in place of AutoOpenPath), or null.
void OnCreate(HWND hwnd, const CREATESTRUCT* create, const char* openDirectory);
// WM_DESTROY: saves the settings, deletes the fonts, ends the message loop.
void OnDestroy(HWND hwnd);

// When a record file of the current directory is no regular file (a FIFO, a device), says which in a
// message box and gives true: the directory cannot be opened as a database.
bool TellNonRegularRecordFile();
