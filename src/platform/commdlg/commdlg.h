// COMMDLG: the font chooser and the save-file and open-file choosers, all scriptable for tests.
#pragma once
#include <functional>
#include <string>
#include "platform/gdi/gdi.h"
#include "platform/types.h"

constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_PRINTERFONTS = 0x00000002;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_EFFECTS = 0x00000100;
constexpr DWORD CF_ANSIONLY = 0x00000400;
constexpr DWORD CF_NOVECTORFONTS = 0x00000800;
constexpr DWORD CF_LIMITSIZE = 0x00002000;
constexpr WORD SCREEN_FONTTYPE = 0x2000;

struct CHOOSEFONT {
    DWORD lStructSize = sizeof(CHOOSEFONT);
    HWND hwndOwner = nullptr;
    HDC hDC = nullptr;
    LOGFONT* lpLogFont = nullptr;  // in with CF_INITTOLOGFONTSTRUCT, out on OK
    int iPointSize = 0;            // tenths of a point, out
    DWORD Flags = 0;
    COLORREF rgbColors = 0;  // in and out with CF_EFFECTS
    WORD nFontType = 0;
    int nSizeMin = 0;  // with CF_LIMITSIZE
    int nSizeMax = 0;
};
// Shows the installed fonts, styles, sizes 5 to 50 points, underline, strike-out and the sixteen
// standard colours with a sample. TRUE on OK (the LOGFONT and colour filled in); Cancel changes nothing.
// The LOGFONT height is in pixels of the screen (negative: character height).
BOOL ChooseFont(CHOOSEFONT* cf);

constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
struct OPENFILENAME {
    DWORD lStructSize = sizeof(OPENFILENAME);
    HWND hwndOwner = nullptr;
    const char* lpstrFilter = nullptr;  // pairs "Description\0*.ext\0", ended by "\0\0"
    char* lpstrFile = nullptr;          // in: initial name; out: the chosen path
    DWORD nMaxFile = 0;
    const char* lpstrInitialDir = nullptr;
    const char* lpstrTitle = nullptr;
    DWORD Flags = 0;
    const char* lpstrDefExt = nullptr;
};
BOOL GetSaveFileName(OPENFILENAME* ofn);
// The same chooser for a file that exists (lpstrDefExt and OFN_OVERWRITEPROMPT unused); the
// pushed answers of FileChoice serve both.
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
BOOL GetOpenFileName(OPENFILENAME* ofn);
namespace kyn {
// The same chooser for an existing folder (not a Windows call): lpstrFile receives its path;
// lpstrInitialDir or lpstrFile is where it starts. Scripted by PushFileChoice as well.
BOOL GetFolderName(OPENFILENAME* ofn);
}  // namespace kyn

// Scripting: the next chooser returns this answer instead of asking a user.
struct FontChoice {
    bool ok = false;
    LOGFONT font{};
    COLORREF colour = 0;
};
namespace kyn {
void PushFontChoice(FontChoice choice);
}  // namespace kyn
struct FileChoice {
    bool ok = false;
    std::string path;
};
namespace kyn {
void PushFileChoice(FileChoice choice);
// Forget the queued choices (a test run does between tests, with ResetScripting).
void ClearFontChoices();
void ClearFileChoices();
}  // namespace kyn
