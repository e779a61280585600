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

}  // namespace kyn
