// The controls of dialogs: buttons, check boxes and radio buttons, group boxes, static texts, frames
// and icons, edit boxes, list boxes and combo boxes, with the notifications they send and the
// messages they answer. Texts are plain text everywhere.
#include "platform/user/controls.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>
#include "platform/user/dirlist.h"

namespace {

// Plain check boxes and radio buttons: a click reports BN_CLICKED and leaves the mark to the program.
class PlainCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override {}
};
class PlainRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void nextCheckState() override {}
};

// Black, grey and white frames and rectangles.
class FrameStatic : public QWidget {
public:
    FrameStatic(QWidget* parent, QColor colour, bool filled) : QWidget(parent), colour_(colour), filled_(filled) {
        // A frame may lie over other controls; clicks pass through it to them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (filled_)
            p.fillRect(rect(), colour_);
        else {
            p.setPen(colour_);
            // A one-pixel pen paints one column and one row beyond the rectangle given. For a
            // widget 100 wide, the width 99 puts the right edge on column 99, the last visible
            // one.
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

private:
    QColor colour_;
    bool filled_;
};

// The kind of a button or static is a number in the low four bits of its style; the flags lie
// above, so it is compared as a whole and not bit by bit.
DWORD Kind(HWND c) { return c->controlStyle & 0xF; }

// Suppresses notifications for changes the program makes itself.
struct Quiet {
    // A counter and not a flag, because scopes nest: MakeControl holds one while the helpers it
    // calls may open their own, and the inner one must not end the outer.
    explicit Quiet(HWND c) : c_(c) { ++c_->notifySuppressed; }
    ~Quiet() { --c_->notifySuppressed; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
    HWND c_;
};

// Gives null when the widget is of another class; the helpers below use that to tell list boxes
// from combo boxes.
QListWidget* List(HWND c) { return qobject_cast<QListWidget*>(c->widget.data()); }
QComboBox* Combo(HWND c) { return qobject_cast<QComboBox*>(c->widget.data()); }

int Count(HWND c) {
    if (auto* l = List(c)) return l->count();
    if (auto* b = Combo(c)) return b->count();
    return 0;
}
// For a list box, `i` must be an existing entry, as item() gives null outside the range and is
// dereferenced here. Callers check the range first.
QString EntryText(HWND c, int i) {
    if (auto* l = List(c)) return l->item(i)->text();
    if (auto* b = Combo(c)) return b->itemText(i);
    return {};
}

// An entry's own bytes where they are no UTF-8 text (a file name): what LB_GETTEXT gives.
constexpr int kBytesRole = Qt::UserRole + 1;

// Only list box entries can carry their own bytes; a combo box entry, or one without them, gives
// its text as UTF-8.
std::string EntryBytes(HWND c, int i) {
    if (auto* l = List(c)) {
        const QVariant bytes = l->item(i)->data(kBytesRole);
        if (bytes.isValid()) return bytes.toByteArray().toStdString();
    }
    return user::S(EntryText(c, i));
}

int Insert(HWND c, int index, const QString& text) {
    int n = Count(c);
    // An index out of range, -1 included, appends: with 3 entries, 7 becomes 3. The index returned
    // is the one really used.
    if (index < 0 || index > n) index = n;
    if (auto* l = List(c))
        l->insertItem(index, text);
    else if (auto* b = Combo(c))
        b->insertItem(index, text);
    return index;
}

// LB_FINDSTRING: a prefix match without regard to case, from the entry after `start`, wrapping round.
int Find(HWND c, int start, const QString& prefix, bool exact) {
    int n = Count(c);
    for (int k = 1; k <= n; ++k) {
        // With 4 entries and `start` 2 the order is 3, 0, 1, 2, so the start entry is tried last;
        // a negative start gives 0, 1, 2, 3. An empty list never enters the loop, so there is no
        // division by zero.
        int i = ((start < 0 ? -1 : start) + k) % n;
        QString t = EntryText(c, i);
        if (exact ? t.compare(prefix, Qt::CaseInsensitive) == 0 : t.startsWith(prefix, Qt::CaseInsensitive)) return i;
    }
    return LB_ERR;
}

int CurrentSelection(HWND c) {
    if (auto* l = List(c)) {
        // Asks for the selected entry and not the current row, since a Qt list can have a current
        // row with nothing selected.
        auto items = l->selectedItems();
        return items.isEmpty() ? LB_ERR : l->row(items.first());
    }
    if (auto* b = Combo(c)) return b->currentIndex() < 0 ? CB_ERR : b->currentIndex();
    return LB_ERR;
}

void Select(HWND c, int index) {
    // Qt signals selection changes made by code as well as by the user; without this the program
    // would be notified of its own LB_SETCURSEL.
    Quiet q(c);
    if (auto* l = List(c)) {
        // Cleared first, so an index out of range leaves nothing selected. The combo box gets the
        // same effect from index -1.
        l->clearSelection();
        if (index >= 0 && index < l->count()) {
            l->setCurrentRow(index);
            l->item(index)->setSelected(true);
            l->scrollToItem(l->item(index));
        }
    } else if (auto* b = Combo(c)) {
        b->setCurrentIndex(index >= 0 && index < b->count() ? index : -1);
    }
}

std::string Text(HWND c) {
    QWidget* w = c->widget;
    if (auto* e = qobject_cast<QLineEdit*>(w)) return user::S(e->text());
    if (auto* b = qobject_cast<QComboBox*>(w)) return user::S(b->currentText());
    if (auto* g = qobject_cast<QGroupBox*>(w)) return user::S(g->title());
    if (auto* a = qobject_cast<QAbstractButton*>(w)) return user::S(a->text());
    if (w) {
        // Labels, frames and the other widgets keep their text in a property that SetText writes,
        // because what they show can differ from the text they were given.
        QVariant v = w->property("kynText");
        if (v.isValid()) return user::S(v.toString());
    }
    return {};
}

void SetText(HWND c, const char* text) {
    QString t = user::Q(text);
    QWidget* w = c->widget;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(t);  // EN_CHANGE follows, as on Windows
    } else if (auto* b = qobject_cast<QComboBox*>(w)) {
        Quiet q(c);
        if (b->isEditable())
            b->setEditText(t);
        else
            b->setCurrentIndex(b->findText(t, Qt::MatchFixedString));
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(t);
    } else if (auto* a = qobject_cast<QAbstractButton*>(w)) {
        a->setText(t);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setProperty("kynText", t);
        // A label with a control of its own keeps its "&": Qt then shows and takes the mnemonic.
        if ((c->controlStyle & 0xF) != SS_ICON)
            l->setText(l->buddy() ? t : user::StaticLabel(text ? text : "", (c->controlStyle & SS_NOPREFIX) != 0));
        if (l->buddy()) l->buddy()->setAccessibleName(user::StaticLabel(text ? text : "", false));
    } else if (w) {
        w->setProperty("kynText", t);
    }
}

QWidget* MakeButton(HWND c, QWidget* dialog, const DLGITEMDEF& item) {
    QString text = user::Q(item.text);
    switch (item.style & 0xF) {
    case BS_GROUPBOX: return new QGroupBox(text, dialog);  // the controls inside become its children
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX: {
        QCheckBox* b =
            (item.style & 0xF) == BS_CHECKBOX ? new PlainCheckBox(text, dialog) : new QCheckBox(text, dialog);
        QObject::connect(b, &QAbstractButton::clicked, [c] { user::Notify(c, BN_CLICKED); });
        return b;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
        // Made before its text: Qt makes a button's accessible interface at its first change, which must
        // find a PlainRadioButton already.
        QRadioButton* b =
            (item.style & 0xF) == BS_RADIOBUTTON ? new PlainRadioButton(dialog) : new QRadioButton(dialog);
        b->setText(text);
        b->setAutoExclusive((item.style & 0xF) == BS_AUTORADIOBUTTON);
        QObject::connect(b, &QAbstractButton::clicked, [c] { user::Notify(c, BN_CLICKED); });
        return b;
    }
    default: {
        auto* b = new QPushButton(text, dialog);
        b->setAutoDefault(false);
        b->setDefault((item.style & 0xF) == BS_DEFPUSHBUTTON);
        QObject::connect(b, &QAbstractButton::clicked, [c] { user::Notify(c, BN_CLICKED); });
        return b;
    }
    }
}

// SS_PATHELLIPSIS, SS_STARTELLIPSIS and SS_WORDELLIPSIS: one line that gives way to "…" when the
// text is wider than the control, in its middle, at its start (so the end of a long path stays in
// sight) or at its end; a cut text shows whole in the tooltip. The tip is shown by the label itself,
// not kept as its tooltip, which a screen reader would read again after the name (the whole text).
class PathLabel : public QLabel {
public:
    PathLabel(QWidget* parent, Qt::TextElideMode mode) : QLabel(parent), mode_(mode) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(contentsRect(), static_cast<int>(alignment() | Qt::TextSingleLine), Shown());
    }
    bool event(QEvent* e) override {
        if (e->type() != QEvent::ToolTip) return QLabel::event(e);
        if (Shown() != text()) {
            user::ShowPlainToolTip(static_cast<QHelpEvent*>(e)->globalPos(), text(), this, rect());
        } else {
            QToolTip::hideText();
            e->ignore();
        }
        return true;
    }

private:
    QString Shown() const { return fontMetrics().elidedText(text(), mode_, contentsRect().width()); }
    Qt::TextElideMode mode_;
};

QWidget* MakeStatic(QWidget* dialog, const DLGITEMDEF& item) {
    if (item.style & (SS_PATHELLIPSIS | SS_STARTELLIPSIS)) {
        const DWORD ellipsis = item.style & SS_WORDELLIPSIS;
        auto* l = new PathLabel(dialog, ellipsis == SS_WORDELLIPSIS   ? Qt::ElideRight
                                        : ellipsis == SS_PATHELLIPSIS ? Qt::ElideMiddle
                                                                      : Qt::ElideLeft);
        l->setTextFormat(Qt::PlainText);
        DWORD kind = item.style & 0xF;
        l->setAlignment((kind == SS_CENTER  ? Qt::AlignHCenter
                         : kind == SS_RIGHT ? Qt::AlignRight
                                            : Qt::AlignLeft) |
                        Qt::AlignTop);
        return l;
    }
    switch (item.style & 0xF) {
    case SS_BLACKFRAME: return new FrameStatic(dialog, Qt::black, false);
    case SS_GRAYFRAME: return new FrameStatic(dialog, Qt::gray, false);
    case SS_WHITEFRAME: return new FrameStatic(dialog, Qt::white, false);
    case SS_BLACKRECT: return new FrameStatic(dialog, Qt::black, true);
    case SS_GRAYRECT: return new FrameStatic(dialog, Qt::gray, true);
    case SS_WHITERECT: return new FrameStatic(dialog, Qt::white, true);
    case SS_ICON: {
        auto* l = new QLabel(dialog);
        QImage image = user::IconResource(item.text);
        if (!image.isNull()) l->setPixmap(QPixmap::fromImage(image));
        return l;
    }
    default: {
        auto* l = new QLabel(dialog);
        l->setTextFormat(Qt::PlainText);
        DWORD kind = item.style & 0xF;
        Qt::Alignment h = kind == SS_CENTER ? Qt::AlignHCenter : kind == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
        l->setAlignment(h | Qt::AlignTop);
        l->setWordWrap(kind != SS_LEFTNOWORDWRAP);
        return l;
    }
    }
}

QWidget* MakeEdit(HWND c, QWidget* dialog, const DLGITEMDEF& item) {
    auto* e = new QLineEdit(dialog);
    // The low two bits hold the alignment; a value other than centre or right means left.
    DWORD align = item.style & 0x3;
    e->setAlignment(align == ES_CENTER ? Qt::AlignHCenter : align == ES_RIGHT ? Qt::AlignRight : Qt::AlignLeft);
    e->setReadOnly((item.style & ES_READONLY) != 0);
    e->setMaxLength(30000);
    // Set before the signals are connected, so the initial text reports no EN_CHANGE.
    e->setText(user::Q(item.text));
    QObject::connect(e, &QLineEdit::textEdited, [c, e](const QString& t) {
        // textEdited is emitted for the user's edits and not for setText, so the replacement does
        // not call this again. setText moves the cursor to the end, hence the saved position:
        // typing "x" into "AB" after the A gives "AXB" with the cursor still after the X.
        if ((c->controlStyle & ES_UPPERCASE) && t != t.toUpper()) {
            int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        }
    });
    QObject::connect(e, &QLineEdit::textChanged, [c] { user::Notify(c, EN_CHANGE); });
    return e;
}

// A list box where Down or Up with nothing selected selects the first entry (Qt would move on from
// the entry it makes current at the focus, the second).
class ListBox : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // The selection made here is not silenced, so the program gets LBN_SELCHANGE as for any
        // choice of the user. The key is used up; passing it on would move to the second entry.
        if ((e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) && selectedItems().isEmpty() && count() > 0) {
            setCurrentRow(0);
            item(0)->setSelected(true);
            return;
        }
        QListWidget::keyPressEvent(e);
    }
};

