// WinHelp over a help window that shows HTML pages compiled into the program's resources.
#pragma once
#include <string>
#include <vector>
#include "platform/types.h"

namespace kyn {
struct AccessibleNode;  // platform/user/inspect.h
}  // namespace kyn

constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_CONTENTS = 0x0003;
constexpr UINT HELP_HELPONHELP = 0x0004;

// HELP_INDEX opens the help window at the index page of `helpFile` (KYNVW.HLP: the pages under the
// Qt resource prefix ":/help/", index.html first); HELP_QUIT closes it.
BOOL WinHelp(HWND hwnd, const char* helpFile, UINT command, DWORD data);
namespace kyn {
// The help window at `page` of KYNVW.HLP ("printing.html"; the index for an unknown one), opened
// over the main window of hwnd (a dialog's owner) and kept above hwnd's window.
BOOL ShowHelpPage(HWND hwnd, const char* page);

// For tests: whether the help window is open, and the page it shows.
bool HelpWindowOpen();
std::string HelpWindowPage();
// For tests: what a screen reader reads of the help window, and an action of an object in it
// (inspect.h's forms for a window).
kyn::AccessibleNode HelpWindowAccessible();
bool DoHelpWindowAction(const std::vector<int>& path, const std::string& action);
}  // namespace kyn
