// Inside the GDI layer: fonts realized through Qt and the painting of state-machine calls on a
// QPainter, shared by the screen and printer back ends.
#pragma once
#include <QFont>
#include <QRawFont>
#include <QString>
#include <string_view>
#include <vector>
#include "platform/gdi/device.h"

class QPainter;
class QPaintDevice;

namespace gdi {

// A LOGFONT made into a Qt font for a device of `dpi` dots per inch, at `scale` device units per
// logical unit (vertical) and `scaleX` (horizontal, for lfWidth). Windows face names map to the
// metric-compatible Liberation families when the named family is not installed. `printer` fonts
// are unhinted, so their measures scale exactly.
struct RealizedFont {
    QFont font;
    DeviceFontMetrics metrics;  // device units
    // Advances of the characters U+0000 to U+024F, measured on first use (negative: not yet). Text
    // is drawn without kerning, so the width of a text of these characters is the sum of theirs.
    mutable std::vector<double> advances;
    // The same font as raw glyphs for the device, and the glyph of each of those characters (0: the
    // font has none; kUnknownGlyph: not yet looked up). Such texts are drawn as glyph runs: the
    // same glyphs at the same places as drawText gives them, without shaping each text again.
    QRawFont raw;
    mutable std::vector<quint32> glyphs;
    mutable std::vector<QRectF> inks;  // each such glyph's ink from its origin, device units
};
const RealizedFont& Realize(const LOGFONT& lf, double scale, double scaleX, int dpi, bool printer);
double MeasureText(const RealizedFont& font, std::string_view text, int dpi);

QString ToQString(std::string_view utf8);

// Paints one call in device units. `dpi` and `printer` are those the fonts were realized for.
void Paint(QPainter& painter, const DrawCall& call, int dpi, bool printer);

// A base for Qt back ends: font measures for a device of the given resolution.
class QtBackend : public Backend {
public:
    QtBackend(int dpi, bool printer) : dpi_(dpi), printer_(printer) {}
    DeviceFontMetrics FontMetrics(const LOGFONT& font, double scale, double scaleX) override {
        return Realize(font, scale, scaleX, dpi_, printer_).metrics;
    }
    double TextWidth(const LOGFONT& font, double scale, double scaleX, std::string_view text) override {
        return MeasureText(Realize(font, scale, scaleX, dpi_, printer_), text, dpi_);
    }

protected:
    int dpi_;
    bool printer_;
};

}  // namespace gdi
