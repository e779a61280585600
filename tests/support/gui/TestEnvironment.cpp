// Every test program links this: before any test runs, the settings of the machine that layouts and
// print jobs would follow are fixed, so the tests pass the same on any machine, run by ctest or by
// hand. Fontconfig reads the tests' own configuration (tests/fontconfig/fonts.conf), so every
// layout measures fonts-liberation 1.x whatever else is installed (a FONTCONFIG_FILE already set
// stays); the paper is Letter whatever /etc/papersize says (the paper tests set their own).
#include <cstdlib>

namespace {

const bool g_environmentFixed = [] {
    ::setenv("FONTCONFIG_FILE", KYN_SOURCE_DIR "/tests/fontconfig/fonts.conf", 0);
    ::setenv("PAPERSIZE", "letter", 1);
    return true;
}();

}  // namespace
