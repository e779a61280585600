// Window classes and overlapped windows: the frame, the client area with its backing image, painting,
// and the Qt events of a window turned into messages.
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <QVBoxLayout>
#include <map>
#include <memory>
#include "platform/gdi/qt_dc.h"
#include "platform/user/internal.h"

namespace {

// Windows keep raw pointers to the entries (hwnd->cls), so an entry has to stay at its address.
// The unique_ptr ensures that, and nothing here erases or replaces an entry.
std::map<std::string, std::unique_ptr<WindowClass>>& Classes() {
    static std::map<std::string, std::unique_ptr<WindowClass>> classes;
    return classes;
}

// Qt's button set for a release no longer holds the released button, so a WM_LBUTTONUP after a
// plain click carries no MK_LBUTTON.
WPARAM MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    WPARAM keys = 0;
    if (buttons & Qt::LeftButton) keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton) keys |= MK_RBUTTON;
    if (mods & Qt::ShiftModifier) keys |= MK_SHIFT;
    if (mods & Qt::ControlModifier) keys |= MK_CONTROL;
    return keys;
}

// Coordinates go through short so that negative ones survive the 16-bit packing: x = -3 becomes
// 0xFFFD in the low word and GET_X_LPARAM reads -3 again. They occur when a drag leaves the client
// area at the left or top.
LPARAM Point(const QPoint& p) {
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(p.x())), static_cast<WORD>(static_cast<short>(p.y())));
}

// The client area: copies the backing image to the screen; asks the procedure to paint first
// when part of it is invalid.
class ClientWidget : public QWidget {
public:
    explicit ClientWidget(HWND hwnd) : hwnd_(hwnd) {
        // Qt need not clear the background first, since paintEvent covers the whole exposed
        // rectangle from the backing image.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::StrongFocus);
        // Without tracking, Qt reports moves only while a button is held, and WM_MOUSEMOVE would
        // be missing for plain hovering.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        // The procedure may destroy the window while it handles WM_PAINT, so the handle is kept in
        // a local and checked with IsLive before each further use.
        HWND hwnd = hwnd_;
        if (user::IsLive(hwnd) && !hwnd->invalid.isEmpty()) {
            // While this flag is set, EndPaint and ReleaseDC do not call update(). This event
            // copies the image anyway, and an update from there would queue a needless second one.
            hwnd->inQtPaint = true;
            SendMessage(hwnd, WM_PAINT, 0, 0);
            if (user::IsLive(hwnd)) hwnd->inQtPaint = false;
        }
        if (!user::IsLive(hwnd)) return;
        // Resized makes a new image at the new scale and invalidates all of it. That queues
        // another paint event, so this one can stop without drawing.
        if (hwnd->backing.devicePixelRatio() != devicePixelRatioF()) return Resized();  // another screen
        const QRect r = event->rect();
        // The target is in logical units but the source rectangle is in the image's device pixels.
        // At a ratio of 1.5, the area 10,20 sized 100x40 is read from 15,30 sized 150x60.
        const qreal ratio = hwnd->backing.devicePixelRatio();
        QPainter painter(this);
        painter.drawImage(QRectF(r), hwnd->backing,
                          QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
        user::PaintAccessibleFocus(hwnd, painter);  // over the image, never into it
    }
    void focusInEvent(QFocusEvent* e) override {
        QWidget::focusInEvent(e);
        // Only the overlay of PaintAccessibleFocus has to change. The invalid area stays as it is,
        // so this alone causes no WM_PAINT.
        update();
        user::AccessibleFocusIn(hwnd_);
    }
    void focusOutEvent(QFocusEvent* e) override {
        QWidget::focusOutEvent(e);
        update();
    }
    void resizeEvent(QResizeEvent*) override { Resized(); }
    void mousePressEvent(QMouseEvent* e) override {
        UINT msg = e->button() == Qt::RightButton ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
        // Only the left and right buttons have messages here; the others are dropped.
        if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return;
        SendMessage(hwnd_, msg, MouseKeys(e->buttons(), e->modifiers()), Point(e->position().toPoint()));
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return;
        // Qt sends this event in place of the second press. A class without CS_DBLCLKS, and the
        // right button for every class, must therefore get an ordinary button-down, or the second
        // click would be lost.
        bool dbl = hwnd_->cls && (hwnd_->cls->wc.style & CS_DBLCLKS) && e->button() == Qt::LeftButton;
        UINT msg = dbl ? WM_LBUTTONDBLCLK : (e->button() == Qt::RightButton ? WM_RBUTTONDOWN : WM_LBUTTONDOWN);
        SendMessage(hwnd_, msg, MouseKeys(e->buttons(), e->modifiers()), Point(e->position().toPoint()));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return;
        UINT msg = e->button() == Qt::RightButton ? WM_RBUTTONUP : WM_LBUTTONUP;
        SendMessage(hwnd_, msg, MouseKeys(e->buttons(), e->modifiers()), Point(e->position().toPoint()));
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        SendMessage(hwnd_, WM_MOUSEMOVE, MouseKeys(e->buttons(), e->modifiers()), Point(e->position().toPoint()));
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(e);
            QRect area;
            const QString tip = user::AccessibleToolTip(hwnd_, help->pos(), &area);
            if (tip.isEmpty()) {
                QToolTip::hideText();
                e->ignore();
            } else {
                user::ShowPlainToolTip(help->globalPos(), tip, this, area);
            }
            return true;
        }
        // Tab, Shift+Tab, Enter and Space among the painted boxes come before Qt's focus chain.
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (user::AccessibleItemKey(hwnd_, k->key(), k->modifiers())) return true;
        }
        // Alt+letter of the menu bar is ours, not a Qt shortcut (see MenuBarMnemonic).
        if (e->type() == QEvent::ShortcutOverride) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Accepting the override makes Qt deliver the key as a plain key press instead of
            // running a shortcut. keyPressEvent then passes it to MenuBarMnemonic again, with true
            // as the last argument.
            if (user::MenuBarMnemonic(hwnd_, k->key(), k->modifiers(), false)) {
                e->accept();
                return true;
            }
        }
        return QWidget::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        // The order matters: menu bar letters, F10 and the context menu keys are used up here and
        // never reach the procedure as WM_KEYDOWN.
        if (user::MenuBarMnemonic(hwnd_, e->key(), e->modifiers(), true)) return;
        if (e->key() == Qt::Key_F10 && e->modifiers() == Qt::NoModifier && hwnd_->menuBar) {
            user::ActivateMenuBar(hwnd_);
            return;
        }
        // The keyboard's context menu, as Windows sends it: the point is -1, -1.
        if ((e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier) || e->key() == Qt::Key_Menu) {
            SendMessage(hwnd_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd_), static_cast<LPARAM>(-1));
            return;
        }
        UINT vk = user::VirtualKey(e->key());
        // A key without a virtual key code goes back to Qt and sends neither WM_KEYDOWN nor
        // WM_CHAR.
        if (vk == 0) return QWidget::keyPressEvent(e);
        SendMessage(hwnd_, WM_KEYDOWN, vk, 1);
        // The procedure may have destroyed the window during WM_KEYDOWN. Text that starts with a
        // control character (Enter, Backspace, Escape) gives no WM_CHAR, so those keys must be
        // handled at WM_KEYDOWN.
        if (user::IsLive(hwnd_) && !e->text().isEmpty() && e->text().at(0).isPrint())
            for (char32_t c : e->text().toUcs4()) SendMessage(hwnd_, WM_CHAR, c, 1);
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        UINT vk = user::VirtualKey(e->key());
        if (vk != 0) SendMessage(hwnd_, WM_KEYUP, vk, 1);
    }