QWidget* MakeList(HWND c, QWidget* dialog, const DLGITEMDEF&) {
    auto* l = new ListBox(dialog);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets Qt lay out a long list without measuring every entry.
    l->setUniformItemSizes(true);
    QObject::connect(l, &QListWidget::itemSelectionChanged, [c] {
        // The style is read when the signal comes; a list box without LBS_NOTIFY stays silent
        // towards the program.
        if (c->controlStyle & LBS_NOTIFY) user::Notify(c, LBN_SELCHANGE);
    });
    QObject::connect(l, &QListWidget::itemDoubleClicked, [c] {
        if (c->controlStyle & LBS_NOTIFY) user::Notify(c, LBN_DBLCLK);
    });
    return l;
}

QWidget* MakeCombo(HWND c, QWidget* dialog, const DLGITEMDEF& item) {
    auto* b = new QComboBox(dialog);
    DWORD kind = item.style & 0x3;
    b->setEditable(kind == CBS_DROPDOWN || kind == CBS_SIMPLE);
    // Otherwise Qt would add the typed text to the list when the user presses Enter.
    b->setInsertPolicy(QComboBox::NoInsert);
    if (b->isEditable()) b->setEditText(user::Q(item.text));
    // This signal also follows changes made by code, so the functions that add, remove or select
    // entries for the program hold a Quiet while they do it.
    QObject::connect(b, &QComboBox::currentIndexChanged, [c] { user::Notify(c, CBN_SELCHANGE); });
    QObject::connect(b, &QComboBox::editTextChanged, [c] { user::Notify(c, CBN_EDITCHANGE); });
    return b;
}

}  // namespace

