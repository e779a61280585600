// A plain shown top-level window for tests that need an owner or a caller: class `className` with
// DefWindowProc, registered on first use.
#pragma once
#include "platform/windows.h"

inline HWND MakeTestWindow(const char* className) {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = className;
    RegisterClass(&wc);  // 0 when a test registered it before: the class stands
    HWND hwnd =
        CreateWindow(className, className, WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    return hwnd;
}
