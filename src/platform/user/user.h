// USER: windows and messages, menus, dialogs built from templates, controls, message boxes, cursors,
// icons, directory lists and the three-dimensional look. Message constants carry their Windows values;
// LOWORD/HIWORD of lParam keep the 16-bit packing of menu flags and control notifications.
#pragma once
#include <string>
#include <vector>
#include "platform/gdi/gdi.h"
#include "platform/types.h"

using WNDPROC = LRESULT (*)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
using DLGPROC = BOOL (*)(HWND hdlg, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Messages --------------------------------------------------------------------------------------------
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUERYENDSESSION = 0x0011;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
constexpr UINT WM_ENDSESSION = 0x0016;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_CONTEXTMENU = 0x007B;  // from the keyboard (Shift+F10, the Menu key): lParam -1
constexpr UINT WM_HELP = 0x0053;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_MENUSELECT = 0x011F;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_USER = 0x0400;

// Virtual keys (wParam of WM_KEYDOWN)
constexpr UINT VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_ESCAPE = 0x1B, VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_DELETE = 0x2E;
constexpr UINT VK_F1 = 0x70, VK_F10 = 0x79;
constexpr UINT VK_MENU = 0x12;  // Alt

// Mouse key state (wParam of mouse messages); position in lParam: x low word, y high word (signed).
constexpr UINT MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004, MK_CONTROL = 0x0008;
inline int GET_X_LPARAM(LPARAM l) { return static_cast<short>(LOWORD(static_cast<std::uintptr_t>(l))); }
inline int GET_Y_LPARAM(LPARAM l) { return static_cast<short>(HIWORD(static_cast<std::uintptr_t>(l))); }

// WM_SIZE wParam
constexpr UINT SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2;

// ---- Window classes and windows ------------------------------------------------------------------------------
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;

struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
};
ATOM RegisterClass(const WNDCLASS* wc);  // 0 on failure (a class of that name exists)

constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

struct CREATESTRUCT {
    void* lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0, cx = 0, y = 0, x = 0;
    LONG style = 0;
    const char* lpszName = nullptr;
    const char* lpszClass = nullptr;
};

// WM_CREATE receives a CREATESTRUCT* in lParam.
HWND CreateWindow(const char* className, const char* caption, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

constexpr int SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3, SW_SHOW = 5;
BOOL ShowWindow(HWND hwnd, int cmdShow);
// Where a top-level window stands: showCmd SW_SHOWMAXIMIZED or SW_SHOWNORMAL, and its client area's
// place and size on the desktop when not maximised (rcNormalPosition). SetWindowPlacement puts it
// there on the screen it was on, or centred on the primary screen when no screen shows that place
// any more; a maximised one is maximised there.
struct WINDOWPLACEMENT {
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    UINT showCmd = SW_SHOWNORMAL;
    RECT rcNormalPosition{};
};
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement);
void UpdateWindow(HWND hwnd);  // sends WM_PAINT now when something is invalid
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
void GetClientRect(HWND hwnd, RECT* rect);
void GetWindowRect(HWND hwnd, RECT* rect);
void SetWindowText(HWND hwnd, const char* text);
int GetWindowText(HWND hwnd, char* buffer, int size);
BOOL EnableWindow(HWND hwnd, BOOL enable);  // returns TRUE when it was disabled before
BOOL IsWindowEnabled(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND GetParent(HWND hwnd);
HWND GetActiveWindow();
BOOL PtInRect(const RECT* rect, POINT pt);  // left and top inside, right and bottom outside

// ---- Messages and the loop ---------------------------------------------------------------------------------------
struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt{};
};
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);  // 0 at WM_QUIT
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
void PostQuitMessage(int exitCode);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);  // calls the procedure at once
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Painting ------------------------------------------------------------------------------------------------------
struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint{};
};
void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);  // rect 0: the whole client area
void ValidateRect(HWND hwnd, const RECT* rect);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd);  // draws into the window's backing image, outside WM_PAINT too
int ReleaseDC(HWND hwnd, HDC dc);

