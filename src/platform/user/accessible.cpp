// What assistive technology (a screen reader, through Qt's AT-SPI bridge) reads of the layer's windows:
// an overlapped window is a frame named by its caption; its client area is a pane whose children are
// the boxes and the status bar the program painted (SetAccessibleItems, SetAccessibleStatusBar); a
// plain radio button, which does not set its own mark, is still a radio button.
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <climits>
#include "platform/user/internal.h"

namespace {

// Shares the id space of the boxes in a11yChildren and ClientChild, so no box may use INT_MIN as
// its own id: it would be taken for the status bar.
constexpr int kStatusBarId = INT_MIN;  // the status bar among the children of a client area

// IsLive compares the handle with the registry without reading through it, so it must come first:
// only a registered window may have its client looked at. Null gives false.
bool HasClient(HWND hwnd) { return user::IsLive(hwnd) && hwnd->client != nullptr; }

// The pointer leads into a11yItems and is good only until that list is replaced or cleared. Of two
// boxes with the same id, the first in the list is found.
const kyn::AccessibleItem* FindItem(HWND hwnd, int id) {
    if (!HasClient(hwnd)) return nullptr;
    for (const kyn::AccessibleItem& item : hwnd->a11yItems)
        if (item.id == id) return &item;
    return nullptr;
}

// There is no flag for the status bar: an area without width or height, such as RECT{}, means
// there is none.
bool HasStatusBar(HWND hwnd) {
    return HasClient(hwnd) && hwnd->a11yStatusArea.right > hwnd->a11yStatusArea.left &&
           hwnd->a11yStatusArea.bottom > hwnd->a11yStatusArea.top;
}

// A RECT's right and bottom lie just outside it, while QRect::right() is the last column inside.
// Left 10 and right 30 give a width of 20 and a QRect::right() of 29.
QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// The children in their order: the boxes, then the status bar.
std::vector<int> ChildIds(HWND hwnd) {
    // Built anew at each call, so an index into it holds only until the boxes or the status bar
    // change.
    std::vector<int> ids;
    if (!HasClient(hwnd)) return ids;
    for (const kyn::AccessibleItem& item : hwnd->a11yItems) ids.push_back(item.id);
    if (HasStatusBar(hwnd)) ids.push_back(kStatusBarId);
    return ids;
}

// Gives the one interface kept for an id, making it on first use; the classes below need it before
// its definition.
QAccessibleInterface* ChildInterface(HWND hwnd, int id);

// A box of a client area, or its status bar: no object of its own, it reads the window's lists.
class ClientChild : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // Holds just the handle and the id and looks the box up again for each answer. It can
    // therefore outlast its box: it turns invalid when the id leaves the list and valid again when
    // the id comes back.
    ClientChild(HWND hwnd, int id) : hwnd_(hwnd), id_(id) {}

