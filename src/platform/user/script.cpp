// Scriptable modality and real input for tests: queued scripts and answers, records of what was shown,
// key presses and mouse clicks delivered through Qt's window-system path (as from a real display),
// and reads of a window's backing image and of its on-screen grab.
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include "platform/user/internal.h"

// Qt's own entry points for synthetic window-system input (the ones QTest uses), exported by QtGui.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);
// The parameter types are part of the name the linker looks for, so they must match QtGui's
// exactly. As used here, `state` holds the buttons down after the event and `button` the one that
// changed.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace {

// First in, first out. Like the other stores below it is a local static, created on first use, so
// it can be filled even during static initialisation elsewhere.
std::deque<kyn::DialogScript>& DialogScriptQueue() {
    static std::deque<kyn::DialogScript> value;
    return value;
}
std::vector<kyn::ShownDialog>& ShownDialogRecords() {
    static std::vector<kyn::ShownDialog> value;
    return value;
}
std::deque<int>& MessageBoxAnswerQueue() {
    static std::deque<int> value;
    return value;
}
std::vector<kyn::ShownMessageBox>& ShownMessageBoxRecords() {
    static std::vector<kyn::ShownMessageBox> value;
    return value;
}
// Clock for synthetic mouse events in milliseconds. It only moves forward, and Qt compares these
// times to recognise double clicks.
int g_timestamp = 1000;

// A pending RunLater or WhenReady, on a timer of its own: a step that runs a modal loop of its own
// (a message box) blocks only its own timer, never the watchdogs of the others.
struct Pending {
    // Completes the sentence in the failure message, so word it as a thing that can appear.
    std::string what;
    std::function<bool()> ready;  // empty: run once the delay has passed
    std::function<void()> act;
    QElapsedTimer started;
    // Owned by qApp; Drop stops it and hands it to deleteLater.
    QTimer* timer = nullptr;
};
std::map<int, std::shared_ptr<Pending>>& PendingWaits() {
    static std::map<int, std::shared_ptr<Pending>> value;
    return value;
}
// Incremented before use, so the first id is 1 and 0 can stand for no timer, as the
// ModalLoopWatchdog destructor assumes.
int g_lastPending = 0;
std::function<void(const std::string&)>& FailureHandler() {
    static std::function<void(const std::string&)> value;
    return value;
}
bool g_modalLoopWatchdog = false;

// An unknown id is ignored, so a wait that has already run or been cancelled can be dropped again.
void Drop(int id) {
    auto it = PendingWaits().find(id);
    if (it == PendingWaits().end()) return;
    it->second->timer->stop();
    it->second->timer->deleteLater();  // this may be the timer whose signal is running
    PendingWaits().erase(it);
}

// Without a handler a failed wait ends the program: a program that scripts windows without the test
// guard must not take a wait that failed for a pass.
void ReportFailure(const std::string& message) {
    if (FailureHandler()) {
        FailureHandler()(message);
        return;
    }
    std::fprintf(stderr, "%s\n", message.c_str());
    std::abort();
}

std::string NeverAppeared(const std::string& what) {
    return "script watchdog: " + what + " did not appear within " + std::to_string(kyn::ScriptWatchdogSeconds()) + " s";
}

// Called by the wait's own timer and by PollReadyWaits. Both pass only the id, so a call for a
// wait that has gone ends at the lookup.
void Fire(int id) {
    auto it = PendingWaits().find(id);
    if (it == PendingWaits().end()) return;
    std::shared_ptr<Pending> pending = it->second;  // alive while it acts, whatever it cancels
    if (pending->ready && !pending->ready()) {
        // Not ready and still in time: the repeating timer will ask again.
        if (pending->started.elapsed() < kyn::ScriptWatchdogSeconds() * 1000LL) return;
        // Dropped before reporting, or the timer could report the same failure again if the
        // handler runs events.
        Drop(id);
        ReportFailure(NeverAppeared(pending->what));
        // Reached only when a handler took the report and returned; it ends the modal loops that
        // would otherwise keep waiting for this step.
        user::AbortModalLoops();
        return;
    }
    // Removed before acting: the action may run a modal loop, in which a timer still repeating
    // would start it a second time.
    Drop(id);
    pending->act();
}

