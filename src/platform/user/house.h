// The house's own additions to the windows layer: calls Windows does not have, in namespace kyn so
// that a reader sees at the call that they are none of its.
#pragma once
#include <string>
#include <vector>
#include "platform/types.h"

namespace kyn {

// The whole text of a window or control (GetWindowText without a buffer's limit).
std::string GetWindowTextString(HWND hwnd);

// Starts the platform (the Qt application) for a program; returns its instance. Called once by main().
// When no display can be opened the program ends here with exit status 1 and one line on stderr
// ("kynvw: cannot open the display :0"), not with the toolkit's abort.
HINSTANCE PlatformStartup(int& argc, char** argv);
// The arguments after the program's name that are no option of its own or of the toolkit
// (-platform NAME, -style NAME, ...) nor the value of one, as PlatformStartup would leave them.
std::vector<std::string> ProgramOperands(int argc, char** argv);
// For a program without windows (kyntool), called first: Qt's offscreen platform unless
// QT_QPA_PLATFORM names another, so no display is needed, and Qt's own notes ("XDG_RUNTIME_DIR not
// set" and the like) kept off stderr; only a fatal one is still written.
void PlatformHeadless();

// ---- What assistive technology (a screen reader, through AT-SPI) is told of a painted client area -------
// The boxes a window painted, each exposed as a child of its client area: a push button with a name
// and a description, at the area a click uses. Its default action is that click (WM_LBUTTONDOWN and
// WM_LBUTTONUP in the middle of the area, posted); showing its menu is the right click. The tooltip
// over an area is its name with the description on the next line. While the client area has the
// keyboard, Tab and Shift+Tab move the accessible focus from box to box and Enter or Space clicks the
// box it is on, which shows a focus frame (drawn over the window's painting, never into it).
struct AccessibleItem {
    int id = 0;   // the program's own number for the box; the focus follows it across updates
    RECT area{};  // client coordinates
    std::string name;
    std::string description;
};
// Replaces the boxes of `hwnd`'s client area, which assistive technology knows as `viewName`. A box
// whose name or description changed is announced as changed. The focus stays on the box of its id,
// or goes to the first box when that id is gone.
void SetAccessibleItems(HWND hwnd, const std::string& viewName, std::vector<AccessibleItem> items);
// Puts the accessible focus on box `id` and, while the client area has the keyboard, announces it.
void SetAccessibleFocus(HWND hwnd, int id);
int GetAccessibleFocus(HWND hwnd);  // the id of the box with the accessible focus, -1 for none
// The status bar a window painted at `area` (empty: none) with its text; a new text is announced.
void SetAccessibleStatusBar(HWND hwnd, const RECT& area, const std::string& text);

}  // namespace kyn