    bool isValid() const override {
        return id_ == kStatusBarId ? HasStatusBar(hwnd_) : FindItem(hwnd_, id_) != nullptr;
    }
    // With no object behind it, an event about this child has to be built from the interface, as
    // Announce does.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return HasClient(hwnd_) ? hwnd_->client->window()->windowHandle() : nullptr; }
    // Asking Qt for the client's interface leads through Factory, so the parent is the window's
    // ClientPane.
    QAccessibleInterface* parent() const override {
        return HasClient(hwnd_) ? QAccessible::queryAccessibleInterface(hwnd_->client) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (id_ == kStatusBarId)
            return t == QAccessible::Name && HasClient(hwnd_) ? user::Q(hwnd_->a11yStatusText) : QString();
        const kyn::AccessibleItem* item = FindItem(hwnd_, id_);
        if (!item) return {};
        if (t == QAccessible::Name) return user::Q(item->name);
        if (t == QAccessible::Description) return user::Q(item->description);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    // The areas are kept in client coordinates, and Qt expects screen coordinates. A box that is
    // gone gives an empty rectangle at the client's origin.
    QRect rect() const override {
        if (!HasClient(hwnd_)) return {};
        const kyn::AccessibleItem* item = FindItem(hwnd_, id_);
        QRect area = id_ == kStatusBarId ? ToQRect(hwnd_->a11yStatusArea) : item ? ToQRect(item->area) : QRect();
        return QRect(hwnd_->client->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::Role role() const override {
        return id_ == kStatusBarId ? QAccessible::StatusBar : QAccessible::Button;
    }
    // A box counts as focused only while the client area has the keyboard too; a11yFocus alone
    // remembers the box across a loss of focus. The isValid() test comes first because it also
    // proves that the client may be used below.
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        if (id_ == kStatusBarId) {
            s.readOnly = true;
            return s;
        }
        s.focusable = true;
        s.focused = hwnd_->a11yFocus == id_ && hwnd_->client->hasFocus();
        return s;
    }
    // The status bar offers no actions. The cast to the action base is needed because the caller
    // gets a bare void*, and the second base class lies at another address than the object itself.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface && id_ != kStatusBarId)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction(), showMenuAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    // Posted, as a user's click arrives: the click may open a modal dialog, and the screen reader
    // asking for the action must have its answer first.
    void doAction(const QString& action) override {
        // A box that vanished since the reader last saw it, or an unknown action, posts nothing.
        const kyn::AccessibleItem* item = FindItem(hwnd_, id_);
        if (!item) return;
        const bool menu = action == showMenuAction();
        if (!menu && action != pressAction()) return;
        // The click goes to the middle of the box, with x in the low word and y in the high word.
        // An area of 10, 20, 30, 40 has its centre at (19, 29), which packs to 0x001D0013.
        const QPoint centre = ToQRect(item->area).center();
        const LPARAM at = MAKELPARAM(static_cast<WORD>(centre.x()), static_cast<WORD>(centre.y()));
        // The press carries its button in wParam, the release none, since no button is down any
        // more. They must be posted in this order to arrive as one click.
        PostMessage(hwnd_, menu ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, menu ? MK_RBUTTON : MK_LBUTTON, at);
        PostMessage(hwnd_, menu ? WM_RBUTTONUP : WM_LBUTTONUP, 0, at);
    }

private:
    HWND hwnd_;
    int id_;
};

// The client area of an overlapped window: a pane of the boxes the program painted.
class ClientPane : public QAccessibleWidget {
public:
    ClientPane(QWidget* client, HWND hwnd) : QAccessibleWidget(client, QAccessible::Pane), hwnd_(hwnd) {}

    // The view name set with the boxes names the pane; while it is empty, the widget's own name
    // stands.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && HasClient(hwnd_) && !hwnd_->a11yViewName.empty())
            return user::Q(hwnd_->a11yViewName);
        return QAccessibleWidget::text(t);
    }
    // Counts boxes and status bar in place of the client's child widgets, which the base class
    // would report.
    int childCount() const override { return static_cast<int>(ChildIds(hwnd_).size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<int> ids = ChildIds(hwnd_);
        if (index < 0 || index >= static_cast<int>(ids.size())) return nullptr;
        return ChildInterface(hwnd_, ids[static_cast<std::size_t>(index)]);
    }
    // Comparing pointers works because ChildInterface returns the same object for an id each time.
    // The search may create interfaces for children nobody has asked for yet.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<int> ids = ChildIds(hwnd_);
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ChildInterface(hwnd_, ids[i]) == child) return static_cast<int>(i);
        return -1;
    }
    // Takes screen coordinates, as rect() returns them. Where boxes overlap, the earlier one in
    // the list wins, and the status bar comes last.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
        return nullptr;
    }
    // a11yFocus may name a box that is no longer listed, so it is looked up before an interface is
    // handed out for it.
    QAccessibleInterface* focusChild() const override {
        if (!HasClient(hwnd_) || !hwnd_->client->hasFocus() || !FindItem(hwnd_, hwnd_->a11yFocus)) return nullptr;
        return ChildInterface(hwnd_, hwnd_->a11yFocus);
    }

