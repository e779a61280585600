/*
 * Translates between the viewer's global state and the text entries of its INI file. Reading
 * treats that text as unreliable: a missing or impossible number gives way to a default, for one
 * field or for the whole entry. ReadDisplaySettings and WriteSettings are counterparts and must
 * agree on keys and formats, as must FormatFontSetting and ParseFontSetting, and the two functions
 * for the window's placement. The fonts and colours are handled through the table kDisplayFonts,
 * so both directions go through the same slots.
 */
#include "viewer/settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "printing/print_options.h"
#include "viewer/commands.h"
#include "viewer/import_gedcom.h"
#include "viewer/menu_table.h"
#include "viewer/viewer_state.h"

const char szIniFile[] = "KYNVW.INI";

// The extra byte holds the terminating zero, so `maxChars` counts text only and must not be
// negative. A longer value comes back cut to that length.
std::string ReadProfileText(const char* section, const char* key, const char* defaultValue, int maxChars) {
    std::vector<char> buffer(static_cast<size_t>(maxChars) + 1, '\0');
    GetPrivateProfileString(section, key, defaultValue, buffer.data(), maxChars + 1, szIniFile);
    return std::string(buffer.data());
}

// Also the fallback of ParseFontSetting, for a whole entry or for single fields. The negative
// height asks for a character height of 15 pixels, not a line height.
LOGFONT DefaultDisplayFont() {
    LOGFONT lf;
    lf.lfHeight = -15;
    lf.lfWeight = 400;
    lf.lfPitchAndFamily = 18;
    std::strcpy(lf.lfFaceName, "Times New Roman");
    return lf;
}

// Thirteen numbers, each after a slash, then the face: the default font gives a text that starts
// with "/-15/" and ends with "/18/Times New Roman". The face comes last so that a slash within it
// does no harm, as the parser takes all that follows the thirteenth number.
std::string FormatFontSetting(const LOGFONT& lf) {
    char buffer[200];
    std::snprintf(buffer, sizeof buffer, "/%i/%i/%i/%i/%i/%u/%u/%u/%u/%u/%u/%u/%u/%s", lf.lfHeight, lf.lfWidth,
                  lf.lfEscapement, lf.lfOrientation, lf.lfWeight, lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut,
                  lf.lfCharSet, lf.lfOutPrecision, lf.lfClipPrecision, lf.lfQuality, lf.lfPitchAndFamily,
                  lf.lfFaceName);
    return buffer;
}

namespace {

// Copies `face` into the LOGFONT's face name, cut at a whole UTF-8 character.
void SetFaceName(LOGFONT& lf, const std::string& face) {
    // One byte is kept for the terminating zero. If the first byte left out continues a character,
    // the cut moves back to that character's start. With LF_FACESIZE 32, a two-byte character at
    // bytes 30 and 31 is dropped whole and n becomes 30.
    size_t n = face.size() < LF_FACESIZE - 1 ? face.size() : LF_FACESIZE - 1;
    while (n > 0 && n < face.size() && (static_cast<unsigned char>(face[n]) & 0xC0) == 0x80) --n;
    std::memcpy(lf.lfFaceName, face.data(), n);
    lf.lfFaceName[n] = '\0';
}

}  // namespace

namespace {

// The whole of `field` as a number: an optional sign and digits, nothing else.
bool ParseWholeNumber(const std::string& field, long& value) {
    // The length limit leaves ample room for the accepted ranges. Where a long is too small for
    // the digits, strtol returns its largest or smallest value, which the caller's range checks
    // then refuse.
    if (field.empty() || field.size() > 12) return false;
    size_t digits = field[0] == '-' || field[0] == '+' ? 1 : 0;
    // A sign without digits is not a number.
    if (digits == field.size()) return false;
    for (size_t i = digits; i < field.size(); ++i)
        if (field[i] < '0' || field[i] > '9') return false;
    value = std::strtol(field.c_str(), nullptr, 10);
    return true;
}

// Heights a display font may have, in pixels either way (negative: the character height).
constexpr long kMaxFontHeight = 200;

}  // namespace

