// The house's own additions to the windows layer: calls Windows does not have, in namespace kyn so
// that a reader sees at the call that they are none of its.
#pragma once
#include <string>
#include "platform/types.h"

namespace kyn {

// The whole text of a window or control (GetWindowText without a buffer's limit).
std::string GetWindowTextString(HWND hwnd);

// Starts the platform (the Qt application) for a program; returns its instance. Called once by main().
HINSTANCE PlatformStartup(int& argc, char** argv);
// For a program without windows (kyntool), called first: Qt's offscreen platform unless
// QT_QPA_PLATFORM names another, so no display is needed, and Qt's own notes ("XDG_RUNTIME_DIR not
// set" and the like) kept off stderr; only a fatal one is still written.
void PlatformHeadless();

}  // namespace kyn