private:
    HWND hwnd_;
};

// A plain radio button: Qt calls a radio button that is not auto-exclusive a check box.
class PlainRadio : public QAccessibleWidget {
public:
    explicit PlainRadio(QWidget* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override {
        // An accessible name set on the button goes before its visible text.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return user::StaticLabel(user::S(Button()->text()), false);
        return QAccessibleWidget::text(t);
    }
    // The base class knows nothing of check marks, so both states are added from the button
    // itself.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = Button()->isChecked();
        return s;
    }
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    // click() emits the same signal as the mouse, so the dialog gets BN_CLICKED and the program
    // decides whether to set the mark.
    void doAction(const QString& action) override {
        if (action == pressAction())
            Button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    // The cast holds because Factory makes a PlainRadio only for widgets that IsPlainRadioButton
    // accepts.
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

// Null while nobody listens.
void (*g_tap)(QAccessibleEvent*) = nullptr;

// Qt drops every event while accessibility is not active (no screen reader on the bus, or the
// offscreen platform, whose accessibility never becomes active); a tap sees the layer's own then.
void Send(QAccessibleEvent& event) {
    if (g_tap && !QAccessible::isActive()) g_tap(&event);
    QAccessible::updateAccessibility(&event);
}

// Keeps one interface per id for the life of the window's list, even when its box is gone for a
// while.
QAccessibleInterface* ChildInterface(HWND hwnd, int id) {
    if (!HasClient(hwnd)) return nullptr;
    for (const auto& [childId, accessibleId] : hwnd->a11yChildren)
        if (childId == id) return QAccessible::accessibleInterface(accessibleId);
    auto* child = new ClientChild(hwnd, id);
    // Registering hands the object over to Qt, and the window keeps just the number Qt gives it.
    // ForgetAccessibleChildren must later delete it by that number.
    hwnd->a11yChildren.emplace_back(id, QAccessible::registerAccessibleInterface(child));
    return child;
}

void Announce(HWND hwnd, int id, QAccessible::Event type) {
    if (!HasClient(hwnd)) return;
    if (QAccessibleInterface* child = ChildInterface(hwnd, id)) {
        QAccessibleEvent event(child, type);
        Send(event);
    }
}

// Sent for the pane as a whole: its children have changed in number or order, and readers should
// list them again.
void AnnounceReorder(HWND hwnd) {
    if (!HasClient(hwnd)) return;
    QAccessibleEvent event(hwnd->client, QAccessible::ObjectReorder);
    Send(event);
}

// The focus event of the box with the focus, while the client area has the keyboard.
void AnnounceFocus(HWND hwnd) {
    if (HasClient(hwnd) && hwnd->client->hasFocus() && FindItem(hwnd, hwnd->a11yFocus))
        Announce(hwnd, hwnd->a11yFocus, QAccessible::Focus);
}

// Interfaces are made when first asked for, which may be while a widget is still being built (Qt
// asks at its first change event), before the layer knows its window: the widgets say what they are.
QAccessibleInterface* Factory(const QString& key, QObject* object) {
    // A null result leaves the object to Qt's other factories, as for radio buttons that set their
    // own mark.
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    if (key == QLatin1String("QWidget")) {
        if (HWND hwnd = user::ClientWindowOf(widget)) return new ClientPane(widget, hwnd);
        if (user::IsFrameWidget(widget)) return new QAccessibleWidget(widget, QAccessible::Window);
    }
    // PlainRadioButton declares no meta-object of its own, so it arrives under the key of
    // QRadioButton and has to be told apart by its C++ type.
    if (key == QLatin1String("QRadioButton") && user::IsPlainRadioButton(widget)) return new PlainRadio(widget);
    return nullptr;
}

}  // namespace

// Replaces the boxes and reports what differs from the old list. Boxes are matched by id, so one
// that only moved in the list keeps its identity and its interface.
void kyn::SetAccessibleItems(HWND hwnd, const std::string& viewName, std::vector<AccessibleItem> items) {
    if (!HasClient(hwnd)) return;
    // The new list must be in place before the first event goes out, because a listener reads
    // names and descriptions back through the window.
    std::vector<AccessibleItem> before = std::move(hwnd->a11yItems);
    hwnd->a11yViewName = viewName;
    hwnd->a11yItems = std::move(items);
    bool reordered = before.size() != hwnd->a11yItems.size();
    for (std::size_t i = 0; i < hwnd->a11yItems.size(); ++i) {
        const AccessibleItem& now = hwnd->a11yItems[i];
        // before[i] is read only while `reordered` is false, which means equal sizes, so the index
        // stays in range. Ids 1, 2, 3 becoming 1, 3, 2 set it at i = 1.
        reordered = reordered || before[i].id != now.id;
        auto old = std::find_if(before.begin(), before.end(), [&](const AccessibleItem& b) { return b.id == now.id; });
        // A new box needs no event of its own: its id makes the sizes or the ids at this position
        // differ, so the reorder event covers it.
        if (old == before.end()) continue;
        if (old->name != now.name) Announce(hwnd, now.id, QAccessible::NameChanged);
        if (old->description != now.description) Announce(hwnd, now.id, QAccessible::DescriptionChanged);
    }
    if (reordered) AnnounceReorder(hwnd);
    // When the focused box is gone, the first box takes its place; -1 stands for an empty list.
    if (!FindItem(hwnd, hwnd->a11yFocus)) hwnd->a11yFocus = hwnd->a11yItems.empty() ? -1 : hwnd->a11yItems.front().id;
    // The focus frame is drawn anew only where it moved.
    auto framed = [&](const std::vector<AccessibleItem>& list) {
        for (const AccessibleItem& item : list)
            if (item.id == hwnd->a11yFocus) return ToQRect(item.area);
        return QRect();
    };
    // Both look for the same id, in the old and the new list, and an empty rectangle means it was
    // not there. A box going from 10, 10, 30, 30 to 40, 10, 60, 30 repaints one strip of 50 by 20
    // pixels that covers both places.
    const QRect was = framed(before), now = framed(hwnd->a11yItems);
    if (was != now && hwnd->client->hasFocus()) hwnd->client->update(was.united(now));
}

// An id that is not in the list leaves the focus as it was. The whole client is repainted, since
// the old frame must go as well as the new one appear. Without the keyboard no event is sent;
// AccessibleFocusIn makes up for it later.
void kyn::SetAccessibleFocus(HWND hwnd, int id) {
    if (!FindItem(hwnd, id)) return;
    hwnd->a11yFocus = id;
    hwnd->client->update();
    AnnounceFocus(hwnd);
}

// Gives -1 when no listed box has the focus; the stored id can outlast its box, as after
// ForgetAccessibleChildren.
int kyn::GetAccessibleFocus(HWND hwnd) { return FindItem(hwnd, hwnd ? hwnd->a11yFocus : -1) ? hwnd->a11yFocus : -1; }

void kyn::SetAccessibleStatusBar(HWND hwnd, const RECT& area, const std::string& text) {
    if (!HasClient(hwnd)) return;
    // Must be read before the new area is stored, to tell a bar that comes or goes from one that
    // stays. Coming or going changes the children and is a reorder, whatever the text; a new text
    // matters only to a bar that was there before and still is. A mere move sends nothing.
    const bool had = HasStatusBar(hwnd);
    const bool changed = text != hwnd->a11yStatusText;
    hwnd->a11yStatusArea = area;
    hwnd->a11yStatusText = text;
    if (had != HasStatusBar(hwnd))
        AnnounceReorder(hwnd);
    else if (had && changed)
        Announce(hwnd, kStatusBarId, QAccessible::NameChanged);
}

namespace user {

void InstallAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(Factory);
}

// Null removes the tap.
void SetAccessibleEventTap(void (*tap)(QAccessibleEvent* event)) { g_tap = tap; }

// Has to run while the window is still registered, because the interface numbers are kept in it.
void ForgetAccessibleChildren(HWND hwnd) {
    if (!IsLive(hwnd)) return;
    for (const auto& child : hwnd->a11yChildren) QAccessible::deleteAccessibleInterface(child.second);
    hwnd->a11yChildren.clear();
    // With boxes and status bar gone, the pane has no children to list, so a late question does
    // not create interfaces anew.
    hwnd->a11yItems.clear();
    hwnd->a11yStatusArea = RECT{};
}

// True means the key was used up here. Shift alone passes the modifier test, as going backwards
// needs it.
bool AccessibleItemKey(HWND hwnd, int qtKey, Qt::KeyboardModifiers modifiers) {
    if (!HasClient(hwnd) || hwnd->a11yItems.empty()) return false;
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const auto& items = hwnd->a11yItems;
    const auto focus =
        std::find_if(items.begin(), items.end(), [&](const kyn::AccessibleItem& i) { return i.id == hwnd->a11yFocus; });
    const std::size_t at = focus == items.end() ? 0 : static_cast<std::size_t>(focus - items.begin());
    if (qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab) {
        const bool back = qtKey == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier);
        // Steps wrap round at both ends. With three boxes, going back from 0 gives (0 + 3 - 1) % 3
        // = 2; adding the size first keeps the unsigned sum from falling below zero.
        const std::size_t next = back ? (at + items.size() - 1) % items.size() : (at + 1) % items.size();
        kyn::SetAccessibleFocus(hwnd, items[next].id);
        return true;
    }
    if ((qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter || qtKey == Qt::Key_Space) && focus != items.end()) {
        // Uses the screen reader's own press action, so a key and a reader do the same: the click
        // is posted and arrives after this key has been dealt with.
        if (QAccessibleInterface* child = ChildInterface(hwnd, focus->id))
            child->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        return true;
    }
    return false;
}