public:
    HWND Window() const { return hwnd_; }

private:
    // Brings the backing image to the widget's size and screen scale, keeps the old picture where
    // it can, invalidates what is new and then reports the size. It runs from resizeEvent, and
    // from paintEvent when the scale has changed.
    void Resized() {
        HWND hwnd = hwnd_;
        if (!user::IsLive(hwnd)) return;
        // At least one pixel each way, because a QImage without pixels cannot be painted on.
        QSize size = this->size().expandedTo(QSize(1, 1));
        const qreal ratio = devicePixelRatioF();
        const bool newRatio = hwnd->backing.devicePixelRatio() != ratio;
        if (user::LogicalSize(hwnd->backing) == size && !newRatio) return;
        QImage image = user::MakeBackingImage(size, ratio);
        // After a scale change the old area counts as empty: the old pixels have the wrong
        // density, so nothing is copied and the whole client area is painted again.
        QRect oldArea(QPoint(0, 0), newRatio ? QSize() : user::LogicalSize(hwnd->backing));
        if (!hwnd->backing.isNull() && !newRatio) {
            QPainter p(&image);
            p.drawImage(0, 0, hwnd->backing);
        }
        // This has to come before the assignment, which replaces the image that device contexts
        // were drawing into.
        kyn::EndImagePainting(&hwnd->backing);
        hwnd->backing = image;
        UINT style = hwnd->cls ? hwnd->cls->wc.style : 0;
        // Either flag repaints everything on any change of size; width and height are not told
        // apart.
        bool redrawAll = (style & (CS_HREDRAW | CS_VREDRAW)) != 0;
        RECT all{0, 0, size.width(), size.height()};
        if (redrawAll || oldArea.isEmpty()) {
            InvalidateRect(hwnd, &all, TRUE);
        } else {
            // Only the bounding box of the new part becomes invalid. Widening 100x80 to 120x80
            // gives x 100 to 119, hence right = 120 in the RECT; growing both ways gives an L
            // shape whose box is the whole area. Shrinking leaves nothing to paint.
            QRegion fresh = QRegion(QRect(QPoint(0, 0), size)).subtracted(oldArea);
            QRect b = fresh.boundingRect();
            RECT r{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
            if (!b.isEmpty()) InvalidateRect(hwnd, &r, TRUE);
        }
        // A change of scale alone gets this far with the same logical size: the window is
        // repainted but receives no WM_SIZE.
        if (hwnd->lastSizeW != size.width() || hwnd->lastSizeH != size.height()) {
            hwnd->lastSizeW = size.width();
            hwnd->lastSizeH = size.height();
            // The maximised or minimised state belongs to the frame; the client is only a child
            // inside it.
            QWidget* frame = hwnd->widget;
            WPARAM kind = frame && frame->isMaximized()   ? SIZE_MAXIMIZED
                          : frame && frame->isMinimized() ? SIZE_MINIMIZED
                                                          : SIZE_RESTORED;
            SendMessage(hwnd, WM_SIZE, kind,
                        MAKELPARAM(static_cast<WORD>(size.width()), static_cast<WORD>(size.height())));
        }
    }
    HWND hwnd_;
};