namespace user {

bool IsPlainRadioButton(const QWidget* widget) { return dynamic_cast<const PlainRadioButton*>(widget) != nullptr; }

HWND MakeControl(HWND hdlg, QWidget* dialog, const DLGITEMDEF& item) {
    auto* c = new KynWindow;
    c->kind = WindowKind::Control;
    c->parent = hdlg;
    c->id = item.id;
    c->controlKind = item.kind;
    c->controlStyle = item.style;
    c->style = item.style;
    Quiet quiet(c);
    QWidget* w = nullptr;
    switch (item.kind) {
    case ControlKind::Button: w = MakeButton(c, dialog, item); break;
    case ControlKind::Static: w = MakeStatic(dialog, item); break;
    case ControlKind::Edit: w = MakeEdit(c, dialog, item); break;
    case ControlKind::ListBox: w = MakeList(c, dialog, item); break;
    case ControlKind::ComboBox: w = MakeCombo(c, dialog, item); break;
    case ControlKind::PagePreview: w = MakePagePreview(dialog); break;
    }
    w->setFont(DialogFont());
    RECT r = kyn::DialogUnitsToPixels(item.x, item.y, item.cx, item.cy);
    int height = r.bottom - r.top;
    // A combo box's template height includes its dropped-down list; closed it is one line high.
    if (item.kind == ControlKind::ComboBox) height = w->sizeHint().height();
    // An icon takes the size of its picture.
    if (item.kind == ControlKind::Static && (item.style & 0xF) == SS_ICON) {
        QSize s = static_cast<QLabel*>(w)->pixmap().isNull() ? QSize(32, 32) : static_cast<QLabel*>(w)->pixmap().size();
        w->setGeometry(r.left, r.top, s.width(), s.height());
    } else {
        w->setGeometry(r.left, r.top, r.right - r.left, height);
    }
    if (item.style & WS_DISABLED) w->setEnabled(false);
    c->widget = w;
    Register(c, w);
    QObject::connect(w, &QObject::destroyed, [c] {
        if (IsLive(c)) Unregister(c);
        delete c;
    });
    if (item.kind == ControlKind::Static) SetText(c, item.text.c_str());
    return c;
}

namespace {

bool IsGroupBox(HWND c) { return c->controlKind == ControlKind::Button && Kind(c) == BS_GROUPBOX; }
bool IsFrame(HWND c) {
    return c->controlKind == ControlKind::Static && Kind(c) >= SS_BLACKRECT && Kind(c) <= SS_WHITEFRAME;
}
bool TakesLabel(HWND c) {
    return c->controlKind == ControlKind::Edit || c->controlKind == ControlKind::ListBox ||
           c->controlKind == ControlKind::ComboBox;
}
// A static text that labels: left-aligned, centred or right-aligned text whose "&" marks a mnemonic
// (texts the program fills with data are SS_NOPREFIX).
bool IsLabelText(HWND c) {
    if (c->controlKind != ControlKind::Static || (c->controlStyle & SS_NOPREFIX)) return false;
    const DWORD kind = Kind(c);
    return (kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT || kind == SS_LEFTNOWORDWRAP) &&
           !Text(c).empty() && qobject_cast<QLabel*>(c->widget.data()) != nullptr;
}

// How far `label` stands before `control`: on its line to the left of it, or above it and over it;
// -1 when it does not stand before it.
int DistanceBefore(const QRect& label, const QRect& control) {
    constexpr int slack = 2;
    const bool sameLine = label.top() <= control.bottom() && label.bottom() >= control.top();
    const bool sameColumn = label.left() <= control.right() && label.right() >= control.left();
    if (sameLine && label.right() <= control.left() + slack) return std::max(0, control.left() - label.right());
    if (sameColumn && label.bottom() <= control.top() + slack) return std::max(0, control.top() - label.bottom());
    return -1;
}

// Every edit box, list and combo box is labelled by the static text before it (as on Windows, where a
// screen reader reads the label before a control, and its mnemonic moves there), with no other such
// control between them; a list or combo box without one is named by its template text (which it
// never shows; an edit box's is its first contents).
void LabelControls(HWND hdlg, const std::vector<std::string>& templateTexts) {
    std::vector<HWND> used;
    for (std::size_t i = 0; i < hdlg->controls.size(); ++i) {
        HWND c = hdlg->controls[i];
        if (!TakesLabel(c) || !c->widget) continue;
        const QRect area = c->widget->geometry();
        HWND best = nullptr;
        int bestDistance = 0;
        for (HWND label : hdlg->controls) {
            if (!IsLabelText(label) || std::find(used.begin(), used.end(), label) != used.end()) continue;
            const QRect labelArea = label->widget->geometry();
            const int distance = DistanceBefore(labelArea, area);
            if (distance < 0 || (best && distance >= bestDistance)) continue;
            const QRect span = labelArea.united(area);
            const bool between = std::any_of(hdlg->controls.begin(), hdlg->controls.end(), [&](HWND other) {
                return other != c && TakesLabel(other) && other->widget && span.intersects(other->widget->geometry());
            });
            if (between) continue;
            best = label;
            bestDistance = distance;
        }
        if (best) {
            auto* l = static_cast<QLabel*>(best->widget.data());
            l->setBuddy(c->widget);
            l->setText(Q(Text(best)));
            // Qt's lists read no buddy: their name is the label's text.
            c->widget->setAccessibleName(StaticLabel(Text(best), false));
            used.push_back(best);
        } else if (c->controlKind != ControlKind::Edit && i < templateTexts.size() && !templateTexts[i].empty()) {
            c->widget->setAccessibleName(StaticLabel(templateTexts[i], false));
        }
    }
}

// The controls that lie wholly inside a group box become its children, so that assistive technology
// reads them as the group's.
void GatherGroups(HWND hdlg) {
    for (HWND group : hdlg->controls) {
        if (!IsGroupBox(group) || !group->widget) continue;
        const QRect box = group->widget->geometry();
        for (HWND c : hdlg->controls) {
            if (c == group || IsGroupBox(c) || IsFrame(c) || !c->widget ||
                c->widget->parentWidget() != group->widget->parentWidget())
                continue;
            const QRect area = c->widget->geometry();
            if (!box.contains(area)) continue;
            const bool hidden = c->widget->isHidden();
            c->widget->setParent(group->widget);
            c->widget->move(area.topLeft() - box.topLeft());
            if (!hidden) c->widget->show();
        }
    }
}

}  // namespace

void FinishControls(HWND hdlg, const std::vector<std::string>& templateTexts) {
    LabelControls(hdlg, templateTexts);
    GatherGroups(hdlg);
    for (HWND c : hdlg->controls) {
        bool behind = IsGroupBox(c) || IsFrame(c);
        if (behind && c->widget) c->widget->lower();
    }
}

int AddEntry(HWND c, const QString& text) {
    // List and combo boxes mark sorting with different style bits, so the kind decides which one
    // is tested.
    bool sorted =
        c->controlKind == ControlKind::ListBox ? (c->controlStyle & LBS_SORT) != 0 : (c->controlStyle & CBS_SORT) != 0;
    int index = Count(c);
    if (sorted) {
        // After the last entry that does not sort after `text`: a binary search, since a directory
        // list may add tens of thousands of entries one by one.
        int low = 0, high = index;
        while (low < high) {
            int middle = low + (high - low) / 2;
            // Equal entries move `low` on, so a new one lands after them. Adding "b" to "a", "B",
            // "c": the middle 1 is equal, so low is 2; the middle 2 sorts after, so high is 2; the
            // index is 2.
            if (EntryText(c, middle).compare(text, Qt::CaseInsensitive) <= 0)
                low = middle + 1;
            else
                high = middle;
        }
        index = low;
    }
    // The first entry added to an empty combo box becomes current in Qt, which would otherwise
    // report CBN_SELCHANGE.
    Quiet q(c);
    return Insert(c, index, text);
}

int AddEntryBytes(HWND c, const std::string& bytes) {
    const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const int index = AddEntry(c, text);
    // Bytes that are no valid UTF-8 turn into replacement characters and do not survive the way
    // back: a lone byte 0xE9 would return as the three bytes EF BF BD. Only such entries store
    // their bytes, so that a file name read back still names the file.
    if (auto* l = List(c); l != nullptr && text.toStdString() != bytes)
        l->item(index)->setData(kBytesRole, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return index;
}

namespace {

LRESULT ButtonProcedure(HWND c, UINT message, WPARAM wParam) {
    auto* b = qobject_cast<QAbstractButton*>(c->widget);
    if (!b) return 0;
    if (message == BM_GETCHECK) return b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    if (message == BM_SETCHECK && b->isCheckable()) b->setChecked(wParam == BST_CHECKED);
    return 0;
}

LRESULT EditProcedure(HWND c, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* e = qobject_cast<QLineEdit*>(c->widget);
    if (message == EM_LIMITTEXT) {
        e->setMaxLength(wParam == 0 ? 30000 : static_cast<int>(wParam));
        return 0;
    }
    if (message == EM_SETSEL) {
        // Windows 3.x packing: start in the low word, end in the high word; -1 ends at the end.
        int start = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)));
        int end = static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)));
        int len = static_cast<int>(e->text().size());
        if (start < 0) {
            e->deselect();
            return 0;
        }
        if (end < 0 || end > len) end = len;
        start = std::min(start, len);
        e->setSelection(start, end - start);
        return 0;
    }
    if (message == EM_GETSEL) {
        int start = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
        int end = e->hasSelectedText() ? e->selectionEnd() : start;
        return MAKELPARAM(static_cast<WORD>(start), static_cast<WORD>(end));
    }
    return 0;
}

