// Project, Import GEDCOM...: a GEDCOM file of another genealogy program opened for viewing and
// printing. The file is imported (with the viewer's code page) into a folder of the user's cache,
// $XDG_CACHE_HOME/kynvw/NAME-HASH, made again when the file or the code page changes; the folder is
// then opened like any database, read-only. [Display] AutoOpenGEDCOM remembers the file.
#pragma once
#include <string>

#include "platform/windows.h"

// Asks for a *.ged file (GetOpenFileName) and opens it.
void ImportGEDCOMCommand(HWND hwnd);

// Opens the chosen GEDCOM file `path` at its RIN 1 (Import GEDCOM..., a recent entry); the folder
// current before stays current when it cannot be opened.
bool OpenChosenGEDCOMFile(HWND hwnd, const std::string& path);

// Opens `path` at `rin`: imports it when its cache folder is missing or stale (a progress bar for a
// large file; the summary told once, after the import), then opens the folder. `quiet` leaves out
// the summary (the automatic open at start). False, with the reason told in a message box, when
// the file cannot be imported.
bool OpenGEDCOMFile(HWND hwnd, const std::string& path, WORD rin, bool quiet);

// The cache folder of a GEDCOM path (not made): NAME-HASH under the cache directory `cache`.
std::string GEDCOMCacheFolder(const std::string& cache, const std::string& path);
