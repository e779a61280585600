// Where a print goes and on what paper, as option data like the reports' options: the printer
// (WIN.INI [windows] device=; kyntool's --output, the PDF printer's port) and the paper ([windows]
// paper=; kyntool's --paper). Print Setup, the print jobs and kyntool read this one table, and the
// paper of a print is decided here alone.
#pragma once
#include <string>

#include "printing/print_setup.h"

struct PrintTargetSetting {
    const char* key;         // in WIN.INI [windows]
    int control;             // in PRINT_SETUP
    const char* toolOption;  // of kyntool's print commands
};
// device=: "name,cups,name" or "PDF,pdf,<port>"; kyntool --output PATH is the PDF printer on PATH.
inline constexpr PrintTargetSetting kPrinterSetting{"device", IDC_SETUP_PRINTERS, "--output"};
// paper=: letter, a4 or legal; kyntool --paper.
inline constexpr PrintTargetSetting kPaperSetting{"paper", IDC_SETUP_PAPER, "--paper"};

// The setting as WIN.INI keeps it; empty when it is missing.
std::string KeptTargetSetting(const PrintTargetSetting& setting);
// Keeps it; false when WIN.INI cannot be written (LastProfileWriteError says why).
[[nodiscard]] bool KeepTargetSetting(const PrintTargetSetting& setting, const std::string& value);

// The paper of a print: the one chosen (paper=, --paper) when it names one of the three; else the
// printer's own (`chosenPrintersOwn`, 0 for none), for a printer the user chose; else the system's
// paper: LC_PAPER, then libpaper's, then Letter.
short DecidePaper(const std::string& chosen, short chosenPrintersOwn);
