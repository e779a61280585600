// Every test program links this: before any font is loaded, fontconfig reads the tests' own
// configuration (tests/fontconfig/fonts.conf), so every layout measures fonts-liberation 1.x whatever
// else the machine has installed. A FONTCONFIG_FILE already set (by the one running the tests) stays.
#include <cstdlib>

namespace {

const bool g_fontsChosen = [] {
    ::setenv("FONTCONFIG_FILE", KYN_SOURCE_DIR "/tests/fontconfig/fonts.conf", 0);
    return true;
}();

}  // namespace
