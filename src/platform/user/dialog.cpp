// Dialogs built from templates: the dialog widget, its controls at their converted positions, modal and
// modeless runs, and the keys of a dialog (Enter, Esc, the close button, Alt+Space).
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <map>
#include "platform/user/controls.h"
#include "platform/user/internal.h"

namespace {

// The map is a function-local static, built on the first call, so a registration that runs during
// static initialisation of another source still finds it ready. Keys are made by
// user::ResourceKey, and storing and looking up must both go through it to meet.
std::map<std::string, DLGTEMPLATEDEF>& Templates() {
    static std::map<std::string, DLGTEMPLATEDEF> templates;
    return templates;
}

// The low four bits of a button's style hold its kind as a number, not as flags. They have to be
// masked and compared whole: BS_GROUPBOX (7) also has the bit of BS_DEFPUSHBUTTON (1) set.
bool IsPushButton(HWND c) {
    if (c->controlKind != ControlKind::Button) return false;
    DWORD kind = c->controlStyle & 0xF;
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
}

// The id that Enter gives: the push button with the focus, else the default push button.
int EnterId(HWND hdlg) {
    HWND focus = GetFocus();
    // A focused button of another dialog does not count, hence the check of the parent.
    if (user::IsLive(focus) && focus->parent == hdlg && IsPushButton(focus)) return focus->id;
    // A disabled default button turns Enter off: the result 0 tells the callers to send nothing.
    for (HWND c : hdlg->controls)
        if (c->id == hdlg->defaultId && c->widget && !c->widget->isEnabled()) return 0;
    return hdlg->defaultId;
}

// The id is cut to 16 bits, so -1 arrives as 0xFFFF. The notification code travels in the high
// word of lParam and the low word stays 0, so the procedure gets no control handle here.
void Command(HWND hdlg, int id) {
    if (user::IsLive(hdlg)) SendMessage(hdlg, WM_COMMAND, static_cast<WORD>(id), MAKELPARAM(0, BN_CLICKED));
}

// Up, Down, Page Up and Page Down that a one-line edit box with the focus does not use.
UINT ArrowFromEdit(int key) {
    HWND focus = GetFocus();
    // Zero stands for "not such a key or no edit box focused", and keyPressEvent then leaves the
    // key to Qt.
    if (!user::IsLive(focus) || focus->controlKind != ControlKind::Edit) return 0;
    switch (key) {
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    default: return 0;
    }
}

// Turns the Qt events of a dialog into messages for its procedure. Qt's own ways of closing are
// blocked, so the widget stays up until the procedure, or the code running the dialog, ends it.
class DialogWidget : public QDialog {
public:
    DialogWidget(HWND hdlg, QWidget* owner) : QDialog(owner), hdlg_(hdlg) {}
    void reject() override {}  // the dialog closes only through EndDialog or DestroyWindow
    void accept() override {}

protected:
    void keyPressEvent(QKeyEvent* e) override {
        HWND hdlg = hdlg_;
        int key = e->key();
        // The help request goes to the outermost live window of the owner chain. wParam is the
        // dialog and lParam points into its helpPage string, so a receiver that needs the page
        // after the dialog is gone must copy it. With no owner the key is swallowed.
        if (key == Qt::Key_F1 && !hdlg->helpPage.empty()) {
            HWND top = hdlg;
            while (user::IsLive(top->parent)) top = top->parent;
            if (top != hdlg)
                SendMessage(top, WM_HELP, reinterpret_cast<WPARAM>(hdlg),
                            reinterpret_cast<LPARAM>(hdlg->helpPage.c_str()));
        } else if (key == Qt::Key_Escape) {
            Command(hdlg, IDCANCEL);
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (int id = EnterId(hdlg)) Command(hdlg, id);
        } else if (UINT vk = ArrowFromEdit(key)) {
            // Here lParam carries the handle of the focused edit box, not the repeat count and
            // scan code that WM_KEYDOWN has in Windows.
            SendMessage(hdlg, WM_KEYDOWN, vk, reinterpret_cast<LPARAM>(GetFocus()));
        } else {
            // Calls QWidget directly and so passes over QDialog's own key handling.
            QWidget::keyPressEvent(e);
        }
    }
    void resizeEvent(QResizeEvent* e) override {
        QDialog::resizeEvent(e);
        if (user::IsLive(hdlg_) && hdlg_->dlgProc)
            SendMessage(hdlg_, WM_SIZE, SIZE_RESTORED,
                        MAKELPARAM(static_cast<WORD>(width()), static_cast<WORD>(height())));
    }
    void closeEvent(QCloseEvent* e) override {
        // Ignoring the event first keeps Qt from hiding the widget. The request becomes SC_CLOSE,
        // which the procedure may answer or refuse; with the system menu's close disabled nothing
        // is sent.
        e->ignore();
        if (user::IsLive(hdlg_) && user::SystemCloseEnabled(hdlg_)) SendMessage(hdlg_, WM_SYSCOMMAND, SC_CLOSE, 0);
    }

private:
    HWND hdlg_;
};

HWND FirstFocusable(HWND hdlg) {
    for (HWND c : hdlg->controls) {
        // isHidden() is used because this runs before the dialog is shown, when isVisible() is
        // false for every child.
        if (!c->widget || !c->widget->isEnabled() || c->widget->isHidden()) continue;
        if (c->controlKind == ControlKind::Static) continue;
        if (c->controlKind == ControlKind::Button && (c->controlStyle & 0xF) == BS_GROUPBOX) continue;
        return c;
    }
    return nullptr;
}

// Builds the dialog hidden and sends WM_INITDIALOG last, when all controls exist. Returns null for
// an unknown template and also when the procedure destroys the dialog during WM_INITDIALOG;
// DialogBoxParam tells the two apart by whether `modal` was marked as ended.
HWND MakeDialog(const char* tmplName, HWND owner, DLGPROC proc, LPARAM param, ModalState* modal) {
    user::EnsureApplication();
    auto it = Templates().find(user::ResourceKey(tmplName));
    if (it == Templates().end()) return nullptr;
    // The reference survives the registration of further templates, since std::map does not move
    // its elements.
    const DLGTEMPLATEDEF& tmpl = it->second;

    auto* hdlg = new KynWindow;
    hdlg->kind = WindowKind::Dialog;
    hdlg->dlgProc = proc;
    hdlg->style = tmpl.style;
    // An owner that is no longer live counts as none, which also selects the centred position
    // below.
    hdlg->parent = user::IsLive(owner) ? owner : nullptr;
    hdlg->modalState = modal;
    hdlg->templateName = it->first;
    hdlg->helpPage = tmpl.helpPage;

    auto* dialog = new DialogWidget(hdlg, user::OwnerWidget(owner));
    dialog->setModal(false);
    dialog->setWindowFlags(user::DialogFrameFlags());
    dialog->setFont(user::DialogFont());
    dialog->setWindowTitle(user::Caption(tmpl.caption.c_str()));
    RECT size = kyn::DialogUnitsToPixels(tmpl.x, tmpl.y, tmpl.cx, tmpl.cy);
    if (tmpl.style & WS_THICKFRAME) {  // resizable from its template's size up; WM_SIZE tells the procedure
        dialog->setMinimumSize(size.right - size.left, size.bottom - size.top);
        dialog->resize(size.right - size.left, size.bottom - size.top);
    } else {
        dialog->setFixedSize(size.right - size.left, size.bottom - size.top);
    }
    // Position: in dialog units from the owner's client area, else centred on the screen.
    QPoint origin;
    if (hdlg->parent && hdlg->parent->widget) {
        QWidget* base = hdlg->parent->client ? hdlg->parent->client : hdlg->parent->widget.data();
        origin = base->mapToGlobal(QPoint(size.left, size.top));
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // The template's x and y are not used here. On an available area of 1920 by 1040 at 0,0
        // the centre is 959,519, so a dialog of 400 by 200 goes to 759,419.
        QRect avail = screen->availableGeometry();
        origin = avail.center() - QPoint(dialog->width() / 2, dialog->height() / 2);
    }
    dialog->move(origin);
    user::Register(hdlg, dialog);
    // The widget owns the window record: it is freed when Qt destroys the widget, and must not be
    // deleted anywhere else.
    QObject::connect(dialog, &QObject::destroyed, [hdlg] { delete hdlg; });

    std::vector<std::string> texts;
    for (const DLGITEMDEF& item : tmpl.items) {
        HWND control = user::MakeControl(hdlg, dialog, item);
        hdlg->controls.push_back(control);
        texts.push_back(item.text);
        // With several default push buttons in a template, the last one wins.
        if (item.kind == ControlKind::Button && (item.style & 0xF) == BS_DEFPUSHBUTTON) hdlg->defaultId = item.id;
    }
    user::FinishControls(hdlg, texts);
    hdlg->sysMenu = user::MakeSystemMenu(hdlg);
    if (user::Ctl3dActive()) user::ApplyCtl3d(dialog);

    HWND focus = FirstFocusable(hdlg);
    // A nonzero answer asks for the focus to be set here; zero means the procedure has dealt with
    // the focus itself.
    BOOL setFocus = SendMessage(hdlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(focus), param) != 0;
    if (!user::IsLive(hdlg)) return nullptr;
    if (setFocus) {
        focus = FirstFocusable(hdlg);  // WM_INITDIALOG may have disabled or removed it
        if (focus && focus->widget) focus->widget->setFocus(Qt::TabFocusReason);
    }
    return hdlg;
}

void ShowDialog(HWND hdlg, bool modal) {
    // A dialog that called EndDialog during WM_INITDIALOG is still live but must not appear.
    if (!user::IsLive(hdlg) || hdlg->ended || !hdlg->widget) return;
    QWidget* w = hdlg->widget;
    // Has to come before show(): Qt does not apply a change of modality to a visible window.
    if (modal) w->setWindowModality(Qt::ApplicationModal);
    w->show();
    user::Raise(w);
    w->activateWindow();
}

}  // namespace

