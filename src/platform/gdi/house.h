// The house's own additions to gdi: calls Windows does not have, in namespace kyn so that a reader
// sees at the call that they are none of its.
#pragma once
#include <string>
#include <vector>
#include "platform/types.h"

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

}  // namespace kyn
