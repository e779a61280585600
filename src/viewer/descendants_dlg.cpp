/*
 * Lists a person's descendants in a modal dialog, indented by generation, and hands the one chosen
 * back in TafelOneRIN. RunDescendantsDialog passes the RIN as the dialog parameter; the dialog
 * procedure keeps it on the window, where Init and FillList read it. Each change of the generation
 * count rebuilds the list through FillList. Every list entry carries its RIN as item data, which
 * Choose reads back, so the displayed text is never parsed. Cancelling leaves TafelOneRIN
 * untouched.
 */
#include "viewer/descendants_dlg.h"

#include "database/RIN2String.h"
#include "database/field_text.h"
#include "database/record_files.h"
#include "viewer/dialogs.h"

namespace {

// The person whose descendants the dialog shows: DialogBoxParam's parameter, kept on the dialog.
WORD Rin(HWND hDlg) { return static_cast<WORD>(GetWindowLongPtr(hDlg, DWLP_USER)); }

constexpr int kIndent = 4;  // spaces per generation

// The list for the generation count typed, keeping the selected person selected when he or she is
// still listed (else the first entry), and the count line.
void FillList(HWND hDlg) {
    const int generations = ParseDescendantGenerations(DlgItemString(hDlg, IDC_DESC_GENERATIONS));
    // With 0 the old entries, the selection and the state of OK stay as they were; only the count
    // line changes, so clearing the box to type another number loses nothing.
    if (generations == 0) {
        SetDlgItemText(hDlg, IDC_DESC_COUNT, "Type a number of generations from 1 to 20");
        return;
    }
    const LRESULT at = SendDlgItemMessage(hDlg, IDC_DESC_LIST, LB_GETCURSEL, 0, 0);
    // The RIN has to be read before LB_RESETCONTENT discards the item data; 0 stands for no
    // selection.
    const LRESULT selected =
        at == LB_ERR ? 0 : SendDlgItemMessage(hDlg, IDC_DESC_LIST, LB_GETITEMDATA, static_cast<WPARAM>(at), 0);

    SetCursor(hcurWait);
    std::vector<DescendantEntry> entries;
    {
        // The RecordFiles object lasts only while the descendants are read; the list below is
        // filled from the entries in memory.
        RecordFiles files;
        entries = ListDescendants(Rin(hDlg), generations);
    }
    SendDlgItemMessage(hDlg, IDC_DESC_LIST, LB_RESETCONTENT, 0, 0);
    LRESULT select = 0;
    int descendants = 0;
    for (const DescendantEntry& entry : entries) {
        const LRESULT item = SendDlgItemMessage(hDlg, IDC_DESC_LIST, LB_ADDSTRING, 0,
                                                reinterpret_cast<LPARAM>(DescendantListText(entries, entry).c_str()));
        SendDlgItemMessage(hDlg, IDC_DESC_LIST, LB_SETITEMDATA, static_cast<WPARAM>(item), entry.RIN);
        // Entry 0 is the default already, so only later ones are tested, and the first match wins.
        // A repeat is passed over: if one was selected, the selection moves to that person's full
        // entry.
        if (entry.RIN == selected && select == 0 && item > 0 && !entry.Repeat()) select = item;
        // Generation 1 is the person asked about, and a repeat was counted at its first entry:
        // generations 1, 2, 2, 3 with the last a repeat give 2 descendants.
        if (entry.Generation > 1 && !entry.Repeat()) ++descendants;
    }
    SetCursor(hcurArrow);
    if (!entries.empty()) SendDlgItemMessage(hDlg, IDC_DESC_LIST, LB_SETCURSEL, static_cast<WPARAM>(select), 0);
    const std::string count = descendants == 0   ? std::string("No descendants recorded")
                              : descendants == 1 ? std::string("1 descendant")
                                                 : std::to_string(descendants) + " descendants";
    SetDlgItemText(hDlg, IDC_DESC_COUNT, count.c_str());
    EnableWindow(GetDlgItem(hDlg, IDOK), entries.empty() ? FALSE : TRUE);
}

// Without a selection the dialog stays open. TafelOneRIN is set before EndDialog, because the
// result 1 tells the caller that it holds the choice.
void Choose(HWND hDlg) {
    const LRESULT selected = SendDlgItemMessage(hDlg, IDC_DESC_LIST, LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR) return;
    TafelOneRIN =
        static_cast<WORD>(SendDlgItemMessage(hDlg, IDC_DESC_LIST, LB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
    EndDialog(hDlg, 1);
}

void Init(HWND hDlg) {
    std::string name;
    {
        RecordFiles files;
        name = TrimEnd(RIN2String(Rin(hDlg), 2));
    }
    SetWindowText(hDlg, ("Descendants of " + name).c_str());
    // Two digits are enough for the highest count, 20.
    SendDlgItemMessage(hDlg, IDC_DESC_GENERATIONS, EM_LIMITTEXT, 2, 0);
    // Setting the text fills the list (EN_CHANGE).
    SetDlgItemText(hDlg, IDC_DESC_GENERATIONS, std::to_string(kDescendantGenerationsDefault).c_str());
    // Covers the case where setting the text did not fill the list.
    if (SendDlgItemMessage(hDlg, IDC_DESC_LIST, LB_GETCOUNT, 0, 0) == 0) FillList(hDlg);
    SetFocus(GetDlgItem(hDlg, IDC_DESC_LIST));
}

DLGITEMDEF Item(ControlKind kind, DWORD style, int id, const char* text, int x, int y, int cx, int cy) {
    return DLGITEMDEF{kind, style | WS_CHILD | WS_VISIBLE, id, text, x, y, cx, cy};
}

}  // namespace

std::string DescendantListText(const std::vector<DescendantEntry>& entries, const DescendantEntry& entry) {
    // Generation 1 gets no indent and generation 3 gets 4 * (3 - 1) = 8 spaces. Generation must be
    // at least 1, as a negative count would become a huge length in the cast.
    std::string text =
        std::string(static_cast<std::size_t>(kIndent * (entry.Generation - 1)), ' ') + entry.Number + "  " + entry.Name;
    if (iShowRINs == 1) text += " - " + std::to_string(entry.RIN);
    // A repeat's years stand at its first entry; its reference must not be cut off by them.
    if (entry.Repeat()) return text + ", " + DescendantSeeText(entries, entry);
    const std::string years = DescendantYears(entry);
    return years.empty() ? text : text + "  (" + years + ")";
}

DLGTEMPLATEDEF DescendantsDialogTemplate() {
    using K = ControlKind;
    return DLGTEMPLATEDEF{
        DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
        30,
        25,
        340,
        196,
        "Descendants",
        {
            Item(K::Static, SS_LEFT, -1, "&Generations:", 8, 9, 48, 8),
            Item(K::Edit, ES_LEFT | WS_BORDER | WS_TABSTOP, IDC_DESC_GENERATIONS, "", 58, 7, 22, 12),
            Item(K::Static, SS_LEFT, -1, "&Descendants:", 8, 26, 60, 8),
            Item(K::ListBox, WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_TABSTOP, IDC_DESC_LIST, "", 8, 36, 276, 152),
            Item(K::Button, BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, "&OK", 292, 7, 40, 15),
            Item(K::Button, BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, "&Cancel", 292, 27, 40, 15),
            Item(K::Static, SS_LEFT | SS_NOPREFIX, IDC_DESC_COUNT, "", 88, 9, 196, 8),
        },
    };
}

BOOL DESCENDANTSDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam) {
    switch (messg) {
    case WM_INITDIALOG:
        // Must come before Init, which reads the RIN back through Rin.
        SetWindowLongPtr(hDlg, DWLP_USER, lParam);
        Init(hDlg);
        return FALSE;  // the focus is set
    case WM_COMMAND:
        // wParam is compared whole, as it holds just the control id; the notification code comes
        // in the high word of lParam.
        switch (wParam) {
        case IDC_DESC_GENERATIONS:
            if (HIWORD(static_cast<std::uintptr_t>(lParam)) == EN_CHANGE) FillList(hDlg);
            return TRUE;
        case IDC_DESC_LIST:
            if (HIWORD(static_cast<std::uintptr_t>(lParam)) == LBN_DBLCLK) Choose(hDlg);
            return TRUE;
        case IDOK: Choose(hDlg); return TRUE;
        case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
        default: return TRUE;
        }
    default: return FALSE;
    }
}

bool RunDescendantsDialog(HWND owner, WORD rin) {
    if (rin == 0 || AreFilesOpened == 0) return false;
    // The static's initialiser registers the template once, on the first call that gets this far;
    // the comma expression only supplies a value to store.
    static const bool registered = (kyn::RegisterDialogResource("DESCENDANTS", DescendantsDialogTemplate()), true);
    (void)registered;
    // A dialog that could not be created gives -1 and so counts as cancelled.
    return DialogBoxParam(hInst1, "DESCENDANTS", owner, DESCENDANTSDLGPROC, static_cast<LPARAM>(rin)) > 0;
}
