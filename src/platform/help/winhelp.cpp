// WinHelp over a help window: a text browser showing the HTML pages compiled into the program's
// resources under ":/help/", opened at index.html.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFile>
#include <QKeySequence>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QWindow>
#include "platform/help/help.h"
#include "platform/user/inspect.h"
#include "platform/user/internal.h"

namespace {

// Shows help pages in a single browser window and describes that window to screen readers. WinHelp
// and ShowHelpPage both lead to OpenHelp, which creates the window when there is none, loads the
// page and places the window over its caller. Closing destroys the window and empties the shared
// QPointer, so code that can run without a window tests it first. HelpFactory gives Qt a
// HelpDocument for this window, whose children are LinkAccessible objects. Both read the page's
// links afresh through Links, so a change of page needs no notice to them.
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
        // False lets the event go on to the browser; the filter only watches.
        return false;
    }
};

// The links of a page, in their order: where each starts and ends in the page's text, its text and target.
struct Link {
    // Document positions, with end one past the last character.
    int start = 0, end = 0;
    QString text, href;
};

// Walks the blocks and their fragments in document order, so a link's index is its place in
// reading order. Both accessible classes rely on that index.
std::vector<Link> Links(const QTextDocument* document) {
    std::vector<Link> links;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isAnchor()) continue;
            const QString href = fragment.charFormat().anchorHref();
            // Qt splits text into fragments wherever the format changes, so a link with one bold
            // word comes in pieces. Pieces with the same target that touch are joined: 10 to 14
            // and 14 to 18 become one link, 10 to 18. Links in two paragraphs never touch, as the
            // paragraph separator takes a position between them.
            if (!links.empty() && links.back().href == href && links.back().end == fragment.position()) {
                links.back().end += fragment.length();
                links.back().text += fragment.text();
            } else {
                links.push_back({fragment.position(), fragment.position() + fragment.length(), fragment.text(), href});
            }
        }
    return links;
}

// A link of the help page, for a screen reader: its text, and Press follows it.
class LinkAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // Holds an index and no link data, so after a change of page the same object stands for the
    // link at that index on the new page, or is invalid if the page has fewer links.
    explicit LinkAccessible(int index) : index_(index) {}
    bool isValid() const override {
        return HelpBrowser() && index_ < static_cast<int>(Links(HelpBrowser()->document()).size());
    }
    // A link is text in the document and has no QObject, so Qt can't find its interface through an
    // object; HelpDocument registers it and keeps its id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return HelpBrowser() ? HelpBrowser()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return HelpBrowser() ? QAccessible::queryAccessibleInterface(HelpBrowser().data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        const Link* link = Get();
        if (!link) return {};
        if (t == QAccessible::Name) return link->text;
        if (t == QAccessible::Description) return link->href;
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const Link* link = Get();
        if (!link) return {};
        QTextCursor cursor(HelpBrowser()->document());
        cursor.setPosition(link->start);
        // cursorRect answers in viewport coordinates and a screen reader expects screen
        // coordinates, so the corner is mapped. The size is that of the caret at the link's first
        // character.
        const QRect r = HelpBrowser()->cursorRect(cursor);
        return QRect(HelpBrowser()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.linked = true;
        s.focusable = true;
        return s;
    }
    // Qt reaches the action interface only through this cast; without it the link would offer no
    // Press.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& action) override {
        const Link* link = Get();
        // The target is resolved against the current page: "printing.html" on qrc:/help/index.html
        // becomes qrc:/help/printing.html. Loading the page changes the document, so the link must
        // not be used after this call.
        if (link && action == pressAction())
            HelpBrowser()->setSource(HelpBrowser()->source().resolved(QUrl(link->href)));
    }

private:
    // Reads the links again and returns a pointer into links_, which is good only until the next
    // Get on this object. Null when the window is gone or the page has too few links.
    const Link* Get() const {
        if (!HelpBrowser()) return nullptr;
        links_ = Links(HelpBrowser()->document());
        return index_ < static_cast<int>(links_.size()) ? &links_[static_cast<std::size_t>(index_)] : nullptr;
    }
    int index_;
    mutable std::vector<Link> links_;
};