// The frame of an overlapped window: the menu bar above the client area. Closing asks the procedure.
class FrameWidget : public QWidget {
public:
    explicit FrameWidget(HWND hwnd) : hwnd_(hwnd) {}

protected:
    void closeEvent(QCloseEvent* e) override {
        // Qt must never close the frame by itself. The window goes away only if the procedure, or
        // the default handling of SC_CLOSE, destroys it.
        e->ignore();
        if (!user::IsLive(hwnd_) || !user::SystemCloseEnabled(hwnd_)) return;
        SendMessage(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    void changeEvent(QEvent* e) override {
        // Hidden windows are not told of a palette change.
        if (e->type() == QEvent::PaletteChange && user::IsLive(hwnd_) && isVisible())
            SendMessage(hwnd_, WM_SYSCOLORCHANGE, 0, 0);
        QWidget::changeEvent(e);
    }

private:
    HWND hwnd_;
};

}  // namespace

namespace user {

// ClientWidget is local to this file, so other code gets from a Qt widget to its window through
// this function. A null or foreign widget gives null.
HWND ClientWindowOf(const QWidget* widget) {
    auto* client = dynamic_cast<const ClientWidget*>(widget);
    return client ? client->Window() : nullptr;
}

bool IsFrameWidget(const QWidget* widget) { return dynamic_cast<const FrameWidget*>(widget) != nullptr; }

}  // namespace user

namespace {

// RECT excludes its right and bottom edges while QRect's corner points are inclusive, hence the
// -1. {0,0,10,5} gives corners 0,0 and 9,4, a size of 10x5; a RECT of no width gives an empty
// QRect.
QRect ToQRect(const RECT& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

}  // namespace

// ---- Classes -------------------------------------------------------------------------------------

ATOM RegisterClass(const WNDCLASS* wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) return 0;
    std::string name = wc->lpszClassName;
    auto& classes = Classes();
    // The first registration of a name stands; a second one fails and changes nothing.
    if (classes.count(name)) return 0;
    auto cls = std::make_unique<WindowClass>();
    cls->wc = *wc;
    cls->name = name;
    cls->menuName = user::ResourceKey(wc->lpszMenuName);
    // The caller's name string may not outlive the call, so the stored class points to its own
    // copy. Moving the unique_ptr into the map leaves the object in place, and the pointer stays
    // valid.
    cls->wc.lpszClassName = cls->name.c_str();
    classes[name] = std::move(cls);
    // The atom is the number of classes so far: 1 for the first, and distinct for each later one
    // because no class is removed.
    return static_cast<ATOM>(classes.size());
}

// ---- Creation and destruction -----------------------------------------------------------------------

namespace {

// The frame of a new window and its client area, registered, with its caption, icon, cursor,
// system menu and menu bar (the class's menu when `menu` is none).
struct NewFrame {
    // Qt owns the layout and the client through the frame, so these pointers must not be deleted
    // separately.
    FrameWidget* frame;
    QVBoxLayout* layout;
    ClientWidget* client;
};

// Needs hwnd->cls to be set. `menu` is also an output: when the caller gave none, it receives the
// class's menu, which CreateWindow then reports in CREATESTRUCT.
NewFrame MakeFrame(KynWindow* hwnd, const char* caption, HMENU* menu) {
    auto* frame = new FrameWidget(hwnd);
    // DestroyWindow decides when the frame goes, not Qt's close handling.
    frame->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* client = new ClientWidget(hwnd);
    hwnd->client = client;
    layout->addWidget(client, 1);
    user::Register(hwnd, frame);
    // The KynWindow lives as long as its frame and is freed with it. That is why DestroyWindow
    // deletes the record itself only when there is no widget.
    QObject::connect(frame, &QObject::destroyed, [hwnd] { delete hwnd; });

    const WindowClass* cls = hwnd->cls;
    frame->setWindowTitle(user::Caption(caption));
    if (cls->wc.hIcon) frame->setWindowIcon(QIcon(QPixmap::fromImage(user::IconImage(cls->wc.hIcon))));
    user::ApplyClassCursor(hwnd);
    hwnd->sysMenu = user::MakeSystemMenu(hwnd);
    if (!*menu && !cls->menuName.empty()) {
        // The stored key has two forms: "#5" becomes the number 5 and is looked up through
        // MAKEINTRESOURCE, anything else is looked up as a name.
        const std::string& m = cls->menuName;
        *menu = m[0] == '#' ? LoadMenu(hwnd->instance, MAKEINTRESOURCE(std::stoi(m.substr(1))))
                            : LoadMenu(hwnd->instance, m.c_str());
    }
    if (*menu) user::AttachMenuBar(hwnd, *menu);
    return {frame, layout, client};
}

// Position and size: CW_USEDEFAULT leaves them to the system (a size that fits the screen). The
// layout sizes the client at once, so WM_CREATE sees the window's real client area.
void PlaceFrame(const NewFrame& f, int* x, int* y, int* width, int* height) {
    // The pointers are read and written, so that CREATESTRUCT later holds the values really used.
    // The fixed rectangle serves when there is no screen.
    QRect avail = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                   : QRect(0, 0, 1024, 768);
    // One unusable dimension replaces both. CW_USEDEFAULT is negative, so the test of height
    // covers it too. On an available area of 1920x1040 the window becomes 1440x780.
    if (*width == CW_USEDEFAULT || *width <= 0 || *height <= 0) {
        *width = avail.width() * 3 / 4;
        *height = avail.height() * 3 / 4;
    }
    // A default x sets y as well, whatever y was. An eighth of the area on each side centres a
    // window of three quarters: 240,130 for 1920x1040 at the origin.
    if (*x == CW_USEDEFAULT) *x = avail.x() + avail.width() / 8, *y = avail.y() + avail.height() / 8;
    f.frame->resize(*width, *height);
    f.frame->move(*x, *y);
    // Qt would otherwise lay out the children only when the frame is shown, too late for the
    // client size that CreateWindow reads next.
    f.layout->activate();
    f.client->resize(f.client->size());
}

}  // namespace

HWND CreateWindow(const char* className, const char* caption, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    // Qt allows no widget before the application object exists.
    user::EnsureApplication();
    if (!className) return nullptr;
    auto it = Classes().find(className);
    if (it == Classes().end()) return nullptr;
    const WindowClass* cls = it->second.get();

    auto* hwnd = new KynWindow;
    hwnd->kind = WindowKind::Overlapped;
    // Class and procedure are filled in before MakeFrame, which reads the class for icon, cursor
    // and menu.
    hwnd->cls = cls;
    hwnd->wndProc = cls->wc.lpfnWndProc;
    hwnd->style = style;
    hwnd->parent = parent;
    hwnd->instance = instance;
    const NewFrame f = MakeFrame(hwnd, caption, &menu);
    PlaceFrame(f, &x, &y, &width, &height);

    // A local that holds the caller's string pointers: a procedure that wants any of it after
    // WM_CREATE has to copy it.
    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = caption;
    cs.lpszClass = className;
    QSize clientSize = f.client->size().expandedTo(QSize(1, 1));
    // The image and the invalid area exist before WM_CREATE, so the procedure can already draw
    // through GetDC. With everything invalid, the first paint event sends WM_PAINT.
    hwnd->backing = user::MakeBackingImage(clientSize, f.client->devicePixelRatioF());
    hwnd->invalid = QRect(QPoint(0, 0), clientSize);
    hwnd->eraseNeeded = true;
    // A procedure that returns -1 refuses the window. It still receives WM_DESTROY through
    // DestroyWindow, so its cleanup must cope with a half-built state.
    if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    // The procedure may also have destroyed the window itself.
    if (!user::IsLive(hwnd)) return nullptr;
    // Recorded before the WM_SIZE below, so that Resized sends another one only for a different
    // size.
    hwnd->lastSizeW = clientSize.width();
    hwnd->lastSizeH = clientSize.height();
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(static_cast<WORD>(clientSize.width()), static_cast<WORD>(clientSize.height())));
    // Shown last: the procedure has seen WM_CREATE and WM_SIZE before the window can appear.
    if (user::IsLive(hwnd) && (style & WS_VISIBLE)) ShowWindow(hwnd, SW_SHOW);
    return user::IsLive(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
    // The order below matters: owned windows, activation, hiding, WM_DESTROY, menus and image, and
    // the registration last. Each step that runs a procedure can destroy this window in a nested
    // call, so IsLive is asked again after it.
    if (!user::IsLive(hwnd)) return FALSE;
    if (hwnd->kind != WindowKind::Control) {
        // Owned windows go first, as on Windows.
        for (HWND other : user::TopLevelWindows())
            if (other != hwnd && other->parent == hwnd && user::IsLive(other)) DestroyWindow(other);
        // An owned window's procedure has destroyed this one too, and that nested call has
        // finished the work.
        if (!user::IsLive(hwnd)) return TRUE;
    }
    QWidget* widget = hwnd->widget;
    // The owner of an active top-level window takes the activation over when it goes away.
    HWND heir = nullptr;
    // This is settled before hide(), since hiding an active window changes which one is active.
    if (hwnd->kind != WindowKind::Control && widget && widget->isVisible() &&
        QApplication::activeWindow() == widget->window())
        heir = GetParent(hwnd);
    if (widget) widget->hide();
    if (heir) {
        // An owner that is still disabled, as under a modal dialog, cannot take the activation
        // yet. The flag makes EnableWindow hand it over later.
        if (IsWindowEnabled(heir))
            user::Activate(heir);
        else
            heir->activateWhenEnabled = true;
    }
    // The window is already hidden but still registered, so the procedure can use its handle, text
    // and controls. Controls themselves get no WM_DESTROY.
    if (hwnd->kind != WindowKind::Control) SendMessage(hwnd, WM_DESTROY, 0, 0);
    if (!user::IsLive(hwnd)) return TRUE;
    if (hwnd->kind == WindowKind::Dialog) {
        hwnd->ended = true;
        // The controls' handles stop being valid together with the dialog's.
        for (HWND c : hwnd->controls) user::Unregister(c);
    }
    if (hwnd->kind == WindowKind::Control && user::IsLive(hwnd->parent)) {
        // A control destroyed on its own leaves its parent's list, or the dialog would later
        // unregister a control that no longer exists.
        auto& list = hwnd->parent->controls;
        list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
    }
    user::ForgetAccessibleChildren(hwnd);
    user::DestroyMenuTree(hwnd->sysMenu);
    hwnd->sysMenu = nullptr;
    if (hwnd->menu) user::DestroyMenuTree(hwnd->menu);
    hwnd->menu = nullptr;
    kyn::EndImagePainting(&hwnd->backing);
    // From here on IsLive is false for this handle.
    user::Unregister(hwnd);
    // With a widget, the record must not be deleted here: for an overlapped window the frame's
    // destroyed signal does that, and a second delete would free it twice.
    if (widget)
        user::Bury(widget);
    else
        delete hwnd;
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return user::IsLive(hwnd) ? TRUE : FALSE; }

namespace {

// The slot of `index` in a live window, or null.
LONG_PTR* WindowLong(HWND hwnd, int index) {
    if (!user::IsLive(hwnd)) return nullptr;
    if (index == GWLP_USERDATA) return &hwnd->userData;
    // The dialog slot exists only for dialogs; on other windows this index finds nothing.
    if (index == DWLP_USER && hwnd->kind == WindowKind::Dialog) return &hwnd->dialogUser;
    return nullptr;
}

}  // namespace

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
    LONG_PTR* slot = WindowLong(hwnd, index);
    // The result 0 is ambiguous: no such slot, or a slot that held 0 before.
    if (!slot) return 0;
    const LONG_PTR before = *slot;
    *slot = value;
    return before;
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
    const LONG_PTR* slot = WindowLong(hwnd, index);
    return slot ? *slot : 0;
}

