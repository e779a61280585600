// Menus from resource tables over QMenuBar and QMenu, the system menu, and the messages a menu sends:
// WM_INITMENUPOPUP and WM_MENUSELECT while it is open, WM_COMMAND / WM_SYSCOMMAND when an item is chosen.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <set>
#include "platform/user/internal.h"
#include "platform/user/script.h"

namespace {

std::map<std::string, std::vector<MENUITEMDEF>>& Resources() {
    static std::map<std::string, std::vector<MENUITEMDEF>> resources;
    return resources;
}
std::set<HMENU>& LiveMenus() {
    static std::set<HMENU> menus;
    return menus;
}
bool g_menuOpen = false;  // a popup of some window is showing: its closing sends 0xFFFF

bool Live(HMENU m) { return m && LiveMenus().count(m) != 0; }

HWND OwnerOf(HMENU m) { return Live(m) && user::IsLive(m->owner) ? m->owner : nullptr; }

void SetOwner(HMENU menu, HWND owner) {
    menu->owner = owner;
    for (auto& item : menu->items)
        if (item.popup) SetOwner(item.popup, owner);
}

constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED;

void ApplyState(MenuItem& item) {
    if (!item.action) return;
    item.action->setEnabled((item.flags & (MF_GRAYED | MF_DISABLED)) == 0);
    if (!item.popup && !(item.flags & MF_SEPARATOR)) {
        bool checked = (item.flags & MF_CHECKED) != 0;
        item.action->setCheckable(checked);
        item.action->setChecked(checked);
    }
}

void SendMenuSelect(HMENU menu, WPARAM wParam, UINT flags) {
    HWND owner = OwnerOf(menu);
    if (!owner) return;
    if (menu->isSystem) flags |= MF_SYSMENU;
    SendMessage(owner, WM_MENUSELECT, wParam, MAKELPARAM(static_cast<WORD>(flags), 0));
}

// WM_MENUSELECT for the highlighted `action` of `menu`, grey items included. Without `always`, an
// action already reported is not reported again.
void ReportHighlight(HMENU menu, QAction* action, bool always) {
    if (!Live(menu) || !action || (!always && action == menu->reported)) return;
    menu->reported = action;
    for (const auto& item : menu->items) {
        if (item.action != action) continue;
        if (item.flags & MF_SEPARATOR)
            SendMenuSelect(menu, 0, MF_SEPARATOR);
        else if (item.popup)
            SendMenuSelect(menu, reinterpret_cast<WPARAM>(item.popup),
                           MF_POPUP | MF_HILITE | (item.flags & kStateFlags));
        else
            SendMenuSelect(menu, item.id, MF_HILITE | (item.flags & kStateFlags));
        return;
    }
}

// The letter after the single & of `text`, lower case; null when it has none.
QChar Mnemonic(const std::string& text) {
    const QString q = user::Q(text);
    for (int i = 0; i + 1 < q.size(); ++i) {
        if (q[i] != QLatin1Char('&')) continue;
        if (q[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return q[i + 1].toLower();
    }
    return {};
}

// Opens the popup of the bar whose mnemonic is `key`, with its first item highlighted (not opened
// when it is a submenu). The search starts after the bar item of `after` (wrapping round), or at the
// first item. With `open` false it only tells whether there is one.
bool OpenBarPopup(HWND hwnd, QChar key, HMENU after, bool open) {
    if (!user::IsLive(hwnd) || !hwnd->menuBar || !Live(hwnd->menu)) return false;
    const auto& items = hwnd->menu->items;
    std::size_t start = 0;
    for (std::size_t i = 0; after && i < items.size(); ++i)
        if (items[i].popup == after) start = i + 1;
    key = key.toLower();
    for (std::size_t n = 0; n < items.size(); ++n) {
        const MenuItem& item = items[(start + n) % items.size()];
        if (!item.action || !item.action->isEnabled() || !item.action->isVisible()) continue;
        if (Mnemonic(item.text) != key) continue;
        if (!open) return true;
        hwnd->menuBar->setActiveAction(item.action);
        // Down in a popup with nothing highlighted highlights its first item (grey or not) without
        // opening it when it is a submenu, as Windows does.
        if (QMenu* popup = item.action->menu(); popup && popup->isVisible() && !popup->activeAction()) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QCoreApplication::sendEvent(popup, &down);
        }
        return true;
    }
    return false;
}

// A letter that no item of the open popup `menu` has moves on to the next popup of the bar with
// that mnemonic. True when it did.
bool LetterMovesAlongTheBar(HMENU menu, QKeyEvent* e) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier) || e->text().size() != 1) return false;
    const QChar key = e->text()[0].toLower();
    if (!key.isLetterOrNumber()) return false;
    for (const auto& item : menu->items)
        if (!(item.flags & MF_SEPARATOR) && Mnemonic(item.text) == key) return false;
    HWND owner = OwnerOf(menu);
    if (!owner || !Live(owner->menu) || menu->isSystem) return false;
    bool onTheBar = false;
    for (const auto& item : owner->menu->items) onTheBar = onTheBar || item.popup == menu;
    return onTheBar && OpenBarPopup(owner, key, menu, true);
}