// ---- Resources: instance, menus, icons, cursors -------------------------------------------------------------------
// A resource name is a text, or a number made into a name with MAKEINTRESOURCE.
inline const char* MAKEINTRESOURCE(int id) { return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(id)); }
inline bool IS_INTRESOURCE(const char* name) { return reinterpret_cast<std::uintptr_t>(name) < 0x10000; }

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SYSMENU = 0x2000;
constexpr UINT MF_HELP = 0x4000;
constexpr UINT MF_MOUSESELECT = 0x8000;

// A menu resource: a tree of items. `text` holds & mnemonics and may hold "\t" before a key name.
struct MENUITEMDEF {
    UINT flags = MF_STRING;  // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED, MF_HELP
    UINT id = 0;             // command id; a popup's own id (FindPopupMenu); ignored for separators
    std::string text;
    std::vector<MENUITEMDEF> items;  // the items of a popup
};
namespace kyn {
void RegisterMenuResource(const char* name, std::vector<MENUITEMDEF> items);
}  // namespace kyn
HMENU LoadMenu(HINSTANCE instance, const char* name);
HMENU GetMenu(HWND hwnd);
HMENU GetSubMenu(HMENU menu, int position);
namespace kyn {
// The popup whose own id (its MENUITEMDEF id) is `popupId`, anywhere below `menu`; null when none.
HMENU FindPopupMenu(HMENU menu, UINT popupId);
}  // namespace kyn
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);          // 0xFFFFFFFF for a popup
UINT GetMenuState(HMENU menu, UINT item, UINT flags);  // MF_ flags, or 0xFFFFFFFF when not found
int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);   // previous state, or 0xFFFFFFFF
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);  // previous state, or -1
// Items made at run time in a popup: a string (MF_STRING, with MF_GRAYED or MF_CHECKED) or a
// separator (MF_SEPARATOR), never a popup. `position` is an index in `menu` with MF_BYPOSITION
// (0xFFFFFFFF: after the last item), else the command id of an item anywhere below `menu`. InsertMenu
// puts the new item before that one; ModifyMenu gives the item a new kind, id and text; DeleteMenu
// removes it (a popup with its items). `text` is as in a resource ("&1 name", "\t" before a key).
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT id, const char* text);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT id, const char* text);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
void DrawMenuBar(HWND hwnd);
// The system menu (Restore, Move, Size, Minimize, Maximize, Close) of a top-level window or dialog.
HMENU GetSystemMenu(HWND hwnd, BOOL revert);
constexpr UINT SC_SIZE = 0xF000, SC_MOVE = 0xF010, SC_MINIMIZE = 0xF020, SC_MAXIMIZE = 0xF030;
constexpr UINT SC_CLOSE = 0xF060, SC_RESTORE = 0xF120;

namespace kyn {
// Icons: 32-bit ARGB pixels, row by row.
void RegisterIconResource(const char* name, int width, int height, std::vector<std::uint32_t> argb);
}  // namespace kyn
HICON LoadIcon(HINSTANCE instance, const char* name);  // a registered name, or IDI_APPLICATION
#define IDI_APPLICATION MAKEINTRESOURCE(32512)         // macros, as on Windows: a constant would need a constructor

#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
HCURSOR LoadCursor(HINSTANCE instance, const char* name);  // instance 0 and IDC_*: the system cursors
HCURSOR SetCursor(HCURSOR cursor);

// ---- Dialog templates
// --------------------------------------------------------------------------------------------------
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_SYSMODAL = 0x02;
constexpr DWORD DS_SETFONT = 0x40;

