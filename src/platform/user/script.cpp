// Scriptable modality and real input for tests: queued scripts and answers, records of what was shown,
// key presses and mouse clicks delivered through Qt's window-system path (as from a real display),
// and reads of a window's backing image and of its on-screen grab.
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <deque>
#include "platform/user/internal.h"

// Qt's own entry points for synthetic window-system input (the ones QTest uses), exported by QtGui.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace {

std::deque<DialogScript> g_dialogScripts;
std::vector<ShownDialog> g_shownDialogs;
std::deque<int> g_messageBoxAnswers;
std::vector<ShownMessageBox> g_shownMessageBoxes;
int g_timestamp = 1000;

QWidget* InputWidget(HWND hwnd) {
    if (!user::IsLive(hwnd)) return nullptr;
    return hwnd->client ? hwnd->client : hwnd->widget.data();
}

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
    if (!w) return QGuiApplication::focusWindow();
    if (hwnd->kind == WindowKind::Control && !QApplication::activePopupWidget()) w->setFocus(Qt::OtherFocusReason);
    QWindow* window = w->window()->windowHandle();
    return window ? window : QGuiApplication::focusWindow();
}

void Mouse(QWindow* window, QPoint local, Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type) {
    qt_handleMouseEvent(window, local, window->mapToGlobal(local), state, button, type, Qt::NoModifier, g_timestamp);
}

RECT ToRECT(const QRect& r) { return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

COLORREF Colour(QRgb p) {
    return RGB(static_cast<BYTE>(qRed(p)), static_cast<BYTE>(qGreen(p)), static_cast<BYTE>(qBlue(p)));
}

QImage Grab(HWND hwnd) {
    QWidget* w = InputWidget(hwnd);
    return w ? w->grab().toImage() : QImage();
}

}  // namespace

void PushDialogScript(DialogScript script) { g_dialogScripts.push_back(std::move(script)); }
void ClearDialogScripts() { g_dialogScripts.clear(); }
const std::vector<ShownDialog>& ShownDialogs() { return g_shownDialogs; }
void PushMessageBoxAnswer(int answer) { g_messageBoxAnswers.push_back(answer); }
const std::vector<ShownMessageBox>& ShownMessageBoxes() { return g_shownMessageBoxes; }

void ResetScripting() {
    g_dialogScripts.clear();
    g_shownDialogs.clear();
    g_messageBoxAnswers.clear();
    g_shownMessageBoxes.clear();
}

void PumpEvents(int ms, const std::function<bool()>& done) {
    user::EnsureApplication();
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        MSG msg;
        // Everything but WM_QUIT, which stays for the program's own loop.
        while (PeekMessage(&msg, nullptr, 0, WM_QUIT - 1, PM_REMOVE) ||
               PeekMessage(&msg, nullptr, WM_QUIT + 1, 0xFFFFFFFF, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        if ((done && done()) || timer.elapsed() >= ms) return;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
}

void PostKey(HWND hwnd, UINT virtualKey, bool alt) { PostKeyWith(hwnd, virtualKey, false, alt); }

void PostKeyWith(HWND hwnd, UINT virtualKey, bool control, bool alt) {
    user::EnsureApplication();
    QWindow* window = KeyWindow(hwnd);
    int key = user::QtKey(virtualKey);
    if (!window || !key) return;
    Qt::KeyboardModifiers mods = alt ? Qt::AltModifier : Qt::NoModifier;
    if (control) mods |= Qt::ControlModifier;
    QString text = control ? QString() : KeyText(virtualKey, alt);
    qt_handleKeyEvent(window, QEvent::KeyPress, key, mods, text);
    QCoreApplication::processEvents();
    // The press may have closed or replaced the window (a dialog ended, a menu opened).
    QWindow* release = QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : window;
    qt_handleKeyEvent(release, QEvent::KeyRelease, key, mods, text);
    QCoreApplication::processEvents();
}

void PostChar(HWND hwnd, const std::string& text) {
    user::EnsureApplication();
    QWindow* window = KeyWindow(hwnd);
    if (!window) return;
    for (char32_t c : user::Q(text).toUcs4()) {
        QString t = QString::fromUcs4(&c, 1);
        int key = t.size() == 1 && t[0].isLetterOrNumber() ? QChar(t[0]).toUpper().unicode() : 0;
        if (key < 0x20 || key > 0x7E) key = Qt::Key_unknown;
        qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier, t);
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, Qt::NoModifier, t);
        QCoreApplication::processEvents();
    }
}

