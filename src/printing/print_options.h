// What the two print options dialogs share, PRINT_FGS of the family group sheet and PRINT_PEDIGREE
// of the pedigree chart: the option check boxes kept in a section of KYNVW.INI, the ordinance radio
// buttons ALL, NO and SOME over the four ordinance boxes, and the printer line. Both templates give
// these controls the same ids; each dialog has its own table of options over its report's options struct.
#pragma once
#include <cstddef>
#include <string>
#include <vector>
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

// One option of a report's table: its key in the dialog's section, its member in the report's
// options struct, its check box, its default. The same table gives kyntool its --off keys.
template <class Options>
struct OptionField {
    const char* key;
    int Options::*member;
    int control;
    int defaultValue = 1;
};

// One option bound to the value it reads and writes (the dialog's copy of the choices).
struct PrintOption {
    const char* key;
    int* value;
    int control;
    int defaultValue = 1;
};

// A dialog's options, in the order they are written, and the section of KYNVW.INI that keeps them.
struct PrintOptionSet {
    const char* section;
    std::vector<PrintOption> options;
};

template <class Options, std::size_t N>
PrintOptionSet BindPrintOptions(const char* section, const OptionField<Options> (&table)[N], Options& values) {
    PrintOptionSet set{section, {}};
    for (const OptionField<Options>& field : table)
        set.options.push_back({field.key, &(values.*field.member), field.control, field.defaultValue});
    return set;
}

// WM_INITDIALOG, first step: every option read from the profile (with its default) into its value.
void ReadPrintOptions(const PrintOptionSet& set);

// WM_INITDIALOG, after the dialog's own texts: the box of every option that is on checked, and the
// ordinance radio button selected: ALL when the four ordinance options are on, NO when all four
// are off (the four boxes then disabled, keeping their check marks), else SOME.
void ShowPrintOptions(HWND hDlg, const PrintOptionSet& set);

// WM_COMMAND of control `id`: OK reads the boxes into the values (a disabled box counts with its
// check mark), writes every key and ends the dialog with 1; Cancel ends it with 0 and changes
// nothing; ALL and NO check or clear the four ordinance boxes and disable them; SOME enables them
// as they are; an option's box toggles its check mark (the boxes do not change their own state).
// Any other id does nothing.
void PrintOptionsCommand(HWND hDlg, const PrintOptionSet& set, int id);

// The boxes' marks into the set's values (a disabled box counts with its check mark), nothing written:
// what OK keeps, and what the "Pre&view..." button lays out.
void TakeOptionMarks(HWND hDlg, const PrintOptionSet& set);

// One setting written to KYNVW.INI, for the viewer and both print options dialogs. When a write
// fails (the profile directory cannot be made, the file cannot be replaced), the program goes on
// and the first failure of the run tells the user, in a message box over `owner`, the path and the
// reason; later failures are quiet. Returns whether the write went through.
bool WriteSetting(HWND owner, const char* section, const char* key, const char* value);
// The same message, for a failure found at the end of a SettingsSave.
void TellUnsavedSettings(HWND owner);
// The settings of one save, written to the file once when the scope ends (a failure then is told
// as WriteSetting tells one).
class SettingsSave {
public:
    explicit SettingsSave(HWND owner) : owner_(owner) {}
    ~SettingsSave();
    SettingsSave(const SettingsSave&) = delete;
    SettingsSave& operator=(const SettingsSave&) = delete;

private:
    HWND owner_;
    ProfileScope scope_;
};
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
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kBox = BS_CHECKBOX | kChild | WS_TABSTOP;  // plain: the procedure sets every check mark
constexpr DWORD kRadio = BS_RADIOBUTTON | kChild;
constexpr DWORD kRight = SS_RIGHT | kChild;  // right-aligned text
constexpr DWORD kLeft = SS_LEFT | SS_NOPREFIX | kChild;
constexpr DWORD kPrinterLine = kLeft | SS_PATHELLIPSIS;  // a long port path keeps its end in sight
}  // namespace optionsdlg
