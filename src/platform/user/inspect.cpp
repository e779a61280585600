// For tests: the accessible tree through Qt's accessibility API, its events through an update
// handler, tooltips through a help event, and the colours of a control read from a grab.
#include "platform/user/inspect.h"
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaEnum>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QToolTip>
#include <cmath>
#include <map>
#include "platform/user/internal.h"

namespace {

// Made on first use and shared by Record, which appends to it, and TakeAccessibleEvents, which
// empties it.
std::vector<kyn::AccessibleEventRecord>& AccessibleEvents() {
    static std::vector<kyn::AccessibleEventRecord> events;
    return events;
}

// valueToKey gives null for a value the enum has no name for; such a value comes out as its
// decimal number, so the text is not empty.
template <typename E>
std::string EnumName(E value) {
    const char* key = QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value));
    return key ? key : std::to_string(static_cast<int>(value));
}

// Null for a dead handle or one whose widget is gone. Node and DoAccessibleActionOn both accept
// that null, so their callers need no check of their own.
QAccessibleInterface* InterfaceOf(HWND hwnd) {
    if (!user::IsLive(hwnd) || !hwnd->widget) return nullptr;
    return QAccessible::queryAccessibleInterface(hwnd->widget.data());
}

// Copies an object and what lies below it into plain values, so the result stays usable after the
// widgets change or go away. A null or invalid interface gives a node with every field at its
// default, role included.
kyn::AccessibleNode Node(QAccessibleInterface* iface, int depth) {
    kyn::AccessibleNode node;
    if (!iface || !iface->isValid()) return node;
    node.role = EnumName(iface->role());
    node.name = user::S(iface->text(QAccessible::Name));
    node.description = user::S(iface->text(QAccessible::Description));
    if (QAccessibleTextInterface* text = iface->textInterface())
        node.text = user::S(text->text(0, text->characterCount()));
    const QAccessible::State state = iface->state();
    node.focused = state.focused;
    node.checkable = state.checkable;
    node.checked = state.checked;
    node.disabled = state.disabled;
    if (QAccessibleActionInterface* actions = iface->actionInterface())
        for (const QString& action : actions->actionNames()) node.actions.push_back(user::S(action));
    // Each relation pairs an object with its kind; the object can be null, hence the test before
    // its name is read.
    for (const auto& relation : iface->relations(QAccessible::Label))
        if (relation.first) node.labelledBy.push_back(user::S(relation.first->text(QAccessible::Name)));
    // Bounds the recursion: the root has depth 0, so nodes at depth 16 are still copied but
    // without their children.
    if (depth < 16)
        for (int i = 0; i < iface->childCount(); ++i) node.children.push_back(Node(iface->child(i), depth + 1));
    return node;
}

// Puts a node ahead of its children. The pointers lead into the tree itself, nothing is copied.
void Collect(const kyn::AccessibleNode& node, std::vector<const kyn::AccessibleNode*>* out) {
    out->push_back(&node);
    for (const kyn::AccessibleNode& child : node.children) Collect(child, out);
}

// The handler given both to Qt and to the layer's own tap. The name is read here because it may
// differ by the time a test looks. An event without an interface is still recorded, with role and
// name empty.
void Record(QAccessibleEvent* event) {
    kyn::AccessibleEventRecord record;
    record.type = EnumName(event->type());
    if (QAccessibleInterface* iface = event->accessibleInterface()) {
        record.role = EnumName(iface->role());
        record.name = user::S(iface->text(QAccessible::Name));
    }
    AccessibleEvents().push_back(record);
}

// The relative luminance of WCAG: each channel is made linear, then weighted by how bright the eye
// finds it. The weights add up to 1, so black gives 0 and white 1.
double Luminance(COLORREF c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) + 0.0722 * channel(GetBValue(c));
}

COLORREF Colour(QRgb p) {
    return RGB(static_cast<BYTE>(qRed(p)), static_cast<BYTE>(qGreen(p)), static_cast<BYTE>(qBlue(p)));
}

