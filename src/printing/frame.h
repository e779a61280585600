// The print job frame every report shares (PRINTFGS, PRINTPED, PRINTDESC, PRINTBOOK): the printer
// and its context, the printing dialog and its abort procedure, documents and pages as scopes.
//
// How a report module uses it:
//
//   1. Own one PrintFrameState and two small procedures over it, so that each module has its own
//      printing dialog and abort procedure:
//          BOOL FGSABORTPROC(HDC, int) { return FrameAbortProc(fgs::frame); }
//          BOOL PRINTINGFGSDLGPROC(HWND h, UINT m, WPARAM w, LPARAM l)
//              { return FramePrintingDlgProc(fgs::frame, h, m, w, l); }
//   2. Describe the module once in a PrintModule: its state, those two procedures, its options
//      dialog and template, its printing dialog template (PRINTING_FGS or PRINTING_PEDIGREE), its
//      viewport origin and its fonts and pens.
//   3. Run the job with RunPrintJob, which finds the printer, makes its context, runs the options
//      dialog and shows the printing dialog around the report's own part: its documents, each one
//      printed with PrintReportDocument (PrintSingleDocument for a report of one). Inside a
//      document the report draws its pages:
//          std::optional<PrintPage> page(std::in_place, prn, module);  // StartPage, MM_LOMETRIC, origin
//          PrintObjects objects(prn, module.objects);      // fonts and pens, measured in page units
//          ... between pages: if (!page->End()) stop; dlg.SetText; page.emplace(prn, module) ...
//      Every step is a scope that releases in its destructor, so the release order is the reverse
//      of the order of making and no early return skips a release.
//   4. Failures that would otherwise lose a print quietly are told once the printing dialog is gone
//      (ReportPrintOutcome). Only a WIN.INI entry that lacks one of its three parts stays quiet.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "platform/windows.h"

// ---- Frame state and the two procedures every module wraps ---------------------------------------------

struct PrintFrameState {
    HWND hDlgPrint = nullptr;  // the modeless printing dialog while it exists
    int bUserPrintAbort = 0;   // 1 once the user pressed "&Stop Printing"; 0 when a job starts
    HWND hCtl = nullptr;       // the control last looked up (control 100 while printing)
};

// The abort procedure's body: dispatches queued messages (those of the printing dialog through
// IsDialogMessage) until the user stops; nonzero lets the job go on. No message is taken from the
// queue once the user has stopped.
BOOL FrameAbortProc(PrintFrameState& frame);

// The printing dialog procedure's body: WM_INITDIALOG greys the Close item of the system menu; any
// WM_COMMAND (the button, Enter, Esc) stops the job, enables the owner and destroys the dialog.
BOOL FramePrintingDlgProc(PrintFrameState& frame, HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam);

// ---- Printing dialog templates ----------------------------------------------------------------------------

constexpr int PRINTING_FGS = 5;
constexpr int PRINTING_PEDIGREE = 6;
constexpr int IDC_PRINTING_TEXT = 100;  // the centred progress text

// Registers PRINTING_FGS and PRINTING_PEDIGREE under their numbers and names; safe to call again.
// PrintingDialog calls it, so a module need not.
void RegisterPrintingTemplates();
DLGTEMPLATEDEF PrintingTemplate(int number);

// The frame every template of the print modules has: modal, with caption and system menu, visible,
// at x, y of size cx by cy dialog units; no controls yet.
DLGTEMPLATEDEF PrintDialogFrame(int x, int y, int cx, int cy, const char* caption);
// Registers a template of the print modules under its number and its name.
void RegisterPrintTemplate(int number, const char* name, const DLGTEMPLATEDEF& t);

// ---- Fonts and pens -------------------------------------------------------------------------------------------

