// The house's own additions to gdi: calls Windows does not have, in namespace kyn so that a reader
// sees at the call that they are none of its.
#pragma once
#include <string>
#include <vector>
#include "platform/types.h"

struct DEVMODE;

namespace kyn {

// The plain object handle of a typed one: handles are typed here, where Windows converts them.
HGDIOBJ ToGdiObject(HFONT font);
HGDIOBJ ToGdiObject(HPEN pen);
HGDIOBJ ToGdiObject(HBRUSH brush);
// The typed handle of an object (a stock object, say), or 0 when it is of another kind.
HFONT ToFont(HGDIOBJ object);
HPEN ToPen(HGDIOBJ object);
HBRUSH ToBrush(HGDIOBJ object);

// The paths of the PDF files this printer context has put in place since the last call, in order.
// Output still held (the one file that takes every document of a context whose port ends in ".pdf")
// is put in place first, so the paths are final; the context stays usable.
std::vector<std::string> TakePrintedFiles(HDC dc);

// The printer entry "device,driver,port": [windows] device of WIN.INI when the key is there (even
// empty, as it stands), else the system's default printer (DefaultPrinterEntry with the default CUPS
// queue), so the print frame finds it as it finds a configured one.
std::string PrinterDeviceEntry();
// The system's default printer: "name,cups,name" for the CUPS queue `cupsQueue`, else (empty) the
// built-in PDF printer "PDF,pdf,<documents directory>/KYN Viewer".
std::string DefaultPrinterEntry(const std::string& cupsQueue);

// Every printer context draws on the printable area of US Letter: 8 x 10.5 inches, 300 device units
// to the inch, a quarter inch in from the corner of the sheet. On the chosen paper, whose printable
// area is also a quarter inch in, that page is scaled by s = min(1, width / 8 in, height / 10.5 in),
// centred across the sheet and down it (on A4, scaled; on Legal, at s = 1, with room above and below).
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
extern const PaperName kPaperNames[3];
short PaperFromKey(const std::string& key);  // without regard to case; 0 for anything else
const char* PaperKey(short paper);           // "letter" for anything unknown
const char* PaperDisplayName(short paper);   // "Letter" for anything unknown

// A preview printer: a printer context with the metrics every printer here has (300 dots per inch,
// unhinted printer fonts, the Letter page mapped onto the DEVMODE's paper) that keeps the pages of
// every document that ends, in order, and writes and sends nothing.
HDC CreatePreviewDC(const DEVMODE* initData);
int PreviewPageCount(HDC preview);  // 0 for any other context

// The PDF printer with the standard output as its port: every document of the context in one file,
// written there when it is put in place (TakePrintedFiles gives "-" for it).
HDC CreateStandardOutputPdfDC(const DEVMODE* initData);

// Why the last output this printer context could not put in place failed, the system's reason ("No
// space left on device"); empty when none failed since the last call.
std::string TakePrintError(HDC dc);

// The PDF printer's port: a folder, which receives one file per document, or a file whose name ends
// in ".pdf" (any case), which receives every document of the context. "~" at its start is the home
// directory; any other port must be a whole path. A folder must exist, but for the default one
// (DefaultPdfFolder), which is made at the first document; so must a file's folder, but for the
// default one, made as well.
struct PdfPort {
    std::string path;  // whole, with "//" and "/./" made "/" and no "/" at the end
    bool singleFile = false;
    bool createFolder = false;  // the default folder (the port, or the file's folder), still to be made
    std::string problem;        // why the port cannot be used ("the folder /x does not exist"); empty if it can
};
PdfPort CheckPdfPort(const std::string& port);
bool IsPdfFilePort(const std::string& port);

// Every CUPS queue of the system, the default one marked, with its own default paper (0 when it
// names none of the three papers).
struct SystemPrinter {
    std::string name;
    bool isDefault = false;
    short defaultPaper = 0;
};
std::vector<SystemPrinter> ListSystemPrinters();
// The PDF printer's paper when none is chosen, decided here alone: the paper of the locale of
// LC_PAPER (as LC_ALL, LC_PAPER and LANG decide it), A4 when it is 210 mm wide, else Letter; where
// that names no installed locale (C, C.UTF-8, POSIX, unset), the system's paper through libpaper
// ($PAPERSIZE, the file $PAPERCONF, /etc/papersize), Letter when it is none of the three.
short PdfDefaultPaper();

}  // namespace kyn
