/*
 * Two baselines are worked out here, one for file reads and one for painting. ReadLimit goes
 * straight to open, pread and close and returns the bytes that arrived. The painting half works in
 * two steps around one shared Impl: Capture empties it and hands it to the back end of a new
 * device context, which turns each drawing call into a finished item. PaintLimit::Draw then
 * replays those items in order with one QPainter. Capture has to come first, because it also
 * creates the image that Draw paints into.
 */
#include "platform/bench/limits.h"

#include <fcntl.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QStaticText>
#include <stdexcept>
#include <variant>

#include "platform/gdi/device.h"
#include "platform/gdi/qt_dc.h"
#include "platform/gdi/qt_paint.h"

namespace kyn::bench {

namespace {
// ReadLimit only ever grows it, so once the longest span has been read, later runs pay for no
// allocation.
std::vector<char>& SpanBuffer() {  // kept from run to run, as a reader's buffer would be
    static std::vector<char> buffer;
    return buffer;
}
}  // namespace

// Each file is closed before the next is opened, so a throw for one that does not open leaves no
// earlier descriptor behind. A read that fails adds nothing to the total, and a short one adds
// only what arrived.
std::size_t ReadLimit(const std::string& directory, const std::vector<FileReads>& files) {
    std::size_t total = 0;
    char buffer[256];
    for (const FileReads& file : files) {
        const std::string path = directory + "/" + file.name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) throw std::runtime_error("cannot open " + path);
        // Keeps pread within the stack buffer; the offsets below still step by the full file.size.
        const std::size_t size = std::min<std::size_t>(file.size, sizeof buffer);
        if (file.span && !file.records.empty()) {
            // Relies on the ascending order of the records: 3 to 7 of 100 bytes give offset 300
            // and length (7 - 3 + 1) * 100 = 500. The widening to off_t and size_t comes before
            // the multiplications, which would otherwise wrap at 32 bits.
            const off_t first = static_cast<off_t>(file.records.front()) * file.size;
            const std::size_t length = (file.records.back() - file.records.front() + std::size_t{1}) * file.size;
            std::vector<char>& whole = SpanBuffer();
            if (whole.size() < length) whole.resize(length);
            const ssize_t n = ::pread(fd, whole.data(), length, first);
            if (n > 0) total += static_cast<std::size_t>(n);
        }
        // A span file gets an empty list here, as its records were already read above.
        for (unsigned record : file.span ? std::vector<unsigned>{} : file.records) {
            const ssize_t n = ::pread(fd, buffer, size, static_cast<off_t>(record) * static_cast<off_t>(file.size));
            if (n > 0) total += static_cast<std::size_t>(n);
        }
        ::close(fd);
    }
    return total;
}

namespace {

QColor Colour(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// One call as QPainter draws it: texts laid out once (QStaticText) so that only their drawing is left.
struct Text {
    // QPainter::drawStaticText places a text by its top left corner, not its baseline, so the
    // capture subtracts the ascent.
    QPointF topLeft;
    QStaticText text;
    QFont font;
    QColor colour;
};
struct Line {
    QPointF from, to;
    QPen pen;
};
struct Box {
    QRectF area;
    QColor fill;  // invalid: none
    QPen pen;     // Qt::NoPen: none
};
using Item = std::variant<Text, Line, Box>;

}  // namespace

struct PaintLimit::Impl {
    int width = 0, height = 0;
    std::vector<Item> items;
    QImage image;
};

namespace {

// Shares ownership of the Impl, so the items outlive this back end when the context is deleted,
// and the context can outlive the PaintLimit.
class CaptureBackend : public gdi::QtBackend {
public:
    CaptureBackend(std::shared_ptr<PaintLimit::Impl> impl, int dpi) : QtBackend(dpi, false), impl_(std::move(impl)) {}
    bool IsPrinter() const override { return false; }
    int HorzRes() const override { return impl_->width; }
    int VertRes() const override { return impl_->height; }
    double UnitsPerMmX() const override { return dpi_ / 25.4; }
    double UnitsPerMmY() const override { return dpi_ / 25.4; }

