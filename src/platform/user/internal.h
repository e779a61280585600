// Inside USER: the objects behind HWND, HMENU, HICON and HCURSOR, and the helpers that the window,
// menu, dialog, control, chooser and help modules share. Only code in src/platform includes this.
#pragma once
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>
#include "platform/user/script.h"
#include "platform/user/user.h"

class QMenu;
class QMenuBar;
class QAction;
class QDialog;
class QPainter;
class QAccessibleEvent;
class QAccessibleInterface;
namespace kyn {
struct AccessibleNode;
}  // namespace kyn

enum class WindowKind { Overlapped, Dialog, Control };

struct WindowClass {
    WNDCLASS wc;
    std::string name;
    std::string menuName;  // a text name, or "#n"
};

// What a modal run of a dialog keeps while the dialog may be destroyed under it.
struct ModalState {
    bool ended = false;
    int result = 0;
    std::string caption;
};

struct KynWindow {
    WindowKind kind = WindowKind::Overlapped;
    const WindowClass* cls = nullptr;  // overlapped windows
    WNDPROC wndProc = nullptr;         // overlapped windows
    DLGPROC dlgProc = nullptr;         // dialogs
    DWORD style = 0;
    HWND parent = nullptr;  // owner of a top-level window or dialog; the dialog of a control
    HINSTANCE instance = nullptr;
    HMENU menu = nullptr;
    HMENU sysMenu = nullptr;
    QPointer<QWidget> widget;   // the frame of a window, the dialog, or the control
    QWidget* client = nullptr;  // overlapped windows: the client area widget
    QMenuBar* menuBar = nullptr;

    // Overlapped windows: the backing image of the client area (at the screen's device pixel ratio,
    // drawn in logical pixels) and what is still to be painted.
    QImage backing;
    QRect invalid;
    QRect paintArea;  // BeginPaint to EndPaint: the area being painted
    bool eraseNeeded = false;
    bool inQtPaint = false;
    int lastSizeW = -1, lastSizeH = -1;
    // An owned window that was active went away while this window was disabled: it becomes active
    // again when it is enabled (the printing dialog ends before the job's caller enables the owner).
    bool activateWhenEnabled = false;

    // Dialogs
    ModalState* modalState = nullptr;  // DialogBox: where EndDialog leaves the result
    bool ended = false;
    int result = 0;
    int defaultId = IDOK;
    std::string templateName;
    std::string helpPage;  // of a dialog's template
    std::vector<HWND> controls;

    // Controls
    int id = -1;
    ControlKind controlKind = ControlKind::Static;
    DWORD controlStyle = 0;
    int notifySuppressed = 0;  // programmatic changes send no notification

    LONG_PTR userData = 0;    // GWLP_USERDATA
    LONG_PTR dialogUser = 0;  // DWLP_USER of a dialog

    // Overlapped windows: what assistive technology is told of the client area (accessible.cpp).
    std::string a11yViewName;
    std::vector<kyn::AccessibleItem> a11yItems;
    int a11yFocus = -1;
    RECT a11yStatusArea{};
    std::string a11yStatusText;
    std::vector<std::pair<int, unsigned>> a11yChildren;  // item id (or the status bar's) -> its QAccessible::Id
};

struct MenuItem {
    UINT flags = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR, MF_HELP
    UINT id = 0;
    std::string text;
    HMENU popup = nullptr;
    QAction* action = nullptr;
};

struct KynMenu {
    std::vector<MenuItem> items;
    QMenu* qmenu = nullptr;  // popups; the bar has none (its QMenuBar belongs to the window)
    HWND owner = nullptr;    // the window whose procedure receives WM_COMMAND / WM_MENUSELECT
    bool isSystem = false;
    bool isBar = false;
    QAction* reported = nullptr;  // the item last reported with WM_MENUSELECT while the popup shows
};

struct KynIcon {
    QImage image;
};

struct KynCursor {
    Qt::CursorShape shape = Qt::ArrowCursor;
};

