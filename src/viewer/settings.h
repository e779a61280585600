// The viewer's settings in KYNVW.INI: section [KYNVW] (Version) and section [Display] (fonts,
// colours, record numbers, status bar, generations, the code page and the automatic open).
#pragma once
#include <string>
#include "platform/windows.h"

extern const char szIniFile[];  // "KYNVW.INI"

// A profile text of the viewer's file; `maxChars` bounds the text as the old buffers did.
std::string ReadProfileText(const char* section, const char* key, const char* defaultValue, int maxChars);

// 15-pixel Times New Roman: the font of all four displays when nothing else is set.
LOGFONT DefaultDisplayFont();

// "/h/w/esc/orient/weight/italic/underline/strike/charset/outprec/clipprec/quality/pitch/face"
std::string FormatFontSetting(const LOGFONT& lf);
// The reverse. "Default", a text with fewer than fourteen "/" separators, a field that is not a whole
// number, or a height of 0 or beyond 200 pixels either way gives the default font.
LOGFONT ParseFontSetting(const std::string& text);
// A colour value: "Default" gives `defaultColour`, a number its low 24 bits (0x00bbggrr).
COLORREF ParseColourSetting(const std::string& text, COLORREF defaultColour);

// [Display] CodePage: the code page of the database texts, 1252, 437 or 850 (any other value 1252),
// made the platform's at once. Read before the automatic open, which already decodes texts.
void ReadCodePageSetting();

// `path` as a profile line can hold it: the empty text for one with a line break, which cannot be
// opened again; the first such path of a run is told to the user.
std::string RememberedPath(const std::string& path);

// Reads the generation count, fonts, colours, ShowRINs and HelpLine into the globals, creates the
// four fonts and sets the menu's check marks (window creation, steps 6 to 10).
void ReadDisplaySettings(HWND hwnd);
// Writes every setting back (window destruction and session end); a failure is told once per run.
void WriteSettings();

// [Window] Left, Top, Width, Height and Maximized: the main window's place, kept at its destruction
// and at session end (WriteWindowPlacement, before WriteSettings) and given back at the next start
// (RestoreWindowPlacement: the command to show it with, `cmdShow` or maximised; nothing kept leaves
// the window where the desktop put it).
void WriteWindowPlacement(HWND hwnd);
int RestoreWindowPlacement(HWND hwnd, int cmdShow);
