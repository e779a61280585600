// A small demonstration of the windows layer for a real display (Xvfb): a window with a menu, a
// status bar drawn with GetDC on WM_MENUSELECT, a painted tree of lines and texts, and a modeless
// dialog with the Ctl3d look. It quits by itself after a few seconds.
#include <cstdio>
#include <cstring>
#include <string>
#include "platform/user/script.h"
#include "platform/windows.h"

namespace {

// Draws outside WM_PAINT through a device context of its own. ETO_OPAQUE fills the bar with the
// background colour, so a new text wipes out the old one, and ETO_CLIPPED keeps a long text
// inside. The text hangs from its bottom edge: a client 400 high gives a bar from 378 to 400 and a
// text bottom at 396.
void Status(HWND hwnd, const char* text) {
    RECT client;
    GetClientRect(hwnd, &client);
    HDC dc = GetDC(hwnd);
    RECT bar{0, client.bottom - 22, client.right, client.bottom};
    SetBkColor(dc, RGB(192, 192, 192));
    SetTextAlign(dc, TA_LEFT | TA_BOTTOM);
    ExtTextOut(dc, 5, client.bottom - 4, ETO_OPAQUE | ETO_CLIPPED, &bar, text, static_cast<UINT>(std::strlen(text)),
               nullptr);
    ReleaseDC(hwnd, dc);
}

LRESULT DemoProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        SelectObject(dc, pen);
        // Three columns inside a margin of 5 on both sides: a client 730 wide gives w = 240, so
        // the trunk runs from 5 to 245 and the branches from there to 485.
        int w = (client.right - 10) / 3;
        MoveTo(dc, 5, 150);
        LineTo(dc, 5 + w, 150);
        // The branches lie at y = 80 and y = 220, each 70 away from the trunk at 150.
        for (int j = 0; j < 2; ++j) {
            int y = 80 + j * 140;
            MoveTo(dc, 5 + w, 150);
            LineTo(dc, 5 + w, y);
            LineTo(dc, 5 + 2 * w, y);
        }
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 255));
        // The last argument is the number of bytes to draw, so it must change with the text.
        TextOut(dc, 8, 146, "John <b>Smith</b> 1", 19);
        TextOut(dc, 8 + w, 76, "William Smith 2", 15);
        TextOut(dc, 8 + w, 216, "Mary %1 Jones 3", 15);
        // GDI cannot delete a pen that is still selected, so a stock pen takes its place first.
        SelectObject(dc, kyn::ToPen(GetStockObject(BLACK_PEN)));
        DeleteObject(kyn::ToGdiObject(pen));
        EndPaint(hwnd, &ps);
        // A repaint erases the bar along with the rest of the client area, so it is drawn again
        // here, replacing any menu text.
        Status(hwnd, "KYN Viewer 1.2 - demonstration");
        return 0;
    }
    case WM_MENUSELECT:
        // The low word of lParam holds the menu flags here; 0xFFFF means that the menu has closed.
        Status(hwnd,
               LOWORD(static_cast<std::uintptr_t>(lParam)) == 0xFFFF ? "Menu closed" : "A menu item is highlighted");
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// TRUE for WM_INITDIALOG leaves the choice of the first focus to the dialog manager. Commands are
// not handled, so OK and Cancel do not close the dialog.
BOOL DemoDlgProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

}  // namespace

