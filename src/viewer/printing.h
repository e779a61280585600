// The two print commands of the main window: the pedigree chart(s) of position 1 with its spouse,
// and the family group sheet of position 1's marriage. The caller disables the window around it.
#pragma once
#include "platform/windows.h"

void RunPrintCommand(HWND hwnd, bool pedigree);
// The family book of position 1 with its spouse; the title page names the database as the caption
// does (its folder, or the GEDCOM file it was imported from).
void RunPrintBookCommand(HWND hwnd);
// The descendants report of position 1. The caller disables the window around it.
void RunPrintDescendants(HWND hwnd);
// Print Setup: the printer, the paper and the PDF printer's output, kept in WIN.INI.
void RunPrintSetup(HWND hwnd);