LOGFONT ParseFontSetting(const std::string& text) {
    if (text == "Default") return DefaultDisplayFont();
    if (text.empty() || text[0] != '/') return DefaultDisplayFont();
    long values[13];
    size_t start = 1;
    // Each number must end with a slash, and `start` finally stands on the face. With only twelve
    // numbers the face is read as the thirteenth field, fails as a number, and the whole entry
    // falls back to the default font.
    for (long& value : values) {
        size_t slash = text.find('/', start);
        if (slash == std::string::npos || !ParseWholeNumber(text.substr(start, slash - start), value))
            return DefaultDisplayFont();
        start = slash + 1;
    }
    // A bad height discards the whole entry, while a bad value further on costs only its own
    // field: height 201 gives the default font, but weight 1200 gives the chosen face with weight
    // 400.
    if (values[0] == 0 || values[0] > kMaxFontHeight || values[0] < -kMaxFontHeight) return DefaultDisplayFont();

    // A field outside its range takes the default font's value, never a wrapped one.
    const LOGFONT standard = DefaultDisplayFont();
    auto field = [&values](int k, long lowest, long highest, long standardValue) {
        return values[k] >= lowest && values[k] <= highest ? values[k] : standardValue;
    };
    LOGFONT lf;
    lf.lfHeight = static_cast<short>(values[0]);
    lf.lfWidth = static_cast<short>(field(1, -32768, 32767, standard.lfWidth));
    lf.lfEscapement = static_cast<short>(field(2, -3600, 3600, standard.lfEscapement));
    lf.lfOrientation = static_cast<short>(field(3, -3600, 3600, standard.lfOrientation));
    lf.lfWeight = static_cast<short>(field(4, 0, 1000, standard.lfWeight));
    // Both arrays follow the order in which FormatFontSetting writes these fields, from values[5]
    // on: k = 3 is lfCharSet, read from values[8]. A change of order has to be made in all three
    // places.
    BYTE* const bytes[] = {&lf.lfItalic,       &lf.lfUnderline,     &lf.lfStrikeOut, &lf.lfCharSet,
                           &lf.lfOutPrecision, &lf.lfClipPrecision, &lf.lfQuality,   &lf.lfPitchAndFamily};
    const BYTE standardBytes[] = {standard.lfItalic,  standard.lfUnderline,     standard.lfStrikeOut,
                                  standard.lfCharSet, standard.lfOutPrecision,  standard.lfClipPrecision,
                                  standard.lfQuality, standard.lfPitchAndFamily};
    for (int k = 0; k < 8; ++k) *bytes[k] = static_cast<BYTE>(field(5 + k, 0, 255, standardBytes[k]));
    SetFaceName(lf, text.substr(start));
    return lf;
}

// The number is a decimal COLORREF with red in the lowest byte: "255" is pure red. "16777216" is
// one above 0xFFFFFF and gives the default.
COLORREF ParseColourSetting(const std::string& text, COLORREF defaultColour) {
    if (text == "Default") return defaultColour;
    // A number outside the colours (a wrapped or negative one) is no colour: the default stands.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return value >= 0 && value <= 0xFFFFFF ? static_cast<COLORREF>(value) : defaultColour;
}

namespace {

// A missing key counts as 1, so both display options are on until they have been saved as 0.
int ReadFlag(const char* key) { return GetPrivateProfileInt("Display", key, 1, szIniFile) != 0 ? 1 : 0; }

// The settings are written at shutdown, with no window left to own the message of a failure.
void WriteText(const char* section, const char* key, const char* value) { WriteSetting(nullptr, section, key, value); }

void WriteInt(const char* section, const char* key, long value) {
    WriteText(section, key, std::to_string(value).c_str());
}

}  // namespace

void ReadCodePageSetting() {
    int codePage = GetPrivateProfileInt("Display", "CodePage", 1252, szIniFile);
    // Only 437 and 850 are taken over; any other number, such as 1250, becomes 1252.
    kyn::SetTextCodePage(codePage == 437 || codePage == 850 ? codePage : 1252);
}

void ReadDisplaySettings(HWND hwnd) {
    // 0, a missing key and any count outside 2 to 6 all mean automatic. WriteSettings stores 0 for
    // that mode.
    int generations = GetPrivateProfileInt("Display", "Generations", 0, szIniFile);
    if (generations >= 2 && generations <= 6) {
        iGenerations = generations;
        iGenerationsAuto = 0;
    } else {
        iGenerations = 0;
        iGenerationsAuto = 1;
    }

    for (const DisplayFont& slot : kDisplayFonts) {
        *slot.lf = ParseFontSetting(ReadProfileText("Display", slot.fontKey, "Default", 99));
        *slot.colour = ParseColourSetting(ReadProfileText("Display", slot.colorKey, "Default", 99), slot.defaultColour);
    }
    for (const DisplayFont& slot : kDisplayFonts) *slot.font = CreateFontIndirect(slot.lf);

    iShowRINs = ReadFlag("ShowRINs");
    iHelpLine = ReadFlag("HelpLine");
    // Comes last, when the generations, fonts and flags already hold their new values.
    ApplyMenuRules(hwnd);
}