// ---- Showing, geometry, text ----------------------------------------------------------------------------

BOOL ShowWindow(HWND hwnd, int cmdShow) {
    if (!user::IsLive(hwnd) || !hwnd->widget) return FALSE;
    QWidget* w = hwnd->widget;
    BOOL wasVisible = w->isVisible() ? TRUE : FALSE;
    switch (cmdShow) {
    case SW_HIDE: w->hide(); break;
    case SW_SHOWMINIMIZED: w->showMinimized(); break;
    case SW_SHOWMAXIMIZED: w->showMaximized(); break;
    default: w->show(); break;
    }
    // Showing a top-level window also raises and activates it; a control is only made visible.
    if (cmdShow != SW_HIDE && hwnd->kind != WindowKind::Control) {
        user::Raise(w);
        w->activateWindow();
    }
    return wasVisible;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
    if (!placement || !user::IsLive(hwnd) || !hwnd->widget || hwnd->kind == WindowKind::Control) return FALSE;
    QWidget* w = hwnd->widget;
    // normalGeometry() is the place the window returns to from maximised or minimised. Both it and
    // geometry() leave out the window manager's frame, matching setGeometry in SetWindowPlacement.
    // A minimised window is reported as SW_SHOWNORMAL.
    const QRect normal = w->isMaximized() || w->isMinimized() ? w->normalGeometry() : w->geometry();
    placement->showCmd = w->isMaximized() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    placement->rcNormalPosition =
        RECT{normal.left(), normal.top(), normal.left() + normal.width(), normal.top() + normal.height()};
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
    if (!placement || !user::IsLive(hwnd) || !hwnd->widget || hwnd->kind == WindowKind::Control) return FALSE;
    const RECT& r = placement->rcNormalPosition;
    QRect wanted(r.left, r.top, r.right - r.left, r.bottom - r.top);
    // An empty or inverted rectangle is refused and the window stays where it is.
    if (wanted.width() < 1 || wanted.height() < 1) return FALSE;
    bool shown = false;  // a screen shows the title's middle: the window can be reached there
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        // The first screen that contains the probe point wins. For 100,50 sized 800x600 that point
        // is 499,58: the middle of the width, 8 pixels below the top.
        if (shown || !area.contains(QPoint(wanted.center().x(), wanted.top() + 8))) continue;
        shown = true;
        wanted.setSize(wanted.size().boundedTo(area.size()));  // a larger scale since: no bigger than the screen
    }
    if (!shown) {
        if (QScreen* primary = QGuiApplication::primaryScreen()) {
            const QRect area = primary->availableGeometry();
            wanted.setSize(wanted.size().boundedTo(area.size()));
            wanted.moveCenter(area.center());
        }
    }
    QWidget* w = hwnd->widget;
    // The normal place is set before maximising, so that restoring the window returns it there.
    w->setGeometry(wanted);
    // A hidden window is only placed, because showMaximized() would also make it visible; the
    // caller then has to show it maximised.
    if (placement->showCmd == SW_SHOWMAXIMIZED && w->isVisible()) w->showMaximized();
    return TRUE;
}

