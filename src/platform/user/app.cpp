// The Qt application behind the platform, the registry of windows, and session end.
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QProxyStyle>
#include <QSessionManager>
#include <QStyleFactory>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include "platform/gdi/qt_dc.h"
#include "platform/user/internal.h"

// Keeps the list of live windows and the map from Qt widgets back to their handles, and joins the
// Qt application to them. PlatformStartup and EnsureApplication both end in Connect, which sets
// the style and hooks logout and quitting to EndSession once. Register fills both containers and
// Unregister clears them; IsLive, FromWidget and TopLevelWindows answer from them.
struct KynInstance {
    int unused = 0;
};

namespace {

std::vector<HWND>& Windows() {
    static std::vector<HWND> windows;
    return windows;
}
std::unordered_map<const QWidget*, HWND>& WidgetMap() {
    static std::unordered_map<const QWidget*, HWND> map;
    return map;
}

}  // namespace

// Logout: every top-level window hears WM_ENDSESSION and is destroyed without WM_CLOSE, so the
// program saves its settings as it does at WM_DESTROY.
void user::EndSession() {
    for (HWND hwnd : user::TopLevelWindows()) {
        // The list is a copy taken before the loop, so a handle in it may have died with an
        // earlier window; it is looked up before it is dereferenced.
        if (!user::IsLive(hwnd) || hwnd->parent != nullptr) continue;
        SendMessage(hwnd, WM_ENDSESSION, TRUE, 0);
        // The program may have destroyed the window itself while it handled the message.
        if (user::IsLive(hwnd)) DestroyWindow(hwnd);
    }
}

namespace {

bool g_configured = false;

// Fusion, where a grey menu item can be highlighted (its status text shows), as on Windows.
class KynStyle : public QProxyStyle {
public:
    KynStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// Alt+Space opens the system menu of the window that has the keyboard, before any control sees
// it (a focused button would take the Space as a press); where the window has none (a message
// box, a chooser), it does nothing.
class SystemMenuKey : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Space ||
            (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) != Qt::AltModifier)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat() && !qobject_cast<QMenu*>(widget)) {
            HWND hwnd = user::FromWidget(widget->window());
            if (user::IsLive(hwnd) && hwnd->widget == widget->window()) user::ShowSystemMenu(hwnd);
        }
        return true;
    }
};

void Connect(QApplication* app) {
    if (g_configured || !app) return;
    g_configured = true;
    app->installEventFilter(new SystemMenuKey(app));
    app->setStyle(new KynStyle);
    app->setQuitOnLastWindowClosed(false);
    user::InstallAccessibility();
    QObject::connect(app, &QGuiApplication::commitDataRequest, app, [](QSessionManager&) { user::EndSession(); });
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { user::EndSession(); });
}

}  // namespace

namespace {

std::string& ProgramName() {
    static std::string value = "kynvw";
    return value;
}
// The first note of Qt's platform plugin during the start (the cause).
std::string& PlatformNote() {
    static std::string value;
    return value;
}

// During the start, a platform plugin that cannot open its display makes Qt write several notes and
// abort; the program ends instead with one line and exit status 1.
void StartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const std::string text = message.toLocal8Bit().toStdString();
    if (type != QtFatalMsg) {
        if (context.category && std::strncmp(context.category, "qt.qpa", 6) == 0) {
            if (PlatformNote().empty()) PlatformNote() = text;
        } else {
            std::fprintf(stderr, "%s\n", text.c_str());
        }
        return;
    }
    const QByteArray display = qgetenv("DISPLAY"), wayland = qgetenv("WAYLAND_DISPLAY");
    std::string line;
    if (display.isEmpty() && wayland.isEmpty() && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        line = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    else if (!display.isEmpty() && PlatformNote().find("display") != std::string::npos)
        line = "cannot open the display " + display.toStdString();
    else
        line = PlatformNote().empty() ? text.substr(0, text.find('\n')) : PlatformNote();
    std::fprintf(stderr, "%s: %s\n", ProgramName().c_str(), line.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

HINSTANCE kyn::PlatformStartup(int& argc, char** argv) {
    static KynInstance instance;
    if (argc > 0 && argv[0]) {
        const char* slash = std::strrchr(argv[0], '/');
        ProgramName() = slash ? slash + 1 : argv[0];
    }
    const QtMessageHandler previous = qInstallMessageHandler(StartupMessages);
    kyn::StartQtApplication(argc, argv);
    qInstallMessageHandler(previous);
    Connect(qobject_cast<QApplication*>(QApplication::instance()));
    return &instance;
}

std::vector<std::string> kyn::ProgramOperands(int argc, char** argv) {
    // Qt's options that take a value (QGuiApplication's, QApplication's and the X11 platform's).
    static const char* const kValueOptions[] = {
        "-platform",      "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry",
        "-qwindowicon",   "-qwindowtitle",       "-session",       "-style",  "-stylesheet",
        "-display",       "-geometry",           "-title",         "-name",   "-visual",
        "-qmljsdebugger", "-qwindowscreen"};
    std::vector<std::string> operands;
    for (int k = 1; k < argc; ++k) {
        const char* arg = argv[k];
        if (arg[0] != '-' || arg[1] == 0) {
            operands.emplace_back(arg);
            continue;
        }
        const std::string name = arg[1] == '-' ? arg + 1 : arg;  // Qt takes --style as -style
        for (const char* option : kValueOptions)
            if (name == option) ++k;
    }
    return operands;
}

// Must run before the Qt application is made, since Qt reads the variable then; a platform already
// set in the environment wins.
void kyn::PlatformHeadless() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    });
}

namespace user {

void EnsureApplication() {
    if (g_configured) return;
    kyn::EnsureQtApplication();
    Connect(qobject_cast<QApplication*>(QApplication::instance()));
}

bool IsLive(HWND hwnd) {
    if (!hwnd) return false;
    const auto& w = Windows();
    return std::find(w.begin(), w.end(), hwnd) != w.end();
}

HWND FromWidget(const QWidget* widget) {
    const auto& map = WidgetMap();
    // Climbs the parents, so an inner widget, such as a list's viewport, leads to the window that
    // holds it.
    for (; widget; widget = widget->parentWidget()) {
        auto it = map.find(widget);
        if (it != map.end()) return it->second;
    }
    return nullptr;
}

void Register(HWND hwnd, QWidget* widget) {
    Windows().push_back(hwnd);
    hwnd->widget = widget;
    WidgetMap()[widget] = hwnd;
    if (hwnd->client) WidgetMap()[hwnd->client] = hwnd;
}

void Unregister(HWND hwnd) {
    auto& w = Windows();
    w.erase(std::remove(w.begin(), w.end(), hwnd), w.end());
    // Searched by handle, since a window with a client area has two entries.
    auto& map = WidgetMap();
    for (auto it = map.begin(); it != map.end();) {
        if (it->second == hwnd)
            it = map.erase(it);
        else
            ++it;
    }
}

// Returns a copy, so callers may destroy windows while they walk it.
std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> result;
    for (HWND hwnd : Windows())
        if (hwnd->kind != WindowKind::Control) result.push_back(hwnd);
    return result;
}

}  // namespace user
