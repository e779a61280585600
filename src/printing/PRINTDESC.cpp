/*
 * Prints a person's descendants as one document by giving the shared print frame this report's
 * dialogs, abort procedure, fonts and pens. The job keeps the choices in a local struct, passes
 * its address as the options dialog's parameter and reads it again in the callback that prints.
 * That callback settles the title, lists the entries down to the chosen generation and draws them,
 * returning the number of pages.
 */
#include "printing/PRINTDESC.h"

#include "database/RIN2String.h"
#include "database/field_text.h"
#include "database/record_files.h"
#include "printing/desc_layout.h"
#include "printing/desc_options.h"

namespace desc {

PrintFrameState frame;

// Assigns into the same object, so the address that Module() keeps stays good.
void ResetGlobals() { frame = PrintFrameState{}; }

namespace {

// The title in bold Arial, entry headings in bold Arial, their lines in Times, the preparer in small
// Times, the running head and page number in small Arial, the credit line in tiny Arial.
PrintObjectSpec ReportObjects() {
    PrintObjectSpec s;
    s.largeTimes = {0};
    s.mediumTimes = {40};
    s.smallTimes = {34};
    s.largeHelv = {70, FW_BOLD};
    s.mediumHelv = {40, FW_BOLD};
    s.notSoSmallHelv = {0};
    s.smallHelv = {30};
    s.tinyHelv = {20};
    s.thin = {PS_SOLID, 2};
    s.thick = {PS_SOLID, 4};
    return s;
}

}  // namespace

const PrintModule& Module() {
    static const PrintModule module{
        .state = &frame,
        .optionsTemplate = PRINT_DESCENDANTS,
        .optionsDlgProc = PRINTDESCENDANTSDLGPROC,
        .registerOptionsTemplate = RegisterPrintDescendantsTemplate,
        .printingDlgProc = PRINTINGDESCENDANTSDLGPROC,
        .abortProc = DESCENDANTSABORTPROC,
        .printingTemplate = PRINTING_FGS,
        .viewportOrigin = POINT{0, 0},
        .objects = ReportObjects(),
    };
    return module;
}

}  // namespace desc

BOOL DESCENDANTSABORTPROC(HDC, int) { return FrameAbortProc(desc::frame); }

BOOL PRINTINGDESCENDANTSDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam) {
    return FramePrintingDlgProc(desc::frame, hDlg, messg, wParam, lParam);
}

std::string DescendantsTitle(WORD rin) {
    const std::string name = TrimEnd(RIN2String(rin, 2));
    // The name is trimmed before the test, so one made only of trailing blanks also falls back to
    // the number.
    return "Descendants of " + (name.empty() ? "RIN " + std::to_string(rin) : name);
}

PrintResult PrintDescendantsDocument(HDC hdcPrn, WORD IncomingRIN, const DescendantsOptions& options,
                                     PrintingDialog* dlg) {
    if (IncomingRIN == 0) return PrintResult{};  // no one: nothing to print
    std::string title;
    {
        // The scope ends the life of files before the document is started. DescendantsTitle needs
        // the files open, so when they cannot be opened a plain title is used instead.
        RecordFiles files;
        title = files.AllOpen() ? DescendantsTitle(IncomingRIN) : std::string("Descendants");
    }
    return PrintSingleDocument(hdcPrn, title, dlg, [&] {
        const std::vector<DescendantEntry> entries = ListDescendants(IncomingRIN, options.iGenerations);
        if (dlg) dlg->SetText(title);
        return static_cast<int>(DrawDescendantsReport(hdcPrn, desc::Module(), entries, title, options, dlg));
    });
}

int PrintDescendantsMain(HINSTANCE hInstP, HWND ParentWindow, WORD IncomingRIN, std::string* saved) {
    DescendantsDialogData choice{IncomingRIN, {}};
    PrintResult printed;
    const int result = RunPrintJob(
        desc::Module(), hInstP, ParentWindow, reinterpret_cast<LPARAM>(&choice),
        [&](HDC hdcPrn, PrintingDialog& dlg) {
            return PrintDescendantsDocument(hdcPrn, IncomingRIN, choice.options, &dlg);
        },
        &printed);
    // One document has no planned count of its own, so its pages are passed both as done and as
    // planned.
    if (saved) *saved = JobStatusText(printed, printed.pages, printed.pages, "page");
    return result;
}