void PostClick(HWND hwnd, int x, int y, bool right, bool doubleClick) {
    user::EnsureApplication();
    QWidget* w = InputWidget(hwnd);
    if (!w || !w->window()->windowHandle()) return;
    QWindow* window = w->window()->windowHandle();
    QPoint local = w->mapTo(w->window(), QPoint(x, y));
    Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
    g_timestamp += 1000;  // far from the previous click: no accidental double click
    Mouse(window, local, Qt::NoButton, Qt::NoButton, QEvent::MouseMove);
    int clicks = doubleClick ? 2 : 1;
    for (int i = 0; i < clicks; ++i) {
        g_timestamp += 10;
        Mouse(window, local, button, button, QEvent::MouseButtonPress);
        g_timestamp += 10;
        Mouse(window, local, Qt::NoButton, button, QEvent::MouseButtonRelease);
    }
    QCoreApplication::processEvents();
}

void RunLater(int ms, std::function<void()> fn) {
    user::EnsureApplication();
    QTimer::singleShot(ms, qApp, std::move(fn));
}

void PostCloseRequest(HWND hwnd) {
    QWidget* w = user::IsLive(hwnd) && hwnd->widget ? hwnd->widget->window() : nullptr;
    if (w && w->windowHandle()) w->windowHandle()->close();  // the path of a window manager's request
    QCoreApplication::processEvents();
}

void SimulateSessionEnd() { user::EndSession(); }

COLORREF GetBackingPixel(HWND hwnd, int x, int y) {
    if (!user::IsLive(hwnd) || !QRect(QPoint(0, 0), user::LogicalSize(hwnd->backing)).contains(x, y)) return 0xFFFFFFFF;
    const qreal ratio = hwnd->backing.devicePixelRatio();
    return Colour(hwnd->backing.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio)));
}

SIZE BackingDeviceSize(HWND hwnd) {
    if (!user::IsLive(hwnd)) return SIZE{0, 0};
    return SIZE{hwnd->backing.width(), hwnd->backing.height()};
}

COLORREF GetBackingDevicePixel(HWND hwnd, int x, int y) {
    if (!user::IsLive(hwnd) || !hwnd->backing.valid(x, y)) return 0xFFFFFFFF;
    return Colour(hwnd->backing.pixel(x, y));
}

bool SaveBackingImage(HWND hwnd, const std::string& pngPath) {
    return user::IsLive(hwnd) && hwnd->backing.save(user::Q(pngPath), "PNG");
}

bool SaveWidgetGrab(HWND hwnd, const std::string& pngPath) {
    QImage image = Grab(hwnd);
    return !image.isNull() && image.save(user::Q(pngPath), "PNG");
}

COLORREF GetGrabPixel(HWND hwnd, int x, int y) {
    QImage image = Grab(hwnd);
    const qreal ratio = image.devicePixelRatio();
    const QPoint p(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
    if (x < 0 || y < 0 || !image.rect().contains(p)) return 0xFFFFFFFF;
    return Colour(image.pixel(p));
}

RECT ControlRect(HWND control) {
    if (!user::IsLive(control) || !control->widget) return RECT{};
    return ToRECT(control->widget->geometry());
}

ControlKind ControlKindOf(HWND control) { return user::IsLive(control) ? control->controlKind : ControlKind::Static; }

DWORD ControlStyle(HWND control) { return user::IsLive(control) ? control->controlStyle : 0; }

namespace user {

bool TakeDialogScript(DialogScript* script) {
    if (g_dialogScripts.empty()) return false;
    *script = std::move(g_dialogScripts.front());
    g_dialogScripts.pop_front();
    return true;
}

void RecordDialog(const ShownDialog& shown) { g_shownDialogs.push_back(shown); }

bool TakeMessageBoxAnswer(int* answer) {
    if (g_messageBoxAnswers.empty()) return false;
    *answer = g_messageBoxAnswers.front();
    g_messageBoxAnswers.pop_front();
    return true;
}

void RecordMessageBox(const ShownMessageBox& shown) { g_shownMessageBoxes.push_back(shown); }

}  // namespace user