// One print font: a cell height in page units (0.1 mm), 0 when the report does not make it.
struct PrintFontSpec {
    int height = 0;
    int weight = FW_NORMAL;
    BYTE outPrecision = OUT_DEFAULT_PRECIS;
    BYTE clipPrecision = CLIP_DEFAULT_PRECIS;
};
struct PrintPenSpec {
    int style = PS_SOLID;
    int width = 1;
};
// A report's set. The Times fonts are "Times New Roman" (VARIABLE_PITCH | FF_ROMAN), the Helv fonts
// "Arial" (VARIABLE_PITCH | FF_SWISS); all ANSI_CHARSET, PROOF_QUALITY, upright and plain.
struct PrintObjectSpec {
    PrintFontSpec largeTimes, mediumTimes, smallTimes;
    PrintFontSpec largeHelv, mediumHelv, notSoSmallHelv, smallHelv, tinyHelv;
    PrintPenSpec thin, thick;
};

// The fonts and pens of one document (or one chart), made and measured at construction. The text
// metrics are taken with each measured font selected. At destruction the stock SYSTEM_FONT and NULL_PEN
// are selected and the objects deleted: large, medium, small Times; large, medium, not-so-small, small,
// tiny Arial; the thick pen, then the thin one.
class PrintObjects {
public:
    PrintObjects(HDC hdcPrn, const PrintObjectSpec& table);
    ~PrintObjects();
    PrintObjects(const PrintObjects&) = delete;
    PrintObjects& operator=(const PrintObjects&) = delete;

    HFONT hFontLargeTimes = nullptr, hFontMediumTimes = nullptr, hFontSmallTimes = nullptr;
    HFONT hFontLargeHelv = nullptr, hFontMediumHelv = nullptr, hFontNotSoSmallHelv = nullptr;
    HFONT hFontSmallHelv = nullptr, hFontTinyHelv = nullptr;
    HPEN hPenThin = nullptr, hPenThick = nullptr;
    TEXTMETRIC tmLargeTimes{}, tmMediumTimes{}, tmSmallTimes{}, tmLargeHelv{}, tmMediumHelv{}, tmSmallHelv{};

private:
    HDC hdc_;
};

// ---- The module ------------------------------------------------------------------------------------------------

struct PrintModule {
    PrintFrameState* state = nullptr;
    int optionsTemplate = 0;                      // PRINT_FGS / PRINT_PEDIGREE
    DLGPROC optionsDlgProc = nullptr;             // PRINTFGSDLGPROC / PRINTPEDIGREEDLGPROC
    void (*registerOptionsTemplate)() = nullptr;  // registers optionsTemplate; safe to call again
    DLGPROC printingDlgProc = nullptr;            // PRINTINGFGSDLGPROC / PRINTINGPEDIGREEDLGPROC
    ABORTPROC abortProc = nullptr;                // FGSABORTPROC / PEDIGREEABORTPROC
    int printingTemplate = 0;                     // PRINTING_FGS / PRINTING_PEDIGREE
    POINT viewportOrigin{};                       // device units: (-105, -65) for the sheet, (0, 0) for the chart
    PrintObjectSpec objects{};
};

// ---- The printer ---------------------------------------------------------------------------------------------------

// The WIN.INI entry "device,driver,port", split as strtok on "," does (empty parts are skipped). The
// port is the rest of the entry after the driver, so that a PDF path may hold commas. A missing part
// reads as the empty text.
struct PrinterEntry {
    std::string device, driver, port;
    short paper = DMPAPER_LETTER;  // as DecidePaper (print_target.h) decides it from [windows] paper=
    bool Complete() const { return !device.empty() && !driver.empty() && !port.empty(); }
};
PrinterEntry SplitPrinterEntry(const std::string& entry);
bool IsPdfDriver(const PrinterEntry& printer);  // the built-in PDF printer (driver "pdf", any case)
// The split kyn::PrinterDeviceEntry(), and its paper: [windows] paper=, else the printer's own where
// device= names it, else the system's.
PrinterEntry FindPrinter();
std::string PrinterLine(const PrinterEntry& printer);  // "%s on %s" with the device and the port