// The list box message a combo box message stands for; 0 for one handled here (the drop-down and
// the edit's limit, `*handled` then the result) or one a combo box does not take.
UINT ComboAsListMessage(HWND c, UINT message, WPARAM wParam, LRESULT* handled) {
    switch (message) {
    case CB_ADDSTRING: return LB_ADDSTRING;
    case CB_INSERTSTRING: return LB_INSERTSTRING;
    case CB_DELETESTRING: return LB_DELETESTRING;
    case CB_RESETCONTENT: return LB_RESETCONTENT;
    case CB_GETCOUNT: return LB_GETCOUNT;
    case CB_GETCURSEL: return LB_GETCURSEL;
    case CB_SETCURSEL: return LB_SETCURSEL;
    case CB_GETLBTEXT: return LB_GETTEXT;
    case CB_GETLBTEXTLEN: return LB_GETTEXTLEN;
    case CB_FINDSTRING: return LB_FINDSTRING;
    case CB_SELECTSTRING: return LB_SELECTSTRING;
    case CB_GETITEMDATA: return LB_GETITEMDATA;
    case CB_SETITEMDATA: return LB_SETITEMDATA;
    case CB_SHOWDROPDOWN:
        if (wParam)
            Combo(c)->showPopup();
        else
            Combo(c)->hidePopup();
        *handled = TRUE;
        return 0;
    case CB_LIMITTEXT:
        if (Combo(c)->lineEdit()) Combo(c)->lineEdit()->setMaxLength(wParam == 0 ? 30000 : static_cast<int>(wParam));
        *handled = TRUE;
        return 0;
    default: *handled = 0; return 0;
    }
}