// A popup that also reports the highlight Qt moves onto a grey item, for which it sends no hovered.
class PopupMenu : public QMenu {
public:
    explicit PopupMenu(HMENU menu) : menu_(menu) {}

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (Live(menu_) && LetterMovesAlongTheBar(menu_, e)) return;
        QMenu::keyPressEvent(e);
        ReportHighlight(menu_, activeAction(), false);
        // A submenu the key opened (Right, Enter or its letter) has its first item highlighted,
        // which Qt tells with no hovered: reported here, as the mouse's highlight is.
        // After Qt's own reports of the key, which tell the submenu's item in this popup last.
        if (!Live(menu_)) return;
        for (const auto& item : menu_->items) {
            if (!item.popup || item.action != activeAction()) continue;
            QTimer::singleShot(0, qApp, [submenu = item.popup] {
                if (Live(submenu) && submenu->qmenu->isVisible())
                    ReportHighlight(submenu, submenu->qmenu->activeAction(), true);
            });
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        QMenu::mouseMoveEvent(e);
        ReportHighlight(menu_, activeAction(), false);
    }

private:
    HMENU menu_;
};

// The key written after a tab in an item's text ("&Open...\tCtrl+O") is the item's accelerator. The
// action's text is then the name alone, and Qt writes the key beside it, so a screen reader says the
// name once and the key as the key. A system menu's keys are the window manager's: shown, never taken.
void SetAccelerator(QAction* action, const std::string& text, bool system) {
    std::size_t tab = text.find('\t');
    if (tab == std::string::npos) return;
    QKeySequence key = QKeySequence::fromString(user::Q(text.substr(tab + 1)), QKeySequence::PortableText);
    if (key.isEmpty()) return;
    action->setText(user::Q(text.substr(0, tab)));
    action->setShortcut(key);
    action->setShortcutContext(system ? Qt::WidgetShortcut : Qt::WindowShortcut);
}