void UpdateWindow(HWND hwnd) {
    // This paints outside a Qt paint event, so inQtPaint is normally off and EndPaint queues the
    // copy of the image to the screen.
    if (user::IsLive(hwnd) && hwnd->kind == WindowKind::Overlapped && !hwnd->invalid.isEmpty())
        SendMessage(hwnd, WM_PAINT, 0, 0);
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
    if (!user::IsLive(hwnd) || !hwnd->widget) return FALSE;
    hwnd->widget->setGeometry(x, y, width, height);
    return TRUE;
}

void GetClientRect(HWND hwnd, RECT* rect) {
    if (!rect) return;
    *rect = RECT{};
    if (!user::IsLive(hwnd)) return;
    // An overlapped window reports its client widget, which leaves out the menu bar. Windows
    // without one report their own widget.
    QWidget* w = hwnd->client ? hwnd->client : hwnd->widget.data();
    if (w) *rect = RECT{0, 0, w->width(), w->height()};
}

void GetWindowRect(HWND hwnd, RECT* rect) {
    if (!rect) return;
    *rect = RECT{};
    if (!user::IsLive(hwnd) || !hwnd->widget) return;
    QWidget* w = hwnd->widget;
    // A top-level window is measured with its frame; a control's corner is converted to desktop
    // coordinates.
    QRect g = w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    *rect = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

void SetWindowText(HWND hwnd, const char* text) {
    if (user::IsLive(hwnd)) SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

std::string kyn::GetWindowTextString(HWND hwnd) {
    if (!user::IsLive(hwnd)) return {};
    LRESULT len = SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0);
    // One byte more than the length, for the terminator: a text of 5 bytes gets a buffer of 6 and
    // is then cut to the count WM_GETTEXT returned. Negative replies count as zero.
    std::string text(static_cast<std::size_t>(len < 0 ? 0 : len) + 1, '\0');
    LRESULT got =
        SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(got < 0 ? 0 : got));
    return text;
}