// A line break would split the entry in the INI file, so such a path becomes an empty string,
// which callers store or treat as nothing to keep. The flag is shared by all callers: only the
// first such path brings up the message.
std::string RememberedPath(const std::string& path) {
    if (path.find_first_of("\r\n") == std::string::npos) return path;
    if (iLineBreakPathTold == 0) {
        // Set before the box opens, so that a call arriving while it is on screen does not open
        // another.
        iLineBreakPathTold = 1;
        const std::string text = "The folder\n  " + kyn::SanitizeText(path) +
                                 "\ncannot be opened again at the next start: its name holds a line break.";
        MessageBox(nullptr, text.c_str(), "KYN Viewer", MB_ICONINFORMATION | MB_OK);
    }
    return std::string();
}

void WriteSettings() {
    SettingsSave save(nullptr);
    // An open GEDCOM file is reopened (from the cache) at the next start, before AutoOpenPath.
    WriteText("Display", "AutoOpenGEDCOM", AreFilesOpened == 1 ? RememberedPath(OpenGEDCOMPath()).c_str() : "");
    // The open database is taken to be in the current folder. With none open, both entries are
    // emptied, or the next start would find the values of an earlier session.
    if (AreFilesOpened == 1) {
        WriteText("Display", "AutoOpenPath", RememberedPath(getcwd()).c_str());
        WriteInt("Display", "AutoOpenStartingRIN", TafelOneRIN);
    } else {
        WriteText("Display", "AutoOpenPath", "");
        WriteText("Display", "AutoOpenStartingRIN", "");
    }
    for (const DisplayFont& slot : kDisplayFonts) {
        WriteText("Display", slot.fontKey, FormatFontSetting(*slot.lf).c_str());
        WriteInt("Display", slot.colorKey, static_cast<long>(*slot.colour));
    }
    // In automatic mode iGenerations may hold any count, but 0 has to be stored for
    // ReadDisplaySettings to choose automatic again. The global itself is reset too, not just the
    // stored value.
    if (iGenerationsAuto == 1) iGenerations = 0;
    WriteInt("Display", "Generations", iGenerations);
    WriteInt("Display", "ShowRINs", iShowRINs);
    WriteInt("Display", "HelpLine", iHelpLine);
    WriteInt("Display", "CodePage", kyn::GetTextCodePage());
    WriteText("KYNVW", "Version", "1.2");
}

void WriteWindowPlacement(HWND hwnd) {
    WINDOWPLACEMENT placement;
    if (!GetWindowPlacement(hwnd, &placement)) return;
    SettingsSave save(nullptr);
    // The normal position, not the current one: a maximized window keeps the size it returns to.
    // Edges at 40 and 840 are stored as Left 40 and Width 800. A minimized window is stored with
    // Maximized 0.
    const RECT& r = placement.rcNormalPosition;
    WriteInt("Window", "Left", r.left);
    WriteInt("Window", "Top", r.top);
    WriteInt("Window", "Width", r.right - r.left);
    WriteInt("Window", "Height", r.bottom - r.top);
    WriteInt("Window", "Maximized", placement.showCmd == SW_SHOWMAXIMIZED ? 1 : 0);
}

// Sets the position and returns the show command to use: maximized if it was so when saved, else
// the caller's `cmdShow`. Missing sizes read as 0 and fail the test below, so a first start leaves
// the window alone.
int RestoreWindowPlacement(HWND hwnd, int cmdShow) {
    const int width = GetPrivateProfileInt("Window", "Width", 0, szIniFile);
    const int height = GetPrivateProfileInt("Window", "Height", 0, szIniFile);
    if (width < 100 || height < 100 || width > 32767 || height > 32767) return cmdShow;  // nothing kept (or nonsense)
    WINDOWPLACEMENT placement;
    const int left = GetPrivateProfileInt("Window", "Left", 0, szIniFile);
    const int top = GetPrivateProfileInt("Window", "Top", 0, szIniFile);
    // Turns the stored size back into edges: Left 40 and Width 800 give a right edge of 840. Left
    // and top may be negative, on a screen beside or above the main one, so only the size is
    // tested.
    placement.rcNormalPosition = RECT{left, top, left + width, top + height};
    SetWindowPlacement(hwnd, &placement);
    return GetPrivateProfileInt("Window", "Maximized", 0, szIniFile) == 1 ? SW_SHOWMAXIMIZED : cmdShow;
}