// With a condition the delay is ignored and the condition is polled; without one the action runs
// once after the delay. The returned id is for Drop.
int Schedule(int ms, std::string what, std::function<bool()> ready, std::function<void()> act) {
    user::EnsureApplication();
    auto pending = std::make_shared<Pending>();
    pending->what = std::move(what);
    pending->ready = std::move(ready);
    pending->act = std::move(act);
    pending->started.start();
    pending->timer = new QTimer(qApp);
    // Tests the stored condition, since the parameter has been moved from. A condition needs a
    // repeating timer, a plain delay a single shot.
    pending->timer->setSingleShot(!pending->ready);
    // Conditions are tried every 5 ms, and a negative delay counts as 0.
    pending->timer->setInterval(pending->ready ? 5 : std::max(ms, 0));
    int id = ++g_lastPending;
    // The lambda holds the id and not the Pending object, so a late signal cannot reach a dropped
    // wait.
    QObject::connect(pending->timer, &QTimer::timeout, qApp, [id] { Fire(id); });
    PendingWaits()[id] = pending;
    pending->timer->start();
    return id;
}

// Posted messages, all but WM_QUIT, which stays for the program's own loop.
void DispatchPostedMessages() {
    // Goes through PeekMessage, so Qt events and script waits run too, unlike in
    // user::DispatchPosted.
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, WM_QUIT - 1, PM_REMOVE) ||
           PeekMessage(&msg, nullptr, WM_QUIT + 1, 0xFFFFFFFF, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// The visible top-level window that is active and holds the keyboard focus.
QWidget* KeyboardWindow() {
    QWidget* w = QApplication::activeWindow();
    // Qt's active widget and the platform's focus window must agree; while focus is moving between
    // windows they can differ, and a key sent then might go to the wrong one.
    if (!w || !w->isVisible() || !w->windowHandle() || QGuiApplication::focusWindow() != w->windowHandle())
        return nullptr;
    return w;
}

// Prefers the client area, so mouse positions and grabs are relative to it where a window has one.
QWidget* InputWidget(HWND hwnd) {
    if (!user::IsLive(hwnd)) return nullptr;
    return hwnd->client ? hwnd->client : hwnd->widget.data();
}

// Text that a real key press would carry: small letters, digits and a few control characters. With
// Alt, or for keys such as the arrows, it is empty.
QString KeyText(UINT vk, bool alt) {
    if (alt) return {};
    if (vk >= 'A' && vk <= 'Z') return QString(QChar(static_cast<char16_t>(vk - 'A' + 'a')));
    if ((vk >= '0' && vk <= '9') || vk == VK_SPACE) return QString(QChar(static_cast<char16_t>(vk)));
    if (vk == VK_RETURN) return QStringLiteral("\r");
    if (vk == VK_ESCAPE) return QStringLiteral("\x1b");
    if (vk == VK_TAB) return QStringLiteral("\t");
    if (vk == VK_BACK) return QStringLiteral("\b");
    return {};
}

// The window that takes keys for `hwnd`: a control gets the focus first.
QWindow* KeyWindow(HWND hwnd) {
    QWidget* w = InputWidget(hwnd);
    // Without a live window the keys go to whichever window has the focus.
    if (!w) return QGuiApplication::focusWindow();
    // An open popup, such as a menu, takes the keys itself, so focus is left alone then.
    if (hwnd->kind == WindowKind::Control && !QApplication::activePopupWidget()) w->setFocus(Qt::OtherFocusReason);
    QWindow* window = w->window()->windowHandle();
    return window ? window : QGuiApplication::focusWindow();
}

void Mouse(QWindow* window, QPoint local, Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type) {
    qt_handleMouseEvent(window, local, window->mapToGlobal(local), state, button, type, Qt::NoModifier, g_timestamp);
}

// A RECT excludes its right and bottom edges, while QRect::right() is one less. A rectangle at 10,
// 5 of size 20 by 8 gives right 30 and bottom 13.
RECT ToRECT(const QRect& r) { return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

COLORREF Colour(QRgb p) {
    return RGB(static_cast<BYTE>(qRed(p)), static_cast<BYTE>(qGreen(p)), static_cast<BYTE>(qBlue(p)));
}

// Has the widget draw itself into a new picture, children included, so it can differ from the
// backing image. Without a widget the picture is null.
QImage Grab(HWND hwnd) {
    QWidget* w = InputWidget(hwnd);
    return w ? w->grab().toImage() : QImage();
}

}  // namespace

void kyn::PushDialogScript(kyn::DialogScript script) { DialogScriptQueue().push_back(std::move(script)); }
void kyn::ClearDialogScripts() { DialogScriptQueue().clear(); }
// Refers to the live list: new records appear in it and ResetScripting empties it, so copy what
// must last.
const std::vector<kyn::ShownDialog>& kyn::ShownDialogs() { return ShownDialogRecords(); }
void kyn::PushMessageBoxAnswer(int answer) { MessageBoxAnswerQueue().push_back(answer); }
const std::vector<kyn::ShownMessageBox>& kyn::ShownMessageBoxes() { return ShownMessageBoxRecords(); }

// Clears queues, records and pending timers, including those that guard modal loops still running.
// The failure handler and the watchdog switch stay as they are.
void kyn::ResetScripting() {
    DialogScriptQueue().clear();
    ShownDialogRecords().clear();
    MessageBoxAnswerQueue().clear();
    ShownMessageBoxRecords().clear();
    while (!PendingWaits().empty()) Drop(PendingWaits().begin()->first);
}

// Makes at least one pass, even with ms at 0. Time is checked only between passes, so a slow
// handler can make it run longer.
void kyn::PumpEvents(int ms, const std::function<bool()>& done) {
    user::EnsureApplication();
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        DispatchPostedMessages();
        // Tested after the posted messages, so their effects count at once.
        if ((done && done()) || timer.elapsed() >= ms) return;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Gives the processor a rest between passes.
        QThread::msleep(2);
    }
}