// Removing entries: LB_DELETESTRING and LB_RESETCONTENT.
LRESULT RemoveEntries(HWND c, UINT message, int index, int n, bool list) {
    Quiet q(c);
    if (message == LB_RESETCONTENT) {
        if (list)
            List(c)->clear();
        else
            Combo(c)->clear();
        return 0;
    }
    if (index < 0 || index >= n) return LB_ERR;
    if (list)
        delete List(c)->takeItem(index);
    else
        Combo(c)->removeItem(index);
    return n - 1;
}

// The entries' data: LB_SETITEMDATA and LB_GETITEMDATA.
LRESULT EntryData(HWND c, UINT message, int index, LPARAM lParam, bool list) {
    if (message == LB_SETITEMDATA) {
        if (list)
            List(c)->item(index)->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(lParam));
        else
            Combo(c)->setItemData(index, QVariant::fromValue<qlonglong>(lParam));
        return TRUE;
    }
    return static_cast<LRESULT>(list ? List(c)->item(index)->data(Qt::UserRole).toLongLong()
                                     : Combo(c)->itemData(index).toLongLong());
}

// The list box messages, for a list box and (mapped) for a combo box.
LRESULT ListProcedure(HWND c, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool list = c->controlKind == ControlKind::ListBox;
    const char* textArg = reinterpret_cast<const char*>(lParam);
    const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    const int n = Count(c);
    const bool inRange = index >= 0 && index < n;
    switch (message) {
    case LB_ADDSTRING: return AddEntry(c, Q(textArg));
    case LB_INSERTSTRING: {
        Quiet q(c);
        return Insert(c, index, Q(textArg));
    }
    case LB_DELETESTRING:
    case LB_RESETCONTENT: return RemoveEntries(c, message, index, n, list);
    case LB_GETCOUNT: return n;
    case LB_GETCURSEL: return CurrentSelection(c);
    case LB_SETCURSEL: Select(c, inRange ? index : -1); return inRange ? index : LB_ERR;
    case LB_SETSEL:  // single selection: TRUE selects entry lParam, FALSE clears
        Select(c, wParam ? static_cast<int>(lParam) : -1);
        return 0;
    case LB_GETSEL: return inRange && CurrentSelection(c) == index ? 1 : 0;
    case LB_GETTEXT: {
        if (!inRange || !textArg) return LB_ERR;
        std::string t = EntryBytes(c, index);
        std::copy(t.begin(), t.end(), reinterpret_cast<char*>(lParam));
        reinterpret_cast<char*>(lParam)[t.size()] = '\0';
        return static_cast<LRESULT>(t.size());
    }
    case LB_GETTEXTLEN: return inRange ? static_cast<LRESULT>(EntryBytes(c, index).size()) : LB_ERR;
    case LB_FINDSTRING: return textArg ? Find(c, index, Q(textArg), false) : LB_ERR;
    case LB_SELECTSTRING: {
        int found = textArg ? Find(c, index, Q(textArg), false) : LB_ERR;
        if (found != LB_ERR) Select(c, found);
        return found;
    }
    case LB_GETTOPINDEX:
        if (list && n > 0) return std::max(0, List(c)->row(List(c)->itemAt(0, 0)));
        return 0;
    case LB_SETITEMDATA:
    case LB_GETITEMDATA: return inRange ? EntryData(c, message, index, lParam, list) : LB_ERR;
    case LB_DIR: return list && textArg ? AddDirectoryEntries(c, textArg, static_cast<UINT>(wParam)) : LB_ERR;
    default: return 0;
    }
}

}  // namespace

LRESULT ControlProcedure(HWND c, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT: SetText(c, reinterpret_cast<const char*>(lParam)); return TRUE;
    case WM_GETTEXT: return CopyText(Text(c), reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(Text(c).size());
    default: break;
    }
    switch (c->controlKind) {
    case ControlKind::PagePreview: return PagePreviewProcedure(c, message, wParam, lParam);
    case ControlKind::Button: return ButtonProcedure(c, message, wParam);
    case ControlKind::Edit: return EditProcedure(c, message, wParam, lParam);
    case ControlKind::ListBox: return ListProcedure(c, message, wParam, lParam);
    case ControlKind::ComboBox: {
        LRESULT handled = 0;
        const UINT asList = ComboAsListMessage(c, message, wParam, &handled);
        return asList != 0 ? ListProcedure(c, asList, wParam, lParam) : handled;
    }
    default: return 0;
    }
}

}  // namespace user
