// What the two print options dialogs share, PRINT_FGS of the family group sheet and PRINT_PEDIGREE
// of the pedigree chart: the option check boxes kept in a section of KYNVW.INI, the ordinance radio
// buttons ALL, NO and SOME over the four ordinance boxes, and the printer line. Both templates give
// these controls the same ids; each dialog has its own table of options over its own globals.
#pragma once
#include <functional>
#include <span>
#include <string>
#include "platform/windows.h"

// Control ids common to PRINT_FGS and PRINT_PEDIGREE.
enum : int {
    IDC_PRINT_ALL = 120,
    IDC_PRINT_NONE = 121,
    IDC_PRINT_SOME = 122,
    IDC_PRINT_BAPTISM = 130,
    IDC_PRINT_ENDOWMENT = 131,
    IDC_PRINT_SEALING_PARENT = 132,
    IDC_PRINT_SEALING_SPOUSE = 133,
};

// One option: its key in the dialog's section, its global, its check box, its default.
struct PrintOption {
    const char* key;
    int* global;
    int control;
    int defaultValue = 1;
};

// A dialog's options, in the order they are written, and the section of KYNVW.INI that keeps them.
struct PrintOptionSet {
    const char* section;
    std::span<const PrintOption> options;
};

// WM_INITDIALOG, first step: every option read from the profile (with its default) into its global.
void ReadPrintOptions(const PrintOptionSet& set);

// WM_INITDIALOG, after the dialog's own texts: the box of every option that is on checked, and the
// ordinance radio button selected: ALL when the four ordinance options are on, NO when all four
// are off (the four boxes then disabled, keeping their check marks), else SOME.
void ShowPrintOptions(HWND hDlg, const PrintOptionSet& set);

// WM_COMMAND of control `id`: OK reads the boxes into the globals (a disabled box counts with its
// check mark), writes every key and ends the dialog with 1; Cancel ends it with 0 and changes
// nothing; ALL and NO check or clear the four ordinance boxes and disable them; SOME enables them
// as they are; an option's box toggles its check mark (the boxes do not change their own state).
// Any other id does nothing.
void PrintOptionsCommand(HWND hDlg, const PrintOptionSet& set, int id);

// WM_COMMAND of the "Pre&view..." button: the job laid out by `print` with the dialog's current marks
// and shown in the print preview (RunPrintPreview), nothing written to the section; afterwards the
// globals are as they were, and when the user chose Print there, it acts as OK.
void PreviewPrintOptions(HWND hDlg, const PrintOptionSet& set, const std::function<void(HDC)>& print);

// One setting written to KYNVW.INI, for the viewer and both print options dialogs. When a write
// fails (the profile directory cannot be made, the file cannot be replaced), the program goes on
// and the first failure of the run tells the user, in a message box over `owner`, the path and the
// reason; later failures are quiet. Returns whether the write went through.
bool WriteSetting(HWND owner, const char* section, const char* key, const char* value);
// The next failed write tells the user again (a new main window: a new run of the viewer).
void ForgetUnsavedSettingsTold();

// Control `id` of the dialog gets `text`.
void SetControlText(HWND hDlg, int id, const std::string& text);

// `name` followed by " - " and `rin` when the viewer shows RINs.
std::string NameWithRIN(const std::string& name, WORD rin);

// The printer line "%s on %s" of the WIN.INI printer into control `id`.
void ShowPrinterLine(HWND hDlg, int id);

// The control styles of the two templates (their frame is PrintDialogFrame).
namespace optionsdlg {
constexpr DWORD child = WS_CHILD | WS_VISIBLE;
constexpr DWORD box = BS_CHECKBOX | child | WS_TABSTOP;  // plain: the procedure sets every check mark
constexpr DWORD radio = BS_RADIOBUTTON | child;
constexpr DWORD right = SS_RIGHT | child;  // right-aligned text
constexpr DWORD left = SS_LEFT | SS_NOPREFIX | child;
constexpr DWORD printerLine = left | SS_PATHELLIPSIS;  // a long port path keeps its end in sight
}  // namespace optionsdlg