int GetWindowText(HWND hwnd, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    return user::CopyText(kyn::GetWindowTextString(hwnd), buffer, size);
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    if (!user::IsLive(hwnd) || !hwnd->widget) return FALSE;
    QWidget* w = hwnd->widget;
    BOOL wasDisabled = w->isEnabled() ? FALSE : TRUE;
    // WM_ENABLE is sent only on a real change; repeating the same state sends nothing.
    if ((enable != FALSE) != w->isEnabled()) {
        w->setEnabled(enable != FALSE);
        SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    }
    // Carries out an activation that DestroyWindow or ModalOwner had to put off while the window
    // was disabled. It is dropped, not kept, when another window of the program is active by now.
    if (enable && user::IsLive(hwnd) && hwnd->activateWhenEnabled) {
        hwnd->activateWhenEnabled = false;
        if (!user::AnotherWindowActive(hwnd)) user::Activate(hwnd);
    }
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) { return user::IsLive(hwnd) && hwnd->widget && hwnd->widget->isEnabled(); }

BOOL IsWindowVisible(HWND hwnd) { return user::IsLive(hwnd) && hwnd->widget && hwnd->widget->isVisible(); }

HWND SetFocus(HWND hwnd) {
    HWND old = GetFocus();
    if (user::IsLive(hwnd)) {
        QWidget* w = hwnd->client ? hwnd->client : hwnd->widget.data();
        if (w) {
            // A widget receives keys only in the active window, so setting the focus in an
            // inactive one would not be enough.
            if (w->window()->isVisible()) w->window()->activateWindow();
            w->setFocus(Qt::OtherFocusReason);
        }
    }
    return old;
}

