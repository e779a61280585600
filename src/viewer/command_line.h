// What `kynvw PATH` opens: a GEDCOM file (imported as Project, Import GEDCOM... does) or a database
// folder. Anything else is told, in a message box and on stderr, and the window stays as after Clear.
#pragma once
#include <string>

#include "platform/windows.h"

// Whether `path` names a GEDCOM file by its extension (.ged or .gedcom, any case).
bool IsGEDCOMFileName(const std::string& path);

// Opens `path` at start (WM_CREATE): a database folder at RIN 1, a GEDCOM file at its RIN 1.
// False, with the reason told, when it names neither; nothing is then open.
bool OpenCommandLinePath(HWND hwnd, const std::string& path);
