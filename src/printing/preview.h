// The print preview PRINT_PREVIEW: the pages of a job exactly as they will print, laid out on a
// preview printer with the metrics and paper of the chosen printer, one at a time, with Next and
// Previous, the page number, zoom, and Print or Close. Nothing is sent or written.
#pragma once
#include <functional>
#include "platform/windows.h"

constexpr int PRINT_PREVIEW = 10;

// Control ids of PRINT_PREVIEW (IDOK: Print, IDCANCEL: Close).
enum : int {
    IDC_PREVIEW_PAGE = 101,    // the page preview control
    IDC_PREVIEW_NUMBER = 102,  // "Page 3 of 19"
    IDC_PREVIEW_NEXT = 103,
    IDC_PREVIEW_PREVIOUS = 104,
    IDC_PREVIEW_ZOOM = 105,  // "&Zoom in" and "Zoom to &fit" in turn
};

// The button of both options dialogs that opens the preview.
constexpr int IDC_PRINT_PREVIEW = 140;

// Registers PRINT_PREVIEW under its number and its name; safe to call again.
void RegisterPrintPreviewTemplate();
DLGTEMPLATEDEF PrintPreviewTemplate();

// lParam of WM_INITDIALOG: the preview printer context whose pages it shows.
BOOL PRINTPREVIEWDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam);

// Lays the job out with `print` on a preview printer for the paper of the WIN.INI printer and shows
// it, owned by `owner`. 1 when the user chose Print, 0 for Close.
int RunPrintPreview(HWND owner, const std::function<void(HDC)>& print);

// The page number line: "Page 3 of 19", or "No pages" for a job that prints none.
std::string PreviewPageText(int page, int pages);
