// Scriptable modality for tests: instead of a user, a script answers modal dialogs, message boxes and
// the choosers, and the layer records what was shown. Without a script everything runs for a user.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "platform/user/user.h"

namespace kyn {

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

// Forget all scripts, answers and records, and cancel every pending RunLater and WhenReady (call
// between tests: nothing one test queued runs in the next). The choosers' queued choices have their
// own Clear functions (commdlg.h).
void ResetScripting();

// Runs the event loop for up to `ms` milliseconds or until `done` returns true.
void PumpEvents(int ms, const std::function<bool()>& done = {});

// ---- Acting when a window is there ---------------------------------------------------------------
// A scripted step waits for what it acts on instead of for a fixed time: a key sent before its dialog
// is up is lost, and the dialog then waits for ever. WhenReady calls `act` from the event loop (inside
// any modal loop running then) as soon as `ready` returns true; `ready` is checked at every
// PeekMessage (a modal loop's turn, a print job's abort procedure) and every few milliseconds. Each
// wait has a watchdog of its own: when `ready` has not held within ScriptWatchdogSeconds(), the wait
// is dropped, every modal loop running then ends as cancelled, and the failure handler is told that
// `what` never appeared.
void WhenReady(const std::string& what, std::function<bool()> ready, std::function<void()> act);
// WhenReady for the common case: the active window, holding the keyboard, has the caption `caption`
// (a dialog, a message box, a chooser).
void WhenActive(const std::string& caption, std::function<void()> act);
// Runs the event loop until `ready` holds. False, after the watchdog's report naming `what`, when it
// never did.
bool WaitUntil(const std::string& what, const std::function<bool()>& ready);
// The caption of the active window when it holds the keyboard focus, else "".
std::string ActiveCaption();
// True when the top-level window of `hwnd` is the active window and holds the keyboard focus.
bool HasKeyboard(HWND hwnd);
// True while a popup menu (of the bar or the system menu) is open and takes the keys.
bool MenuPopupOpen();
// The watchdog of one wait: 120 seconds, or $KYN_SCRIPT_WATCHDOG_SECONDS.
int ScriptWatchdogSeconds();
// Where watchdog failures go (a test run installs one that fails the running test). Without one, a
// failure is written to stderr and aborts the program.
void SetScriptFailureHandler(std::function<void(const std::string& message)> handler);
// While on (a test run), a real modal loop (a dialog, a box, a chooser) that is still running after
// ScriptWatchdogSeconds() is ended as cancelled and reported: a dialog nothing answers fails its test
// instead of waiting for ever.
void SetModalLoopWatchdog(bool on);

// Real input for real-path tests: posts a key press (virtual key, optional Alt) or a mouse click at
// client coordinates to the Qt widget behind `hwnd` (a window, a dialog or a control). Keys for a
// null `hwnd` go to the window that has the focus (a message box, a chooser).
void PostKey(HWND hwnd, UINT virtualKey, bool alt = false);
void PostChar(HWND hwnd, const std::string& text);
void PostClick(HWND hwnd, int x, int y, bool right = false, bool doubleClick = false);
// Calls `fn` from the event loop after `ms` milliseconds (inside any modal loop running then). For
// work that needs no window: a step that acts on a window waits for it with WhenReady.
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

}  // namespace kyn