namespace user {

// The Qt application, made on first use when PlatformStartup was not called (tests).
void EnsureApplication();
// Session end: WM_ENDSESSION to every top-level window, then its destruction without WM_CLOSE.
void EndSession();

// Window registry
bool IsLive(HWND hwnd);
HWND FromWidget(const QWidget* widget);  // the nearest window or control behind a widget
void Register(HWND hwnd, QWidget* widget);
void Unregister(HWND hwnd);
std::vector<HWND> TopLevelWindows();  // overlapped windows and dialogs, in creation order

// Calls the procedure of a window, dialog or control (SendMessage does this).
LRESULT CallProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ControlProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefDialogProcedure(HWND hdlg, UINT message, WPARAM wParam, LPARAM lParam);
// Sends WM_COMMAND with a control's notification to its dialog.
void Notify(HWND control, WORD code);
// DefWindowProc's WM_ERASEBKGND: the class brush over the area being painted.
LRESULT EraseBackground(HWND hwnd, HDC dc);
// Windows virtual keys and Qt keys.
UINT VirtualKey(int qtKey);
int QtKey(UINT virtualKey);

// Runs messages and Qt events until `done` returns true (the loop of every modal dialog, message
// box and chooser). WM_QUIT ends it early and stays in the queue for the main loop. False when
// AbortModalLoops ended it: its dialog is then cancelled.
bool RunModalLoop(const std::function<bool()>& done);
// Ends every modal loop running now (a scripted wait's watchdog: nothing waits for ever).
void AbortModalLoops();
// Held by each real modal loop: with SetModalLoopWatchdog on, ends the loop after the watchdog's time.
class ModalLoopWatchdog {
public:
    ModalLoopWatchdog();
    ~ModalLoopWatchdog();
    ModalLoopWatchdog(const ModalLoopWatchdog&) = delete;
    ModalLoopWatchdog& operator=(const ModalLoopWatchdog&) = delete;

private:
    int id_ = 0;
};
// Checks every pending WhenReady now and acts on those that hold (each turn of PeekMessage, besides
// their timers): a step acts at the first look for messages after its window appears, such as the
// first call of a print job's abort procedure, however soon the job would end.
void PollReadyWaits();
// Delivers the posted messages now waiting (tests pumping events, scripted dialogs).
void DispatchPosted();

// Widgets that were destroyed while their handlers may still run are deleted here later.
void Bury(QWidget* widget);

// The key of a resource name: the text, or "#n" for a number made with MAKEINTRESOURCE.
inline std::string ResourceKey(const char* name) {
    if (!name) return {};
    if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
    return name;
}

// Text conversion: every std::string and char* of the layer is UTF-8.
inline QString Q(const char* s) { return s ? QString::fromUtf8(s) : QString(); }
inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }
// A caption for Qt: its "[*]" placeholder is written twice so that it shows as typed.
inline QString Caption(const char* s) { return Q(s).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")); }
inline std::string FromCaption(const QString& s) {
    return S(QString(s).replace(QStringLiteral("[*][*]"), QStringLiteral("[*]")));
}
// Copies a text into a buffer of `size` bytes, cut at a whole UTF-8 character; returns the length.
int CopyText(const std::string& text, char* buffer, int size);
// The label of a static text: "&x" marks a mnemonic ("&&" is an ampersand) unless SS_NOPREFIX.
QString StaticLabel(const std::string& text, bool noPrefix);

// The dialog font and its base units (average character width, character height) in pixels.
QFont DialogFont();
SIZE DialogBaseUnits();

// The backing image of a client area `size` logical pixels large at the device pixel ratio `ratio`,
// white; and an image's size in logical pixels.
QImage MakeBackingImage(QSize size, qreal ratio);
QSize LogicalSize(const QImage& image);

// The frame of dialogs and message boxes: a title with a system menu and a close button, no
// minimise or maximise button.
constexpr Qt::WindowFlags DialogFrameFlags() {
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

// Menus
void AttachMenuBar(HWND hwnd, HMENU menu);
HMENU MakeSystemMenu(HWND hwnd);
void ShowSystemMenu(HWND hwnd);
// Alt+letter on a window with a menu bar opens the first popup of the bar whose mnemonic it is, with
// its first item highlighted, as Windows does ("&Project" and "&Print" share P: Alt+P is always
// Project). Qt would take turns between the two. With `open` false it only tells whether it would.
bool MenuBarMnemonic(HWND hwnd, int qtKey, Qt::KeyboardModifiers modifiers, bool open);
// F10: the first popup of the bar opens with no item highlighted (Down highlights the first).
void ActivateMenuBar(HWND hwnd);
bool SystemCloseEnabled(HWND hwnd);
void DestroyMenuTree(HMENU menu);

// Scripting (script.cpp)
bool TakeDialogScript(kyn::DialogScript* script);
void RecordDialog(const kyn::ShownDialog& shown);
bool TakeMessageBoxAnswer(int* answer);
void RecordMessageBox(const kyn::ShownMessageBox& shown);

// The Ctl3d look: whether dialogs get it, and giving it to one.
bool Ctl3dActive();
void ApplyCtl3d(QWidget* dialog);

// Assistive technology (accessible.cpp): the layer's own accessible interfaces, installed once with
// the application; the children of a client area let go with its window; Tab, Shift+Tab, Enter and
// Space among the boxes of a client area (true when the key was taken); the focus frame over the
// client area's image; the focus event of its box when the client area gets the keyboard; the tooltip
// of the box at a client point ("" for none) and the box's area.
void InstallAccessibility();
// What a widget is to the layer: the client area of an overlapped window (its window, else null),
// the frame of one, a plain radio button (BS_RADIOBUTTON).
HWND ClientWindowOf(const QWidget* widget);
bool IsFrameWidget(const QWidget* widget);
bool IsPlainRadioButton(const QWidget* widget);
// A test's recorder of the events the layer sends while Qt's accessibility is not active.
void SetAccessibleEventTap(void (*tap)(QAccessibleEvent* event));
// For tests (inspect.h): the tree below an accessible object, and an action of one below it.
kyn::AccessibleNode AccessibleNodeOf(QAccessibleInterface* iface);
bool DoAccessibleActionOn(QAccessibleInterface* iface, const std::vector<int>& path, const std::string& action);
void ForgetAccessibleChildren(HWND hwnd);
bool AccessibleItemKey(HWND hwnd, int qtKey, Qt::KeyboardModifiers modifiers);
void AccessibleFocusIn(HWND hwnd);
void PaintAccessibleFocus(HWND hwnd, QPainter& painter);
QString AccessibleToolTip(HWND hwnd, QPoint clientPoint, QRect* area);
// Shows a text from a file or database as a tooltip: never read as markup, its breaks and spaces kept.
void ShowPlainToolTip(QPoint globalPos, const QString& text, QWidget* widget, QRect area = {});

// Icons and cursors
QImage IconImage(HICON icon);
QImage IconResource(const std::string& name);
void ApplyClassCursor(HWND hwnd);

// Brings a top-level widget to the front (the offscreen platform of tests has no stacking).
void Raise(QWidget* widget);

// Makes a window's top-level window active and gives the keyboard focus back to the widget of it that
// had it last (the client area of an overlapped window), as Windows does for the owner of a window
// that goes away; no desktop without a window manager would do it. Nothing for a window that is
// hidden, minimised or disabled.
void Activate(HWND hwnd);
// Whether one of the program's visible windows other than `hwnd` is the active one.
bool AnotherWindowActive(HWND hwnd);

// One modal run (a dialog, a message box, a chooser) over its owner: the owner is disabled while it
// runs, unless the caller disabled it already; at the end it is enabled again and made active with
// its focus back. An owner the caller keeps disabled becomes active when the caller enables it.
// Make it before the modal window's widget: disabling an owner disables the child windows it has.
class ModalOwner {
public:
    explicit ModalOwner(HWND owner);
    ~ModalOwner();
    ModalOwner(const ModalOwner&) = delete;
    ModalOwner& operator=(const ModalOwner&) = delete;

private:
    HWND owner_;
    bool disabledHere_;
};

// Top-level widget of a window or dialog (for owners of Qt dialogs).
QWidget* OwnerWidget(HWND owner);

}  // namespace user
