// Fonts realized through Qt and the painting of state-machine calls on a QPainter.
#include "platform/gdi/qt_paint.h"
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

namespace gdi {
namespace {

constexpr unsigned kTabledCharacters = 0x250;  // U+0000 to U+024F: Latin-1 and Latin Extended-A/B
constexpr quint32 kUnknownGlyph = 0xFFFFFFFF;

// The code points of a UTF-8 text when all are printable tabled characters (what database texts
// decode to); false for anything else (controls, the soft hyphen, other scripts, combining marks),
// which is measured and drawn by shaping the whole text.
bool TabledCodePoints(std::string_view text, std::vector<unsigned>& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        unsigned cp;
        if (b0 < 0x80) {
            cp = b0;
            i += 1;
        } else if ((b0 & 0xE0) == 0xC0 && i + 1 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            cp = ((b0 & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            i += 2;
        } else {
            return false;
        }
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0xAD || cp >= kTabledCharacters) return false;
        out.push_back(cp);
    }
    return true;
}

double Advance(const RealizedFont& font, unsigned cp, int dpi);

// A paint device of the given resolution to measure fonts against.
const QPaintDevice* MeasuringDevice(int dpi) {
    static std::map<int, std::unique_ptr<QImage>> devices;
    auto& image = devices[dpi];
    if (!image) {
        image = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
        int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
        image->setDotsPerMeterX(dotsPerMetre);
        image->setDotsPerMeterY(dotsPerMetre);
    }
    return image.get();
}

// The family for a face name: the named one when installed, else its metric-compatible Liberation
// family (Windows names), else one chosen by the pitch and family bits.
QString Family(const LOGFONT& lf) {
    QString face = QString::fromUtf8(lf.lfFaceName, static_cast<int>(strnlen(lf.lfFaceName, LF_FACESIZE)));
    static const char* const aliases[][2] = {
        {"Times New Roman", "Liberation Serif"}, {"Times", "Liberation Serif"},
        {"Tms Rmn", "Liberation Serif"},         {"Arial", "Liberation Sans"},
        {"Helvetica", "Liberation Sans"},        {"Helv", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},    {"System", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},      {"Courier", "Liberation Mono"},
    };
    for (const auto& alias : aliases)
        if (face.compare(QLatin1String(alias[0]), Qt::CaseInsensitive) == 0 && !QFontDatabase::hasFamily(face))
            return QString::fromLatin1(alias[1]);
    if (!face.isEmpty() && QFontDatabase::hasFamily(face)) return face;
    const BYTE family = lf.lfPitchAndFamily & 0xF0;
    if (family == FF_MODERN || (lf.lfPitchAndFamily & 0x03) == FIXED_PITCH) return "Liberation Mono";
    if (family == FF_ROMAN) return "Liberation Serif";
    return "Liberation Sans";
}

QFont AtPixels(QFont font, double px, int dpi) {
    font.setPointSizeF(std::max(0.01, px * 72.0 / dpi));
    return font;
}

QColor Colour(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

QRectF Normalized(POINT a, POINT b) {
    return QRectF(QPointF(std::min(a.x, b.x), std::min(a.y, b.y)), QPointF(std::max(a.x, b.x), std::max(a.y, b.y)));
}

Qt::PenStyle Style(int style) {
    switch (style) {
    case PS_DASH: return Qt::DashLine;
    case PS_DOT: return Qt::DotLine;
    case PS_NULL: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

QPen MakePen(const DrawCall& call) {
    QPen pen(Colour(call.record.penColour));
    pen.setStyle(Style(call.record.penStyle));
    pen.setWidthF(call.penWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// A text of tabled characters that the font has, as one glyph run placed by the advances, with
// the ink of its glyphs from the run's origin.
struct GlyphText {
    QGlyphRun run;
    QRectF ink;
};

// Prepares `out` for a text without decorations or stretch whose characters are all tabled and in
// the font; false for any other text, which drawText shapes (and finds missing characters in other
// fonts).
bool PrepareGlyphRun(const RealizedFont& font, std::string_view text, int dpi, GlyphText& out) {
    static std::vector<unsigned> codePoints;
    const int stretch = font.font.stretch();
    if (font.font.underline() || font.font.strikeOut() ||
        (stretch != QFont::AnyStretch && stretch != QFont::Unstretched) || !font.raw.isValid() ||
        !TabledCodePoints(text, codePoints))
        return false;
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(static_cast<qsizetype>(codePoints.size()));
    positions.reserve(static_cast<qsizetype>(codePoints.size()));
    QRectF ink;
    double x = 0;
    for (unsigned cp : codePoints) {
        quint32& glyph = font.glyphs[cp];
        if (glyph == kUnknownGlyph) {
            const QChar c(static_cast<char16_t>(cp));
            quint32 found = 0;
            int count = 1;
            glyph = font.raw.glyphIndexesForChars(&c, 1, &found, &count) && count == 1 ? found : 0;
            if (glyph != 0) font.inks[cp] = font.raw.boundingRect(glyph);
        }
        if (glyph == 0) return false;
        indexes.push_back(glyph);
        positions.push_back(QPointF(x, 0));
        ink |= font.inks[cp].translated(x, 0);
        x += Advance(font, cp, dpi);
    }
    out.run.setRawFont(font.raw);
    out.run.setGlyphIndexes(indexes);
    out.run.setPositions(positions);
    out.ink = ink;
    return true;
}

void PaintText(QPainter& painter, const DrawCall& call, int dpi, bool printer) {
    const DrawRecord& r = call.record;
    QRectF box = Normalized({r.deviceClip.left, r.deviceClip.top}, {r.deviceClip.right, r.deviceClip.bottom});
    if (r.options & ETO_OPAQUE) painter.fillRect(box, Colour(r.bkColour));
    if (r.text.empty()) return;
    const QRectF cell(call.baseX, call.baseY - call.ascent, call.textWidth, call.ascent + call.descent);
    const RealizedFont& font = Realize(r.font, call.fontScale, call.fontScaleX, dpi, printer);
    GlyphText glyphs;
    const bool asGlyphs = PrepareGlyphRun(font, r.text, dpi, glyphs);
    // A clip that all the ink (and an opaque background) lies inside changes nothing, and clipping
    // makes every glyph costlier: the ink is known for a glyph run (the glyphs' boxes are whole
    // pixels already; one device unit more holds what an antialiasing filter spreads); for other
    // texts a cell height around the cell stands for glyphs that reach past their advances.
    const double margin = call.ascent + call.descent;
    QRectF ink = asGlyphs ? glyphs.ink.translated(call.baseX, call.baseY).adjusted(-1, -1, 1, 1)
                          : cell.adjusted(-margin, -margin / 2, margin, margin / 2);
    if (r.bkMode == OPAQUE) ink |= cell;  // the background is clipped too
    const bool clip = r.clipped && !box.contains(ink);
    if (clip) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    if (r.bkMode == OPAQUE) painter.fillRect(cell, Colour(r.bkColour));
    painter.setPen(Colour(r.textColour));
    if (asGlyphs) {
        painter.drawGlyphRun(QPointF(call.baseX, call.baseY), glyphs.run);
    } else {
        painter.setFont(font.font);
        painter.drawText(QPointF(call.baseX, call.baseY), ToQString(r.text));
    }
    if (clip) painter.restore();
}

// The line covers its start pixel and stops one pixel short of its end: drawn between pixel centres,
// with half a pixel cut from both ends and flat caps (round caps for wide pens, as GDI draws them).
void PaintLine(QPainter& painter, const DrawCall& call) {
    const DrawRecord& r = call.record;
    if (r.penStyle == PS_NULL) return;
    QPointF a(r.device.x + 0.5, r.device.y + 0.5), b(r.deviceEnd.x + 0.5, r.deviceEnd.y + 0.5);
    QPointF d = b - a;
    double length = std::hypot(d.x(), d.y());
    if (length < 1.0) return;
    QPointF half = d * (0.5 / length);
    QPen pen = MakePen(call);
    if (call.penWidth > 1.5) pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawLine(a - half, b - half);
}

// The interior covers left..right-1 and top..bottom-1; a PS_INSIDEFRAME border lies wholly inside
// those bounds, other borders are centred on the outermost pixels.
void PaintRectangle(QPainter& painter, const DrawCall& call) {
    const DrawRecord& r = call.record;
    QRectF area = Normalized(r.device, r.deviceEnd);
    if (area.isEmpty()) return;
    if (!r.brushNull) painter.fillRect(area, Colour(r.brushColour));
    if (r.penStyle == PS_NULL) return;
    double w = call.penWidth;
    QRectF path = r.penStyle == PS_INSIDEFRAME ? area.adjusted(w / 2, w / 2, -w / 2, -w / 2)
                                               : area.adjusted(0.5, 0.5, -0.5, -0.5);
    if (path.width() <= 0 || path.height() <= 0) {
        painter.fillRect(area, Colour(r.penColour));
        return;
    }
    painter.setPen(MakePen(call));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(path);
}

}  // namespace

QString ToQString(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

namespace {

// The key of a realized font: the LOGFONT up to its face name, the face name, and the exact
// realization values.
std::string FontKey(const LOGFONT& lf, double scale, double scaleX, int dpi, bool printer) {
    std::string key(reinterpret_cast<const char*>(&lf), offsetof(LOGFONT, lfFaceName));
    key.append(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    key += '|';
    key.append(reinterpret_cast<const char*>(&scale), sizeof scale);
    key.append(reinterpret_cast<const char*>(&scaleX), sizeof scaleX);
    key.append(reinterpret_cast<const char*>(&dpi), sizeof dpi);
    key += printer ? 'p' : 's';
    return key;
}

// The face and style of a LOGFONT, not yet sized.
QFont BaseFont(const LOGFONT& lf, bool printer) {
    QFont base(Family(lf));
    base.setWeight(static_cast<QFont::Weight>(std::clamp(lf.lfWeight > 0 ? int(lf.lfWeight) : FW_NORMAL, 1, 1000)));
    base.setItalic(lf.lfItalic != 0);
    base.setUnderline(lf.lfUnderline != 0);
    base.setStrikeOut(lf.lfStrikeOut != 0);
    base.setKerning(false);  // GDI text does not kern: widths stay sums of advances
    if (printer) {
        base.setHintingPreference(QFont::PreferNoHinting);
        base.setStyleStrategy(QFont::ForceOutline);
    }
    return base;
}

// The em height in pixels. A negative height is the character (em) height; a positive one the
// cell height, from which the em height follows by the face's own proportions.
double EmHeight(const QFont& base, const LOGFONT& lf, double scale, int dpi, const QPaintDevice* device) {
    if (lf.lfHeight < 0) return -lf.lfHeight * scale;
    double cell = (lf.lfHeight > 0 ? lf.lfHeight : 16) * scale;
    QFontMetricsF reference(AtPixels(base, 1000, dpi), device);
    double ratio = (reference.ascent() + reference.descent()) / 1000.0;
    return cell / (ratio > 0 ? ratio : 1.0);
}

// The font measured: its metrics, and the tables of advances, glyphs and inks still to be filled.
RealizedFont Measured(const QFont& font, double em, const QPaintDevice* device) {
    QFontMetricsF fm(font, device);
    RealizedFont rf;
    rf.font = font;
    rf.metrics.ascent = fm.ascent();
    rf.metrics.descent = fm.descent();
    rf.metrics.height = fm.ascent() + fm.descent();
    rf.metrics.internalLeading = std::max(0.0, rf.metrics.height - em);
    rf.metrics.externalLeading = std::max(0.0, fm.leading());
    rf.metrics.aveCharWidth = fm.averageCharWidth();
    rf.metrics.maxCharWidth = fm.maxWidth();
    rf.advances.assign(kTabledCharacters, -1.0);
    rf.raw = QRawFont::fromFont(QFont(font, device));
    rf.glyphs.assign(kTabledCharacters, kUnknownGlyph);
    rf.inks.assign(kTabledCharacters, QRectF());
    return rf;
}

RealizedFont RealizeNew(const LOGFONT& lf, double scale, double scaleX, int dpi, bool printer) {
    const QPaintDevice* device = MeasuringDevice(dpi);
    const QFont base = BaseFont(lf, printer);
    const double em = EmHeight(base, lf, scale, dpi, device);
    QFont font = AtPixels(base, em, dpi);
    if (lf.lfWidth > 0) {
        QFontMetricsF natural(font, device);
        double average = natural.averageCharWidth();
        if (average > 0)
            font.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * lf.lfWidth * scaleX / average)), 1, 4000));
    }
    return Measured(font, em, device);
}

}  // namespace

const RealizedFont& Realize(const LOGFONT& lf, double scale, double scaleX, int dpi, bool printer) {
    // A paint asks for the same font many times in a row, so the last answer is checked first,
    // without building a key.
    struct Last {
        LOGFONT lf;
        double scale, scaleX;
        int dpi;
        bool printer;
        const RealizedFont* font = nullptr;
    };
    static Last last;
    if (last.font != nullptr && last.scale == scale && last.scaleX == scaleX && last.dpi == dpi &&
        last.printer == printer && std::memcmp(&last.lf, &lf, offsetof(LOGFONT, lfFaceName)) == 0 &&
        std::strncmp(last.lf.lfFaceName, lf.lfFaceName, LF_FACESIZE) == 0)
        return *last.font;
    auto remember = [&](const RealizedFont& font) -> const RealizedFont& {
        last.lf = lf;
        last.scale = scale;
        last.scaleX = scaleX;
        last.dpi = dpi;
        last.printer = printer;
        last.font = &font;
        return font;
    };
    static std::map<std::string, RealizedFont> cache;
    const std::string key = FontKey(lf, scale, scaleX, dpi, printer);
    auto found = cache.find(key);
    if (found != cache.end()) return remember(found->second);
    return remember(cache.emplace(key, RealizeNew(lf, scale, scaleX, dpi, printer)).first->second);
}

namespace {

double Advance(const RealizedFont& font, unsigned cp, int dpi) {
    double& advance = font.advances[cp];
    if (advance < 0)
        advance = QFontMetricsF(font.font, MeasuringDevice(dpi)).horizontalAdvance(QChar(static_cast<char16_t>(cp)));
    return advance;
}

}  // namespace

double MeasureText(const RealizedFont& font, std::string_view text, int dpi) {
    static std::vector<unsigned> codePoints;
    if (!TabledCodePoints(text, codePoints))
        return QFontMetricsF(font.font, MeasuringDevice(dpi)).horizontalAdvance(ToQString(text));
    double width = 0;
    for (unsigned cp : codePoints) width += Advance(font, cp, dpi);
    return width;
}

void Paint(QPainter& painter, const DrawCall& call, int dpi, bool printer) {
    const DrawRecord& r = call.record;
    switch (r.kind) {
    case RecordKind::Text: PaintText(painter, call, dpi, printer); break;
    case RecordKind::Line: PaintLine(painter, call); break;
    case RecordKind::Rectangle: PaintRectangle(painter, call); break;
    case RecordKind::FillRect:
        if (!r.brushNull) painter.fillRect(Normalized(r.device, r.deviceEnd), Colour(r.brushColour));
        break;
    default: break;
    }
}

}  // namespace gdi