HWND GetFocus() {
    QWidget* w = QApplication::focusWidget();
    return w ? user::FromWidget(w) : nullptr;
}

HWND GetParent(HWND hwnd) { return user::IsLive(hwnd) && user::IsLive(hwnd->parent) ? hwnd->parent : nullptr; }

HWND GetActiveWindow() {
    QWidget* w = QApplication::activeWindow();
    return w ? user::FromWidget(w) : nullptr;
}

BOOL PtInRect(const RECT* rect, POINT pt) {
    if (!rect) return FALSE;
    return pt.x >= rect->left && pt.x < rect->right && pt.y >= rect->top && pt.y < rect->bottom;
}

// ---- Painting ----------------------------------------------------------------------------------------------

void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    // Only overlapped windows have an invalid area. Any other kind is simply redrawn whole by Qt,
    // whatever `rect` says.
    if (!user::IsLive(hwnd) || hwnd->kind != WindowKind::Overlapped) {
        if (user::IsLive(hwnd) && hwnd->widget) hwnd->widget->update();
        return;
    }
    QRect all(QPoint(0, 0), user::LogicalSize(hwnd->backing));
    QRect area = rect ? ToQRect(*rect).intersected(all) : all;
    if (area.isEmpty()) return;
    // One rectangle holds all invalid parts: 0,0,10,10 and 90,90,100,100 together make
    // 0,0,100,100. The erase request likewise adds up until BeginPaint or ValidateRect clears it.
    hwnd->invalid = hwnd->invalid.united(area);
    if (erase) hwnd->eraseNeeded = true;
    if (hwnd->client) hwnd->client->update(area);
}