// The handle is checked again when the timer fires: a window destroyed meanwhile, or one that has
// lost the keyboard, announces nothing.
void AccessibleFocusIn(HWND hwnd) {
    // After Qt's own focus event for the pane, which follows the focus-in event.
    QTimer::singleShot(0, qApp, [hwnd] { AnnounceFocus(hwnd); });
}

// Draws the dotted frame of the focused box over what the program painted, and only while the
// client has the keyboard.
void PaintAccessibleFocus(HWND hwnd, QPainter& painter) {
    if (!HasClient(hwnd) || !hwnd->client->hasFocus()) return;
    const kyn::AccessibleItem* item = FindItem(hwnd, hwnd->a11yFocus);
    if (!item) return;
    const QRect area = ToQRect(item->area);
    if (area.width() < 2 || area.height() < 2) return;
    painter.save();
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // An outline drawn with a one-pixel pen covers one pixel more than the rectangle's size.
    // Taking one off keeps a frame for a box 20 wide within its 20 pixels.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.restore();
}

// The first box under the point supplies the tip: its name, with the description on a second line
// if there is one. `area` may be null and is written only on a hit; an empty result means no tip.
QString AccessibleToolTip(HWND hwnd, QPoint clientPoint, QRect* area) {
    if (!HasClient(hwnd)) return {};
    for (const kyn::AccessibleItem& item : hwnd->a11yItems) {
        if (!ToQRect(item.area).contains(clientPoint)) continue;
        if (area) *area = ToQRect(item.area);
        return item.description.empty() ? Q(item.name) : Q(item.name + "\n" + item.description);
    }
    return {};
}

}  // namespace user
