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
    short lfHeight = 0;   // negative: character height; positive: cell height; both in logical units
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

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                 BYTE quality, BYTE pitchAndFamily, const char* face);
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
HGDIOBJ ToGdiObject(HFONT font);
HGDIOBJ ToGdiObject(HPEN pen);
HGDIOBJ ToGdiObject(HBRUSH brush);
// The typed handle of an object (a stock object, say), or 0 when it is of another kind.
HFONT ToFont(HGDIOBJ object);
HPEN ToPen(HGDIOBJ object);
HBRUSH ToBrush(HGDIOBJ object);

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
DWORD SetViewportOrg(HDC dc, int x, int y);  // device units; returns the old origin (x low, y high)

// ---- Drawing --------------------------------------------------------------------------------------------
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;
BOOL TextOut(HDC dc, int x, int y, const char* text, int count);
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text, UINT count,
                const int* dx);  // dx is not used: advances come from the font
DWORD MoveTo(HDC dc, int x, int y);  // returns the old position (x low, y high)
BOOL LineTo(HDC dc, int x, int y);   // covers the start point and stops one pixel short of the end
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FillRect(HDC dc, const RECT* rect, HGDIOBJ brush);  // a stock brush
// The colour of the pixel at a logical point of a screen context; CLR_INVALID elsewhere.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
COLORREF GetPixel(HDC dc, int x, int y);

// ---- Device capabilities --------------------------------------------------------------------------------
constexpr int HORZSIZE = 4;   // mm
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;    // device units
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

// Every printer context draws on the printable area of US Letter: 8 x 10.5 inches, 300 device units
// to the inch, a quarter inch in from the corner of the sheet. On the chosen paper, whose printable
// area is also a quarter inch in, that page is scaled by s = min(1, width / 8 in, height / 10.5 in),
// centred across the sheet and, when scaled, down it; at s = 1 it stays at the top (Legal).
struct PaperPlacement {
    double sheetWidth = 0, sheetHeight = 0;  // the whole sheet, device units
    double scale = 1;
    double x = 0, y = 0;  // where the page's origin lands, from the printable area's corner, device units
};
// The sheet of `paper` and the page on it, for a printable area of `width` x `height` device units
// (0: the quarter-inch inset of the sheet itself).
PaperPlacement PlacePageOnPaper(short paper, double width = 0, double height = 0);

// The papers of Print Setup, in the order shown: key of [windows] paper=, name shown.
struct PaperName {
    short paper;
    const char* key;   // "letter", "a4", "legal"
    const char* name;  // "Letter", "A4", "Legal"
};
extern const PaperName PaperNames[3];
short PaperFromKey(const std::string& key);  // without regard to case; 0 for anything else
const char* PaperKey(short paper);           // "letter" for anything unknown
const char* PaperDisplayName(short paper);   // "Letter" for anything unknown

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
int EndPage(HDC dc);                       // calls the abort procedure; an abandoned job gives SP_ERROR
int EndDoc(HDC dc);
int AbortDoc(HDC dc);

// A preview printer (not a Windows call): a printer context with the metrics every printer here has
// (300 dots per inch, unhinted printer fonts, the Letter page mapped onto the DEVMODE's paper) that
// keeps the pages of every document that ends, in order, and writes and sends nothing.
HDC CreatePreviewDC(const DEVMODE* initData);
int PreviewPageCount(HDC preview);  // 0 for any other context

// The paths of the PDF files this printer context has put in place since the last call, in order.
// Output still held (the one file that takes every document of a context whose port ends in ".pdf")
// is put in place first, so the paths are final; the context stays usable.
std::vector<std::string> TakePrintedFiles(HDC dc);
// Why the last output this context could not put in place failed, the system's reason ("No space
// left on device"); empty when none failed since the last call.
std::string TakePrintError(HDC dc);

// ---- The PDF printer's port (not Windows calls) --------------------------------------------------------------
// A port is a folder, which receives one file per document, or a file whose name ends in ".pdf" (any
// case), which receives every document of the context. "~" at its start is the home directory; any
// other port must be a whole path. A folder must exist, but for the default one (DefaultPdfFolder),
// which is made at the first document; a file's folder must exist.
struct PdfPort {
    std::string path;          // whole, with "//" and "/./" made "/" and no "/" at the end
    bool singleFile = false;
    bool createFolder = false; // the default folder, still to be made
    std::string problem;       // why the port cannot be used ("the folder /x does not exist"); empty if it can
};
PdfPort CheckPdfPort(const std::string& port);
bool IsPdfFilePort(const std::string& port);

// ---- The printers of the system (not Windows calls) ------------------------------------------------------
// Every CUPS queue, the default one marked, with its own default paper (0 when it names none of the
// three papers).
struct SystemPrinter {
    std::string name;
    bool isDefault = false;
    short defaultPaper = 0;
};
std::vector<SystemPrinter> ListSystemPrinters();
// The PDF printer's paper when none is chosen: A4 when the locale of LC_PAPER (as LC_ALL, LC_PAPER and
// LANG decide it) is a real one, not C or POSIX, whose paper is 210 mm wide; else Letter.
short PdfDefaultPaper();

// The printer entry "device,driver,port": [windows] device of WIN.INI when the key is there (even
// empty, as it stands), else the system's default printer (DefaultPrinterEntry with the default CUPS
// queue), so the print frame finds it as it finds a configured one.
std::string PrinterDeviceEntry();
// The system's default printer: "name,cups,name" for the CUPS queue `cupsQueue`, else (empty) the
// built-in PDF printer "PDF,pdf,<documents directory>/KYN Viewer".
std::string DefaultPrinterEntry(const std::string& cupsQueue);
