/*
 * Starts the program, runs its message loop and hands each window message to the function that
 * deals with it. The directory from the command line travels as the creation parameter of the
 * window and comes out again in WM_CREATE, which runs inside CreateWindow, before the window is
 * shown. WINDOWPROC holds almost no logic of its own: it unpacks the parameters, returns 0 for
 * what it handled and leaves the rest to DefWindowProc.
 */
#include "viewer/WINMAIN.h"

#include "platform/help/help.h"
#include "viewer/commands.h"
#include "viewer/pedigree_screen.h"
#include "viewer/resources.h"
#include "viewer/settings.h"
#include "viewer/startup.h"
#include "viewer/status_bar.h"
#include "viewer/viewer_state.h"

ATOM RegisterMainWindowClass(HINSTANCE hInst) {
    // Comes first because the icon and the menu are looked up by name below.
    RegisterViewerResources();
    WNDCLASS wc;
    // A change of size repaints the whole client area; the status bar is placed from the bottom
    // edge and would otherwise leave its old image behind.
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WINDOWPROC;
    wc.hInstance = hInst;
    wc.hIcon = LoadIcon(hInst, "KYNLOGO_TILE");
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = kyn::ToBrush(GetStockObject(WHITE_BRUSH));
    wc.lpszMenuName = "MainMenu";
    wc.lpszClassName = szProgName;
    return RegisterClass(&wc);
}

HWND CreateMainWindow(HINSTANCE hInst, const char* openDirectory) {
    return CreateWindow(szProgName, "KYN Viewer", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr,
                        nullptr, hInst, const_cast<char*>(openDirectory));
}

int WINMAIN(HINSTANCE hInst, HINSTANCE hPreInst, const char* lpszCmdLine, int nCmdShow) {
    if (!hPreInst && !RegisterMainWindowClass(hInst)) return 0;
    // An empty command line becomes null, so later code has a single value for "nothing given".
    const char* openDirectory = lpszCmdLine && *lpszCmdLine ? lpszCmdLine : nullptr;
    HWND hwnd = CreateMainWindow(hInst, openDirectory);
    if (!hwnd) return 0;
    ShowWindow(hwnd, RestoreWindowPlacement(hwnd, nCmdShow));
    UpdateWindow(hwnd);

    MSG msg;
    // GetMessage gives 0 on WM_QUIT, whose wParam is the exit code returned below.
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}

LRESULT WINDOWPROC(HWND hwnd, UINT messg, WPARAM wParam, LPARAM lParam) {
    switch (messg) {
    case WM_CREATE: {
        auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
        OnCreate(hwnd, create, create ? static_cast<const char*>(create->lpCreateParams) : nullptr);
        return 0;
    }
    case WM_DESTROY: OnDestroy(hwnd); return 0;
    // A zero wParam means the session is not ending after all, so nothing is written then.
    case WM_ENDSESSION:
        // Logout: the settings are saved as at destruction, without the Exit question.
        if (wParam) {
            WriteWindowPlacement(hwnd);
            WriteSettings();
        }
        return 0;
    case WM_SYSCOLORCHANGE: Ctl3dColorChange(); return 0;
    case WM_PAINT: OnPaint(hwnd); return 0;
    case WM_ENABLE: OnEnable(hwnd, wParam != 0); return 0;
    case WM_CLOSE: OnClose(hwnd); return 0;
    case WM_COMMAND: OnCommand(hwnd, static_cast<UINT>(wParam)); return 0;
    case WM_MENUSELECT: OnMenuSelect(hwnd, wParam, lParam); return 0;
    // These macros keep the sign, so coordinates left of or above the client area stay negative.
    case WM_LBUTTONDOWN: OnLeftClick(hwnd, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_RBUTTONDOWN: OnRightClick(hwnd, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_KEYDOWN: OnKeyDown(hwnd, static_cast<UINT>(wParam)); return 0;
    case WM_CONTEXTMENU: OnContextKey(hwnd); return 0;
    case WM_HELP:  // F1 in a dialog: its page, over this window and above the dialog
        kyn::ShowHelpPage(wParam ? reinterpret_cast<HWND>(wParam) : hwnd, reinterpret_cast<const char*>(lParam));
        return 0;
    case WM_SYSKEYDOWN:  // Alt+Left (Back), where it comes as a system key; the others are the system's
        // Passing on the other keys keeps system combinations such as Alt+F4 working.
        if (wParam != VK_LEFT) return DefWindowProc(hwnd, messg, wParam, lParam);
        OnKeyDown(hwnd, VK_LEFT);
        return 0;
    default: return DefWindowProc(hwnd, messg, wParam, lParam);
    }
}
