// Project, Export GEDCOM...: the open database written as a GEDCOM file chosen by the user.
#pragma once
#include "platform/windows.h"

// Asks for the file (GetSaveFileName), asks before replacing an existing one, writes it and tells
// the user how it went.
void ExportDatabaseToGEDCOM(HWND hwnd);
