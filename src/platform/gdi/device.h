// Inside the GDI layer: the objects behind the handles and the interface between the device-context
// state machine (dc.cpp) and its back ends (recording, screen, printers).
//
// The state machine maps every logical coordinate to device units itself, resolves text alignment and
// pen widths, and hands each back end finished device-unit calls. A back end only measures fonts and
// draws; so the recording, screen and printed forms of one drawing agree by construction.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "platform/gdi/gdi.h"
#include "platform/gdi/navigation.h"
#include "platform/gdi/recording.h"

enum class GdiKind { Font, Pen, Brush };

struct KynGdiObject {
    explicit KynGdiObject(GdiKind k, bool stock = false) : kind(k), isStock(stock) {}
    virtual ~KynGdiObject() = default;
    GdiKind kind;
    bool isStock;
    int selections = 0;  // device contexts it is selected into
};

struct KynFont : KynGdiObject {
    explicit KynFont(const LOGFONT& lf, bool stock = false) : KynGdiObject(GdiKind::Font, stock), logfont(lf) {}
    LOGFONT logfont;
};

struct KynPen : KynGdiObject {
    KynPen(int s, int w, COLORREF c, bool stock = false)
        : KynGdiObject(GdiKind::Pen, stock), style(s), width(w), colour(c) {}
    int style;
    int width;  // logical units; 0 means one device unit
    COLORREF colour;
};

struct KynBrush : KynGdiObject {
    KynBrush(bool null, COLORREF c, bool stock = false)
        : KynGdiObject(GdiKind::Brush, stock), isNull(null), colour(c) {}
    bool isNull;
    COLORREF colour;
};

namespace gdi {

// One drawing call as the state machine hands it down: the record of what was asked (logical and
// device coordinates with the state in force) plus what a painting back end needs beyond it.
struct DrawCall {
    DrawRecord record;
    double fontScale = 1.0;   // device units per logical unit, for the font's height
    double fontScaleX = 1.0;  // the same horizontally, for lfWidth
    double penWidth = 1.0;    // device units (Line, Rectangle)
    double baseX = 0.0;       // Text: device position where the baseline of the first character starts
    double baseY = 0.0;
    double textWidth = 0.0;  // Text: device units
    double ascent = 0.0;     // Text: device units of the realized font
    double descent = 0.0;
};

// Metrics of a font realized on a device, in device units (fractions kept).
struct DeviceFontMetrics {
    double height = 0;  // ascent + descent
    double ascent = 0;
    double descent = 0;
    double internalLeading = 0;
    double externalLeading = 0;
    double aveCharWidth = 0;
    double maxCharWidth = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool IsPrinter() const = 0;
    // Device geometry: the drawable area in device units and the device units per millimetre.
    virtual int HorzRes() const = 0;
    virtual int VertRes() const = 0;
    virtual double UnitsPerMmX() const = 0;
    virtual double UnitsPerMmY() const = 0;

    // Fonts: `scale` (device units per logical unit, vertical) and `scaleX` realize the LOGFONT's sizes.
    virtual DeviceFontMetrics FontMetrics(const LOGFONT& font, double scale, double scaleX) = 0;
    virtual double TextWidth(const LOGFONT& font, double scale, double scaleX, std::string_view text) = 0;
    // The recording back end measures in logical units by its own fixed rule; the others return false.
    virtual bool FixedLogicalMetrics() const { return false; }

    virtual void Draw(const DrawCall& call) = 0;
    virtual COLORREF Pixel(int /*x*/, int /*y*/) const { return CLR_INVALID; }  // device units

    // Printer documents. The state machine keeps the order of the calls and the abort procedure;
    // a back end only opens, collects and keeps or drops.
    virtual bool StartDoc(const std::string& /*name*/) { return false; }
    virtual void StartPage() {}
    virtual void EndPage() {}
    virtual bool EndDoc() { return true; }  // false when the output could not be kept
    virtual void AbortDoc() {}
    // DeleteDC, or TakePrintedFiles before it: output still held is put in place now. Called again
    // when new output was kept since.
    virtual void Close() {}

    // Bookmarks and links (navigation.h): false outside a page; ignored by back ends without them.
    virtual bool MarkPage(const PageMark& /*mark*/) { return false; }
    virtual bool AddLink(const LinkArea& /*link*/) { return false; }
    virtual void SetDocumentInfo(const DocumentInfo& /*info*/) {}
    virtual void SetNavigation(bool /*on*/) {}

    // The files this context has put in place and not yet given out (TakePrintedFiles).
    std::vector<std::string> printedFiles;
    // Why output could not be put in place, the system's reason, until given out (TakePrintError).
    std::string printError;
};

// Makes a device context over a back end (which it then owns).
HDC MakeDC(std::unique_ptr<Backend> backend);
Backend* BackendOf(HDC dc);

// Stock objects and handle checks.
KynFont* SystemFont();
bool IsLiveObject(const KynGdiObject* object);

}  // namespace gdi
