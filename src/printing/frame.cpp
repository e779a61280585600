/*
 * Carries a print job from the chosen printer to the report of its outcome. RunPrintJob finds the
 * printer, opens it, runs the options dialog and then calls the report's own drawing function
 * while a printing dialog with a Stop button is shown. Stop only sets a flag in the module's
 * shared state, which the abort procedure and the layouts look at. The printer context, document,
 * page and print objects are owned by classes whose destructors finish or release them, so early
 * returns leave nothing open. Outcomes travel back in a PrintResult, from which the status text
 * and the failure message are built.
 */
#include "printing/frame.h"

#include "database/record_files.h"
#include "printing/print_target.h"

// ---- Abort procedure and printing dialog ----------------------------------------------------------------

BOOL FrameAbortProc(PrintFrameState& frame) {
    // Looking for a message also delivers the window system's input, the Stop button's click among
    // it; so look first and take the message only when the user has not stopped meanwhile.
    MSG msg;
    while (!frame.bUserPrintAbort && PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && !frame.bUserPrintAbort &&
           PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The printing dialog is modeless, so its keyboard handling depends on this call. Once it
        // is gone, messages are dispatched in the ordinary way.
        if (!frame.hDlgPrint || !IsDialogMessage(frame.hDlgPrint, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // Returning FALSE tells GDI to cancel the document.
    return !frame.bUserPrintAbort;
}

BOOL FramePrintingDlgProc(PrintFrameState& frame, HWND hDlg, UINT messg, WPARAM, LPARAM) {
    switch (messg) {
    // Greys the Close command, leaving the Stop button and its keys as the way to end the job from
    // this dialog.
    case WM_INITDIALOG: EnableMenuItem(GetSystemMenu(hDlg, FALSE), SC_CLOSE, MF_GRAYED); return 1;
    case WM_COMMAND:
        // The flag is set before the window goes, so code running during the destruction already
        // sees the stop. The owner is enabled while the dialog still exists, because GetParent
        // needs it and activation can then return to the owner. Clearing the handle makes later
        // SetText calls do nothing.
        frame.bUserPrintAbort = 1;
        EnableWindow(GetParent(hDlg), TRUE);
        DestroyWindow(hDlg);
        frame.hDlgPrint = nullptr;
        return 1;
    default: return 0;
    }
}

// ---- Templates -----------------------------------------------------------------------------------------------

DLGTEMPLATEDEF PrintDialogFrame(int x, int y, int cx, int cy, const char* caption) {
    // Returns the frame without items; the caller adds its own controls.
    DLGTEMPLATEDEF t;
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    t.x = x;
    t.y = y;
    t.cx = cx;
    t.cy = cy;
    t.caption = caption;
    t.helpPage = "printing.html";  // F1 in every print dialog
    return t;
}

namespace {

DLGTEMPLATEDEF MakePrintingTemplate(int x, int y, int cx, int cy, const char* caption, int textY, int textCy,
                                    int buttonY, int frameCy) {
    DLGTEMPLATEDEF t = PrintDialogFrame(x, y, cx, cy, caption);
    // The button has the id IDCANCEL, so Esc, translated by IsDialogMessage, stops the job just as
    // a click does.
    t.items = {
        {ControlKind::Static, SS_CENTER | WS_CHILD | WS_VISIBLE, IDC_PRINTING_TEXT, "Now Printing...", 17, textY, 245,
         textCy},
        {ControlKind::Button, BS_DEFPUSHBUTTON | WS_CHILD | WS_VISIBLE | WS_TABSTOP, IDCANCEL, "&Stop Printing", 96,
         buttonY, 83, 15},
        {ControlKind::Static, SS_BLACKFRAME | WS_CHILD | WS_VISIBLE, -1, "", 10, 5, 257, frameCy},
    };
    return t;
}

}  // namespace

DLGTEMPLATEDEF PrintingTemplate(int number) {
    // Every number other than PRINTING_PEDIGREE gets the taller dialog below.
    if (number == PRINTING_PEDIGREE)
        return MakePrintingTemplate(26, 60, 275, 45, "Now printing Pedigree", 8, 10, 26, 15);
    // Room for five lines of progress text.
    return MakePrintingTemplate(26, 26, 275, 79, "Now printing", 10, 40, 60, 49);
}

// Stores the template under both keys, so a dialog can be created by number or by name.
void RegisterPrintTemplate(int number, const char* name, const DLGTEMPLATEDEF& t) {
    kyn::RegisterDialogResource(number, t);
    kyn::RegisterDialogResource(name, t);
}

void RegisterPrintingTemplates() {
    // The lambda runs on the first call only, so each PrintingDialog may call this function
    // without registering again.
    static const bool registered = [] {
        RegisterPrintTemplate(PRINTING_FGS, "PRINTING_FGS", PrintingTemplate(PRINTING_FGS));
        RegisterPrintTemplate(PRINTING_PEDIGREE, "PRINTING_PEDIGREE", PrintingTemplate(PRINTING_PEDIGREE));
        return true;
    }();
    (void)registered;
}

// ---- Fonts and pens -----------------------------------------------------------------------------------------

namespace {

HFONT MakePrintFont(const PrintFontSpec& wanted, const char* face, BYTE family) {
    // A height of 0 in the table means the report does not use this font. The handle stays null,
    // and both measuring and deleting skip it.
    if (wanted.height == 0) return nullptr;
    return CreateFont(wanted.height, 0, 0, 0, wanted.weight, 0, 0, 0, ANSI_CHARSET, wanted.outPrecision,
                      wanted.clipPrecision, PROOF_QUALITY, static_cast<BYTE>(VARIABLE_PITCH | family), face);
}

void Measure(HDC hdc, HFONT font, TEXTMETRIC* tm) {
    if (!font) return;
    // Metrics are those of the selected font in the current mapping mode. The font remains
    // selected, which the PrintObjects destructor has to undo.
    SelectObject(hdc, font);
    GetTextMetrics(hdc, tm);
}

void DeleteFontObject(HFONT& font) {
    if (font) DeleteObject(kyn::ToGdiObject(font));
    font = nullptr;
}

void DeletePenObject(HPEN& pen) {
    if (pen) DeleteObject(kyn::ToGdiObject(pen));
    pen = nullptr;
}

}  // namespace

// The device context must already have the page's mapping mode, since the metrics come back in its
// units. Eight fonts are made but six are measured: the tiny and the not-so-small Arial have no
// metrics here.
PrintObjects::PrintObjects(HDC hdcPrn, const PrintObjectSpec& table) : hdc_(hdcPrn) {
    const char* times = "Times New Roman";
    const char* arial = "Arial";
    hPenThin = CreatePen(table.thin.style, table.thin.width, RGB(0, 0, 0));
    hPenThick = CreatePen(table.thick.style, table.thick.width, RGB(0, 0, 0));
    hFontLargeTimes = MakePrintFont(table.largeTimes, times, FF_ROMAN);
    hFontMediumTimes = MakePrintFont(table.mediumTimes, times, FF_ROMAN);
    hFontSmallTimes = MakePrintFont(table.smallTimes, times, FF_ROMAN);
    hFontLargeHelv = MakePrintFont(table.largeHelv, arial, FF_SWISS);
    hFontMediumHelv = MakePrintFont(table.mediumHelv, arial, FF_SWISS);
    hFontNotSoSmallHelv = MakePrintFont(table.notSoSmallHelv, arial, FF_SWISS);
    hFontSmallHelv = MakePrintFont(table.smallHelv, arial, FF_SWISS);
    hFontTinyHelv = MakePrintFont(table.tinyHelv, arial, FF_SWISS);
    Measure(hdc_, hFontLargeTimes, &tmLargeTimes);
    Measure(hdc_, hFontMediumTimes, &tmMediumTimes);
    Measure(hdc_, hFontSmallTimes, &tmSmallTimes);
    Measure(hdc_, hFontLargeHelv, &tmLargeHelv);
    Measure(hdc_, hFontMediumHelv, &tmMediumHelv);
    Measure(hdc_, hFontSmallHelv, &tmSmallHelv);
}

PrintObjects::~PrintObjects() {
    // Nothing of ours may stay selected, or it could not be deleted.
    SelectObject(hdc_, GetStockObject(SYSTEM_FONT));
    // The stock pen releases whichever of the two pens was used last. Brushes are not handled
    // here; a painter that makes one has to deselect it itself.
    SelectObject(hdc_, GetStockObject(NULL_PEN));
    DeleteFontObject(hFontLargeTimes);
    DeleteFontObject(hFontMediumTimes);
    DeleteFontObject(hFontSmallTimes);
    DeleteFontObject(hFontLargeHelv);
    DeleteFontObject(hFontMediumHelv);
    DeleteFontObject(hFontNotSoSmallHelv);
    DeleteFontObject(hFontSmallHelv);
    DeleteFontObject(hFontTinyHelv);
    DeletePenObject(hPenThick);
    DeletePenObject(hPenThin);
}

// ---- The printer ---------------------------------------------------------------------------------------------

PrinterEntry SplitPrinterEntry(const std::string& entry) {
    // strtok on ",": a token starts after any run of commas and ends at the next comma.
    PrinterEntry printer;
    std::size_t at = 0;
    // Each call continues where the last one stopped, so the three calls below must stay in the
    // order device, driver, port.
    auto token = [&](bool rest) {
        // A run of commas counts as one separator, so an empty field disappears: "A,,B" gives
        // device "A", driver "B" and an empty port.
        at = entry.find_first_not_of(',', at);
        if (at == std::string::npos) {
            at = entry.size();
            return std::string();
        }
        // The port takes the rest of the entry, so a file name may contain commas:
        // "A,pdf,/out/x,y.pdf" gives the port "/out/x,y.pdf".
        std::size_t end = rest ? entry.size() : entry.find(',', at);
        if (end == std::string::npos) end = entry.size();
        std::string text = entry.substr(at, end - at);
        at = end;
        return text;
    };
    printer.device = token(false);
    printer.driver = token(false);
    printer.port = token(true);
    return printer;
}

bool IsPdfDriver(const PrinterEntry& printer) {
    // Setting bit 0x20 turns an ASCII capital into its small letter, so "PDF", "Pdf" and "pdf" all
    // match. The length is tested first, which keeps the indexing within the string.
    return printer.driver.size() == 3 && (printer.driver[0] | 0x20) == 'p' && (printer.driver[1] | 0x20) == 'd' &&
           (printer.driver[2] | 0x20) == 'f';
}

namespace {

// The paper a CUPS queue prints on when it is told none; 0 for the PDF printer, whose paper is the
// system's, and for a queue that names none of the three.
short OwnPaper(const PrinterEntry& printer) {
    if (IsPdfDriver(printer)) return 0;
    // Matches the queue by its exact name. A printer that is not in the system's list falls
    // through to 0.
    for (const kyn::SystemPrinter& queue : kyn::ListSystemPrinters())
        if (queue.name == printer.device) return queue.defaultPaper;
    return 0;
}

}  // namespace

PrinterEntry FindPrinter() {
    PrinterEntry printer = SplitPrinterEntry(kyn::PrinterDeviceEntry());
    const std::string paper = KeptTargetSetting(kPaperSetting);
    const bool printerChosen = !KeptTargetSetting(kPrinterSetting).empty();
    const bool paperChosen = kyn::PaperFromKey(paper) != 0;
    // A paper the user has chosen comes first. The queue's own paper is asked for only when a
    // printer was chosen without a paper; a kept key that PaperFromKey does not know counts as no
    // choice. This also avoids listing the system's printers when their answer is not needed.
    printer.paper = DecidePaper(paper, printerChosen && !paperChosen ? OwnPaper(printer) : 0);
    return printer;
}

std::string PrinterLine(const PrinterEntry& printer) { return printer.device + " on " + printer.port; }

PrinterDC::PrinterDC(const PrinterEntry& printer) {
    DEVMODE devmode;
    devmode.dmPaperSize = printer.paper;
    // An incomplete entry makes no device context. RunPrintJob tests Hdc() before it prints.
    if (printer.Complete())
        hdcPrn_ = CreateDC(printer.driver.c_str(), printer.device.c_str(), printer.port.c_str(), &devmode);
}

// Takes over ownership: the destructor deletes the adopted context, so the caller must not delete
// it too.
PrinterDC::PrinterDC(HDC adopted) : hdcPrn_(adopted) {}

PrinterDC::~PrinterDC() {
    if (hdcPrn_) DeleteDC(hdcPrn_);
}

// ---- Printing dialog ------------------------------------------------------------------------------------------

PrintingDialog::PrintingDialog(const PrintModule& module, HINSTANCE hInst, HWND owner, HDC hdcPrn)
    : state_(*module.state) {
    RegisterPrintingTemplates();
    // The state belongs to the module and outlasts the dialog, so a stop from the previous job has
    // to be cleared before the abort procedure can run.
    state_.bUserPrintAbort = 0;
    if (hdcPrn) SetAbortProc(hdcPrn, module.abortProc);
    state_.hDlgPrint = CreateDialog(hInst, MAKEINTRESOURCE(module.printingTemplate), owner, module.printingDlgProc);
}

PrintingDialog::~PrintingDialog() {
    // After a stop the dialog procedure has already destroyed the window. The abort flag is left
    // standing, so it can still be read until the next printing dialog resets it.
    if (!state_.bUserPrintAbort && state_.hDlgPrint) DestroyWindow(state_.hDlgPrint);
    state_.hDlgPrint = nullptr;
    state_.hCtl = nullptr;
}

void PrintingDialog::SetText(const std::string& text) {
    // After a stop there is no window, and progress text is dropped.
    if (!state_.hDlgPrint) return;
    state_.hCtl = GetDlgItem(state_.hDlgPrint, IDC_PRINTING_TEXT);
    SendMessage(state_.hCtl, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// ---- Documents and pages ------------------------------------------------------------------------------------

PrintDocument::PrintDocument(HDC hdcPrn, const std::string& name) : hdc_(hdcPrn), name_(name) {
    // Without a device context the document never opens, and End then returns false.
    if (!hdc_) return;
    DOCINFO di;
    di.cbSize = 10;
    di.lpszDocName = name_.c_str();
    di.lpszOutput = nullptr;
    open_ = StartDoc(hdc_, &di) != SP_ERROR;
}

PrintDocument::~PrintDocument() {
    // Ends the document if neither End nor Abandon was called, for instance when drawing leaves by
    // an exception.
    if (open_) EndDoc(hdc_);
}

bool PrintDocument::End() {
    if (!open_) return false;
    // Cleared before the call, so that neither a second End nor the destructor ends the document
    // again, even if EndDoc fails.
    open_ = false;
    return EndDoc(hdc_) != SP_ERROR;
}

void PrintDocument::Abandon() {
    // Discards the document instead of finishing it. With the flag cleared, the destructor does
    // not call EndDoc afterwards.
    if (open_) AbortDoc(hdc_);
    open_ = false;
}

PrintPage::PrintPage(HDC hdcPrn, const PrintModule& module) : hdc_(hdcPrn) {
    open_ = StartPage(hdc_) > 0;
    if (!open_) return;
    // From here on one unit is a tenth of a millimetre and y grows upwards, which the layouts rely
    // on when they subtract row heights. The origin comes from the module.
    SetMapMode(hdc_, MM_LOMETRIC);
    SetViewportOrg(hdc_, module.viewportOrigin.x, module.viewportOrigin.y);
}

PrintPage::~PrintPage() { End(); }

// May be called more than once: the first call ends the page, later ones and the destructor do
// nothing. A layout uses the result to learn whether to go on.
bool PrintPage::End() {
    if (!open_) return false;
    open_ = false;
    return EndPage(hdc_) > 0;
}

const char* const kPrintCreditLine = "KYN Viewer 1.2 · by the KYN Viewer developers · © 2025";

// ---- Jobs -----------------------------------------------------------------------------------------------------

PrintOutcome PrintReportDocument(HDC hdcPrn, const std::string& name, const PrintingDialog* dlg,
                                 const std::function<void()>& drawPages) {
    RecordFiles files;
    // Tested before the document starts, so that missing files do not leave an empty document at
    // the printer. The files stay open while drawPages runs.
    if (!files.AllOpen()) return PrintOutcome::FilesNotOpened;
    PrintDocument doc(hdcPrn, name);
    if (!doc.Started()) return PrintOutcome::DocumentRefused;
    drawPages();
    const bool kept = doc.End();
    // Stop is tested before the result of End, since a cancelled document may also fail to end and
    // would otherwise be reported as not written.
    if (dlg && dlg->Stopped()) return PrintOutcome::Stopped;
    return kept ? PrintOutcome::Printed : PrintOutcome::NotWritten;
}

PrintResult PrintSingleDocument(HDC hdcPrn, const std::string& name, const PrintingDialog* dlg,
                                const std::function<int()>& drawPages) {
    PrintResult result;
    result.documentsPlanned = 1;
    result.outcome = PrintReportDocument(hdcPrn, name, dlg, [&] { result.pages = drawPages(); });
    if (result.outcome == PrintOutcome::Printed) {
        result.documentsKept = 1;
    } else {
        // Anything but a complete print counts no pages, a stopped one included, and keeps the
        // document's name for the failure message.
        result.pages = 0;
        result.failedDocument = name;
    }
    // Comes last because it can still turn a printed outcome into one that was not written.
    TakePrintedOutput(hdcPrn, result);
    return result;
}

void TakePrintedOutput(HDC hdcPrn, PrintResult& result) {
    // Both are fetched before any return, so the result has the list of files even when no error
    // occurred.
    result.writtenFiles = kyn::TakePrintedFiles(hdcPrn);
    result.writeError = kyn::TakePrintError(hdcPrn);
    if (result.writeError.empty()) return;
    // An earlier failure, such as unopened record files, keeps its own outcome; a write error
    // replaces only Printed and Stopped.
    if (result.outcome != PrintOutcome::Printed && result.outcome != PrintOutcome::Stopped) return;
    // What was put in place before the failure stays: a file for each document of a folder, and
    // nothing of a single file.
    result.outcome = PrintOutcome::NotWritten;
    const int placed = static_cast<int>(result.writtenFiles.size());
    // Lowers the count to the files really in place. With five documents drawn and three files
    // placed, three are reported; with no file, the pages become 0 too.
    if (placed < result.documentsKept) result.documentsKept = placed;
    if (placed == 0) result.pages = 0;
}

std::string JobStatusText(const PrintResult& printed, int count, int planned, const char* noun) {
    const bool stopped = printed.outcome == PrintOutcome::Stopped;
    const auto counted = [noun](int n) { return std::to_string(n) + " " + noun + (n == 1 ? "" : "s"); };
    std::string where;
    if (!printed.writtenFiles.empty()) {
        // One file: its name; several: the folder they went into.
        const std::vector<std::string>& files = printed.writtenFiles;
        // For several files the name of the first is cut off, leaving its folder.
        // "/home/out/a.pdf" and its neighbours show as "…/out", while a single file shows as
        // "…/a.pdf". A path without a slash is shown whole.
        std::string shown = files.size() == 1 ? files[0] : files[0].substr(0, files[0].rfind('/'));
        const std::size_t slash = shown.rfind('/');
        if (slash != std::string::npos) shown = "\xE2\x80\xA6/" + shown.substr(slash + 1);
        where = (files.size() == 1 ? " saved to " : " saved in ") + shown;
    } else if (!printed.queue.empty() && count > 0 && (stopped || printed.outcome == PrintOutcome::Printed)) {
        where = " sent to " + printed.queue;
    }
    // With two of five charts sent to a queue named Laser, a stopped job reads "Stopped: 2 of 5
    // charts sent to Laser". Without any destination it says that nothing was printed.
    if (stopped) return where.empty() ? "Stopped: nothing printed" : "Stopped: " + std::to_string(count) + " of " + counted(planned) + where;
    // An empty text means there is nothing to announce, as after a failure that left no files.
    return where.empty() ? std::string() : counted(count) + where;
}

std::string CascadeLimitText(int linesNotContinued) {
    // The limit is written into the sentence, so a change of the limit needs a change here as
    // well.
    return "The linked charts reached their limit of 499 charts: " + std::to_string(linesNotContinued) +
           (linesNotContinued == 1 ? " line of ancestors is" : " lines of ancestors are") + " not continued.";
}

int RunPrintJob(const PrintModule& module, HINSTANCE hInst, HWND owner, LPARAM optionsParam,
                const std::function<PrintResult(HDC, PrintingDialog&)>& print, PrintResult* printed) {
    // The printer is found and opened before the options dialog appears. A printer changed while
    // that dialog is open therefore does not affect this job.
    const PrinterEntry printer = FindPrinter();
    PrinterDC prn(printer);

    module.registerOptionsTemplate();
    // Cancel returns before anything is drawn and leaves *printed untouched, so the caller has to
    // initialise it.
    if (DialogBoxParam(hInst, MAKEINTRESOURCE(module.optionsTemplate), owner, module.optionsDlgProc, optionsParam) != 1)
        return 1;

    PrintResult report;
    // These presets are what gets reported when no device context could be opened and print is
    // never called.
    report.outcome = PrintOutcome::DocumentRefused;
    report.documentsPlanned = 1;
    {
        // The inner block ends the printing dialog before ReportPrintOutcome may open its message
        // box.
        PrintingDialog dlg(module, hInst, owner, prn.Hdc());
        if (prn.Hdc()) report = print(prn.Hdc(), dlg);
    }
    // A queue name is given only for real printers; the PDF printer's result is described by the
    // files it wrote.
    if (!IsPdfDriver(printer)) report.queue = printer.device;
    ReportPrintOutcome(owner, printer, prn.Hdc() != nullptr, report);
    if (printed) *printed = report;
    // Returns 1 for a cancelled or stopped job and 0 otherwise. A failed job therefore returns 0
    // as well, and its outcome is found in *printed.
    return report.outcome == PrintOutcome::Stopped ? 1 : 0;
}

// ---- Failures -------------------------------------------------------------------------------------------------

std::string PrintFailureText(const std::string& whatFailed, int documentsKept, int documentsPlanned) {
    std::string printed = "Nothing was printed.";
    // One kept document of five gives "Only the first of the 5 documents was printed."; three give
    // "Only the first 3 of the 5 documents were printed."
    if (documentsKept == 1)
        printed = "Only the first of the " + std::to_string(documentsPlanned) + " documents was printed.";
    else if (documentsKept > 1)
        printed = "Only the first " + std::to_string(documentsKept) + " of the " + std::to_string(documentsPlanned) +
                  " documents were printed.";
    return printed + "\n" + whatFailed;
}

void ReportPrintOutcome(HWND owner, const PrinterEntry& printer, bool printerOpened, const PrintResult& report) {
    std::string whatFailed;
    switch (report.outcome) {
    case PrintOutcome::Printed:
    case PrintOutcome::Stopped: return;
    case PrintOutcome::FilesNotOpened: whatFailed = RecordFilesNotOpenedText(getcwd()); break;
    case PrintOutcome::DocumentRefused:
        if (!printer.Complete()) return;  // no printer named: the job ends quietly
        // The same outcome covers two cases: a printer that opened but refused the document, and
        // one that never opened.
        whatFailed =
            printerOpened ? DocumentRefusedText(printer, report.failedDocument) : PrinterNotOpenedText(printer);
        break;
    case PrintOutcome::NotWritten:
        // A reason from the writer gives the more exact message about the file; without one only
        // the document can be named.
        whatFailed = report.writeError.empty() ? DocumentNotWrittenText(printer, report.failedDocument)
                                               : FileNotWrittenText(printer, report.writeError);
        break;
    case PrintOutcome::NoMemory: whatFailed = "There was not enough memory for the plan of the documents."; break;
    }
    const std::string text = PrintFailureText(whatFailed, report.documentsKept, report.documentsPlanned);
    MessageBox(owner, text.c_str(), "Printing", MB_OK | MB_ICONEXCLAMATION);
}

std::string PrinterNotOpenedText(const PrinterEntry& printer) {
    if (IsPdfDriver(printer)) {
        // The port is checked again here to learn the reason. If no problem is found, the general
        // message below is used.
        const kyn::PdfPort port = kyn::CheckPdfPort(printer.port);
        if (!port.problem.empty())
            return "The PDF printer cannot write to " + printer.port + ": " + port.problem +
                   ".\nChoose another folder or file with Print Setup.";
    }
    return "The printer " + printer.device + " (driver " + printer.driver + ", port " + printer.port +
           ") could not be opened.";
}

std::string DocumentRefusedText(const PrinterEntry& printer, const std::string& docName) {
    return "The document \"" + docName + "\" could not be started on " + PrinterLine(printer) +
           ": the printer refused it, or its output could not be written.";
}

std::string DocumentNotWrittenText(const PrinterEntry& printer, const std::string& docName) {
    return "The document \"" + docName + "\" could not be finished on " + PrinterLine(printer) +
           ": its output could not be kept.";
}

std::string FileNotWrittenText(const PrinterEntry& printer, const std::string& reason) {
    // When the port is a folder, the failed file's name is not known here, so the message names
    // only the folder.
    if (IsPdfDriver(printer) && !kyn::CheckPdfPort(printer.port).singleFile)
        return "A file in the folder " + printer.port + " could not be written: " + reason + ".";
    return "The file " + printer.port + " could not be written: " + reason + ".";
}

std::string RecordFilesNotOpenedText(const std::string& directory) {
    std::vector<std::string> missing = MissingRecordFiles(directory);
    if (missing.empty()) missing = {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"};  // they came back meanwhile
    std::string names = missing[0];
    // Puts " and " before the last name and commas before the others: three missing files read "A,
    // B and C", two read "A and B". The fallback above guarantees that missing[0] exists.
    for (std::size_t i = 1; i < missing.size(); ++i) names += (i + 1 == missing.size() ? " and " : ", ") + missing[i];
    return std::string(missing.size() == 1 ? "The database file " : "The database files ") + names +
           " could not be opened in " + directory + ".";
}