// Button styles
constexpr DWORD BS_PUSHBUTTON = 0x0, BS_DEFPUSHBUTTON = 0x1, BS_CHECKBOX = 0x2, BS_AUTOCHECKBOX = 0x3;
constexpr DWORD BS_RADIOBUTTON = 0x4, BS_AUTORADIOBUTTON = 0x9, BS_GROUPBOX = 0x7;
// Static styles
constexpr DWORD SS_LEFT = 0x0, SS_CENTER = 0x1, SS_RIGHT = 0x2, SS_ICON = 0x3;
constexpr DWORD SS_BLACKRECT = 0x4, SS_GRAYRECT = 0x5, SS_WHITERECT = 0x6;
constexpr DWORD SS_BLACKFRAME = 0x7, SS_GRAYFRAME = 0x8, SS_WHITEFRAME = 0x9, SS_LEFTNOWORDWRAP = 0xC;
constexpr DWORD SS_NOPREFIX = 0x80;
constexpr DWORD SS_PATHELLIPSIS = 0x8000;   // one line; a text too wide loses its middle, so its end shows
constexpr DWORD SS_STARTELLIPSIS = 0x4000;  // the house's: one line that loses its start ("…/fixtures/tudor")
constexpr DWORD SS_WORDELLIPSIS = 0xC000;   // one line that loses its end ("Springfield, Sangamon…")
// A cut text of these three shows whole in the control's tooltip.
// Edit styles
constexpr DWORD ES_LEFT = 0x0, ES_CENTER = 0x1, ES_RIGHT = 0x2, ES_MULTILINE = 0x4, ES_UPPERCASE = 0x8;
constexpr DWORD ES_AUTOHSCROLL = 0x80, ES_READONLY = 0x800;
// List box styles
constexpr DWORD LBS_NOTIFY = 0x1, LBS_SORT = 0x2, LBS_STANDARD = 0xA00003;
// Combo box styles
constexpr DWORD CBS_SIMPLE = 0x1, CBS_DROPDOWN = 0x2, CBS_DROPDOWNLIST = 0x3, CBS_SORT = 0x100;

enum class ControlKind { Button, Static, Edit, ListBox, ComboBox, PagePreview };

// The page preview control (not a Windows control): one page of a preview printer context
// (CreatePreviewDC) on its sheet of paper, the whole sheet fitted into the control, or larger and
// scrolled. The context stays the caller's; the control only reads it while it is set.
constexpr UINT PVM_SETSOURCE = WM_USER + 100;  // lParam: the preview HDC, 0 for none; shows page 0
constexpr UINT PVM_SETPAGE = WM_USER + 101;    // wParam: the page, from 0; FALSE when there is none
constexpr UINT PVM_SETZOOM = WM_USER + 102;    // wParam: 1 the sheet fits, n the sheet n times as wide
constexpr UINT PVM_GETPAGE = WM_USER + 103;    // the page shown, -1 when none

struct DLGITEMDEF {
    ControlKind kind = ControlKind::Static;
    DWORD style = 0;  // the kind's style (BS_, SS_, ES_, LBS_, CBS_) with WS_ flags
    int id = -1;      // -1: no id (a static that is never addressed)
    std::string text;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
};

struct DLGTEMPLATEDEF {
    DWORD style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    std::string caption;
    std::vector<DLGITEMDEF> items;
    // The help page of the dialog ("printing.html"): F1 in the dialog sends WM_HELP with it (a
    // const char* in lParam, the dialog in wParam: the house's form) to the window that owns the
    // dialog at the top.
    std::string helpPage;
};
namespace kyn {
// Templates are looked up by name ("OPEN") or by number (MAKEINTRESOURCE(5)); a template may be
// registered under both.
void RegisterDialogResource(const char* name, DLGTEMPLATEDEF tmpl);
void RegisterDialogResource(int number, DLGTEMPLATEDEF tmpl);
// Dialog units to pixels in the dialog font: x * average character width / 4, y * height / 8.
RECT DialogUnitsToPixels(int x, int y, int cx, int cy);
}  // namespace kyn

// ---- Dialogs
// ---------------------------------------------------------------------------------------------------------------
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