// The whole menu has closed when no popup is left once the event loop comes round again
// (moving from one popup of the bar to the next hides one and shows the other).
void CheckClosed(HWND owner) {
    QTimer::singleShot(0, qApp, [owner] {
        if (!g_menuOpen || QApplication::activePopupWidget()) return;
        g_menuOpen = false;
        if (user::IsLive(owner)) SendMessage(owner, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
    });
}

// The item of `action` is looked up when it is chosen: items inserted or deleted since move the others.
void Chosen(HMENU menu, QAction* action) {
    if (!Live(menu)) return;
    auto found = std::find_if(menu->items.begin(), menu->items.end(),
                              [action](const MenuItem& item) { return item.action == action; });
    if (found == menu->items.end()) return;
    MenuItem& item = *found;
    ApplyState(item);  // Qt toggled a checkable action; the program sets check marks itself
    UINT id = item.id;
    bool system = menu->isSystem;
    HWND owner = OwnerOf(menu);
    // After the closing of the menu has been reported, as on Windows.
    QTimer::singleShot(0, qApp, [owner, id, system] {
        if (user::IsLive(owner)) PostMessage(owner, system ? WM_SYSCOMMAND : WM_COMMAND, id, 0);
    });
}

HMENU BuildPopup(const std::vector<MENUITEMDEF>& defs, bool system);

void AddItems(HMENU menu, QWidget* container, const std::vector<MENUITEMDEF>& defs, bool system) {
    for (const auto& def : defs) {
        MenuItem item;
        item.flags = def.flags;
        item.id = def.id;
        item.text = def.text;
        auto* qmenu = qobject_cast<QMenu*>(container);
        auto* bar = qobject_cast<QMenuBar*>(container);
        if (def.flags & MF_SEPARATOR) {
            item.action = qmenu ? qmenu->addSeparator() : bar->addSeparator();
        } else if (def.flags & MF_POPUP) {
            item.popup = BuildPopup(def.items, system);
            item.popup->qmenu->setTitle(user::Q(def.text));
            item.action = qmenu ? qmenu->addMenu(item.popup->qmenu) : bar->addMenu(item.popup->qmenu);
        } else {
            item.action = qmenu ? qmenu->addAction(user::Q(def.text)) : bar->addAction(user::Q(def.text));
            SetAccelerator(item.action, def.text, system);
        }
        menu->items.push_back(item);
        ApplyState(menu->items.back());
        if (!(def.flags & (MF_SEPARATOR | MF_POPUP)))
            QObject::connect(item.action, &QAction::triggered, qApp,
                             [menu, action = item.action] { Chosen(menu, action); });
    }
}

HMENU BuildPopup(const std::vector<MENUITEMDEF>& defs, bool system) {
    auto* menu = new KynMenu;
    LiveMenus().insert(menu);
    menu->isSystem = system;
    menu->qmenu = new PopupMenu(menu);
    AddItems(menu, menu->qmenu, defs, system);
    QObject::connect(menu->qmenu, &QMenu::aboutToShow, qApp, [menu] {
        HWND owner = OwnerOf(menu);
        if (!owner) return;
        g_menuOpen = true;
        menu->reported = nullptr;
        SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, menu->isSystem ? 1 : 0));
        SendMenuSelect(menu, reinterpret_cast<WPARAM>(menu), MF_POPUP | MF_HILITE);
    });
    QObject::connect(menu->qmenu, &QMenu::hovered, qApp,
                     [menu](QAction* action) { ReportHighlight(menu, action, true); });
    QObject::connect(menu->qmenu, &QMenu::aboutToHide, qApp, [menu] { CheckClosed(OwnerOf(menu)); });
    return menu;
}

MenuItem* Find(HMENU menu, UINT item, UINT flags, HMENU* container = nullptr) {
    if (!Live(menu)) return nullptr;
    if (flags & MF_BYPOSITION) {
        if (item >= menu->items.size()) return nullptr;
        if (container) *container = menu;
        return &menu->items[item];
    }
    for (auto& it : menu->items) {
        if (!it.popup && !(it.flags & MF_SEPARATOR) && it.id == item) {
            if (container) *container = menu;
            return &it;
        }
        if (it.popup)
            if (MenuItem* found = Find(it.popup, item, flags, container)) return found;
    }
    return nullptr;
}

