/*
 * Runs the dialog that chooses printer, paper and PDF destination, and keeps the choice through
 * KeepTargetSetting. PrintSetupMain owns a SetupState and passes its address through WM_INITDIALOG
 * to the dialog, where the helpers reach it with State. Init fills the controls from the system's
 * printers and the kept settings; the commands then change just the controls and that state.
 * Nothing is written until OK, when Save checks a PDF port and stores the device entry and the
 * paper. ShowOutput brings the output controls in line and has to follow a change of printer or
 * port.
 */
#include "printing/print_setup.h"

#include "platform/commdlg/commdlg.h"
#include "printing/frame.h"
#include "printing/print_options.h"
#include "printing/print_target.h"

namespace {

const char* const kCaption = "Print Setup";

// The dialog's state while it runs: PrintSetupMain's, kept on the dialog.
struct SetupState {
    std::vector<SetupPrinter> printers;
    std::string pdfPort;  // the folder or the *.pdf file of the PDF printer
};
// Valid only after WM_INITDIALOG has stored the pointer, so nothing may call it earlier.
SetupState& State(HWND hDlg) { return *reinterpret_cast<SetupState*>(GetWindowLongPtr(hDlg, DWLP_USER)); }

int Selected(HWND hDlg) { return static_cast<int>(SendDlgItemMessage(hDlg, IDC_SETUP_PRINTERS, LB_GETCURSEL, 0, 0)); }

// A list box position is also an index into state.printers, because Init adds the rows in that
// order and the list box has no sort style. No selection (LB_ERR, -1) gives nullptr. The pointer
// leads into the vector and lasts only while that is unchanged.
const SetupPrinter* SelectedPrinter(HWND hDlg) {
    const SetupState& state = State(hDlg);
    const int at = Selected(hDlg);
    return at >= 0 && at < static_cast<int>(state.printers.size()) ? &state.printers[static_cast<std::size_t>(at)]
                                                                   : nullptr;
}

// The drop-down list holds kPaperNames in table order, so i is both table index and row. A paper
// outside the table leaves the selection as it was.
void SelectPaper(HWND hDlg, short paper) {
    for (int i = 0; i < 3; ++i)
        if (kyn::kPaperNames[i].paper == paper)
            SendDlgItemMessage(hDlg, IDC_SETUP_PAPER, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
}

// With nothing selected CB_GETCURSEL gives -1, and the answer is Letter.
short ChosenPaper(HWND hDlg) {
    const LRESULT at = SendDlgItemMessage(hDlg, IDC_SETUP_PAPER, CB_GETCURSEL, 0, 0);
    return at >= 0 && at < 3 ? kyn::kPaperNames[at].paper : DMPAPER_LETTER;
}

// The output controls follow the printer: they are the PDF printer's alone.
void ShowOutput(HWND hDlg) {
    const SetupPrinter* printer = SelectedPrinter(hDlg);
    const BOOL pdf = printer != nullptr && printer->pdf;
    const SetupState& state = State(hDlg);
    // The port's form alone decides between the two radio buttons. They and the path are set for a
    // queue as well, only disabled, so the PDF destination is still there when the user goes back
    // to the PDF printer.
    const bool file = kyn::IsPdfFilePort(state.pdfPort);
    CheckRadioButton(hDlg, IDC_SETUP_FOLDER, IDC_SETUP_FILE, file ? IDC_SETUP_FILE : IDC_SETUP_FOLDER);
    SetControlText(hDlg, IDC_SETUP_PATH, state.pdfPort);
    for (int id : {IDC_SETUP_FOLDER, IDC_SETUP_FILE, IDC_SETUP_PATH, IDC_SETUP_BROWSE})
        EnableWindow(GetDlgItem(hDlg, id), pdf);
}

// "/docs/a.pdf" gives "/docs" and "/a.pdf" gives "/", not an empty string. A path without a slash
// comes back unchanged.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return path;
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Folder to file: "KYN Viewer.pdf" in the folder; file to folder: the file's folder.
void SwitchOutput(HWND hDlg, bool toFile) {
    SetupState& state = State(hDlg);
    // A click on the button already in force changes nothing; without this, a file name the user
    // had picked would be replaced by the standard one.
    if (toFile == kyn::IsPdfFilePort(state.pdfPort)) return;
    // The root folder is taken as empty, so the result is "/KYN Viewer.pdf" without a double
    // slash. Going to the folder drops the file's name, and switching back gives "KYN Viewer.pdf"
    // again.
    state.pdfPort = toFile ? (state.pdfPort == "/" ? "" : state.pdfPort) + "/KYN Viewer.pdf" : FolderOf(state.pdfPort);
    ShowOutput(hDlg);
}

void Browse(HWND hDlg) {
    SetupState& state = State(hDlg);
    char path[4096] = {};
    const bool file = kyn::IsPdfFilePort(state.pdfPort);
    // std::string::copy writes no terminating zero; the zeroed buffer and the byte held back
    // supply it.
    state.pdfPort.copy(path, sizeof path - 1);
    // Kept in a named string because lpstrInitialDir points into it until the file dialog returns.
    const std::string folder = file ? FolderOf(state.pdfPort) : state.pdfPort;
    OPENFILENAME ofn;
    ofn.hwndOwner = hDlg;
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    ofn.lpstrInitialDir = folder.c_str();
    if (file) {
        ofn.lpstrFilter = "PDF files\0*.pdf\0\0";
        ofn.lpstrDefExt = "pdf";
        ofn.lpstrTitle = "One PDF File for Every Document";
        ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
        // Cancel leaves before pdfPort is touched, so the old destination stands.
        if (!GetSaveFileName(&ofn)) return;
    } else {
        ofn.lpstrTitle = "The Folder for the PDF Files";
        if (!kyn::GetFolderName(&ofn)) return;
    }
    state.pdfPort = path;
    // A file chosen without the extension still must be one: the port tells file from folder by it.
    if (file && !kyn::IsPdfFilePort(state.pdfPort)) state.pdfPort += ".pdf";
    ShowOutput(hDlg);
}

// Needs the state pointer already stored on the dialog. The printer is selected before the paper
// is decided and before ShowOutput, which reads the selection.
void Init(HWND hDlg) {
    SetupState& state = State(hDlg);
    state.printers = SetupPrinters();
    const PrinterEntry current = FindPrinter();
    const bool currentIsPdf = IsPdfDriver(current);
    // A queue's port is no place for files, so the PDF printer then starts with the default
    // folder.
    state.pdfPort = currentIsPdf ? current.port : kyn::DefaultPdfFolder();
    // SetupPrinters puts the PDF printer last and never returns an empty list, so this index is
    // valid: two queues make three rows and select starts at 2. It also stays there when the queue
    // named in WIN.INI is no longer listed.
    int select = static_cast<int>(state.printers.size()) - 1;  // the PDF printer unless a queue is named
    for (std::size_t i = 0; i < state.printers.size(); ++i) {
        const SetupPrinter& p = state.printers[i];
        SendDlgItemMessage(hDlg, IDC_SETUP_PRINTERS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p.shown.c_str()));
        if (!currentIsPdf && !p.pdf && p.queue == current.device) select = static_cast<int>(i);
    }
    SendDlgItemMessage(hDlg, IDC_SETUP_PRINTERS, LB_SETCURSEL, static_cast<WPARAM>(select), 0);
    for (const kyn::PaperName& paper : kyn::kPaperNames)
        SendDlgItemMessage(hDlg, IDC_SETUP_PAPER, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(paper.name));
    // The paper kept in WIN.INI, else the printer's own where the user chose it, else the system's.
    const bool printerChosen = !KeptTargetSetting(kPrinterSetting).empty();
    const short own = printerChosen ? state.printers[static_cast<std::size_t>(select)].defaultPaper : 0;
    SelectPaper(hDlg, DecidePaper(KeptTargetSetting(kPaperSetting), own));
    ShowOutput(hDlg);
}

// Returns false to keep the dialog open, after a message unless no printer is selected. The PDF
// port is checked before anything is written, so a port with a problem leaves WIN.INI as it was.
bool Save(HWND hDlg) {
    const SetupPrinter* printer = SelectedPrinter(hDlg);
    if (printer == nullptr) return false;
    SetupState& state = State(hDlg);
    if (printer->pdf) {
        const kyn::PdfPort port = kyn::CheckPdfPort(state.pdfPort);
        if (!port.problem.empty()) {
            const std::string text = "The PDF printer cannot write to " + state.pdfPort + ": " + port.problem + ".";
            MessageBox(hDlg, text.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        // The path that CheckPdfPort gives back is the one kept, not the text that went in.
        state.pdfPort = port.path;
    }
    const std::string device = SetupDeviceEntry(*printer, state.pdfPort);
    // The paper is written only once the device entry went through, and the message below serves
    // both.
    if (!KeepTargetSetting(kPrinterSetting, device) || !KeepTargetSetting(kPaperSetting, kyn::PaperKey(ChosenPaper(hDlg)))) {
        const std::string text = "The printer could not be kept:\n  " + kyn::LastProfileWriteError();
        MessageBox(hDlg, text.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

}  // namespace

std::vector<SetupPrinter> SetupPrinters() {
    std::vector<SetupPrinter> list;
    for (const kyn::SystemPrinter& queue : kyn::ListSystemPrinters()) {
        SetupPrinter p;
        p.shown = queue.name + (queue.isDefault ? " (default)" : "");
        p.queue = queue.name;
        p.defaultPaper = queue.defaultPaper;
        list.push_back(p);
    }
    // Added whatever the system reports, so there is a printer to choose even without a queue.
    // Init relies on its place at the end.
    SetupPrinter pdf;
    pdf.shown = "PDF printer (files)";
    pdf.pdf = true;
    pdf.defaultPaper = kyn::PdfDefaultPaper();
    list.push_back(pdf);
    return list;
}

// A queue "Office" gives "Office,cups,Office", and pdfPort plays no part; the PDF printer on
// "/tmp/out" gives "PDF,pdf,/tmp/out".
std::string SetupDeviceEntry(const SetupPrinter& printer, const std::string& pdfPort) {
    return printer.pdf ? "PDF,pdf," + pdfPort : printer.queue + ",cups," + printer.queue;
}

BOOL PRINTSETUPDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam) {
    if (messg == WM_INITDIALOG) {
        // Must come before Init, which reads the state through this pointer.
        SetWindowLongPtr(hDlg, DWLP_USER, lParam);
        Init(hDlg);
        return 1;
    }
    if (messg != WM_COMMAND) return 0;
    switch (static_cast<int>(wParam)) {
    case IDOK:
        if (Save(hDlg)) EndDialog(hDlg, 1);
        return 1;
    case IDCANCEL: EndDialog(hDlg, 0); return 1;
    case IDC_SETUP_PRINTERS:
        // The control id comes in wParam and the notification code in the high word of lParam.
        // Other notifications of the list are taken without effect.
        if (HIWORD(lParam) == LBN_SELCHANGE) {
            // A new printer brings its own paper, replacing the one shown; with none known (0) the
            // shown paper stays.
            if (const SetupPrinter* printer = SelectedPrinter(hDlg); printer && printer->defaultPaper != 0)
                SelectPaper(hDlg, printer->defaultPaper);
            ShowOutput(hDlg);
        }
        return 1;
    case IDC_SETUP_FOLDER:
    case IDC_SETUP_FILE: SwitchOutput(hDlg, wParam == IDC_SETUP_FILE); return 1;
    case IDC_SETUP_BROWSE: Browse(hDlg); return 1;
    default: return 0;
    }
}

// ---- The template -------------------------------------------------------------------------------------------

DLGTEMPLATEDEF PrintSetupTemplate() {
    using namespace optionsdlg;
    DLGTEMPLATEDEF t = PrintDialogFrame(30, 24, 236, 158, kCaption);
    using K = ControlKind;
    // The order of the items is the tab order, and a label's access key moves to the control after
    // it, so "&Printer:" and "P&aper:" must stand right before their lists. The printer list must
    // stay without LBS_SORT, since its rows are used as indexes.
    t.items = {
        {K::Button, BS_DEFPUSHBUTTON | kChild | WS_TABSTOP, IDOK, "&OK", 189, 7, 40, 15},
        {K::Button, BS_PUSHBUTTON | kChild | WS_TABSTOP, IDCANCEL, "&Cancel", 189, 28, 40, 15},
        {K::Static, SS_LEFT | kChild, -1, "&Printer:", 7, 7, 100, 8},
        {K::ListBox, LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP | kChild, IDC_SETUP_PRINTERS, "", 7, 17, 176, 52},
        {K::Static, kRight, -1, "P&aper:", 7, 76, 30, 8},
        {K::ComboBox, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | kChild, IDC_SETUP_PAPER, "", 40, 74, 70, 48},
        {K::Button, BS_GROUPBOX | kChild, -1, "Where the PDF printer saves", 7, 92, 176, 60},
        {K::Button, kRadio | WS_GROUP | WS_TABSTOP, IDC_SETUP_FOLDER, "One file per document in a &folder", 13, 103, 164,
         9},
        {K::Button, kRadio, IDC_SETUP_FILE, "Every document in one PDF f&ile", 13, 113, 164, 9},
        {K::Static, kPrinterLine, IDC_SETUP_PATH, "", 13, 124, 164, 8},
        {K::Button, BS_PUSHBUTTON | kChild | WS_TABSTOP, IDC_SETUP_BROWSE, "&Browse...", 13, 134, 50, 14},
    };
    return t;
}

void RegisterPrintSetupTemplate() {
    // The static's initializer runs on the first call only, which is what makes further calls
    // harmless.
    static const bool registered = (RegisterPrintTemplate(PRINT_SETUP, "PRINT_SETUP", PrintSetupTemplate()), true);
    (void)registered;
}

int PrintSetupMain(HINSTANCE hInst, HWND owner) {
    RegisterPrintSetupTemplate();
    // Lives on this stack frame, which is enough because DialogBoxParam returns only after the
    // dialog has ended.
    SetupState state;
    return DialogBoxParam(hInst, MAKEINTRESOURCE(PRINT_SETUP), owner, PRINTSETUPDLGPROC, reinterpret_cast<LPARAM>(&state));
}
