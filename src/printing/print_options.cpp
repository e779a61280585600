/*
 * Carries print options between three places: the keys of KYNVW.INI, the ints a PrintOptionSet
 * points to, and the dialog's check boxes. A dialog calls ReadPrintOptions, then ShowPrintOptions,
 * then passes its commands to PrintOptionsCommand, whose OK takes the marks back and writes them.
 * Writing goes through WriteSetting, and a failure there or at the end of a SettingsSave is told
 * through one shared flag, so the user hears of it once until the flag is reset.
 */
#include "printing/print_options.h"

#include "database/KYNVW.h"
#include "database/field_text.h"
#include "printing/frame.h"

namespace {

bool unsavedSettingsTold = false;

const char* const kProfile = "KYNVW.INI";
const int kOrdinanceBoxes[] = {IDC_PRINT_BAPTISM, IDC_PRINT_ENDOWMENT, IDC_PRINT_SEALING_PARENT,
                               IDC_PRINT_SEALING_SPOUSE};

void EnableOrdinanceBoxes(HWND hDlg, BOOL enable) {
    for (int id : kOrdinanceBoxes) EnableWindow(GetDlgItem(hDlg, id), enable);
}

bool IsOrdinanceBox(int control) {
    for (int id : kOrdinanceBoxes)
        if (id == control) return true;
    return false;
}

void SaveOptions(HWND hDlg, const PrintOptionSet& set) {
    // The marks must be taken first, because the loop below writes the values and not the boxes.
    // The SettingsSave is declared before the loop so that it ends after the last key.
    TakeOptionMarks(hDlg, set);
    SettingsSave save(hDlg);
    for (const PrintOption& option : set.options)
        WriteSetting(hDlg, set.section, option.key, std::to_string(*option.value).c_str());
}

}  // namespace

SettingsSave::~SettingsSave() {
    // A destructor cannot return the failure, so it is told here.
    if (!scope_.Close()) TellUnsavedSettings(owner_);
}

bool WriteSetting(HWND owner, const char* section, const char* key, const char* value) {
    if (WritePrivateProfileString(section, key, value, kProfile)) return true;
    TellUnsavedSettings(owner);
    return false;
}

void TellUnsavedSettings(HWND owner) {
    if (!unsavedSettingsTold) {
        // Set before the box opens, so another failure while the box is up does not open a second
        // one.
        unsavedSettingsTold = true;
        const std::string text = "Your settings cannot be saved:\n  " + kyn::LastProfileWriteError() +
                                 "\nThe KYN Viewer goes on working, but the settings of this session will be lost "
                                 "when it ends.";
        MessageBox(owner, text.c_str(), "KYN Viewer", MB_ICONEXCLAMATION | MB_OK);
    }
}

void ForgetUnsavedSettingsTold() { unsavedSettingsTold = false; }

void ReadPrintOptions(const PrintOptionSet& set) {
    ProfileScope read;  // the file read once for all the options
    for (const PrintOption& option : set.options)
        *option.value = GetPrivateProfileInt(set.section, option.key, option.defaultValue, kProfile);
}

void ShowPrintOptions(HWND hDlg, const PrintOptionSet& set) {
    int ordinances = 0;
    for (const PrintOption& option : set.options) {
        // Boxes are checked here but never cleared, so the dialog must start with them unchecked.
        if (*option.value) CheckDlgButton(hDlg, option.control, BST_CHECKED);
        if (*option.value && IsOrdinanceBox(option.control)) ++ordinances;
    }
    CheckRadioButton(hDlg, IDC_PRINT_ALL, IDC_PRINT_SOME, IDC_PRINT_SOME);
    // With two ordinances on, SOME stays selected and the boxes stay enabled. The 4 is the length
    // of kOrdinanceBoxes and must change with it.
    if (ordinances == 4 || ordinances == 0) {
        CheckRadioButton(hDlg, IDC_PRINT_ALL, IDC_PRINT_SOME, ordinances == 4 ? IDC_PRINT_ALL : IDC_PRINT_NONE);
        EnableOrdinanceBoxes(hDlg, FALSE);
    }
}

void PrintOptionsCommand(HWND hDlg, const PrintOptionSet& set, int id) {
    switch (id) {
    case IDOK:
        SaveOptions(hDlg, set);
        EndDialog(hDlg, 1);
        return;
    case IDCANCEL: EndDialog(hDlg, 0); return;
    case IDC_PRINT_ALL:
    case IDC_PRINT_NONE:
        // CheckRadioButton clears the whole id range before it checks one, so the three radio ids
        // must stay consecutive.
        CheckRadioButton(hDlg, IDC_PRINT_ALL, IDC_PRINT_SOME, id);
        // The marks are set although the boxes get disabled, since TakeOptionMarks reads disabled
        // boxes too.
        for (int box : kOrdinanceBoxes) CheckDlgButton(hDlg, box, id == IDC_PRINT_ALL ? BST_CHECKED : BST_UNCHECKED);
        EnableOrdinanceBoxes(hDlg, FALSE);
        return;
    case IDC_PRINT_SOME:
        CheckRadioButton(hDlg, IDC_PRINT_ALL, IDC_PRINT_SOME, IDC_PRINT_SOME);
        EnableOrdinanceBoxes(hDlg, TRUE);
        return;
    default:
        for (const PrintOption& option : set.options)
            if (option.control == id)
                CheckDlgButton(hDlg, id, IsDlgButtonChecked(hDlg, id) ? BST_UNCHECKED : BST_CHECKED);
        return;
    }
}

void TakeOptionMarks(HWND hDlg, const PrintOptionSet& set) {
    for (const PrintOption& option : set.options) *option.value = IsDlgButtonChecked(hDlg, option.control) ? 1 : 0;
}

void SetControlText(HWND hDlg, int id, const std::string& text) {
    SendMessage(GetDlgItem(hDlg, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string NameWithRIN(const std::string& name, WORD rin) {
    return iShowRINs == 1 ? NameWithRin(name, " - ", rin) : name;
}

void ShowPrinterLine(HWND hDlg, int id) { SetControlText(hDlg, id, PrinterLine(FindPrinter())); }
