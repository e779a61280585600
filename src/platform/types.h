// Basic types of the Windows-style platform layer: integers, handles, geometry.
// Handles are distinct pointer types to layer objects, so the compiler keeps them apart.
#pragma once
#include <cstddef>
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using BOOL = int;
using LONG = std::int32_t;
using ATOM = WORD;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LONG_PTR = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = DWORD;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16); }
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

struct POINT {
    int x = 0;
    int y = 0;
};
struct SIZE {
    int cx = 0;
    int cy = 0;
};
struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Layer objects behind the handles (defined inside src/platform only).
struct KynWindow;
struct KynMenu;
struct KynInstance;
struct KynIcon;
struct KynCursor;
struct KynDC;
struct KynGdiObject;
struct KynFont;
struct KynPen;
struct KynBrush;
struct KynGlobal;

using HWND = KynWindow*;
using HMENU = KynMenu*;
using HINSTANCE = KynInstance*;
using HICON = KynIcon*;
using HCURSOR = KynCursor*;
using HDC = KynDC*;
using HGDIOBJ = KynGdiObject*;
using HFONT = KynFont*;
using HPEN = KynPen*;
using HBRUSH = KynBrush*;
using HGLOBAL = KynGlobal*;
using HFILE = int;

// Procedure instances: on this platform the instance of a procedure is the procedure itself.
template <typename Proc>
Proc MakeProcInstance(Proc proc, HINSTANCE) {
    return proc;
}
template <typename Proc>
void FreeProcInstance(Proc) {}
