// For tests: what assistive technology reads of a window (through Qt's accessibility API, which the
// AT-SPI bridge serves to screen readers), the events it is sent, and the colours a dialog shows.
#pragma once
#include <string>
#include <vector>
#include "platform/user/user.h"

namespace kyn {

struct AccessibleNode {
    std::string role;  // Qt's name of the role: "Window", "Pane", "Button", "RadioButton", "StatusBar", ...
    std::string name;
    std::string description;
    std::string text;  // the whole text of an object with a text (a document)
    bool focused = false, checkable = false, checked = false, disabled = false;
    std::vector<std::string> actions;     // "Press", "ShowMenu", ...
    std::vector<std::string> labelledBy;  // the names of the objects that label it
    std::vector<AccessibleNode> children;
};
// The accessible object of a window, dialog or control, with everything below it.
AccessibleNode AccessibleTree(HWND hwnd);
// The same of the active window, whatever made it (a chooser or message box of the toolkit too).
AccessibleNode ActiveWindowAccessibleTree();
// Every node of the tree, depth first, the root first.
std::vector<const AccessibleNode*> AccessibleNodes(const AccessibleNode& root);
// Does `action` ("Press", "ShowMenu") of the object reached from `hwnd`'s by the child indexes `path`.
bool DoAccessibleAction(HWND hwnd, const std::vector<int>& path, const std::string& action);

// From now on accessibility is active, as when a screen reader runs, and its events are recorded (the
// layer's own also where Qt drops them: under the offscreen platform accessibility never becomes active).
void RecordAccessibleEvents();
struct AccessibleEventRecord {
    std::string type;  // Qt's name of the event: "Focus", "NameChanged", "DescriptionChanged", ...
    std::string role;  // of the object it is about
    std::string name;  // of that object when the event was sent
};
std::vector<AccessibleEventRecord> TakeAccessibleEvents();  // the events since the last call

// The tooltip a window or control shows when the mouse rests at client point (x, y), "" for none.
std::string ToolTipAt(HWND hwnd, int x, int y);

// The application's palette for the next windows and dialogs (and those open now): the default
// of the style, or these colours for windows and buttons, for lists and fields, and for every text.
void UseStylePalette();
void UsePalette(COLORREF window, COLORREF base, COLORREF text, COLORREF highlight, COLORREF highlightedText);
// The contrast ratio of a control's text on its background as its dialog shows it: in the control's
// rectangle less a 3-pixel border, the commonest colour is the background and the colour farthest
// from it in luminance the text. 0 for an icon or a frame, and when the control shows one colour only.
double ShownTextContrast(HWND control);
// The contrast ratio of two colours, from 1 to 21 (WCAG 2).
double ContrastRatio(COLORREF a, COLORREF b);

// The controls of a dialog, in template order.
std::vector<HWND> DialogControls(HWND hdlg);
// The application palette's window colour and window-text colour (what the desktop's theme gave).
COLORREF PaletteWindowColour();
COLORREF PaletteWindowTextColour();
// Whether Qt has the platform theme plugin `name` ("gtk3") installed.
bool PlatformThemeInstalled(const std::string& name);

}  // namespace kyn