// The printer device context: CreateDC(driver, device, port, paper) when the entry is complete, else none.
// DeleteDC at destruction, the last release of a job.
class PrinterDC {
public:
    explicit PrinterDC(const PrinterEntry& printer);
    explicit PrinterDC(HDC adopted);  // a context made elsewhere (a test's recording printer, kyntool's PDF)
    ~PrinterDC();
    PrinterDC(const PrinterDC&) = delete;
    PrinterDC& operator=(const PrinterDC&) = delete;
    HDC Hdc() const { return hdcPrn_; }

private:
    HDC hdcPrn_ = nullptr;
};

// ---- The printing dialog and the abort procedure --------------------------------------------------------------------

// From construction: bUserPrintAbort = 0, the module's abort procedure set on the context, and the
// modeless printing dialog owned by `owner` in hDlgPrint. At destruction the dialog is destroyed when
// the user has not already removed it with Stop, and hDlgPrint is 0 again.
class PrintingDialog {
public:
    PrintingDialog(const PrintModule& module, HINSTANCE hInst, HWND owner, HDC hdcPrn);
    ~PrintingDialog();
    PrintingDialog(const PrintingDialog&) = delete;
    PrintingDialog& operator=(const PrintingDialog&) = delete;

    void SetText(const std::string& text);  // control 100, while the dialog exists
    bool Stopped() const { return state_.bUserPrintAbort != 0; }

private:
    PrintFrameState& state_;
};

// ---- Documents and pages --------------------------------------------------------------------------------------------

// StartDoc with {10, name, NULL} at construction; EndDoc at destruction when it is still open.
// End() ends it at once and tells whether the output was kept: false when the printer could not
// take it, and also when the user's Stop had it abandoned (see PrintingDialog::Stopped). Abandon()
// ends it with AbortDoc instead, which leaves no output (for a document that cannot get its pages).
class PrintDocument {
public:
    PrintDocument(HDC hdcPrn, const std::string& name);
    ~PrintDocument();
    PrintDocument(const PrintDocument&) = delete;
    PrintDocument& operator=(const PrintDocument&) = delete;
    bool Started() const { return open_; }
    bool End();
    void Abandon();

private:
    HDC hdc_;
    std::string name_;
    bool open_ = false;
};

// One page of a document, for both reports. StartPage at construction, then SetMapMode(MM_LOMETRIC)
// and the module's viewport origin, so that every page is drawn in the same coordinates, 0.1 mm with
// y upward; Started() tells whether StartPage took the page. The page ends with EndPage at End() or
// at destruction, whichever comes first. End() tells whether the job goes on: false when the
// printer or the user's Stop abandoned the document there (no further page should be laid out).
class PrintPage {
public:
    PrintPage(HDC hdcPrn, const PrintModule& module);
    ~PrintPage();
    PrintPage(const PrintPage&) = delete;
    PrintPage& operator=(const PrintPage&) = delete;
    bool Started() const { return open_; }
    bool End();

private:
    HDC hdc_;
    bool open_ = false;
};

// The program's credit line at the right of both reports' footers: program, author, year.
extern const char* const kPrintCreditLine;

// ---- Jobs
// ------------------------------------------------------------------------------------------------------------

// How a document, or a job, ended.
enum class PrintOutcome {
    Printed,
    Stopped,          // the user stopped it: abandoned at a page end
    FilesNotOpened,   // the record files could not be opened: no document was started
    DocumentRefused,  // StartDoc failed (or no printer context): nothing was drawn
    NotWritten,       // EndDoc could not keep the output
    NoMemory,         // the job's working memory could not be had
};

// One document named `name` on hdcPrn: the record files of the current directory are opened first,
// so that a database that cannot be read leaves no document at all; then StartDoc, `drawPages`, and
// EndDoc once the pages are drawn and their fonts and pens released. Stopped when `dlg` (may be 0)
// has seen the user's Stop.
PrintOutcome PrintReportDocument(HDC hdcPrn, const std::string& name, const PrintingDialog* dlg,
                                 const std::function<void()>& drawPages);

