// Scriptable modality for tests: instead of a user, a script answers modal dialogs, message boxes and
// the choosers, and the layer records what was shown. Without a script everything runs for a user.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "platform/user/user.h"

// A dialog script receives the dialog after WM_INITDIALOG, inside DialogBox, and drives it with
// messages (SendMessage, SendDlgItemMessage, SetDlgItemText, PostMessage ...). It should end the
// dialog with a command (IDOK / IDCANCEL) or EndDialog; when it returns and the dialog is still up,
// the layer ends it with IDCANCEL through WM_COMMAND.
using DialogScript = std::function<void(HWND hdlg)>;
// Scripts are taken in order, one per DialogBox call; an empty queue means a real modal loop.
void PushDialogScript(DialogScript script);
void ClearDialogScripts();

struct ShownDialog {
    std::string templateName;  // the name, or "#n" for a numbered template
    std::string caption;       // the caption when the dialog ended
    int result = 0;
};
const std::vector<ShownDialog>& ShownDialogs();

// Message boxes: answers taken in order (IDOK, IDYES, ...); an empty queue means a real box.
void PushMessageBoxAnswer(int answer);
struct ShownMessageBox {
    std::string text;
    std::string caption;
    UINT type = 0;
    int answer = 0;
};
const std::vector<ShownMessageBox>& ShownMessageBoxes();

// Forget all scripts, answers and records (call between tests).
void ResetScripting();

// Runs the event loop for up to `ms` milliseconds or until `done` returns true (tests posting
// real key and mouse events from a timer).
void PumpEvents(int ms, const std::function<bool()>& done = {});

// Real input for real-path tests: posts a key press (virtual key, optional Alt) or a mouse click at
// client coordinates to the Qt widget behind `hwnd` (a window, a dialog or a control). Keys for a
// null `hwnd` go to the window that has the focus (a message box, a chooser).
void PostKey(HWND hwnd, UINT virtualKey, bool alt = false);
void PostChar(HWND hwnd, const std::string& text);
void PostClick(HWND hwnd, int x, int y, bool right = false, bool doubleClick = false);
// Calls `fn` from the event loop after `ms` milliseconds (inside any modal loop running then).
void RunLater(int ms, std::function<void()> fn);
// The window manager's close request (the title bar's close button) for a window or dialog.
void PostCloseRequest(HWND hwnd);
// What the layer does when the desktop session ends (logout).
void SimulateSessionEnd();

// The window's backing image as an RGB pixel read (tests read back drawing and status bars).
COLORREF GetBackingPixel(HWND hwnd, int x, int y);
bool SaveBackingImage(HWND hwnd, const std::string& pngPath);
// The backing image in device pixels (on a scaled screen, more than the client's logical size).
SIZE BackingDeviceSize(HWND hwnd);
COLORREF GetBackingDevicePixel(HWND hwnd, int x, int y);
// A grab of the widget as it shows on screen (what Qt's paint event copied).
bool SaveWidgetGrab(HWND hwnd, const std::string& pngPath);
COLORREF GetGrabPixel(HWND hwnd, int x, int y);
// The Qt widget's geometry of a control, in its dialog's client pixels (template checks).
RECT ControlRect(HWND control);
ControlKind ControlKindOf(HWND control);
DWORD ControlStyle(HWND control);

// A key with Ctrl and/or Alt held (accelerators such as Ctrl+Q), delivered as PostKey delivers keys.
void PostKeyWith(HWND hwnd, UINT virtualKey, bool control, bool alt);
// The popup menu showing now (the innermost one when submenus are open), or null.
HMENU ActivePopupMenu();
// Whether the window's menu bar has the keyboard (after F10 or a tap of Alt) or one of its popups shows.
bool MenuBarActive(HWND hwnd);