    // Items are appended in call order, and the replay keeps that order so that later drawing
    // covers earlier.
    void Draw(const gdi::DrawCall& call) override {
        const DrawRecord& r = call.record;
        QPen pen(Colour(r.penColour));
        pen.setWidthF(call.penWidth);
        // Replaces the whole pen, as the replay tests for Qt::NoPen to leave out an outline.
        if (r.penStyle == PS_NULL) pen = QPen(Qt::NoPen);
        switch (r.kind) {
        case RecordKind::Text: {
            // The opaque rectangle is filled even when the text is empty, so this stands before
            // the check for that.
            if (r.options & ETO_OPAQUE)
                impl_->items.push_back(Box{QRectF(QPointF(r.deviceClip.left, r.deviceClip.top),
                                                  QPointF(r.deviceClip.right, r.deviceClip.bottom))
                                               .normalized(),
                                           Colour(r.bkColour), QPen(Qt::NoPen)});
            if (r.text.empty()) break;
            // The text's own cell: with baseY 50, ascent 12 and descent 3 it runs from 38 to 53.
            if (r.bkMode == OPAQUE)
                impl_->items.push_back(
                    Box{QRectF(call.baseX, call.baseY - call.ascent, call.textWidth, call.ascent + call.descent),
                        Colour(r.bkColour), QPen(Qt::NoPen)});
            const gdi::RealizedFont& font = gdi::Realize(r.font, call.fontScale, call.fontScaleX, dpi_, false);
            Text text{QPointF(call.baseX, call.baseY - call.ascent), QStaticText(gdi::ToQString(r.text)), font.font,
                      Colour(r.textColour)};
            // Without this Qt would guess the format, and a text that looks like markup would be
            // drawn as rich text.
            text.text.setTextFormat(Qt::PlainText);
            text.text.prepare(QTransform(), font.font);
            impl_->items.push_back(std::move(text));
            break;
        }
        case RecordKind::Line:
            // Half a pixel moves the line onto pixel centres: (10, 20) becomes (10.5, 20.5).
            impl_->items.push_back(Line{QPointF(r.device.x + 0.5, r.device.y + 0.5),
                                        QPointF(r.deviceEnd.x + 0.5, r.deviceEnd.y + 0.5), pen});
            break;
        case RecordKind::Rectangle:
            impl_->items.push_back(
                Box{QRectF(QPointF(r.device.x, r.device.y), QPointF(r.deviceEnd.x, r.deviceEnd.y)).normalized(),
                    r.brushNull ? QColor() : Colour(r.brushColour), pen});
            break;
        case RecordKind::FillRect:
            if (!r.brushNull)
                impl_->items.push_back(
                    Box{QRectF(QPointF(r.device.x, r.device.y), QPointF(r.deviceEnd.x, r.deviceEnd.y)).normalized(),
                        Colour(r.brushColour), QPen(Qt::NoPen)});
            break;
        default: break;
        }
    }

private:
    std::shared_ptr<PaintLimit::Impl> impl_;
};

}  // namespace

PaintLimit::PaintLimit() : impl_(std::make_shared<Impl>()) {}
PaintLimit::~PaintLimit() = default;

// The image is made before the context because its vertical resolution is the one handed to the
// back end. Clearing the items means each capture starts afresh.
HDC PaintLimit::Capture(int width, int height) {
    kyn::EnsureQtApplication();
    impl_->width = width;
    impl_->height = height;
    impl_->items.clear();
    impl_->image = QImage(width, height, QImage::Format_RGB32);  // as a window's backing image
    return gdi::MakeDC(std::make_unique<CaptureBackend>(impl_, impl_->image.logicalDpiY()));
}

// Leaves the items as they are, so one capture can be drawn many times; the white fill wipes the
// previous run.
void PaintLimit::Draw() {
    impl_->image.fill(Qt::white);
    QPainter painter(&impl_->image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const Item& item : impl_->items) {
        if (const Text* text = std::get_if<Text>(&item)) {
            painter.setFont(text->font);
            painter.setPen(text->colour);
            painter.drawStaticText(text->topLeft, text->text);
        } else if (const Line* line = std::get_if<Line>(&item)) {
            painter.setPen(line->pen);
            painter.drawLine(line->from, line->to);
        } else {
            const Box& box = std::get<Box>(item);
            if (box.fill.isValid()) painter.fillRect(box.area, box.fill);
            if (box.pen.style() != Qt::NoPen) {
                painter.setPen(box.pen);
                painter.setBrush(Qt::NoBrush);
                // The inset keeps a one-pixel outline inside the area: edges at 10 and 20 are
                // drawn at 10.5 and 19.5, on pixels 10 and 19.
                painter.drawRect(box.area.adjusted(0.5, 0.5, -0.5, -0.5));
            }
        }
    }
}

// A text with an opaque rectangle or background adds those boxes as items of their own, so one
// text call can count as up to three.
std::size_t PaintLimit::Calls() const { return impl_->items.size(); }

}  // namespace kyn::bench
