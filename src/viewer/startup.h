// Window creation and destruction of the main window: the greeting, the automatic open of the last
// database (or of the folder or GEDCOM file named on the command line), the settings, and their saving.
#pragma once
#include <string>

#include "platform/windows.h"

// WM_CREATE. `openPath` is the folder or GEDCOM file given on the command line (opened at RIN 1 in
// place of the profile's AutoOpenPath, see command_line.h), or null.
void OnCreate(HWND hwnd, const CREATESTRUCT* create, const char* openPath);
// WM_DESTROY: saves the settings, deletes the fonts, ends the message loop.
void OnDestroy(HWND hwnd);

// When a record file of the current directory is no regular file (a FIFO, a device), says which in a
// message box and gives true: the directory cannot be opened as a database.
bool TellNonRegularRecordFile();
// The record files a database directory lacks, as "INDIV2.DAT, NAME2.DAT"; empty when all are there.
std::string MissingRecordFilesText(const std::string& directory);
