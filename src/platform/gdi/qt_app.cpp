// The one start of the program's Qt application, below the windows layer: the viewer starts it
// with its arguments (PlatformStartup), fonts and printers start it on first use without them.
#include <QApplication>
#include <QHashSeed>

#include "platform/gdi/qt_dc.h"

void kyn::StartQtApplication(int& argc, char** argv) {
    if (QCoreApplication::instance() != nullptr) return;
    // Qt's hashes decide the order of some output (the fonts of a PDF): with SOURCE_DATE_EPOCH set,
    // as for every reproducible build, they use a fixed seed, so two runs write the same bytes.
    if (!qgetenv("SOURCE_DATE_EPOCH").isEmpty()) QHashSeed::setDeterministicGlobalSeed();
    new QApplication(argc, argv);  // lives for the rest of the process
}

void kyn::EnsureQtApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    // Without a display (kyntool, tests) the offscreen platform serves fonts and printing.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY") &&
        !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kynvw";
    static char* argv[] = {name, nullptr};
    kyn::StartQtApplication(argc, argv);
}