void kyn::WhenReady(const std::string& what, std::function<bool()> ready, std::function<void()> act) {
    // An empty condition would turn this into a plain delay in Schedule; a condition that is true
    // at once keeps it a wait that PollReadyWaits finds as well.
    if (!ready) ready = [] { return true; };
    Schedule(0, what, std::move(ready), std::move(act));
}

void kyn::WhenActive(const std::string& caption, std::function<void()> act) {
    // The caption must match exactly. It is captured by value because the condition runs long
    // after this call has returned.
    kyn::WhenReady(
        "a window \"" + caption + "\" with the keyboard", [caption] { return kyn::ActiveCaption() == caption; },
        std::move(act));
}

// Blocks the caller while events and messages keep running, whereas WhenReady returns at once. It
// gives false only if a failure handler took the report and returned, because without one the
// program ends.
bool kyn::WaitUntil(const std::string& what, const std::function<bool()>& ready) {
    user::EnsureApplication();
    QElapsedTimer timer;
    timer.start();
    while (!ready()) {
        // The LL suffix makes the product long long, so a large limit does not overflow int.
        if (timer.elapsed() >= kyn::ScriptWatchdogSeconds() * 1000LL) {
            ReportFailure(NeverAppeared(what));
            user::AbortModalLoops();
            return false;
        }
        DispatchPostedMessages();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// An empty result means either that no window has the keyboard or that the window has no title.
std::string kyn::ActiveCaption() {
    QWidget* w = KeyboardWindow();
    return w ? user::FromCaption(w->windowTitle()) : std::string();
}

bool kyn::HasKeyboard(HWND hwnd) {
    if (!user::IsLive(hwnd) || !hwnd->widget) return false;
    QWidget* w = KeyboardWindow();
    // Compares top-level windows, so a control counts as having the keyboard when any part of its
    // window does.
    return w && w == hwnd->widget->window();
}

bool kyn::MenuPopupOpen() {
    QWidget* popup = QApplication::activePopupWidget();
    return popup && popup->isVisible();
}

// Read from the environment on each call. "30" gives 30; missing, zero, negative or non-numeric
// text gives 120.
int kyn::ScriptWatchdogSeconds() {
    const char* text = std::getenv("KYN_SCRIPT_WATCHDOG_SECONDS");
    int value = text ? std::atoi(text) : 0;
    return value > 0 ? value : 120;
}

// An empty function removes the handler, and failed waits end the program again.
void kyn::SetScriptFailureHandler(std::function<void(const std::string& message)> handler) {
    FailureHandler() = std::move(handler);
}

// Read when a modal loop starts, so loops already running are not affected.
void kyn::SetModalLoopWatchdog(bool on) { g_modalLoopWatchdog = on; }

void kyn::PostKey(HWND hwnd, UINT virtualKey, bool alt) { kyn::PostKeyWith(hwnd, virtualKey, false, alt); }

void kyn::PostKeyWith(HWND hwnd, UINT virtualKey, bool control, bool alt) {
    user::EnsureApplication();
    QWindow* window = KeyWindow(hwnd);
    int key = user::QtKey(virtualKey);
    // Keys that QtKey does not know are dropped silently.
    if (!window || !key) return;
    Qt::KeyboardModifiers mods = alt ? Qt::AltModifier : Qt::NoModifier;
    if (control) mods |= Qt::ControlModifier;
    // A key pressed with Control carries no text, so a field does not take it as typing.
    QString text = control ? QString() : KeyText(virtualKey, alt);
    qt_handleKeyEvent(window, QEvent::KeyPress, key, mods, text);
    // The press is handled completely before the release is sent, so that the focus window read
    // next is the one it left behind.
    QCoreApplication::processEvents();
    // The press may have closed or replaced the window (a dialog ended, a menu opened).
    QWindow* release = QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : window;
    qt_handleKeyEvent(release, QEvent::KeyRelease, key, mods, text);
    QCoreApplication::processEvents();
}

void kyn::PostChar(HWND hwnd, const std::string& text) {
    user::EnsureApplication();
    QWindow* window = KeyWindow(hwnd);
    if (!window) return;
    // Goes by code point, so a character outside the basic plane is one key press whose text is a
    // surrogate pair.
    for (char32_t c : user::Q(text).toUcs4()) {
        QString t = QString::fromUcs4(&c, 1);
        // Qt's codes for letters and digits equal their capital ASCII codes: "a" gives 0x41. "é"
        // gives 0xC9, which is out of range, and punctuation gives 0; both become Key_unknown, and
        // the text alone carries the character.
        int key = t.size() == 1 && t[0].isLetterOrNumber() ? QChar(t[0]).toUpper().unicode() : 0;
        if (key < 0x20 || key > 0x7E) key = Qt::Key_unknown;
        qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier, t);
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, Qt::NoModifier, t);
        QCoreApplication::processEvents();
    }
}

