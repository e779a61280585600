// The profile reader and writer over an arbitrary KYNVW.INI, and the font settings of start-up over
// arbitrary texts. Checks that a written key reads back as written and that a parsed font writes and
// parses again to the same font.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_database.h"
#include "platform/kernel/profile.h"
#include "viewer/settings.h"

namespace {

using kynfuzz::Check;

bool SameFont(const LOGFONT& a, const LOGFONT& b) {
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           std::strcmp(a.lfFaceName, b.lfFaceName) == 0;
}

void CheckFont(const std::string& text) {
    const LOGFONT lf = ParseFontSetting(text);
    Check(std::memchr(lf.lfFaceName, 0, LF_FACESIZE) != nullptr);
    Check(SameFont(ParseFontSetting(FormatFontSetting(lf)), lf));
}

const std::string& ConfigDirectory() {
    static const std::string dir = [] {
        const std::string path = kynfuzz::WorkDirectory() + "/config";
        std::filesystem::create_directories(path);
        Check(setenv("KYNVW_CONFIG_DIR", path.c_str(), 1) == 0);
        return path;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string path = ConfigDirectory() + "/KYNVW.INI";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    char buffer[128];
    for (const char* key : {"NameFont", "DataFont", "NameColor", "Generations", "AutoOpenPath"}) {
        GetPrivateProfileString("Display", key, "Default", buffer, sizeof buffer, "KYNVW.INI");
        Check(std::strlen(buffer) < sizeof buffer);
        CheckFont(buffer);
        (void)GetPrivateProfileInt("Display", key, 7, "KYNVW.INI");
    }
    GetPrivateProfileString(nullptr, nullptr, "", buffer, 5, "KYNVW.INI");  // section list, cut short
    GetPrivateProfileString("Display", nullptr, "", buffer, sizeof buffer, "KYNVW.INI");
    GetPrivateProfileString("Display", "NameFont", "", buffer, 1, "KYNVW.INI");
    Check(buffer[0] == '\0');

    // Each line of the input as a font setting.
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        CheckFont(text.substr(start, end - start));
        start = end + 1;
    }

    // A write keeps the file a profile: the key reads back, an earlier key is still there.
    const bool binary = text.find('\0') != std::string::npos;
    if (WritePrivateProfileString("Display", "FuzzKey", "one two", "KYNVW.INI")) {
        Check(!binary);
        GetPrivateProfileString("Display", "FuzzKey", "", buffer, sizeof buffer, "KYNVW.INI");
        Check(std::string(buffer) == "one two");
        Check(WritePrivateProfileString("Other", "Key", "x\r\ny", "KYNVW.INI"));
        GetPrivateProfileString("Display", "FuzzKey", "", buffer, sizeof buffer, "KYNVW.INI");
        Check(std::string(buffer) == "one two");
        GetPrivateProfileString("Other", "Key", "", buffer, sizeof buffer, "KYNVW.INI");
        Check(std::string(buffer) == "x  y");
    } else {
        Check(binary);
    }
    return 0;
}