// In a dialog, Up, Down, Page Up and Page Down that a one-line edit box with the focus does not use
// come to the dialog procedure as WM_KEYDOWN (wParam the key, lParam the edit box), so that it can
// move a list beside the box.
// Modal: runs the dialog's own loop until EndDialog; returns its value, or -1 when the template is missing.
// A test may install a script instead of a user (user/script.h).
int DialogBox(HINSTANCE instance, const char* tmpl, HWND owner, DLGPROC proc);
int DialogBoxParam(HINSTANCE instance, const char* tmpl, HWND owner, DLGPROC proc, LPARAM param);
HWND CreateDialog(HINSTANCE instance, const char* tmpl, HWND owner, DLGPROC proc);  // modeless
BOOL EndDialog(HWND hdlg, int result);
BOOL IsDialogMessage(HWND hdlg, MSG* msg);
HWND GetDlgItem(HWND hdlg, int id);
int GetDlgCtrlID(HWND control);
BOOL SetDlgItemText(HWND hdlg, int id, const char* text);
UINT GetDlgItemText(HWND hdlg, int id, char* buffer, int size);
BOOL SetDlgItemInt(HWND hdlg, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND hdlg, int id, BOOL* translated, BOOL isSigned);
LRESULT SendDlgItemMessage(HWND hdlg, int id, UINT message, WPARAM wParam, LPARAM lParam);
constexpr UINT BST_UNCHECKED = 0, BST_CHECKED = 1;
BOOL CheckDlgButton(HWND hdlg, int id, UINT check);
UINT IsDlgButtonChecked(HWND hdlg, int id);
BOOL CheckRadioButton(HWND hdlg, int firstId, int lastId, int checkId);
// A value a window keeps for its procedure, 0 until set: DWLP_USER of a dialog (what it runs over,
// taken from DialogBoxParam's lParam at WM_INITDIALOG) and GWLP_USERDATA of any window. Set gives
// the value before; another index, or a window that is gone, keeps nothing and gives 0.
constexpr int GWLP_USERDATA = -21;
constexpr int DWLP_USER = 16;  // the 64-bit DWLP_MSGRESULT + sizeof(LRESULT) + sizeof(DLGPROC)
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);

// Notifications: WM_COMMAND with wParam = the control's id and HIWORD(lParam) = the notification code,
// as in Windows 3.x; LOWORD(lParam) is 0 (a handle does not fit in 16 bits here; GetDlgItem gives it).
// Menu commands: wParam = the item id, lParam = 0. WM_MENUSELECT: wParam = the item id, or the popup's
// HMENU for a popup; LOWORD(lParam) = the MF_ flags (MF_POPUP, MF_SYSMENU, ...), 0xFFFF when the menu
// closes.
constexpr WORD BN_CLICKED = 0;
constexpr WORD BN_DOUBLECLICKED = 5;
constexpr WORD EN_SETFOCUS = 0x0100, EN_KILLFOCUS = 0x0200, EN_CHANGE = 0x0300, EN_UPDATE = 0x0400;
constexpr WORD LBN_SELCHANGE = 1, LBN_DBLCLK = 2, LBN_SETFOCUS = 4, LBN_KILLFOCUS = 5;
constexpr WORD CBN_SELCHANGE = 1, CBN_DBLCLK = 2, CBN_EDITCHANGE = 5, CBN_DROPDOWN = 7;

