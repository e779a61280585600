// The message queue over Qt's event loop: posted messages wait in our own queue, input and paint
// events come from Qt and reach the procedures directly; GetMessage and PeekMessage run Qt's events
// while they look for messages, so every loop of the program (the main loop, modal dialogs, the
// abort procedure of printing) keeps the windows alive.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QWindow>
#include <deque>
#include "platform/user/internal.h"

namespace {

// Runs the message side of the program in one place: posted messages are stored here, and the
// fetching calls first let Qt process its events and then search the store. Sent messages skip the
// store and run the window's procedure at once, with DefWindowProc as the fallback for ordinary
// windows. Modal loops are built from the same fetch, translate and dispatch steps and end through
// their condition, a quit or an abort counter. Widgets of destroyed windows are kept until no sent
// message is being handled, so a handler never loses its widget while it runs.
std::deque<MSG>& PostedQueue() {
    static std::deque<MSG> value;
    return value;
}
// The quit request is a flag and not a queued message: two requests yield one WM_QUIT, carrying
// the later exit code.
bool g_quitPosted = false;
int g_quitCode = 0;
int g_depth = 0;        // procedures running now
int g_modalAborts = 0;  // AbortModalLoops calls so far: a loop ends when it changes
std::vector<QPointer<QWidget>>& Graves() {
    static std::vector<QPointer<QWidget>> value;
    return value;
}

// Accepts the window itself and its direct children, not grandchildren. A posted message can
// outlive its window, so IsLive must pass before the parent is read. Limits of 0 and 0 mean no
// filter on the number; otherwise both ends are included.
bool Matches(const MSG& m, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (hwnd && m.hwnd != hwnd && !(user::IsLive(m.hwnd) && m.hwnd->parent == hwnd)) return false;
    if (filterMin == 0 && filterMax == 0) return true;
    return m.message >= filterMin && m.message <= filterMax;
}

void Wake() {
    if (auto* d = QAbstractEventDispatcher::instance()) d->wakeUp();
}

// Deletes widgets of destroyed windows once no procedure (and so none of their handlers) runs.
void FlushGraves() {
    // A modal loop started inside a procedure keeps the depth above zero, so widgets buried during
    // it wait until the outermost SendMessage has returned.
    if (g_depth > 0) return;
    std::vector<QPointer<QWidget>> graves;
    // The list is swapped out first, because a destructor may bury further widgets and would
    // otherwise change the vector being walked. A widget that Qt has already deleted leaves a null
    // QPointer, and deleting null does nothing.
    graves.swap(Graves());
    for (auto& w : graves) delete w.data();
    // processEvents leaves deleteLater objects alone, so they are deleted here explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Returns the oldest posted message that matches, and reports the quit flag only when none does.
// Messages posted before a quit are therefore still delivered to an unfiltered loop.
bool Take(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove) {
    for (auto it = PostedQueue().begin(); it != PostedQueue().end(); ++it) {
        if (!Matches(*it, hwnd, filterMin, filterMax)) continue;
        *msg = *it;
        if (remove) PostedQueue().erase(it);
        return true;
    }
    // The window filter is not looked at here: a quit belongs to no window, so a loop that asks
    // for one window's messages sees it too.
    if (g_quitPosted && ((filterMin == 0 && filterMax == 0) || (WM_QUIT >= filterMin && WM_QUIT <= filterMax))) {
        *msg = MSG{};
        msg->message = WM_QUIT;
        msg->wParam = static_cast<WPARAM>(g_quitCode);
        if (remove) g_quitPosted = false;
        return true;
    }
    return false;
}

}  // namespace

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    user::EnsureApplication();
    MSG local;
    if (!msg) msg = &local;
    for (;;) {
        // Runs on each pass, so widgets buried while the loop slept are gone before the next
        // message is handed out.
        FlushGraves();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (Take(msg, hwnd, filterMin, filterMax, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
        // Sleeps only after the queue was found empty. PostMessage, PostQuitMessage and Bury call
        // Wake(), which ends this wait.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
    user::EnsureApplication();
    MSG local;
    if (!msg) msg = &local;
    FlushGraves();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Comes before Take, so a message posted by a script step is found by this same call.
    user::PollReadyWaits();
    return Take(msg, hwnd, filterMin, filterMax, (remove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

// Makes a WM_CHAR for letters, digits and five control or space keys, ignoring Shift: 'A' (65)
// becomes 'a' (97). The character goes to the end of the queue, behind messages already waiting
// there.
BOOL TranslateMessage(const MSG* msg) {
    if (!msg || msg->message != WM_KEYDOWN) return FALSE;
    UINT vk = static_cast<UINT>(msg->wParam);
    WPARAM ch = 0;
    if (vk >= 'A' && vk <= 'Z')
        ch = vk - 'A' + 'a';
    else if ((vk >= '0' && vk <= '9') || vk == VK_SPACE || vk == VK_RETURN || vk == VK_BACK || vk == VK_TAB ||
             vk == VK_ESCAPE)
        ch = vk;
    if (!ch) return FALSE;
    return PostMessage(msg->hwnd, WM_CHAR, ch, msg->lParam);
}

LRESULT DispatchMessage(const MSG* msg) {
    // The window may have been destroyed while its message waited; such a message is dropped.
    if (!msg || !user::IsLive(msg->hwnd)) return 0;
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
    user::EnsureApplication();
    g_quitPosted = true;
    g_quitCode = exitCode;
    Wake();
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    user::EnsureApplication();
    if (hwnd && !user::IsLive(hwnd)) return FALSE;
    MSG m;
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    // The cast may cut off high bits, so use the value to compare message times, not as a date.
    m.time = static_cast<DWORD>(QDateTime::currentMSecsSinceEpoch());
    PostedQueue().push_back(m);
    Wake();
    return TRUE;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!user::IsLive(hwnd)) return 0;
    // Nested sends count up, and FlushGraves deletes only at zero. Code that calls CallProcedure
    // directly gets no such protection.
    ++g_depth;
    LRESULT result = user::CallProcedure(hwnd, message, wParam, lParam);
    --g_depth;
    return result;
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!user::IsLive(hwnd)) return 0;
    QWidget* w = hwnd->widget;
    switch (message) {
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND:
        // The low four bits are masked off because Windows reserves them: 0xF063 is handled like
        // 0xF060.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            // Sends WM_CLOSE instead of destroying the window, so its procedure can ask the user
            // or refuse.
            if (user::SystemCloseEnabled(hwnd)) SendMessage(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case SC_MINIMIZE:
            if (w) w->showMinimized();
            return 0;
        case SC_MAXIMIZE:
            if (w) w->showMaximized();
            return 0;
        case SC_RESTORE:
            if (w) w->showNormal();
            return 0;
        case SC_MOVE:
            if (w && w->windowHandle()) w->windowHandle()->startSystemMove();
            return 0;
        case SC_SIZE:
            if (w && w->windowHandle()) w->windowHandle()->startSystemResize(Qt::RightEdge | Qt::BottomEdge);
            return 0;
        default: return 0;
        }
    case WM_ERASEBKGND: return user::EraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETTEXT:
        if (w) w->setWindowTitle(user::Caption(reinterpret_cast<const char*>(lParam)));
        return TRUE;
    // wParam is the buffer size including the closing zero, and the result counts the bytes copied
    // without it.
    case WM_GETTEXT: {
        std::string text = w ? user::FromCaption(w->windowTitle()) : std::string();
        return user::CopyText(text, reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    }
    // Counts bytes without the closing zero: for "Abc" it returns 3, and the buffer for WM_GETTEXT
    // needs 4.
    case WM_GETTEXTLENGTH: return w ? static_cast<LRESULT>(user::FromCaption(w->windowTitle()).size()) : 0;
    case WM_QUERYENDSESSION: return TRUE;
    default: return 0;
    }
}

namespace user {

// Expects a live window, which SendMessage has checked.
LRESULT CallProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (hwnd->kind) {
    case WindowKind::Overlapped:
        return hwnd->wndProc ? hwnd->wndProc(hwnd, message, wParam, lParam)
                             : DefWindowProc(hwnd, message, wParam, lParam);
    case WindowKind::Dialog: {
        BOOL handled = hwnd->dlgProc ? hwnd->dlgProc(hwnd, message, wParam, lParam) : FALSE;
        // The dialog procedure may have destroyed its own window, and then the default handling
        // must not touch it.
        if (handled || !IsLive(hwnd)) return handled;
        return DefDialogProcedure(hwnd, message, wParam, lParam);
    }
    case WindowKind::Control: return ControlProcedure(hwnd, message, wParam, lParam);
    }
    return 0;
}

// Returns false only after AbortModalLoops. A quit returns true just as a finished condition does,
// so a caller that must tell them apart has to check its own state.
bool RunModalLoop(const std::function<bool()>& done) {
    const ModalLoopWatchdog watchdog;
    // Remembers the count at the start, so earlier aborts do not matter while a new one ends all
    // nested loops.
    const int aborts = g_modalAborts;
    while (!done()) {
        if (g_modalAborts != aborts) return false;
        MSG msg;
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // PeekMessage has cleared the flag, so it is set again with the same code for the
                // loops further out.
                PostQuitMessage(static_cast<int>(msg.wParam));
                return true;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
            continue;
        }
        // PeekMessage ran Qt events that may have met the condition; without this second test the
        // loop could sleep with nothing left to wake it.
        if (done()) return true;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void AbortModalLoops() {
    ++g_modalAborts;
    Wake();
}

// Empties the queue without running Qt events and leaves a quit pending. Numbers below WM_QUIT go
// first, so they can overtake older messages with higher numbers, and messages posted by the
// handlers are dispatched as well.
void DispatchPosted() {
    MSG msg;
    while (Take(&msg, nullptr, 0, WM_QUIT - 1, true) || Take(&msg, nullptr, WM_QUIT + 1, 0xFFFFFFFF, true))
        DispatchMessage(&msg);
}

// Hides the widget at once but leaves deletion to FlushGraves, since one of the widget's own
// handlers may be the caller.
void Bury(QWidget* widget) {
    if (!widget) return;
    widget->hide();
    Graves().emplace_back(widget);
    Wake();
}

}  // namespace user