// Where a control draws its text, in its own coordinates: past the mark of a check box or radio
// button, inside the bevel of a button, the frame of a field or list, the title of a group box.
QRect TextArea(QWidget* w) {
    QStyle* style = w->style();
    if (auto* box = qobject_cast<QGroupBox*>(w)) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        return style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        // Check boxes and radio buttons are QAbstractButtons too, so they are asked for before
        // falling back to the push button's contents.
        if (qobject_cast<QCheckBox*>(w)) return style->subElementRect(QStyle::SE_CheckBoxContents, &option, w);
        if (qobject_cast<QRadioButton*>(w)) return style->subElementRect(QStyle::SE_RadioButtonContents, &option, w);
        return style->subElementRect(QStyle::SE_PushButtonContents, &option, w);
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        return style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    }
    // The viewport leaves out the frame and any scroll bars, whose colours would otherwise be
    // counted with the text's.
    if (auto* list = qobject_cast<QListWidget*>(w)) return list->viewport()->geometry();
    return w->contentsRect().adjusted(3, 3, -3, -3);
}

}  // namespace

kyn::AccessibleNode kyn::AccessibleTree(HWND hwnd) { return Node(InterfaceOf(hwnd), 0); }

kyn::AccessibleNode kyn::ActiveWindowAccessibleTree() {
    QWidget* active = QApplication::activeWindow();
    return active ? Node(QAccessible::queryAccessibleInterface(active), 0) : kyn::AccessibleNode{};
}

kyn::AccessibleNode user::AccessibleNodeOf(QAccessibleInterface* iface) { return Node(iface, 0); }

// The pointers hold only while `root` lives and its nodes are not altered, so keep the tree in a
// variable rather than passing a temporary.
std::vector<const kyn::AccessibleNode*> kyn::AccessibleNodes(const kyn::AccessibleNode& root) {
    std::vector<const kyn::AccessibleNode*> nodes;
    Collect(root, &nodes);
    return nodes;
}

bool kyn::DoAccessibleAction(HWND hwnd, const std::vector<int>& path, const std::string& action) {
    return user::DoAccessibleActionOn(InterfaceOf(hwnd), path, action);
}

bool user::DoAccessibleActionOn(QAccessibleInterface* iface, const std::vector<int>& path, const std::string& action) {
    // The path {1, 0} leads to the first child of the second child; an empty path stays on the
    // object itself. Once a step finds no child, the rest of the path keeps the null and the
    // result is false.
    for (int index : path) iface = iface ? iface->child(index) : nullptr;
    QAccessibleActionInterface* actions = iface ? iface->actionInterface() : nullptr;
    if (!actions) return false;
    for (const QString& name : actions->actionNames())
        if (user::S(name) == action) {
            actions->doAction(name);
            return true;
        }
    return false;
}

// The application must exist first. Qt's update handler catches what Qt delivers, and the tap
// catches the layer's events while Qt's accessibility is inactive.
void kyn::RecordAccessibleEvents() {
    user::EnsureApplication();
    QAccessible::installUpdateHandler(Record);
    QAccessible::setActive(true);
    user::SetAccessibleEventTap(Record);
}

std::vector<kyn::AccessibleEventRecord> kyn::TakeAccessibleEvents() { return std::exchange(AccessibleEvents(), {}); }

std::string kyn::ToolTipAt(HWND hwnd, int x, int y) {
    if (!user::IsLive(hwnd)) return {};
    QToolTip::hideText();
    // An overlapped window is asked through its client area, so that (x, y) counts from there and
    // not from the frame; dialogs and controls have no separate client widget.
    QWidget* client = hwnd->client ? hwnd->client : hwnd->widget.data();
    if (!client) return {};
    // sendEvent returns after the handler has run, so the tip's text can be read straight away
    // without waiting for a mouse to rest.
    QHelpEvent event(QEvent::ToolTip, QPoint(x, y), client->mapToGlobal(QPoint(x, y)));
    QApplication::sendEvent(client, &event);
    if (!event.isAccepted()) return {};  // ignored where there is none
    // What the tip shows: Qt reads a text that looks like markup as rich text.
    const QString text = QToolTip::text();
    if (!Qt::mightBeRichText(text)) return user::S(text);
    QTextDocument shown;
    shown.setHtml(text);
    return user::S(shown.toPlainText());
}