// The help window as a document a screen reader reads line by line, word by word, with its links as
// links (Qt's own reading of a read-only text browser is one label holding the whole page).
class HelpDocument : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit HelpDocument(QTextBrowser* browser) : QAccessibleWidget(browser, QAccessible::Document) {}
    ~HelpDocument() override {
        // The link interfaces were registered with Qt, which holds them by id, so they are deleted
        // through Qt and not directly.
        for (QAccessible::Id id : links_) QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return Browser()->documentTitle();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        return s;
    }
    // Counted from the page now shown; links_ can be longer after a page with more links.
    int childCount() const override { return static_cast<int>(Links(Browser()->document()).size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // Interfaces are made on demand and without gaps, so that the place in links_ equals the
        // link's index: asking first for child 2 makes 0, 1 and 2. They are kept for later pages,
        // and the check against childCount hides those a shorter page doesn't need.
        while (static_cast<int>(links_.size()) <= index)
            links_.push_back(
                QAccessible::registerAccessibleInterface(new LinkAccessible(static_cast<int>(links_.size()))));
        return QAccessible::accessibleInterface(links_[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Compares identity, so a link whose interface was never asked for gives -1.
        for (std::size_t i = 0; i < links_.size(); ++i)
            if (QAccessible::accessibleInterface(links_[i]) == child) return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The base class is asked for the other interfaces, so what Qt offers for a widget stays
        // available.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The text interface over the page's plain text (its offsets are the document's positions).
    void selection(int, int* start, int* end) const override {
        const QTextCursor c = Browser()->textCursor();
        *start = c.selectionStart();
        *end = c.selectionEnd();
    }
    int selectionCount() const override { return Browser()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override {
        QTextCursor c = Browser()->textCursor();
        c.clearSelection();
        // textCursor() returns a copy, so a change takes effect only when the cursor is set back;
        // the other setters here do the same.
        Browser()->setTextCursor(c);
    }
    void setSelection(int, int start, int end) override {
        QTextCursor c = Browser()->textCursor();
        c.setPosition(Clamp(start));
        // The first setPosition moves the anchor too; KeepAnchor then leaves it at start and
        // stretches the selection to end.
        c.setPosition(Clamp(end), QTextCursor::KeepAnchor);
        Browser()->setTextCursor(c);
    }
    int cursorPosition() const override { return Browser()->textCursor().position(); }
    void setCursorPosition(int position) override {
        QTextCursor c = Browser()->textCursor();
        c.setPosition(Clamp(position));
        Browser()->setTextCursor(c);
    }
    // The range is half open: 5 to 9 gives four characters.
    QString text(int start, int end) const override { return Plain().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Plain().size()); }
    QRect characterRect(int offset) const override {
        QTextCursor c(Browser()->document());
        c.setPosition(Clamp(offset));
        const QRect r = Browser()->cursorRect(c);
        return QRect(Browser()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Browser()->cursorForPosition(Browser()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int start, int) override {
        // ensureCursorVisible scrolls to the text cursor, so the cursor has to move first. Any
        // selection is lost by that.
        setCursorPosition(start);
        Browser()->ensureCursorVisible();
    }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        // Finds the unit at the offset, then the one holding the character just before it. With
        // paragraphs at 0 to 11 and 11 to 20, offset 15 gives start 11, and Range(10) then gives
        // the first paragraph.
        Range(offset, type, start, end);
        // Nothing comes before the first unit: an empty range at 0.
        if (*start <= 0) {
            *start = *end = 0;
            return {};
        }
        Range(*start - 1, type, start, end);
        return text(*start, *end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        Range(offset, type, start, end);
        return text(*start, *end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        Range(offset, type, start, end);
        // A unit that reaches the end of the text has no successor: an empty range at the end.
        if (*end >= characterCount()) {
            *start = *end = characterCount();
            return {};
        }
        Range(*end, type, start, end);
        return text(*start, *end);
    }

private:
    QTextBrowser* Browser() const { return static_cast<QTextBrowser*>(widget()); }
    QString Plain() const { return Browser()->document()->toPlainText(); }
    // QTextCursor refuses a position outside the document and stays where it was, so offsets from
    // a screen reader are brought into range first. The end itself is allowed, as the caret can
    // stand there.
    int Clamp(int offset) const { return std::clamp(offset, 0, characterCount()); }

    // The character, word, sentence, line or paragraph holding `offset`.
    void Range(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const {
        const QString plain = Plain();
        const int n = static_cast<int>(plain.size());
        // n is a valid offset, the place after the last character. CharBoundary gives an empty
        // range there.
        offset = std::clamp(offset, 0, n);
        if (type == QAccessible::NoBoundary) {
            *start = 0;
            *end = n;
            return;
        }
        if (type == QAccessible::CharBoundary) {
            *start = offset;
            *end = std::min(offset + 1, n);
            return;
        }
        const QTextBlock block = Browser()->document()->findBlock(offset);
        // A block has lines only once it has been laid out. Without them a line request falls
        // through to the paragraph case below.
        if (type == QAccessible::LineBoundary && block.isValid() && block.layout() && block.layout()->lineCount() > 0) {
            // Layout positions count from the start of the block, so its position is taken off
            // here and added back below. In a block at 100, offset 150 is 50 in the layout; if
            // that line starts at 40 with 30 characters, the result is 140 to 170.
            const QTextLine line = block.layout()->lineForTextPosition(offset - block.position());
            if (line.isValid()) {
                *start = block.position() + line.textStart();
                *end = std::min(n, *start + line.textLength());
                return;
            }
        }
        // A block's length includes its separator, which the last block has but the plain text
        // lacks, hence the cap at n. A last block at 11 with 9 characters has length 10 and would
        // end at 21, while n is 20.
        if (type == QAccessible::ParagraphBoundary || type == QAccessible::LineBoundary) {
            *start = block.isValid() ? block.position() : 0;
            *end = block.isValid() ? std::min(n, block.position() + block.length()) : n;
            return;
        }
        QTextBoundaryFinder finder(
            type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Sentence, plain);
        finder.setPosition(offset);
        // Inside a unit, go back to its start; on a boundary, the offset already is the start. The
        // end of the text is a boundary too but belongs to the unit before it: in "Open file",
        // offsets 7 and 9 both give 5. In an empty text there is no earlier boundary, and the max
        // below turns the finder's -1 into 0.
        if (!finder.isAtBoundary() || offset == n) finder.toPreviousBoundary();
        *start = std::max(0, static_cast<int>(finder.position()));
        finder.setPosition(*start);
        const qsizetype next = finder.toNextBoundary();
        *end = next < 0 ? n : static_cast<int>(next);
    }

    // Registered ids, where entry i is for link i of whichever page is shown.
    mutable std::vector<QAccessible::Id> links_;
};

QAccessibleInterface* HelpFactory(const QString& key, QObject* object) {
    // Only the browser marked with the property gets a HelpDocument. Null leaves other objects,
    // and other text browsers, to Qt's own interfaces.
    if (key != QLatin1String("QTextBrowser") || !object->property("kynHelp").toBool()) return nullptr;
    return new HelpDocument(static_cast<QTextBrowser*>(object));
}

}  // namespace

namespace {

BOOL OpenHelp(HWND hwnd, const char* helpFile, const char* page);

}  // namespace

BOOL WinHelp(HWND hwnd, const char* helpFile, UINT command, DWORD) {
    user::EnsureApplication();
    if (command == HELP_QUIT) {
        // Deleting null does nothing, so quitting with no window open succeeds too.
        delete HelpBrowser().data();
        return TRUE;
    }
    // The three commands all open the index; the data argument, and so a context number, is not
    // used.
    if (command != HELP_INDEX && command != HELP_CONTEXT && command != HELP_HELPONHELP) return FALSE;
    return OpenHelp(hwnd, helpFile, "index.html");
}

BOOL kyn::ShowHelpPage(HWND hwnd, const char* page) {
    user::EnsureApplication();
    // The file name serves only for the error message.
    return OpenHelp(hwnd, "KYNVW.HLP", page);
}

namespace {

BOOL OpenHelp(HWND hwnd, const char* helpFile, const char* page) {
    // Checked before a window is made, and it also ensures that the fallback page below exists.
    if (!QFile::exists(QString::fromLatin1(kIndex))) {
        std::string text = std::string("Cannot open the help file ") + (helpFile ? helpFile : "") + ".";
        MessageBox(hwnd, text.c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (!HelpBrowser()) {
        // The static runs the installation once, however often the window is closed and created
        // again. The comma expression is there because installFactory returns nothing.
        static const bool factory = (QAccessible::installFactory(HelpFactory), true);
        (void)factory;
        HelpBrowser() = new QTextBrowser;
        HelpBrowser()->setProperty("kynHelp", true);  // before its first page: Qt asks for its interface then
        HelpBrowser()->setAttribute(Qt::WA_DeleteOnClose);
        HelpBrowser()->setOpenExternalLinks(true);
        HelpBrowser()->resize(640, 520);
        g_helpObject = HelpBrowser().data();
        // Owned by the browser, so the filter goes with it.
        HelpBrowser()->installEventFilter(new ReturnFocus(HelpBrowser().data()));
        // Esc and Ctrl+W close the help window, as this desktop's viewers do.
        for (QKeySequence key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
            QObject::connect(new QShortcut(key, HelpBrowser().data()), &QShortcut::activated, HelpBrowser().data(), [] {
                if (HelpBrowser()) HelpBrowser()->close();
            });
        // Connected before the first setSource below, so that the first page sets the title as
        // well.
        QObject::connect(HelpBrowser().data(), &QTextBrowser::sourceChanged, HelpBrowser().data(), [] {
            if (HelpBrowser())
                HelpBrowser()->setWindowTitle(
                    HelpBrowser()->documentTitle().isEmpty() ? QStringLiteral("Help") : HelpBrowser()->documentTitle());
        });
    }
    // Set at every call, also when the window is already open, so focus returns to the latest
    // caller.
    g_helpCaller = hwnd;
    QString name = QString::fromUtf8(page ? page : "");
    // A name with a slash is refused, which keeps the page directly in the help folder. Such a
    // name, an empty one or an unknown one shows the index.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || !QFile::exists(QStringLiteral(":/help/") + name))
        name = QStringLiteral("index.html");
    // The same resource as the ":/help/" path above: QFile takes that form, a QUrl needs the qrc
    // scheme.
    HelpBrowser()->setSource(QUrl(QStringLiteral("qrc:/help/") + name));
    // A window that opens comes over the caller's window, not wherever the desktop puts it.
    if (!HelpBrowser()->isVisible() && user::IsLive(hwnd) && hwnd->widget) {
        QWidget* caller = hwnd->widget->window();
        HWND top = hwnd;  // over the main window, whose dialog may be the caller
        while (user::IsLive(top->parent)) top = top->parent;
        const QRect over = top->widget ? top->widget->window()->frameGeometry() : caller->frameGeometry();
        QRect place(QPoint(0, 0), HelpBrowser()->size());
        // A main window of 1000 x 800 at (100, 50) has its centre at (599, 449), which puts a help
        // window of 640 x 520 at (280, 190).
        place.moveCenter(over.center());
        HelpBrowser()->move(place.topLeft());
        // Kept above the caller by the window manager, also while a dialog of it has the keyboard.
        HelpBrowser()->winId();
        if (HelpBrowser()->windowHandle() && caller->windowHandle())
            HelpBrowser()->windowHandle()->setTransientParent(caller->windowHandle());
    }
    HelpBrowser()->show();
    user::Raise(HelpBrowser());
    HelpBrowser()->activateWindow();
    return TRUE;
}

}  // namespace

bool kyn::HelpWindowOpen() { return HelpBrowser() && HelpBrowser()->isVisible(); }

std::string kyn::HelpWindowPage() {
    // The full URL, such as qrc:/help/printing.html, and not the bare page name.
    return HelpBrowser() ? user::S(HelpBrowser()->source().toString()) : std::string();
}

kyn::AccessibleNode kyn::HelpWindowAccessible() {
    return HelpBrowser() ? user::AccessibleNodeOf(QAccessible::queryAccessibleInterface(HelpBrowser().data()))
                         : kyn::AccessibleNode{};
}

bool kyn::DoHelpWindowAction(const std::vector<int>& path, const std::string& action) {
    return HelpBrowser() &&
           user::DoAccessibleActionOn(QAccessible::queryAccessibleInterface(HelpBrowser().data()), path, action);
}