// x and y are relative to the client area, or to the widget if there is none. Nothing happens
// before the top-level window has a native window.
void kyn::PostClick(HWND hwnd, int x, int y, bool right, bool doubleClick) {
    user::EnsureApplication();
    QWidget* w = InputWidget(hwnd);
    if (!w || !w->window()->windowHandle()) return;
    QWindow* window = w->window()->windowHandle();
    QPoint local = w->mapTo(w->window(), QPoint(x, y));
    Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
    g_timestamp += 1000;  // far from the previous click: no accidental double click
    // Moves the pointer there first, as a real mouse would, so hover and enter handling comes
    // before the press.
    Mouse(window, local, Qt::NoButton, Qt::NoButton, QEvent::MouseMove);
    int clicks = doubleClick ? 2 : 1;
    for (int i = 0; i < clicks; ++i) {
        // For a double click from 2000 the presses fall at 2010 and 2030, close enough for Qt to
        // join them.
        g_timestamp += 10;
        Mouse(window, local, button, button, QEvent::MouseButtonPress);
        g_timestamp += 10;
        Mouse(window, local, Qt::NoButton, button, QEvent::MouseButtonRelease);
    }
    QCoreApplication::processEvents();
}

// Has no condition, so PollReadyWaits passes it over and only its timer can start it.
void kyn::RunLater(int ms, std::function<void()> fn) { Schedule(ms, "", {}, std::move(fn)); }

void kyn::PostCloseRequest(HWND hwnd) {
    // For a control this finds the top-level window around it, and that window gets the request.
    QWidget* w = user::IsLive(hwnd) && hwnd->widget ? hwnd->widget->window() : nullptr;
    if (w && w->windowHandle()) w->windowHandle()->close();  // the path of a window manager's request
    QCoreApplication::processEvents();
}

void kyn::SimulateSessionEnd() { user::EndSession(); }

// Takes logical coordinates: at a ratio of 2, point 10, 5 reads device pixel 20, 10. Outside the
// image the result is 0xFFFFFFFF, which no real colour equals because RGB leaves the top byte
// zero.
COLORREF kyn::GetBackingPixel(HWND hwnd, int x, int y) {
    if (!user::IsLive(hwnd) || !QRect(QPoint(0, 0), user::LogicalSize(hwnd->backing)).contains(x, y)) return 0xFFFFFFFF;
    const qreal ratio = hwnd->backing.devicePixelRatio();
    return Colour(hwnd->backing.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio)));
}

SIZE kyn::BackingDeviceSize(HWND hwnd) {
    if (!user::IsLive(hwnd)) return SIZE{0, 0};
    return SIZE{hwnd->backing.width(), hwnd->backing.height()};
}

