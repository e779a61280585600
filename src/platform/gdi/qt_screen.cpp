// The screen back end: a device context painting into a window's backing image.
#include <algorithm>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include "platform/gdi/qt_dc.h"
#include "platform/gdi/qt_paint.h"

namespace {

class ScreenBackend;

// The contexts alive, so that a window can end their painting before it replaces its image.
std::vector<ScreenBackend*>& LiveBackends() {
    static std::vector<ScreenBackend*> backends;
    return backends;
}

class ScreenBackend : public gdi::QtBackend {
public:
    explicit ScreenBackend(QImage* image) : QtBackend(image->logicalDpiY(), false), image_(image) {
        LiveBackends().push_back(this);
    }
    // A context over an image of its own.
    explicit ScreenBackend(std::unique_ptr<QImage> owned)
        : QtBackend(owned->logicalDpiY(), false), image_(owned.get()), owned_(std::move(owned)) {
        LiveBackends().push_back(this);
    }

    bool IsPrinter() const override { return false; }
    // In logical pixels: the image may be made at the screen's device pixel ratio.
    int HorzRes() const override { return image_->deviceIndependentSize().toSize().width(); }
    int VertRes() const override { return image_->deviceIndependentSize().toSize().height(); }
    double UnitsPerMmX() const override { return image_->logicalDpiX() / 25.4; }
    double UnitsPerMmY() const override { return image_->logicalDpiY() / 25.4; }

    ~ScreenBackend() override {
        EndPainting();
        std::vector<ScreenBackend*>& live = LiveBackends();
        live.erase(std::find(live.begin(), live.end(), this));
    }

    // Each call paints into the image's pixels at once, so the image is complete between calls. One
    // painter serves the context's calls, since beginning a painter costs more than most calls; it
    // is ended before the image is replaced (EndImagePainting) and begun again by the next call.
    void Draw(const gdi::DrawCall& call) override {
        if (image_->isNull()) return;
        if (!painter_.isActive()) {
            if (!painter_.begin(image_)) return;
            painter_.setRenderHint(QPainter::TextAntialiasing, true);
        }
        gdi::Paint(painter_, call, dpi_, false);
    }

    void EndPainting() {
        if (painter_.isActive()) painter_.end();
    }
    const QImage* Image() const { return image_; }

    COLORREF Pixel(int x, int y) const override {
        const qreal ratio = image_->devicePixelRatio();
        const int px = static_cast<int>(x * ratio), py = static_cast<int>(y * ratio);
        if (x < 0 || y < 0 || !image_->valid(px, py)) return CLR_INVALID;
        QRgb c = image_->pixel(px, py);
        return RGB(static_cast<BYTE>(qRed(c)), static_cast<BYTE>(qGreen(c)), static_cast<BYTE>(qBlue(c)));
    }

private:
    QImage* image_;
    std::unique_ptr<QImage> owned_;
    QPainter painter_;
};

}  // namespace

void kyn::EndImagePainting(const QImage* image) {
    for (ScreenBackend* backend : LiveBackends())
        if (backend->Image() == image) backend->EndPainting();
}

HDC kyn::CreateImageDC(QImage* image) {
    if (image == nullptr) return nullptr;
    kyn::EnsureQtApplication();
    return gdi::MakeDC(std::make_unique<ScreenBackend>(image));
}

HDC kyn::CreateBitmapDC(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    kyn::EnsureQtApplication();
    auto image = std::make_unique<QImage>(width, height, QImage::Format_RGB32);
    image->fill(Qt::white);
    return gdi::MakeDC(std::make_unique<ScreenBackend>(std::move(image)));
}

void kyn::DestroyImageDC(HDC dc) {
    if (dc != nullptr) DeleteDC(dc);
}