void kyn::RegisterDialogResource(const char* name, DLGTEMPLATEDEF tmpl) {
    Templates()[user::ResourceKey(name)] = std::move(tmpl);
}

// Going through MAKEINTRESOURCE gives the same key as a caller who passes MAKEINTRESOURCE(number)
// to DialogBox.
void kyn::RegisterDialogResource(int number, DLGTEMPLATEDEF tmpl) {
    Templates()[user::ResourceKey(MAKEINTRESOURCE(number))] = std::move(tmpl);
}

// Horizontal units are quarters of the base width, vertical ones eighths of the base height. The
// edges are converted, not the sizes, so neighbours that share an edge still meet after rounding
// down. With a base width of 7, x = 3 and cx = 5 give left 5 and right 14, a width of 9, where 5 *
// 7 / 4 alone would give 8.
RECT kyn::DialogUnitsToPixels(int x, int y, int cx, int cy) {
    SIZE base = user::DialogBaseUnits();
    return RECT{x * base.cx / 4, y * base.cy / 8, (x + cx) * base.cx / 4, (y + cy) * base.cy / 8};
}

int DialogBox(HINSTANCE instance, const char* tmpl, HWND owner, DLGPROC proc) {
    return DialogBoxParam(instance, tmpl, owner, proc, 0);
}

