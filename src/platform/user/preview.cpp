// The page preview control: a scroll area whose sheet shows one page of a preview printer context.
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include "platform/gdi/qt_dc.h"
#include "platform/user/controls.h"

namespace {

// The sheet: the page rendered at the widget's own width, drawn with a thin frame.
class Sheet : public QWidget {
public:
    explicit Sheet(QWidget* parent) : QWidget(parent) {}
    HDC source = nullptr;
    // Counted from 0; -1 means there is no page to draw.
    int page = -1;

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (!source || page < 0) return;
        const QRect area = rect().adjusted(0, 0, -1, -1);
        // Repaints from scrolling reuse the image; only a new width, page or source renders again.
        // Height is not compared.
        if (image_.width() != area.width() || imagePage_ != page || imageSource_ != source) {
            image_ = kyn::RenderPreviewPage(source, page, area.width());
            imagePage_ = page;
            imageSource_ = source;
        }
        painter.drawImage(area.topLeft(), image_);
        painter.setPen(QColor(96, 96, 96));
        painter.drawRect(area);
    }
    // Needed when the same HDC may hold new content, which the comparison in paintEvent cannot
    // notice. No drawable page is -1, so the next paint renders.
    void Forget() { imagePage_ = -1; }

private:
    QImage image_;
    int imagePage_ = -1;
    HDC imageSource_ = nullptr;
};

class PagePreview : public QScrollArea {
public:
    explicit PagePreview(QWidget* parent) : QScrollArea(parent), sheet_(new Sheet(this)) {
        setWidget(sheet_);
        setWidgetResizable(false);
        setAlignment(Qt::AlignCenter);
        setBackgroundRole(QPalette::Dark);
        setFocusPolicy(Qt::StrongFocus);
    }

    // Starts again at the first page, or at none when the source is null or empty; the zoom is
    // kept.
    void SetSource(HDC source) {
        sheet_->source = source;
        sheet_->page = source && kyn::PreviewPageCount(source) > 0 ? 0 : -1;
        sheet_->Forget();
        LayOut();
    }
    // A page out of range leaves the current one showing. A valid one starts at its top, with the
    // sheet's size unchanged.
    bool SetPage(int page) {
        if (!sheet_->source || page < 0 || page >= kyn::PreviewPageCount(sheet_->source)) return false;
        sheet_->page = page;
        verticalScrollBar()->setValue(0);
        sheet_->update();
        return true;
    }
    int Page() const { return sheet_->page; }
    void SetZoom(int zoom) {
        zoom_ = std::max(1, zoom);
        LayOut();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        LayOut();
    }

private:
    // Zoom 1: the whole sheet inside the visible area; zoom n: n times that width, scrolled.
    void LayOut() {
        const QSizeF sheet = sheet_->source ? kyn::PreviewSheetSize(sheet_->source) : QSizeF(8.5, 11);
        // The maximum viewport size ignores scroll bars, so their coming and going cannot change
        // the scale.
        const QSize room = maximumViewportSize() - QSize(8, 8);
        // A room of 425 x 440 and a sheet of 8.5 x 11 give min(50, 40) = 40, so the widget is 341
        // x 441; zoom 2 makes it 681 x 881. The extra pixel is the one paintEvent leaves for the
        // frame.
        double k = std::min(room.width() / sheet.width(), room.height() / sheet.height());
        k *= zoom_;
        sheet_->resize(std::max(1, static_cast<int>(std::lround(sheet.width() * k))) + 1,
                       std::max(1, static_cast<int>(std::lround(sheet.height() * k))) + 1);
        // A resize to the same size repaints nothing, yet the source may have changed.
        sheet_->update();
    }

    Sheet* sheet_;
    int zoom_ = 1;
};

}  // namespace

namespace user {

QWidget* MakePagePreview(QWidget* dialog) { return new PagePreview(dialog); }

// PVM_GETPAGE counts from 0 and gives -1 without a page, while 0 is also the reply when the
// control is no preview or the message is unknown.
LRESULT PagePreviewProcedure(HWND c, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* preview = dynamic_cast<PagePreview*>(c->widget.data());
    if (!preview) return 0;
    switch (message) {
    case PVM_SETSOURCE: preview->SetSource(reinterpret_cast<HDC>(lParam)); return TRUE;
    case PVM_SETPAGE: return preview->SetPage(static_cast<int>(wParam)) ? TRUE : FALSE;
    case PVM_SETZOOM: preview->SetZoom(static_cast<int>(wParam)); return TRUE;
    case PVM_GETPAGE: return preview->Page();
    default: return 0;
    }
}

}  // namespace user