// Where an item goes or is: the popup holding it and its index there. MF_BYPOSITION counts in `menu`
// itself (with `end` allowed for an insertion at the end); MF_BYCOMMAND finds the id below `menu`.
bool Locate(HMENU menu, UINT item, UINT flags, bool end, HMENU* container, std::size_t* index) {
    if (!Live(menu)) return false;
    if (flags & MF_BYPOSITION) {
        if (item == 0xFFFFFFFF && end) item = static_cast<UINT>(menu->items.size());
        if (item > menu->items.size() || (item == menu->items.size() && !end)) return false;
        *container = menu;
        *index = item;
        return true;
    }
    MenuItem* found = Find(menu, item, flags, container);
    if (!found) return false;
    *index = static_cast<std::size_t>(found - (*container)->items.data());
    return true;
}

// The text and state of a string item or separator made at run time on `action`.
void SetItem(HMENU menu, MenuItem& item, UINT flags, UINT id, const char* text) {
    item.flags = flags & (MF_SEPARATOR | kStateFlags);
    item.id = flags & MF_SEPARATOR ? 0 : id;
    item.text = flags & MF_SEPARATOR || !text ? "" : text;
    item.action->setSeparator((flags & MF_SEPARATOR) != 0);
    item.action->setShortcut(QKeySequence());
    item.action->setText(user::Q(item.text));
    if (!(flags & MF_SEPARATOR)) SetAccelerator(item.action, item.text, menu->isSystem);
    ApplyState(item);
}

const std::vector<MENUITEMDEF>& SystemItems(bool dialog) {
    static const std::vector<MENUITEMDEF> window = {
        {MF_STRING, SC_RESTORE, "&Restore", {}},     {MF_STRING, SC_MOVE, "&Move", {}},
        {MF_STRING, SC_SIZE, "&Size", {}},           {MF_STRING, SC_MINIMIZE, "Mi&nimize", {}},
        {MF_STRING, SC_MAXIMIZE, "Ma&ximize", {}},   {MF_SEPARATOR, 0, "", {}},
        {MF_STRING, SC_CLOSE, "&Close\tAlt+F4", {}},
    };
    // A dialog with a modal frame is moved and closed, never sized.
    static const std::vector<MENUITEMDEF> modal = {
        {MF_GRAYED, SC_RESTORE, "&Restore", {}},     {MF_STRING, SC_MOVE, "&Move", {}},
        {MF_GRAYED, SC_SIZE, "&Size", {}},           {MF_GRAYED, SC_MINIMIZE, "Mi&nimize", {}},
        {MF_GRAYED, SC_MAXIMIZE, "Ma&ximize", {}},   {MF_SEPARATOR, 0, "", {}},
        {MF_STRING, SC_CLOSE, "&Close\tAlt+F4", {}},
    };
    return dialog ? modal : window;
}

}  // namespace

void kyn::RegisterMenuResource(const char* name, std::vector<MENUITEMDEF> items) {
    Resources()[user::ResourceKey(name)] = std::move(items);
}

HMENU LoadMenu(HINSTANCE, const char* name) {
    user::EnsureApplication();
    auto it = Resources().find(user::ResourceKey(name));
    if (it == Resources().end()) return nullptr;
    auto* bar = new KynMenu;
    LiveMenus().insert(bar);
    bar->isBar = true;
    for (const auto& def : it->second) {
        MenuItem item;
        item.flags = def.flags;
        item.id = def.id;
        item.text = def.text;
        if (def.flags & MF_POPUP) {
            item.popup = BuildPopup(def.items, false);
            item.popup->qmenu->setTitle(user::Q(def.text));
        }
        bar->items.push_back(item);
    }
    return bar;
}

HMENU kyn::ActivePopupMenu() {
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup) return nullptr;
    for (HMENU menu : LiveMenus())
        if (menu->qmenu == popup) return menu;
    return nullptr;
}

bool kyn::MenuBarActive(HWND hwnd) {
    if (!user::IsLive(hwnd) || !hwnd->menuBar) return false;
    return hwnd->menuBar->hasFocus() || hwnd->menuBar->activeAction() != nullptr;
}