void ValidateRect(HWND hwnd, const RECT* rect) {
    if (!user::IsLive(hwnd) || hwnd->kind != WindowKind::Overlapped) return;
    // A rectangle that covers only part of the invalid area changes nothing, since the remainder
    // could not be kept as one rectangle in general.
    if (!rect || ToQRect(*rect).contains(hwnd->invalid)) {
        hwnd->invalid = QRect();
        hwnd->eraseNeeded = false;
    }
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    if (!ps) return nullptr;
    *ps = PAINTSTRUCT{};
    if (!user::IsLive(hwnd) || hwnd->kind != WindowKind::Overlapped) return nullptr;
    QRect area = hwnd->invalid;
    bool erase = hwnd->eraseNeeded;
    // Cleared before any drawing, so that an InvalidateRect made during painting leads to a new
    // WM_PAINT. A procedure that never calls BeginPaint or ValidateRect keeps its area invalid and
    // is asked again at the next paint event.
    hwnd->invalid = QRect();
    hwnd->eraseNeeded = false;
    // EraseBackground reads this, because the invalid area is already empty when WM_ERASEBKGND
    // arrives.
    hwnd->paintArea = area;
    HDC dc = kyn::CreateImageDC(&hwnd->backing);
    ps->hdc = dc;
    if (!area.isEmpty()) ps->rcPaint = RECT{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
    // The background is erased with the class brush (WM_ERASEBKGND through DefWindowProc).
    ps->fErase = erase ? (SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE) : FALSE;
    return dc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    // The context is freed even when the window was destroyed during painting.
    if (ps && ps->hdc) kyn::DestroyImageDC(ps->hdc);
    if (user::IsLive(hwnd) && hwnd->client && !hwnd->inQtPaint) hwnd->client->update();
}

HDC GetDC(HWND hwnd) {
    if (!user::IsLive(hwnd) || hwnd->kind != WindowKind::Overlapped) return nullptr;
    // Drawing goes into the same image that WM_PAINT fills, and therefore persists. It reaches the
    // screen through the update in ReleaseDC, which must be called for every context taken here.
    return kyn::CreateImageDC(&hwnd->backing);
}

int ReleaseDC(HWND hwnd, HDC dc) {
    if (!dc) return 0;
    kyn::DestroyImageDC(dc);
    if (user::IsLive(hwnd) && hwnd->client && !hwnd->inQtPaint) hwnd->client->update();
    return 1;
}

namespace user {

QImage MakeBackingImage(QSize size, qreal ratio) {
    // The size is in device pixels, and the ratio lets painters keep logical coordinates: 200x100
    // at 1.5 is an image of 300x150.
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

QSize LogicalSize(const QImage& image) { return image.deviceIndependentSize().toSize(); }

// The background erase of DefWindowProc: the class brush over the area to be painted.
LRESULT EraseBackground(HWND hwnd, HDC dc) {
    // With no brush the answer is 0, which BeginPaint passes on as fErase TRUE: the procedure has
    // to erase for itself.
    if (!IsLive(hwnd) || !hwnd->cls || !hwnd->cls->wc.hbrBackground || !dc) return 0;
    QRect a = hwnd->paintArea.isEmpty() ? QRect(QPoint(0, 0), LogicalSize(hwnd->backing)) : hwnd->paintArea;
    RECT area{a.left(), a.top(), a.right() + 1, a.bottom() + 1};
    FillRect(dc, &area, hwnd->cls->wc.hbrBackground);
    return 1;
}

void Activate(HWND hwnd) {
    if (!IsLive(hwnd) || !hwnd->widget) return;
    QWidget* top = hwnd->widget->window();
    // Windows that are hidden, disabled or minimised are left alone; nothing is remembered for
    // later here.
    if (!top->isVisible() || !top->isEnabled() || top->isMinimized()) return;
    Raise(top);
    top->activateWindow();
    // Qt remembers which child last had the focus in this window; the client area gets it only
    // when there is none.
    QWidget* focus = top->focusWidget();
    if (!focus) focus = hwnd->client;
    if (focus) focus->setFocus(Qt::ActiveWindowFocusReason);
}

bool AnotherWindowActive(HWND hwnd) {
    // Null when no window of this program is active, so a window may then be activated.
    QWidget* active = QApplication::activeWindow();
    if (!active || !active->isVisible()) return false;
    return !(IsLive(hwnd) && hwnd->widget && hwnd->widget->window() == active);
}

ModalOwner::ModalOwner(HWND owner) : owner_(IsLive(owner) ? owner : nullptr), disabledHere_(false) {
    // Only the instance that finds the owner enabled disables it, and only that one enables it
    // again. With two modal windows over one owner, the inner one ending leaves it disabled for
    // the outer.
    if (owner_ && IsWindowEnabled(owner_)) {
        EnableWindow(owner_, FALSE);
        disabledHere_ = true;
    }
}

ModalOwner::~ModalOwner() {
    if (!IsLive(owner_)) return;
    if (!disabledHere_) {
        // The owner is still held disabled by someone else, so the activation waits for the
        // EnableWindow that releases it.
        owner_->activateWhenEnabled = true;
        return;
    }
    EnableWindow(owner_, TRUE);
    if (!AnotherWindowActive(owner_)) Activate(owner_);
}

QWidget* OwnerWidget(HWND owner) {
    if (!IsLive(owner) || !owner->widget) return nullptr;
    // The owner may be a control, so its top-level window is used.
    return owner->widget->window();
}

}  // namespace user

// Qt reads a tooltip that looks like markup as rich text: the text goes escaped into a paragraph
// that keeps its spaces, its line breaks as breaks.
void user::ShowPlainToolTip(QPoint globalPos, const QString& text, QWidget* widget, QRect area) {
    // Escaping comes before the line breaks are replaced; the other way round the inserted breaks
    // would be escaped and shown as text.
    const QString html = QStringLiteral("<p style='white-space:pre'>") +
                         text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
                         QStringLiteral("</p>");
    QToolTip::showText(globalPos, html, widget, area);
}