int main(int argc, char** argv) {
    HINSTANCE inst = kyn::PlatformStartup(argc, argv);
    // The 3D look applies to dialogs created after these calls, so they come before CreateDialog.
    Ctl3dRegister(inst);
    Ctl3dAutoSubclass(inst);
    // The window class names this menu, so it is registered before the window is created. The & in
    // "G&enerations" makes the Alt+E posted below open it.
    kyn::RegisterMenuResource(
        "DemoMenu", {
                        {MF_POPUP,
                         0,
                         "&Project",
                         {{MF_STRING, 10, "&Open...", {}}, {MF_SEPARATOR, 0, "", {}}, {MF_STRING, 19, "&Exit", {}}}},
                        {MF_POPUP,
                         0,
                         "G&enerations",
                         {{MF_STRING | MF_CHECKED, 104, "&4  Four", {}}, {MF_GRAYED, 105, "&5  Five", {}}}},
                        {MF_POPUP, 0, "&Help", {{MF_STRING, 210, "&About...", {}}}},
                    });
    DLGTEMPLATEDEF t;
    t.style |= WS_VISIBLE;
    t.x = 180, t.y = 90, t.cx = 235, t.cy = 100;
    t.caption = "Print Family Group Sheet";
    // Positions and sizes are in dialog units, not pixels. Items with id -1 are never addressed;
    // 105, 110 and 120 are filled or marked after creation.
    t.items = {
        {ControlKind::Button, BS_DEFPUSHBUTTON, 1, "&OK", 189, 7, 40, 15},
        {ControlKind::Button, BS_PUSHBUTTON, 2, "&Cancel", 189, 29, 40, 15},
        {ControlKind::Static, SS_BLACKFRAME, -1, "", 7, 7, 176, 30},
        {ControlKind::Static, SS_RIGHT, -1, "Husband:", 11, 11, 39, 8},
        {ControlKind::Static, SS_LEFT, 101, "<b>x</b> %1 - 12", 53, 11, 126, 8},
        {ControlKind::Static, SS_RIGHT, -1, "Printer:", 11, 23, 39, 8},
        {ControlKind::Static, SS_LEFT, 106, "PDF on /tmp", 53, 23, 126, 8},
        {ControlKind::Button, BS_GROUPBOX, -1, "Options", 7, 42, 176, 52},
        {ControlKind::Button, BS_CHECKBOX, 110, "Print &RINs and MRINs", 11, 54, 96, 10},
        {ControlKind::Button, BS_RADIOBUTTON, 120, "Print &ALL ordinances", 11, 66, 100, 9},
        {ControlKind::ListBox, WS_BORDER, 105, "", 120, 52, 58, 38},
    };
    kyn::RegisterDialogResource("DEMO", t);
    WNDCLASS wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = DemoProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    wc.hbrBackground = kyn::ToBrush(GetStockObject(WHITE_BRUSH));
    wc.lpszMenuName = "DemoMenu";
    wc.lpszClassName = "Demo";
    RegisterClass(&wc);
    HWND hwnd = CreateWindow("Demo", "KYN Viewer - [/data/Müller [*]]", WS_OVERLAPPEDWINDOW, 20, 20, 760, 420, nullptr,
                             nullptr, inst, nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    HWND dlg = CreateDialog(inst, "DEMO", hwnd, DemoDlgProc);
    CheckDlgButton(dlg, 110, BST_CHECKED);
    // First, last and checked button are all 120, a group of one.
    CheckRadioButton(dlg, 120, 120, 120);
    for (const char* s : {"Ann - 5", "Bob - 6", "<i>Cy</i> - 7"})
        SendDlgItemMessage(dlg, 105, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    // The list has no LBS_SORT, so the entries keep their order and index 1 is "Bob - 6".
    SendDlgItemMessage(dlg, 105, LB_SETCURSEL, 1, 0);
    // Once the dialog is up and active, the main window takes the keyboard back; then Alt+E opens the
    // Generations menu, and the demo ends a few seconds after the menu is up.
    kyn::WhenReady(
        "the demo dialog", [dlg] { return kyn::HasKeyboard(dlg); },
        [hwnd] {
            SetFocus(hwnd);
            kyn::WhenReady(
                "the demo window", [hwnd] { return kyn::HasKeyboard(hwnd); },
                [hwnd] { kyn::PostKey(hwnd, 'E', true); });
        });
    // The 6000 milliseconds count from the opening of the menu. DestroyWindow then leads to
    // WM_DESTROY and PostQuitMessage, which ends the loop below.
    kyn::WhenReady(
        "the Generations menu", [] { return kyn::MenuPopupOpen(); },
        [hwnd] { kyn::RunLater(6000, [hwnd] { DestroyWindow(hwnd); }); });
    // A wait that fails prints its message and closes the window, so the program does not stay up
    // with nothing left to end it.
    kyn::SetScriptFailureHandler([hwnd](const std::string& message) {
        std::fprintf(stderr, "%s\n", message.c_str());
        DestroyWindow(hwnd);
    });
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}
