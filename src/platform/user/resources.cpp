// Icons, cursors, the Ctl3d look, key codes and the text helpers of USER.
#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <map>
#include "platform/user/internal.h"

namespace {

// Supplies windows with their looks and translates between Qt's and Windows' conventions. Pixel
// data is stored by resource key and turned into lasting icon handles on first load, while cursors
// come from three fixed objects and are shown through a single Qt override. One flag records
// whether the three-dimensional look is on, and dialogs get that look as a palette. The remaining
// functions map key codes in both directions and copy or clean up text.
std::map<std::string, QImage>& Icons() {
    static std::map<std::string, QImage> icons;
    return icons;
}

// The picture of IDI_APPLICATION: a framed window.
QImage ApplicationIcon() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(2, 4, 28, 24, Qt::white);
    p.fillRect(2, 4, 28, 5, QColor(0, 0, 128));
    p.setPen(Qt::black);
    // With a one-pixel pen drawRect covers one pixel more than its size, so 27 by 23 frames
    // exactly the 28 by 24 area filled above.
    p.drawRect(2, 4, 27, 23);
    return image;
}

bool g_ctl3d = false;
// True while exactly one override of ours lies on Qt's cursor stack; SetCursor relies on this to
// restore once and no more.
bool g_cursorOverridden = false;
HCURSOR g_cursor = nullptr;

// Searched from the front in both directions, so order matters: Return and Enter both give
// VK_RETURN, and VK_RETURN gives back Key_Return because it stands first.
const std::pair<int, UINT> kKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},     {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Escape, VK_ESCAPE},  {Qt::Key_Space, VK_SPACE}, {Qt::Key_PageUp, VK_PRIOR},  {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},        {Qt::Key_Home, VK_HOME},   {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Down, VK_DOWN},   {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Alt, VK_MENU},
};

}  // namespace

// Takes rows from top to bottom, one 0xAARRGGBB value per pixel. A second registration under the
// same key replaces the picture, but an icon that LoadIcon has already handed out keeps the old
// one.
void kyn::RegisterIconResource(const char* name, int width, int height, std::vector<std::uint32_t> argb) {
    // The loop below reads width times height values: a 2 by 3 icon needs 6, the last at index 2 *
    // 2 + 1 = 5. Data that is too short is ignored as a whole, and surplus values are not used.
    if (width <= 0 || height <= 0 || argb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return;
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, argb[static_cast<std::size_t>(y * width + x)]);
    Icons()[user::ResourceKey(name)] = image;
}

// Each key gets one handle, and later calls return the same one. The handles point into a
// std::map, whose elements stay in place when others are added, so they remain valid until the
// program ends.
HICON LoadIcon(HINSTANCE, const char* name) {
    static std::map<std::string, KynIcon> loaded;
    std::string key = user::ResourceKey(name);
    auto it = loaded.find(key);
    if (it != loaded.end()) return &it->second;
    QImage image;
    // This compares the pointer itself and not the characters behind it.
    if (name == IDI_APPLICATION)
        image = ApplicationIcon();
    else
        image = user::IconResource(key);
    // A miss is not stored, so a name that is registered later can still be loaded.
    if (image.isNull()) return nullptr;
    return &(loaded[key] = KynIcon{image});
}

// Handles point to static objects and must not be deleted. An unknown name gives null, which
// SetCursor and ApplyClassCursor treat as the arrow.
HCURSOR LoadCursor(HINSTANCE, const char* name) {
    static KynCursor arrow{Qt::ArrowCursor}, wait{Qt::WaitCursor}, ibeam{Qt::IBeamCursor};
    if (name == IDC_ARROW) return &arrow;
    if (name == IDC_WAIT) return &wait;
    if (name == IDC_IBEAM) return &ibeam;
    return nullptr;
}

// Shows the cursor at once over every window of the program; the arrow (or none) gives the windows
// back their own cursors.
HCURSOR SetCursor(HCURSOR cursor) {
    user::EnsureApplication();
    HCURSOR previous = g_cursor;
    g_cursor = cursor;
    bool plain = !cursor || cursor->shape == Qt::ArrowCursor;
    // Qt stacks override cursors, so a second shape changes the top entry instead of adding one.
    // Wait, I-beam, arrow thus runs as set, change, restore, and leaves the stack as it was.
    if (plain) {
        if (g_cursorOverridden) QGuiApplication::restoreOverrideCursor();
        g_cursorOverridden = false;
    } else if (g_cursorOverridden) {
        QGuiApplication::changeOverrideCursor(QCursor(cursor->shape));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(cursor->shape));
        g_cursorOverridden = true;
    }
    return previous;
}

BOOL Ctl3dRegister(HINSTANCE) { return TRUE; }

BOOL Ctl3dAutoSubclass(HINSTANCE) {
    g_ctl3d = true;
    return TRUE;
}