// Runs the dialog until EndDialog is called or its window is gone. The outcome is kept in the
// local `state`, which stays readable after the window is destroyed. Returns -1 when no dialog
// could be made and none was ended.
int DialogBoxParam(HINSTANCE, const char* tmpl, HWND owner, DLGPROC proc, LPARAM param) {
    user::EnsureApplication();
    kyn::DialogScript script;
    // Asked for before MakeDialog, thus before a WM_INITDIALOG handler can open a nested dialog.
    bool scripted = user::TakeDialogScript(&script);
    ModalState state;
    user::ModalOwner modalOwner(owner);
    HWND hdlg = MakeDialog(tmpl, owner, proc, param, &state);
    if (!hdlg) return state.ended ? state.result : -1;
    ShowDialog(hdlg, true);
    auto done = [&state, hdlg] { return state.ended || !user::IsLive(hdlg); };
    if (scripted) {
        if (!done()) script(hdlg);
        // Messages the script posted may themselves end the dialog, so they are delivered before
        // it is judged to be still up.
        user::DispatchPosted();
        // A script that leaves the dialog up cancels it, as a user closing it would.
        if (!done()) Command(hdlg, IDCANCEL);
        // Reached when the procedure does not end the dialog on IDCANCEL.
        if (!done()) EndDialog(hdlg, IDCANCEL);
    } else if (!user::RunModalLoop(done) && !done()) {
        // The loop gave up with the dialog still open, so it counts as cancelled.
        EndDialog(hdlg, IDCANCEL);
    }
    if (user::IsLive(hdlg)) {
        // `state` lives in this call's frame, so the window must lose its pointer before the
        // function returns.
        hdlg->modalState = nullptr;
        if (!state.ended) state.caption = kyn::GetWindowTextString(hdlg);
    }
    user::RecordDialog(kyn::ShownDialog{user::ResourceKey(tmpl), state.caption, state.result});
    // The dialog goes first, then its owner is enabled and active again (modalOwner's end).
    if (user::IsLive(hdlg)) DestroyWindow(hdlg);
    return state.result;
}

