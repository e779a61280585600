/*
 * Shows a finished print job on screen and reports whether the user chose to print it.
 * RunPrintPreview lets the caller's function draw all its pages into a preview context, then opens
 * a modal dialog over that context. The dialog keeps the current page and zoom in a PreviewState
 * on its window, and each command changes that state and then passes it on to the page control,
 * the page number and the buttons. The context belongs to RunPrintPreview and outlasts the dialog.
 */
#include "printing/preview.h"

#include <algorithm>
#include <string>

#include "printing/frame.h"
#include "printing/print_options.h"

namespace {

// The preview's state while it runs: the dialog's own, made at WM_INITDIALOG and kept on it until
// WM_DESTROY.
struct PreviewState {
    // Borrowed from RunPrintPreview; the dialog does not delete it.
    HDC preview = nullptr;
    // Counted from 0; PreviewPageText adds 1 for display.
    int page = 0;
    int pages = 0;
    bool zoomed = false;
};
// Valid between WM_INITDIALOG and WM_DESTROY; outside that time the pointer is null and must not
// be dereferenced.
PreviewState& State(HWND hDlg) { return *reinterpret_cast<PreviewState*>(GetWindowLongPtr(hDlg, DWLP_USER)); }

// Call after each change of page. On the last of three pages, 2 + 1 < 3 is false and Next is
// disabled; with no pages both buttons are.
void ShowPage(HWND hDlg) {
    const PreviewState& state = State(hDlg);
    SendDlgItemMessage(hDlg, IDC_PREVIEW_PAGE, PVM_SETPAGE, static_cast<WPARAM>(state.page), 0);
    SetControlText(hDlg, IDC_PREVIEW_NUMBER, PreviewPageText(state.page, state.pages));
    EnableWindow(GetDlgItem(hDlg, IDC_PREVIEW_NEXT), state.page + 1 < state.pages);
    EnableWindow(GetDlgItem(hDlg, IDC_PREVIEW_PREVIOUS), state.page > 0);
}

void Zoom(HWND hDlg, bool zoomed) {
    State(hDlg).zoomed = zoomed;
    SendDlgItemMessage(hDlg, IDC_PREVIEW_PAGE, PVM_SETZOOM, zoomed ? 2 : 1, 0);
    // The caption names what the next press will do, not the present state.
    SetControlText(hDlg, IDC_PREVIEW_ZOOM, zoomed ? "Zoom to &fit" : "&Zoom in");
}

}  // namespace

std::string PreviewPageText(int page, int pages) {
    if (pages <= 0) return "No pages";
    return "Page " + std::to_string(page + 1) + " of " + std::to_string(pages);
}

// The dialog resized to width x height: the page takes the room (and scales with it), the other
// controls keep to the right edge, all where the template puts them at its own size.
void Arrange(HWND hDlg, int width, int height) {
    const DLGTEMPLATEDEF t = PrintPreviewTemplate();
    const RECT frame = kyn::DialogUnitsToPixels(0, 0, t.cx, t.cy);
    // The extra room over the template's size, never below 0, so a window made smaller keeps the
    // template's layout. Positions are worked out from the template each time, so repeated
    // resizing adds up no error.
    const int dx = std::max(0, width - (frame.right - frame.left));
    const int dy = std::max(0, height - (frame.bottom - frame.top));
    for (const DLGITEMDEF& item : t.items) {
        const RECT at = kyn::DialogUnitsToPixels(item.x, item.y, item.cx, item.cy);
        const bool page = item.id == IDC_PREVIEW_PAGE;
        // With 100 pixels of extra width the page becomes 100 wider and the other controls move
        // 100 to the right; extra height goes to the page alone.
        MoveWindow(GetDlgItem(hDlg, item.id), at.left + (page ? 0 : dx), at.top, at.right - at.left + (page ? dx : 0),
                   at.bottom - at.top + (page ? dy : 0), TRUE);
    }
}