// Applies the palette again to every open dialog, since ApplyCtl3d starts from the application
// palette, which may have changed.
BOOL Ctl3dColorChange() {
    if (!g_ctl3d) return FALSE;
    for (HWND hwnd : user::TopLevelWindows())
        if (hwnd->kind == WindowKind::Dialog && hwnd->widget) user::ApplyCtl3d(hwnd->widget);
    return TRUE;
}

// Only clears the flag; dialogs that already have the palette keep it.
BOOL Ctl3dUnregister(HINSTANCE) {
    g_ctl3d = false;
    return TRUE;
}

namespace user {

bool Ctl3dActive() { return g_ctl3d; }

// The raised three-dimensional look: button-face grey dialogs whose controls the Fusion style
// draws with raised buttons and sunken fields.
void ApplyCtl3d(QWidget* dialog) {
    // Roles not set below keep the application's colours.
    QPalette pal = QApplication::palette();
    const QColor face(192, 192, 192);
    pal.setColor(QPalette::Window, face);
    pal.setColor(QPalette::Button, face);
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Light, Qt::white);
    pal.setColor(QPalette::Midlight, QColor(223, 223, 223));
    pal.setColor(QPalette::Mid, QColor(160, 160, 160));
    pal.setColor(QPalette::Dark, QColor(128, 128, 128));
    pal.setColor(QPalette::Shadow, Qt::black);
    // Texts with the backgrounds they stand on: black on the face and on white fields and lists, and a
    // selection in Windows' dark blue, whatever colours the desktop's theme gives its own texts.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(role, Qt::black);
    pal.setColor(QPalette::Highlight, QColor(0, 0, 128));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    pal.setColor(QPalette::BrightText, Qt::white);
    pal.setColor(QPalette::Link, QColor(0, 0, 255));
    pal.setColor(QPalette::LinkVisited, QColor(128, 0, 128));
    // Greyed texts in Windows' grey text colour: the style's own disabled grey vanishes on the face.
    const QColor grayText(128, 128, 128);
    // Must follow the black text colours above: setColor without a group writes the disabled group
    // too and would undo the grey.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, grayText);
    pal.setColor(QPalette::Disabled, QPalette::Light, Qt::white);
    dialog->setPalette(pal);
    // Lets Qt fill the dialog with the Window colour before it paints, even if the widget is a
    // child.
    dialog->setAutoFillBackground(true);
}

void Raise(QWidget* widget) {
    if (widget && QGuiApplication::platformName() != QLatin1String("offscreen")) widget->raise();
}

QImage IconImage(HICON icon) { return icon ? icon->image : QImage(); }

// Uses find and not the index operator, so asking for an unknown name adds no empty entry. The
// null image is what LoadIcon tests for.
QImage IconResource(const std::string& name) {
    auto it = Icons().find(name);
    return it == Icons().end() ? QImage() : it->second;
}

// Sets the cursor on the client widget only; an override from SetCursor hides it for as long as it
// lasts.
void ApplyClassCursor(HWND hwnd) {
    if (!IsLive(hwnd) || !hwnd->client || !hwnd->cls) return;
    HCURSOR c = hwnd->cls->wc.hCursor;
    hwnd->client->setCursor(QCursor(c ? c->shape : Qt::ArrowCursor));
}

// Letters, digits and F1 to F12 are continuous ranges in both systems, so an offset is enough; the
// rest is looked up. Zero means there is no counterpart.
UINT VirtualKey(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<UINT>('A' + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<UINT>('0' + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return VK_F1 + static_cast<UINT>(qtKey - Qt::Key_F1);
    for (const auto& k : kKeys)
        if (k.first == qtKey) return k.second;
    return 0;
}

// Reverses VirtualKey, with the upper F-key limit excluded. PostKeyWith sends nothing when this
// returns 0.
int QtKey(UINT vk) {
    if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + static_cast<int>(vk - 'A');
    if (vk >= '0' && vk <= '9') return Qt::Key_0 + static_cast<int>(vk - '0');
    if (vk >= VK_F1 && vk < VK_F1 + 12) return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
    for (const auto& k : kKeys)
        if (k.second == vk) return k.first;
    return 0;
}

int CopyText(const std::string& text, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // One byte is kept for the closing zero. For "né" (6E C3 A9) and size 3, n starts at 2, the
    // byte there is a continuation byte, so n drops to 1 and only "n" is copied.
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    // Never cut inside a UTF-8 sequence.
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), buffer);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

// Removes the marks for access keys unless noPrefix is set: "&Save" becomes "Save", "A && B"
// becomes "A & B", and a single "&" at the end disappears.
QString StaticLabel(const std::string& text, bool noPrefix) {
    QString t = Q(text);
    if (noPrefix) return t;
    QString out;
    for (int i = 0; i < t.size(); ++i) {
        if (t[i] == '&') {
            // The extra step over the second "&" keeps it from being read as the start of another
            // mark.
            if (i + 1 < t.size() && t[i + 1] == '&') out += '&', ++i;
            continue;
        }
        out += t[i];
    }
    return out;
}

}  // namespace user
