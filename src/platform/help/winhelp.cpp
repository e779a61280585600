// WinHelp over a help window: a text browser showing the HTML pages compiled into the program's
// resources under ":/help/", opened at index.html.
#include <QEvent>
#include <QFile>
#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include "platform/help/help.h"
#include "platform/user/internal.h"

namespace {

QPointer<QTextBrowser> g_help;
// The same window as a plain object: its Hide event may come while it is being destroyed, when it
// is no longer a QTextBrowser, so the filter compares with this and never casts.
const QObject* g_helpObject = nullptr;
HWND g_helpCaller = nullptr;  // the window that opened help: active again when help is closed
const char* const kIndex = ":/help/index.html";

// When the help window is closed, the window that opened it is active again.
class ReturnFocus : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched == g_helpObject && !user::AnotherWindowActive(g_helpCaller))
            user::Activate(g_helpCaller);
        return false;
    }
};

}  // namespace

BOOL WinHelp(HWND hwnd, const char* helpFile, UINT command, DWORD) {
    user::EnsureApplication();
    if (command == HELP_QUIT) {
        delete g_help.data();
        return TRUE;
    }
    if (command != HELP_INDEX && command != HELP_CONTEXT && command != HELP_HELPONHELP) return FALSE;
    if (!QFile::exists(QString::fromLatin1(kIndex))) {
        std::string text = std::string("Cannot open the help file ") + (helpFile ? helpFile : "") + ".";
        MessageBox(hwnd, text.c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (!g_help) {
        g_help = new QTextBrowser;
        g_help->setAttribute(Qt::WA_DeleteOnClose);
        g_help->setOpenExternalLinks(true);
        g_help->resize(640, 520);
        g_helpObject = g_help.data();
        g_help->installEventFilter(new ReturnFocus(g_help.data()));
        // Esc and Ctrl+W close the help window, as this desktop's viewers do.
        for (QKeySequence key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
            QObject::connect(new QShortcut(key, g_help.data()), &QShortcut::activated, g_help.data(), [] {
                if (g_help) g_help->close();
            });
        QObject::connect(g_help.data(), &QTextBrowser::sourceChanged, g_help.data(), [] {
            if (g_help)
                g_help->setWindowTitle(g_help->documentTitle().isEmpty() ? QStringLiteral("Help")
                                                                         : g_help->documentTitle());
        });
    }
    g_helpCaller = hwnd;
    g_help->setSource(QUrl(QStringLiteral("qrc:/help/index.html")));
    g_help->show();
    user::Raise(g_help);
    g_help->activateWindow();
    return TRUE;
}

bool HelpWindowOpen() { return g_help && g_help->isVisible(); }

std::string HelpWindowPage() { return g_help ? user::S(g_help->source().toString()) : std::string(); }