// Takes device pixels with no scaling; BackingDeviceSize gives the limits.
COLORREF kyn::GetBackingDevicePixel(HWND hwnd, int x, int y) {
    if (!user::IsLive(hwnd) || !hwnd->backing.valid(x, y)) return 0xFFFFFFFF;
    return Colour(hwnd->backing.pixel(x, y));
}

bool kyn::SaveBackingImage(HWND hwnd, const std::string& pngPath) {
    return user::IsLive(hwnd) && hwnd->backing.save(user::Q(pngPath), "PNG");
}

bool kyn::SaveWidgetGrab(HWND hwnd, const std::string& pngPath) {
    QImage image = Grab(hwnd);
    return !image.isNull() && image.save(user::Q(pngPath), "PNG");
}

COLORREF kyn::GetGrabPixel(HWND hwnd, int x, int y) {
    QImage image = Grab(hwnd);
    const qreal ratio = image.devicePixelRatio();
    const QPoint p(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
    // Negative input is tested by itself because the cast rounds towards zero: with a ratio of
    // 0.5, -1 would become 0 and pass. A null grab has an empty rectangle, so it also ends here.
    if (x < 0 || y < 0 || !image.rect().contains(p)) return 0xFFFFFFFF;
    return Colour(image.pixel(p));
}

// Relative to the top-level window, not the screen; a dead handle gives an empty rectangle.
RECT kyn::ControlRect(HWND control) {
    if (!user::IsLive(control) || !control->widget) return RECT{};
    const QWidget* w = control->widget;  // a control may stand inside its group box
    return ToRECT(QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()));
}

// A dead handle also gives Static, so check that the control exists where the difference matters.
ControlKind kyn::ControlKindOf(HWND control) {
    return user::IsLive(control) ? control->controlKind : ControlKind::Static;
}

DWORD kyn::ControlStyle(HWND control) { return user::IsLive(control) ? control->controlStyle : 0; }

namespace user {

// Lives as long as one RunModalLoop call, so nested loops each have a time limit of their own.
// While the switch is off it schedules nothing.
ModalLoopWatchdog::ModalLoopWatchdog() {
    if (!g_modalLoopWatchdog) return;
    const int seconds = kyn::ScriptWatchdogSeconds();
    id_ = Schedule(seconds * 1000, "", {}, [seconds] {
        // Read when the time is up, so the message names the window that is active then.
        const std::string caption = kyn::ActiveCaption();
        ReportFailure("modal watchdog: a modal loop" + (caption.empty() ? std::string() : " (\"" + caption + "\")") +
                      " ran for " + std::to_string(seconds) + " s with nothing to answer it");
        AbortModalLoops();
    });
}

ModalLoopWatchdog::~ModalLoopWatchdog() {
    // Cancels the timer however the loop ended; if it has already fired, Drop finds nothing.
    if (id_) Drop(id_);
}

// Called from PeekMessage, so a condition is checked whenever a loop looks for messages and not
// just when its timer gets a turn.
void PollReadyWaits() {
    static bool polling = false;  // an act that looks for messages itself polls no further
    if (polling || PendingWaits().empty()) return;
    polling = true;
    // Clears the flag on every way out, including an exception from an action.
    struct Done {
        ~Done() { polling = false; }
    } done;
    // The ids are copied first, since Fire erases entries and actions may add or drop others,
    // which would upset a walk over the map.
    std::vector<int> waits;
    for (const auto& [id, pending] : PendingWaits())
        if (pending->ready) waits.push_back(id);
    for (int id : waits) Fire(id);  // a wait an earlier act dropped is gone from PendingWaits()
}

// Hands out the oldest script and removes it. When none is queued it returns false and leaves the
// caller's object untouched.
bool TakeDialogScript(kyn::DialogScript* script) {
    if (DialogScriptQueue().empty()) return false;
    *script = std::move(DialogScriptQueue().front());
    DialogScriptQueue().pop_front();
    return true;
}

void RecordDialog(const kyn::ShownDialog& shown) { ShownDialogRecords().push_back(shown); }

// Works like TakeDialogScript: each answer serves one request, and false means none was prepared.
bool TakeMessageBoxAnswer(int* answer) {
    if (MessageBoxAnswerQueue().empty()) return false;
    *answer = MessageBoxAnswerQueue().front();
    MessageBoxAnswerQueue().pop_front();
    return true;
}

void RecordMessageBox(const kyn::ShownMessageBox& shown) { ShownMessageBoxRecords().push_back(shown); }

}  // namespace user
