// The recording back end: a device context that draws nothing and keeps every call, for tests and
// fuzzing. Its fonts have fixed, simple metrics, so layouts can be held against exact numbers:
//
//   cell height H  = lfHeight when lfHeight > 0; c + c / 5 when lfHeight = -c < 0; 16 when lfHeight = 0
//   tmHeight       = H
//   tmInternalLeading = c / 5 for a negative lfHeight, H / 6 otherwise
//   tmAscent       = H * 4 / 5  (integer division), tmDescent = H - tmAscent
//   tmExternalLeading = 0
//   tmAveCharWidth = lfWidth when lfWidth > 0, else max(1, H / 2); tmMaxCharWidth = 2 * tmAveCharWidth
//   text width     = (number of code points) * tmAveCharWidth; text height = H
//
// A recording context is a screen (MM_TEXT pixels, `width` x `height`) or a printer (device units of
// 0.1 mm, so that MM_LOMETRIC maps 1:1 apart from the y direction and the viewport origin; its page is
// US Letter, 2159 x 2794). Each record carries the logical coordinates given and the device coordinates
// they map to, with the state in force.
#pragma once
#include <string>
#include <vector>
#include "platform/gdi/gdi.h"

enum class RecordKind { Text, Line, Rectangle, FillRect, StartDoc, StartPage, EndPage, EndDoc, AbortDoc };

struct DrawRecord {
    RecordKind kind = RecordKind::Text;
    std::string text;    // Text: the text drawn; StartDoc: the document name
    POINT logical{};     // Text: the reference point; Line: the start point; Rectangle: left/top
    POINT logicalEnd{};  // Line: the end point; Rectangle: right/bottom
    POINT device{};      // the same points in device units
    POINT deviceEnd{};
    UINT options = 0;      // ExtTextOut options (0 for TextOut)
    bool clipped = false;  // ETO_CLIPPED was given
    RECT clip{};           // ExtTextOut rectangle, logical
    RECT deviceClip{};     // the same in device units
    UINT align = 0;
    int bkMode = OPAQUE;
    COLORREF textColour = 0;
    COLORREF bkColour = 0xFFFFFF;
    LOGFONT font{};  // the selected font
    int penStyle = PS_SOLID;
    int penWidth = 1;
    COLORREF penColour = 0;
    bool brushNull = false;
    COLORREF brushColour = 0xFFFFFF;
    int page = 0;  // printer: page number from 1 within the current document
};

namespace kyn {
HDC CreateRecordingDC(int width = 640, int height = 400);  // a screen of this many pixels
HDC CreateRecordingPrinterDC();                            // a printer page
const std::vector<DrawRecord>& Recorded(HDC dc);
void ClearRecorded(HDC dc);
bool IsRecordingDC(HDC dc);
// For a recording printer: the names of the documents that reached EndDoc, in order.
std::vector<std::string> RecordedDocuments(HDC dc);
}  // namespace kyn
