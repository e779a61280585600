// GDI: device contexts, fonts, pens, brushes, text output and measurement, mapping modes, printing.
// One state machine (selected objects, alignment, background, colours, current position, mapping mode
// and viewport origin) over three back ends: the screen (a window's backing image), the printer
// (CUPS or PDF) and the recording back end of tests (gdi/recording.h).
#pragma once
#include <string>
#include <vector>
#include "platform/types.h"

// ---- Fonts -----------------------------------------------------------------------------------------
constexpr int LF_FACESIZE = 32;
struct LOGFONT {
    short lfHeight = 0;  // negative: character height; positive: cell height; both in logical units
    short lfWidth = 0;
    short lfEscapement = 0;
    short lfOrientation = 0;
    short lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};  // UTF-8, zero-terminated
};

struct TEXTMETRIC {  // all lengths in logical units
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
    int tmWeight = 0;
    BYTE tmItalic = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
};

constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE OUT_STROKE_PRECIS = 3;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_STROKE_PRECIS = 2;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DRAFT_QUALITY = 1;
constexpr BYTE PROOF_QUALITY = 2;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                 BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily,
                 const char* face);
HFONT CreateFontIndirect(const LOGFONT* font);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
// Width (low word) and height (high word) of `count` bytes of UTF-8 text in the selected font.
DWORD GetTextExtent(HDC dc, const char* text, int count);
int GetTextFace(HDC dc, int size, char* face);

// ---- Pens, brushes, stock objects ----------------------------------------------------------------------
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;
HPEN CreatePen(int style, int width, COLORREF colour);  // width in logical units
HBRUSH CreateSolidBrush(COLORREF colour);

constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
HGDIOBJ GetStockObject(int object);

// Selecting returns the object of the same kind that was selected before. Stock objects are never
// deleted; DeleteObject of an object still selected into a context fails and leaves it.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HFONT SelectObject(HDC dc, HFONT font);
HPEN SelectObject(HDC dc, HPEN pen);
HBRUSH SelectObject(HDC dc, HBRUSH brush);
BOOL DeleteObject(HGDIOBJ object);
BOOL DeleteObject(HFONT font);
BOOL DeleteObject(HPEN pen);
BOOL DeleteObject(HBRUSH brush);

// ---- State ------------------------------------------------------------------------------------------
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;
UINT SetTextAlign(HDC dc, UINT align);  // returns the previous alignment
UINT GetTextAlign(HDC dc);

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
int SetBkMode(HDC dc, int mode);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF SetTextColor(HDC dc, COLORREF colour);

constexpr int MM_TEXT = 1;
constexpr int MM_LOMETRIC = 2;  // 0.1 mm, y upward
int SetMapMode(HDC dc, int mode);
DWORD SetViewportOrg(HDC dc, int x, int y);     // device units; returns the old origin (x low, y high)
BOOL LPtoDP(HDC dc, POINT* points, int count);  // logical to device units, in place

// ---- Drawing --------------------------------------------------------------------------------------------
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;
BOOL TextOut(HDC dc, int x, int y, const char* text, int count);
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text, UINT count,
                const int* dx);      // dx is not used: advances come from the font
DWORD MoveTo(HDC dc, int x, int y);  // returns the old position (x low, y high)
BOOL LineTo(HDC dc, int x, int y);   // covers the start point and stops one pixel short of the end
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FillRect(HDC dc, const RECT* rect, HGDIOBJ brush);  // a stock brush
// The colour of the pixel at a logical point of a screen context; CLR_INVALID elsewhere.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
COLORREF GetPixel(HDC dc, int x, int y);

// ---- Device capabilities --------------------------------------------------------------------------------
constexpr int HORZSIZE = 4;  // mm
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;  // device units
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
int GetDeviceCaps(HDC dc, int index);

// ---- Paper ---------------------------------------------------------------------------------------------------
// CreateDC's initialisation data: the paper the pages go on (0 or a missing DEVMODE: Letter).
constexpr short DMPAPER_LETTER = 1;
constexpr short DMPAPER_LEGAL = 5;
constexpr short DMPAPER_A4 = 9;
struct DEVMODE {
    short dmPaperSize = DMPAPER_LETTER;
};

// ---- Printer device contexts and documents ----------------------------------------------------------------
// CreateDC(driver, device, port, devmode): driver "pdf" is the built-in PDF printer (port: a directory, or a
// file name ending in .pdf); any other driver names a CUPS queue `device`. 0 when it cannot be made.
HDC CreateDC(const char* driver, const char* device, const char* output, const DEVMODE* initData);
BOOL DeleteDC(HDC dc);

struct DOCINFO {
    short cbSize = 10;
    const char* lpszDocName = nullptr;
    const char* lpszOutput = nullptr;
};
constexpr int SP_ERROR = -1;
using ABORTPROC = BOOL (*)(HDC dc, int code);
int SetAbortProc(HDC dc, ABORTPROC proc);
int StartDoc(HDC dc, const DOCINFO* doc);  // SP_ERROR when the output cannot be created
int StartPage(HDC dc);
int EndPage(HDC dc);  // calls the abort procedure; an abandoned job gives SP_ERROR
int EndDoc(HDC dc);
int AbortDoc(HDC dc);

#include "platform/gdi/house.h"  // gdi's own additions
