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

QPointer<QTextBrowser>& HelpBrowser() {
    static QPointer<QTextBrowser> value;
    return value;
}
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
        delete HelpBrowser().data();
        return TRUE;
    }
    if (command != HELP_INDEX && command != HELP_CONTEXT && command != HELP_HELPONHELP) return FALSE;
    if (!QFile::exists(QString::fromLatin1(kIndex))) {
        std::string text = std::string("Cannot open the help file ") + (helpFile ? helpFile : "") + ".";
        MessageBox(hwnd, text.c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (!HelpBrowser()) {
        HelpBrowser() = new QTextBrowser;
        HelpBrowser()->setAttribute(Qt::WA_DeleteOnClose);
        HelpBrowser()->setOpenExternalLinks(true);
        HelpBrowser()->resize(640, 520);
        g_helpObject = HelpBrowser().data();
        HelpBrowser()->installEventFilter(new ReturnFocus(HelpBrowser().data()));
        // Esc and Ctrl+W close the help window, as this desktop's viewers do.
        for (QKeySequence key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
            QObject::connect(new QShortcut(key, HelpBrowser().data()), &QShortcut::activated, HelpBrowser().data(), [] {
                if (HelpBrowser()) HelpBrowser()->close();
            });
        QObject::connect(HelpBrowser().data(), &QTextBrowser::sourceChanged, HelpBrowser().data(), [] {
            if (HelpBrowser())
                HelpBrowser()->setWindowTitle(
                    HelpBrowser()->documentTitle().isEmpty() ? QStringLiteral("Help") : HelpBrowser()->documentTitle());
        });
    }
    g_helpCaller = hwnd;
    HelpBrowser()->setSource(QUrl(QStringLiteral("qrc:/help/index.html")));
    HelpBrowser()->show();
    user::Raise(HelpBrowser());
    HelpBrowser()->activateWindow();
    return TRUE;
}

bool HelpWindowOpen() { return HelpBrowser() && HelpBrowser()->isVisible(); }

std::string HelpWindowPage() { return HelpBrowser() ? user::S(HelpBrowser()->source().toString()) : std::string(); }