// Without a ModalState, EndDialog merely marks and hides such a dialog, and the caller has to
// destroy it. It is shown at once only if the template has WS_VISIBLE.
HWND CreateDialog(HINSTANCE, const char* tmpl, HWND owner, DLGPROC proc) {
    HWND hdlg = MakeDialog(tmpl, owner, proc, 0, nullptr);
    if (hdlg && (hdlg->style & WS_VISIBLE)) ShowDialog(hdlg, false);
    return hdlg;
}

// Only records the result and hides the widget. The window and its controls stay usable for the
// rest of the handler, and DialogBoxParam destroys them once its loop sees `ended`. A second call
// replaces the result.
BOOL EndDialog(HWND hdlg, int result) {
    if (!user::IsLive(hdlg) || hdlg->kind != WindowKind::Dialog) return FALSE;
    hdlg->ended = true;
    hdlg->result = result;
    if (hdlg->modalState) {
        hdlg->modalState->ended = true;
        hdlg->modalState->result = result;
        // Read now, because the window may be gone when DialogBoxParam records the dialog.
        hdlg->modalState->caption = kyn::GetWindowTextString(hdlg);
    }
    if (hdlg->widget) hdlg->widget->hide();
    return TRUE;
}

// TRUE means the message is used up and the caller must not dispatch it again. That includes an
// Enter that finds no enabled default button, and WM_CHAR, which is dropped.
BOOL IsDialogMessage(HWND hdlg, MSG* msg) {
    if (!msg || !user::IsLive(hdlg)) return FALSE;
    bool mine = msg->hwnd == hdlg ||
                (user::IsLive(msg->hwnd) && msg->hwnd->parent == hdlg && msg->hwnd->kind == WindowKind::Control);
    if (!mine) return FALSE;
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE)
        Command(hdlg, IDCANCEL);
    else if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        if (int id = EnterId(hdlg)) Command(hdlg, id);
    } else if (msg->message != WM_CHAR)
        DispatchMessage(msg);
    return TRUE;
}

HWND GetDlgItem(HWND hdlg, int id) {
    if (!user::IsLive(hdlg)) return nullptr;
    // When ids repeat, the first live control in template order is found.
    for (HWND c : hdlg->controls)
        if (c->id == id && user::IsLive(c)) return c;
    return nullptr;
}

int GetDlgCtrlID(HWND control) { return user::IsLive(control) ? control->id : 0; }