HMENU GetMenu(HWND hwnd) { return user::IsLive(hwnd) ? hwnd->menu : nullptr; }

HMENU GetSubMenu(HMENU menu, int position) {
    if (!Live(menu) || position < 0 || position >= static_cast<int>(menu->items.size())) return nullptr;
    return menu->items[static_cast<std::size_t>(position)].popup;
}

HMENU kyn::FindPopupMenu(HMENU menu, UINT popupId) {
    if (!Live(menu) || popupId == 0) return nullptr;
    for (const auto& item : menu->items) {
        if (!item.popup) continue;
        if (item.id == popupId) return item.popup;
        if (HMENU found = kyn::FindPopupMenu(item.popup, popupId)) return found;
    }
    return nullptr;
}

int GetMenuItemCount(HMENU menu) { return Live(menu) ? static_cast<int>(menu->items.size()) : -1; }

UINT GetMenuItemID(HMENU menu, int position) {
    if (!Live(menu) || position < 0 || position >= static_cast<int>(menu->items.size())) return 0xFFFFFFFF;
    const MenuItem& item = menu->items[static_cast<std::size_t>(position)];
    if (item.popup) return 0xFFFFFFFF;
    return (item.flags & MF_SEPARATOR) ? 0 : item.id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    MenuItem* it = Find(menu, item, flags);
    if (!it) return 0xFFFFFFFF;
    return (it->flags & (kStateFlags | MF_SEPARATOR)) | (it->popup ? MF_POPUP : 0);
}

