// Print Setup: the dialog PRINT_SETUP that chooses the printer (a CUPS queue or the PDF printer), the
// paper, and for the PDF printer where its files go (a folder, one file per document, or one *.pdf
// file). The choice is kept where both print jobs find it: WIN.INI [windows] device= and paper=.
#pragma once
#include <string>
#include <vector>
#include "platform/windows.h"

constexpr int PRINT_SETUP = 9;

// Control ids of PRINT_SETUP.
enum : int {
    IDC_SETUP_PRINTERS = 101,  // list: every CUPS queue, then the PDF printer
    IDC_SETUP_PAPER = 102,     // drop-down list: Letter, A4, Legal
    IDC_SETUP_FOLDER = 103,    // radio: one file per document in a folder
    IDC_SETUP_FILE = 104,      // radio: every document in one file
    IDC_SETUP_PATH = 105,      // the folder or file
    IDC_SETUP_BROWSE = 106,
};

// One entry of the printer list: the WIN.INI device entry it stands for and the paper it starts with.
struct SetupPrinter {
    std::string shown;  // "name", "name (default)", or "PDF printer (files)"
    bool pdf = false;
    std::string queue;       // the CUPS queue's name
    short defaultPaper = 0;  // the queue's own, or the locale's for the PDF printer (0: none known)
};
// The list as the dialog shows it: the system's queues, then the PDF printer.
std::vector<SetupPrinter> SetupPrinters();

// The WIN.INI device entry of a choice: "name,cups,name", or "PDF,pdf,<port>".
std::string SetupDeviceEntry(const SetupPrinter& printer, const std::string& pdfPort);

// Registers PRINT_SETUP under its number and its name; safe to call again.
void RegisterPrintSetupTemplate();
DLGTEMPLATEDEF PrintSetupTemplate();

// Runs modally with DialogBoxParam over the dialog's own state (PrintSetupMain's): 1 for OK (WIN.INI
// written), 0 for Cancel (nothing changed). OK with a
// PDF port that cannot be used says why and keeps the dialog open.
BOOL PRINTSETUPDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam);

// The menu command: runs the dialog owned by `owner`.
int PrintSetupMain(HINSTANCE hInst, HWND owner);