void kyn::UseStylePalette() {
    user::EnsureApplication();
    QApplication::setPalette(QApplication::style()->standardPalette());
    Ctl3dColorChange();
}

void kyn::UsePalette(COLORREF window, COLORREF base, COLORREF text, COLORREF highlight, COLORREF highlightedText) {
    user::EnsureApplication();
    auto q = [](COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); };
    QPalette pal;
    // setColor without a colour group sets the active, inactive and disabled colours alike, so
    // disabled text gets the same colour here as enabled text.
    for (auto role : {QPalette::Window, QPalette::Button}) pal.setColor(role, q(window));
    for (auto role : {QPalette::Base, QPalette::AlternateBase, QPalette::ToolTipBase}) pal.setColor(role, q(base));
    for (auto role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText, QPalette::ToolTipText})
        pal.setColor(role, q(text));
    pal.setColor(QPalette::Highlight, q(highlight));
    pal.setColor(QPalette::HighlightedText, q(highlightedText));
    QApplication::setPalette(pal);
    Ctl3dColorChange();
}

double kyn::ShownTextContrast(HWND control) {
    if (!user::IsLive(control) || !control->widget) return 0;
    // These low bits name a kind of static only when the control is a static; in other controls
    // they mean something else, so the test below checks controlKind as well.
    const DWORD kind = control->controlStyle & 0xF;
    if (control->controlKind == ControlKind::Static &&
        (kind == SS_ICON || (kind >= SS_BLACKRECT && kind <= SS_WHITEFRAME)))
        return 0;  // a picture or a frame, no text
    QWidget* w = control->widget;
    const QImage image = w->grab().toImage();
    // The area is in logical pixels, the image in device pixels: at a ratio of 2, logical x = 10
    // is read at image column 20. One device pixel is sampled for each logical one.
    const qreal ratio = image.devicePixelRatio();
    const QRect area = TextArea(w).intersected(w->rect());
    std::map<COLORREF, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QPoint p(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
            if (image.rect().contains(p)) ++counts[Colour(image.pixel(p))];
        }
    if (counts.size() < 2) return 0;
    // On a tie the lower COLORREF stays, since the map is ordered and only a greater count
    // replaces it.
    COLORREF background = counts.begin()->first;
    for (const auto& [colour, count] : counts)
        if (count > counts[background]) background = colour;
    // Starts at distance 0, so any colour of different luminance replaces it. Smoothed glyph edges
    // are blends lying between text and background, so the full text colour wins over them.
    COLORREF text = background;
    for (const auto& entry : counts)
        if (std::abs(Luminance(entry.first) - Luminance(background)) >
            std::abs(Luminance(text) - Luminance(background)))
            text = entry.first;
    return kyn::ContrastRatio(text, background);
}

// The order of the two colours does not matter. Black on white gives (1 + 0.05) / (0 + 0.05) = 21,
// and two equal colours give 1.
double kyn::ContrastRatio(COLORREF a, COLORREF b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<HWND> kyn::DialogControls(HWND hdlg) { return user::IsLive(hdlg) ? hdlg->controls : std::vector<HWND>{}; }

COLORREF kyn::PaletteWindowColour() {
    user::EnsureApplication();
    const QColor c = QApplication::palette().color(QPalette::Window);
    return RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()), static_cast<BYTE>(c.blue()));
}

COLORREF kyn::PaletteWindowTextColour() {
    user::EnsureApplication();
    const QColor c = QApplication::palette().color(QPalette::WindowText);
    return RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()), static_cast<BYTE>(c.blue()));
}

// Looks only for a file whose name contains `name`, such as libqgtk3.so for "gtk3"; the plugin is
// not loaded. A missing directory lists nothing and gives false.
bool kyn::PlatformThemeInstalled(const std::string& name) {
    const QDir dir(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platformthemes"));
    return !dir.entryList({QStringLiteral("*") + user::Q(name) + QStringLiteral("*")}, QDir::Files).isEmpty();
}