int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags) {
    MenuItem* it = Find(menu, item, flags);
    if (!it) return 0;
    return user::CopyText(it->text, buffer, size);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
    MenuItem* it = Find(menu, item, check);
    if (!it) return 0xFFFFFFFF;
    DWORD previous = it->flags & MF_CHECKED;
    it->flags = (it->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    ApplyState(*it);
    return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
    MenuItem* it = Find(menu, item, enable);
    if (!it) return -1;
    BOOL previous = static_cast<BOOL>(it->flags & (MF_GRAYED | MF_DISABLED));
    it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    ApplyState(*it);
    return previous;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT id, const char* text) {
    HMENU container = nullptr;
    std::size_t index = 0;
    if ((flags & MF_POPUP) || !Locate(menu, position, flags, true, &container, &index) || !container->qmenu)
        return FALSE;
    QAction* before = index < container->items.size() ? container->items[index].action : nullptr;
    MenuItem item;
    item.action = new QAction(container->qmenu);
    container->qmenu->insertAction(before, item.action);
    SetItem(container, item, flags, id, text);
    if (!(flags & MF_SEPARATOR))
        QObject::connect(item.action, &QAction::triggered, qApp,
                         [container, action = item.action] { Chosen(container, action); });
    container->items.insert(container->items.begin() + static_cast<std::ptrdiff_t>(index), item);
    return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT id, const char* text) {
    HMENU container = nullptr;
    std::size_t index = 0;
    if ((flags & MF_POPUP) || !Locate(menu, position, flags, false, &container, &index) || !container->qmenu)
        return FALSE;
    MenuItem& item = container->items[index];
    if (item.popup) return FALSE;
    const bool wasSeparator = (item.flags & MF_SEPARATOR) != 0;
    SetItem(container, item, flags, id, text);
    if (wasSeparator && !(flags & MF_SEPARATOR))
        QObject::connect(item.action, &QAction::triggered, qApp,
                         [container, action = item.action] { Chosen(container, action); });
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    HMENU container = nullptr;
    std::size_t index = 0;
    if (!Locate(menu, position, flags, false, &container, &index) || !container->qmenu) return FALSE;
    MenuItem item = container->items[index];
    container->items.erase(container->items.begin() + static_cast<std::ptrdiff_t>(index));
    if (container->reported == item.action) container->reported = nullptr;
    if (item.popup) user::DestroyMenuTree(item.popup);
    container->qmenu->removeAction(item.action);
    item.action->deleteLater();
    return TRUE;
}

void DrawMenuBar(HWND hwnd) {
    if (user::IsLive(hwnd) && hwnd->menuBar) hwnd->menuBar->update();
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
    if (!user::IsLive(hwnd) || hwnd->kind == WindowKind::Control) return nullptr;
    if (revert) {
        HMENU fresh = user::MakeSystemMenu(hwnd);
        user::DestroyMenuTree(hwnd->sysMenu);
        hwnd->sysMenu = fresh;
        return nullptr;
    }
    return hwnd->sysMenu;
}

namespace user {

void AttachMenuBar(HWND hwnd, HMENU menu) {
    if (!Live(menu) || !hwnd->widget) return;
    hwnd->menu = menu;
    SetOwner(menu, hwnd);
    auto* bar = new QMenuBar(hwnd->widget);
    bar->setNativeMenuBar(false);
    for (auto& item : menu->items) {
        if (item.popup) {
            item.action = bar->addMenu(item.popup->qmenu);
        } else if (item.flags & MF_SEPARATOR) {
            item.action = bar->addSeparator();
        } else {
            item.action = bar->addAction(Q(item.text));
            QObject::connect(item.action, &QAction::triggered, qApp,
                             [menu, action = item.action] { Chosen(menu, action); });
        }
        ApplyState(item);
    }
    if (auto* layout = qobject_cast<QVBoxLayout*>(hwnd->widget->layout())) layout->setMenuBar(bar);
    hwnd->menuBar = bar;
}

bool MenuBarMnemonic(HWND hwnd, int qtKey, Qt::KeyboardModifiers modifiers, bool open) {
    if ((modifiers & (Qt::ControlModifier | Qt::MetaModifier)) || !(modifiers & Qt::AltModifier)) return false;
    bool letterOrDigit = (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9);
    if (!letterOrDigit || !IsLive(hwnd) || !hwnd->menuBar || !Live(hwnd->menu)) return false;
    return OpenBarPopup(hwnd, QChar(qtKey), nullptr, open);
}

void ActivateMenuBar(HWND hwnd) {
    if (!IsLive(hwnd) || !hwnd->menuBar || !Live(hwnd->menu)) return;
    // As F10 does on this desktop: the first popup opens with nothing highlighted, so that Down
    // highlights its first item (Qt has no public keyboard mode of the bar without a popup).
    for (const auto& item : hwnd->menu->items)
        if (item.action && item.action->isEnabled() && item.action->isVisible() && !(item.flags & MF_SEPARATOR)) {
            hwnd->menuBar->setActiveAction(item.action);
            return;
        }
}

HMENU MakeSystemMenu(HWND hwnd) {
    HMENU menu = BuildPopup(SystemItems(hwnd->kind == WindowKind::Dialog), true);
    SetOwner(menu, hwnd);
    return menu;
}

void ShowSystemMenu(HWND hwnd) {
    if (!IsLive(hwnd) || !Live(hwnd->sysMenu) || !hwnd->widget) return;
    QWidget* w = hwnd->widget->window();
    hwnd->sysMenu->qmenu->popup(w->mapToGlobal(QPoint(0, 0)));
}

bool SystemCloseEnabled(HWND hwnd) {
    if (!IsLive(hwnd) || !Live(hwnd->sysMenu)) return true;
    UINT state = GetMenuState(hwnd->sysMenu, SC_CLOSE, MF_BYCOMMAND);
    return state == 0xFFFFFFFF || (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

void DestroyMenuTree(HMENU menu) {
    if (!Live(menu)) return;
    for (auto& item : menu->items)
        if (item.popup) DestroyMenuTree(item.popup);
    LiveMenus().erase(menu);
    if (menu->qmenu) menu->qmenu->deleteLater();
    delete menu;
}

}  // namespace user