// What a report printed: how it ended, how many documents were planned and kept, how many pages
// the kept documents have, whether the plan was cut short (more charts or children than a report
// takes), the name of the document that failed, and the files the printer context put in place
// (TakePrintedFiles), in order.
struct PrintResult {
    PrintOutcome outcome = PrintOutcome::Printed;
    int documentsPlanned = 0;
    int documentsKept = 0;
    int pages = 0;
    bool truncated = false;
    int linesNotContinued = 0;  // a cascade cut at 499 charts: the ancestors left without a chart
    std::string failedDocument;
    std::vector<std::string> writtenFiles;
    std::string writeError;  // NotWritten at the end: the system's reason
    std::string queue;       // the CUPS queue the job went to (RunPrintJob); empty for the PDF printer
};

// A report of one document named `name` on hdcPrn (the family group sheet, the descendants):
// PrintReportDocument with `drawPages`, which gives the number of pages it drew. The result plans one
// document, keeps it and its pages when it was printed (else no pages and the document's name as the
// one that failed), and takes the files the context put in place (TakePrintedOutput).
PrintResult PrintSingleDocument(HDC hdcPrn, const std::string& name, const PrintingDialog* dlg,
                                const std::function<int()>& drawPages);

// The end of a report on hdcPrn: the files the context put in place into writtenFiles. When the
// output could not all be put in place (the files are written when the job ends), a printed or
// stopped result becomes NotWritten, keeping only the documents whose files were placed, and
// writeError tells the system's reason.
void TakePrintedOutput(HDC hdcPrn, PrintResult& result);

// A whole print job of `module`: finds the printer and makes its context, runs the module's options
// dialog owned by `owner` with DialogBoxParam(optionsParam), and after OK shows the printing dialog
// while `print` prints the report's documents on the printer's context (not called when there is
// none). A failure is told once the printing dialog is gone. Returns 1 when the options dialog was
// cancelled or the user stopped the job, else 0.
// `printed` (may be 0) receives what `print` gave (nothing printed when the dialog was cancelled).
int RunPrintJob(const PrintModule& module, HINSTANCE hInst, HWND owner, LPARAM optionsParam,
                const std::function<PrintResult(HDC, PrintingDialog&)>& print, PrintResult* printed = nullptr);

// What a job tells in the status line: where PDF files went, "3 pages saved to …/Family group
// sheet (2).pdf" for one file, "19 charts saved in …/KYN Viewer" for several; "19 charts sent to
// KynSheet" for a CUPS queue (`printed.queue`); `count` of `noun` ("page", "chart"). A job the user
// stopped says so, with what was kept of the `planned` ones: "Stopped: 33 of 499 charts saved in
// …/KYN Viewer", "Stopped: nothing printed". Empty when nothing was printed for another reason.
std::string JobStatusText(const PrintResult& printed, int count, int planned, const char* noun);

// The note of a cascade that reached the 499-chart limit (also kyntool's, on stderr).
std::string CascadeLimitText(int linesNotContinued);

// ---- Failures ------------------------------------------------------------------------------------------------------

// The message box owned by `owner` that tells how the job failed: nothing for Printed and Stopped, and
// nothing for a WIN.INI entry that lacks a part (no printer context, printer.Complete() false).
void ReportPrintOutcome(HWND owner, const PrinterEntry& printer, bool printerOpened, const PrintResult& report);
// The message's text: what was printed, then what failed. "Nothing was printed." when no document
// was kept, else how many of the planned documents were, as in "Only the first 3 of the 19 documents
// were printed."
std::string PrintFailureText(const std::string& whatFailed, int documentsKept, int documentsPlanned);
std::string PrinterNotOpenedText(const PrinterEntry& printer);
std::string DocumentRefusedText(const PrinterEntry& printer, const std::string& docName);
std::string DocumentNotWrittenText(const PrinterEntry& printer, const std::string& docName);
// "The file PORT could not be written: REASON.", or for a folder "A file in the folder PORT could
// not be written: REASON."
std::string FileNotWrittenText(const PrinterEntry& printer, const std::string& reason);
std::string RecordFilesNotOpenedText(const std::string& directory);