BOOL PRINTPREVIEWDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam) {
    // Handled ahead of the state check because Arrange needs no PreviewState, so it also works
    // before WM_INITDIALOG.
    if (messg == WM_SIZE) {
        Arrange(hDlg, LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)));
        return 0;
    }
    if (messg == WM_INITDIALOG) {
        auto* made = new PreviewState;
        // Has to precede Zoom and ShowPage, which fetch the state from the window.
        SetWindowLongPtr(hDlg, DWLP_USER, reinterpret_cast<LONG_PTR>(made));
        PreviewState& state = *made;
        state.preview = reinterpret_cast<HDC>(lParam);
        state.pages = kyn::PreviewPageCount(state.preview);
        SendDlgItemMessage(hDlg, IDC_PREVIEW_PAGE, PVM_SETSOURCE, 0, lParam);
        Zoom(hDlg, false);
        ShowPage(hDlg);
        EnableWindow(GetDlgItem(hDlg, IDOK), state.pages > 0);
        return 1;
    }
    if (messg == WM_DESTROY) {
        // SetWindowLongPtr returns the old value, so the pointer is cleared and the state freed in
        // one step. Deleting null is harmless, and later commands stop at the check below.
        delete reinterpret_cast<PreviewState*>(SetWindowLongPtr(hDlg, DWLP_USER, 0));
        return 0;
    }
    if (messg != WM_COMMAND || !GetWindowLongPtr(hDlg, DWLP_USER)) return 0;
    PreviewState& state = State(hDlg);
    switch (static_cast<int>(wParam)) {
    case IDOK:
    case IDCANCEL:
        // Detaches the page control from the context before the dialog ends, since RunPrintPreview
        // gives the context up soon afterwards.
        SendDlgItemMessage(hDlg, IDC_PREVIEW_PAGE, PVM_SETSOURCE, 0, 0);
        EndDialog(hDlg, wParam == IDOK ? 1 : 0);
        return 1;
    case IDC_PREVIEW_NEXT:
        // Repeats the limit that the disabled button expresses, so the page index stays in range
        // however the command arrives.
        if (state.page + 1 < state.pages) ++state.page;
        ShowPage(hDlg);
        return 1;
    case IDC_PREVIEW_PREVIOUS:
        if (state.page > 0) --state.page;
        ShowPage(hDlg);
        return 1;
    case IDC_PREVIEW_ZOOM: Zoom(hDlg, !state.zoomed); return 1;
    default: return 0;
    }
}

DLGTEMPLATEDEF PrintPreviewTemplate() {
    DLGTEMPLATEDEF t = PrintDialogFrame(10, 6, 300, 262, "Print Preview");
    t.style |= WS_THICKFRAME;  // resizable: the page grows with the window
    using K = ControlKind;
    constexpr DWORD child = WS_CHILD | WS_VISIBLE;
    constexpr DWORD button = BS_PUSHBUTTON | child | WS_TABSTOP;
    t.items = {
        {K::PagePreview, child | WS_TABSTOP, IDC_PREVIEW_PAGE, "", 6, 6, 232, 250},
        {K::Button, BS_DEFPUSHBUTTON | child | WS_TABSTOP, IDOK, "&Print", 246, 6, 48, 15},
        {K::Button, button, IDCANCEL, "&Close", 246, 25, 48, 15},
        {K::Button, button, IDC_PREVIEW_NEXT, "&Next page", 246, 54, 48, 15},
        {K::Button, button, IDC_PREVIEW_PREVIOUS, "P&revious page", 246, 73, 48, 15},
        {K::Static, SS_CENTER | SS_NOPREFIX | child, IDC_PREVIEW_NUMBER, "", 242, 93, 56, 8},
        {K::Button, button, IDC_PREVIEW_ZOOM, "&Zoom in", 246, 112, 48, 15},
    };
    return t;
}

void RegisterPrintPreviewTemplate() {
    static const bool registered =
        (RegisterPrintTemplate(PRINT_PREVIEW, "PRINT_PREVIEW", PrintPreviewTemplate()), true);
    (void)registered;
}

// Without a preview context it returns 0 and never calls print, which the caller sees as a closed
// preview. Otherwise print runs to its end before the dialog opens, so the page count is final by
// then.
int RunPrintPreview(HWND owner, const std::function<void(HDC)>& print) {
    RegisterPrintPreviewTemplate();
    DEVMODE devmode;
    devmode.dmPaperSize = FindPrinter().paper;
    PrinterDC preview(kyn::CreatePreviewDC(&devmode));
    if (!preview.Hdc()) return 0;
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    print(preview.Hdc());
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    // DialogBoxParam is modal, so the context stays alive while the dialog shows it. A failure to
    // open the dialog, reported as -1, becomes 0 as well.
    return DialogBoxParam(nullptr, MAKEINTRESOURCE(PRINT_PREVIEW), owner, PRINTPREVIEWDLGPROC,
                          reinterpret_cast<LPARAM>(preview.Hdc())) == 1
               ? 1
               : 0;
}