BOOL SetDlgItemText(HWND hdlg, int id, const char* text) {
    HWND c = GetDlgItem(hdlg, id);
    if (!c) return FALSE;
    SendMessage(c, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
    return TRUE;
}

UINT GetDlgItemText(HWND hdlg, int id, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // Emptied first, so a missing control leaves an empty string.
    buffer[0] = '\0';
    HWND c = GetDlgItem(hdlg, id);
    return c ? static_cast<UINT>(GetWindowText(c, buffer, size)) : 0;
}

BOOL SetDlgItemInt(HWND hdlg, int id, UINT value, BOOL isSigned) {
    // The same bits read two ways: 0xFFFFFFFF becomes "-1" when signed and "4294967295" when not.
    std::string text = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
    return SetDlgItemText(hdlg, id, text.c_str());
}

// Zero is both a valid number and the failure result; only `translated` tells them apart.
UINT GetDlgItemInt(HWND hdlg, int id, BOOL* translated, BOOL isSigned) {
    if (translated) *translated = FALSE;
    HWND c = GetDlgItem(hdlg, id);
    if (!c) return 0;
    QString text = user::Q(kyn::GetWindowTextString(c)).trimmed();
    bool ok = false;
    // Parsed in 64 bits so that values beyond 32 bits can be seen and refused: "4294967296" fails.
    // "-1" gives 0xFFFFFFFF when signed and fails when unsigned.
    long long v = text.toLongLong(&ok);
    if (!ok || (!isSigned && v < 0) || v > 0xFFFFFFFFLL || v < -0x80000000LL) return 0;
    if (translated) *translated = TRUE;
    return static_cast<UINT>(v);
}

LRESULT SendDlgItemMessage(HWND hdlg, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND c = GetDlgItem(hdlg, id);
    return c ? SendMessage(c, message, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND hdlg, int id, UINT check) {
    HWND c = GetDlgItem(hdlg, id);
    if (!c) return FALSE;
    SendMessage(c, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND hdlg, int id) {
    HWND c = GetDlgItem(hdlg, id);
    return c ? static_cast<UINT>(SendMessage(c, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND hdlg, int firstId, int lastId, int checkId) {
    if (!user::IsLive(hdlg)) return FALSE;
    // Both ends of the id range are included, and buttons of every kind in it are set. A checkId
    // outside the range leaves them all unchecked.
    for (HWND c : hdlg->controls)
        if (c->id >= firstId && c->id <= lastId && c->controlKind == ControlKind::Button)
            SendMessage(c, BM_SETCHECK, c->id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

namespace user {

// The size is in pixels, so it does not follow the screen's DPI. DialogBaseUnits measures this
// same font, so changing it rescales every dialog.
QFont DialogFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

SIZE DialogBaseUnits() {
    // Font metrics need the application object to exist. The units are then measured once and
    // kept.
    EnsureApplication();
    static SIZE units = [] {
        QFontMetrics fm(DialogFont());
        // The average width of the alphabet, rounded, as Windows measures a dialog font.
        int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        // Dividing the width of 52 letters by 26 gives twice the average, which is then halved
        // with rounding: 364 gives 14 and then 7, while 390 gives 15 and then 8.
        return SIZE{(width / 26 + 1) / 2, fm.height()};
    }();
    return units;
}

LRESULT DefDialogProcedure(HWND hdlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // Closing thus reaches the procedure as the same command as Esc.
    case WM_CLOSE: Command(hdlg, IDCANCEL); return 0;
    case WM_SYSCOMMAND:
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: return DefWindowProc(hdlg, message, wParam, lParam);
    default: return 0;
    }
}

void Notify(HWND control, WORD code) {
    // notifySuppressed is a count, so suppressions can nest, and the control speaks again only
    // when it is back at zero.
    if (!IsLive(control) || control->notifySuppressed > 0 || !IsLive(control->parent)) return;
    SendMessage(control->parent, WM_COMMAND, static_cast<WORD>(control->id), MAKELPARAM(0, code));
}

}  // namespace user