// Control messages (values of Windows 3.x)
constexpr UINT EM_GETSEL = WM_USER + 0, EM_SETSEL = WM_USER + 1, EM_LIMITTEXT = WM_USER + 21;
constexpr UINT BM_GETCHECK = WM_USER + 0, BM_SETCHECK = WM_USER + 1;
constexpr UINT LB_ADDSTRING = WM_USER + 1, LB_INSERTSTRING = WM_USER + 2, LB_DELETESTRING = WM_USER + 3;
constexpr UINT LB_RESETCONTENT = WM_USER + 5, LB_SETSEL = WM_USER + 6, LB_SETCURSEL = WM_USER + 7;
constexpr UINT LB_GETSEL = WM_USER + 8, LB_GETCURSEL = WM_USER + 9, LB_GETTEXT = WM_USER + 10;
constexpr UINT LB_GETTEXTLEN = WM_USER + 11, LB_GETCOUNT = WM_USER + 12, LB_SELECTSTRING = WM_USER + 13;
constexpr UINT LB_DIR = WM_USER + 14, LB_GETTOPINDEX = WM_USER + 15, LB_FINDSTRING = WM_USER + 16;
constexpr UINT LB_SETITEMDATA = WM_USER + 27, LB_GETITEMDATA = WM_USER + 26;
constexpr UINT CB_GETEDITSEL = WM_USER + 0, CB_LIMITTEXT = WM_USER + 1, CB_SETEDITSEL = WM_USER + 2;
constexpr UINT CB_ADDSTRING = WM_USER + 3, CB_DELETESTRING = WM_USER + 4, CB_GETCOUNT = WM_USER + 6;
constexpr UINT CB_GETCURSEL = WM_USER + 7, CB_GETLBTEXT = WM_USER + 8, CB_GETLBTEXTLEN = WM_USER + 9;
constexpr UINT CB_INSERTSTRING = WM_USER + 10, CB_RESETCONTENT = WM_USER + 11, CB_FINDSTRING = WM_USER + 12;
constexpr UINT CB_SELECTSTRING = WM_USER + 13, CB_SETCURSEL = WM_USER + 14, CB_SHOWDROPDOWN = WM_USER + 15;
constexpr UINT CB_GETITEMDATA = WM_USER + 16, CB_SETITEMDATA = WM_USER + 17;
constexpr LRESULT LB_ERR = -1, CB_ERR = -1;
// Text-carrying messages take a `const char*` (UTF-8) in lParam: reinterpret_cast<LPARAM>(text).
// LB_FINDSTRING / CB_FINDSTRING: wParam the index to search after (-1: from the top), a prefix match
// without regard to case.

// Directory lists on POSIX directories: subdirectories as [name], the parent as [..], the drives as
// [-/-] (the root) and [-~-] (the home directory); files matched without regard to case; hidden entries
// (names starting with a dot) are not listed. `pathSpec` may hold a directory part, which becomes current;
// `pathSpec` keeps only the pattern afterwards. The static control receives the current directory.
constexpr UINT DDL_READWRITE = 0x0000, DDL_READONLY = 0x0001, DDL_HIDDEN = 0x0002, DDL_SYSTEM = 0x0004;
constexpr UINT DDL_DIRECTORY = 0x0010, DDL_ARCHIVE = 0x0020, DDL_POSTMSGS = 0x2000;
constexpr UINT DDL_DRIVES = 0x4000, DDL_EXCLUSIVE = 0x8000;
// A leading "~" or "~/" stands for the home directory.
// `pathSpec` is rewritten in place with its pattern part, never longer than the text it held.
int DlgDirList(HWND hdlg, char* pathSpec, int listId, int staticId, UINT attributes);
// The selected entry as a path fragment: a directory as "name/", [..] as "../", [-/-] as "/",
// [-~-] as the home directory followed by "/", a file as its name. TRUE when a directory or drive.
// A home path can be as long as POSIX allows, so there is no unsized form: the fragment is cut (at a
// whole UTF-8 character) to fit `size` bytes, or taken whole as a string.
BOOL DlgDirSelectEx(HWND hdlg, char* buffer, int size, int listId);
std::string DlgDirSelectString(HWND hdlg, int listId, bool* isDirectory);

// ---- Message boxes
// ---------------------------------------------------------------------------------------------------------
constexpr UINT MB_OK = 0x0000, MB_OKCANCEL = 0x0001, MB_ABORTRETRYIGNORE = 0x0002, MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004, MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_ICONHAND = 0x0010, MB_ICONSTOP = MB_ICONHAND, MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030, MB_ICONASTERISK = 0x0040, MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_DEFBUTTON1 = 0x0000, MB_DEFBUTTON2 = 0x0100, MB_APPLMODAL = 0x0000, MB_TASKMODAL = 0x2000;
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);  // plain text, never markup

// ---- Ctl3d
// ------------------------------------------------------------------------------------------------------------------
BOOL Ctl3dRegister(HINSTANCE instance);
BOOL Ctl3dAutoSubclass(HINSTANCE instance);
BOOL Ctl3dColorChange();
BOOL Ctl3dUnregister(HINSTANCE instance);

// At session end (logout) the layer sends WM_ENDSESSION (wParam TRUE) to every top-level window and
// then destroys them, without WM_CLOSE, so the program saves its settings as at WM_DESTROY.

#include "platform/user/house.h"  // the windows layer's own additions
