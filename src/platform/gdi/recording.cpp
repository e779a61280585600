// The recording back end: draws nothing, keeps every call, measures fonts by a fixed rule.
#include <algorithm>
#include "platform/gdi/device.h"

namespace {

// Keeps a trace of what a program draws and prints, so that it can be read back in order. Draw
// calls and document events go into one vector, and the kyn functions reach it by finding the
// backend behind an HDC. Font sizes are worked out from the LOGFONT alone, with the same helpers
// for metrics and text width, so the two agree. StartDoc sets the page count to zero, StartPage
// raises it, and each event record carries its current value.
int CellHeight(const LOGFONT& lf) {
    if (lf.lfHeight > 0) return lf.lfHeight;
    if (lf.lfHeight < 0) {
        int c = -lf.lfHeight;
        // A height of -10 gives 10 + 2 = 12.
        return c + c / 5;
    }
    return 16;
}

// The floor of 1 is for a cell height of 1, where 1 / 2 is 0 and text would have no width.
int AveCharWidth(const LOGFONT& lf) { return lf.lfWidth > 0 ? lf.lfWidth : std::max(1, CellHeight(lf) / 2); }

// The two bytes 0xC3 0xA9 count as one.
size_t CodePoints(std::string_view text) {
    // Every byte that is not a UTF-8 continuation byte starts a code point.
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

class RecordingBackend : public gdi::Backend {
public:
    RecordingBackend(bool printer, int width, int height) : printer_(printer), width_(width), height_(height) {}

    bool IsPrinter() const override { return printer_; }
    int HorzRes() const override { return width_; }
    int VertRes() const override { return height_; }
    // A printer's device unit is 0.1 mm; a screen has 96 pixels to the inch.
    double UnitsPerMmX() const override { return printer_ ? 10.0 : 96.0 / 25.4; }
    double UnitsPerMmY() const override { return UnitsPerMmX(); }

    bool FixedLogicalMetrics() const override { return true; }
    gdi::DeviceFontMetrics FontMetrics(const LOGFONT& lf, double, double) override {
        gdi::DeviceFontMetrics m;
        int h = CellHeight(lf);
        int ascent = h * 4 / 5;
        m.height = h;
        m.ascent = ascent;
        // Taken by subtraction, so that ascent and descent add up to the height whatever the
        // division drops: 12 gives 9 and 3.
        m.descent = h - ascent;
        m.internalLeading = lf.lfHeight < 0 ? (-lf.lfHeight) / 5 : h / 6;
        m.externalLeading = 0;
        m.aveCharWidth = AveCharWidth(lf);
        m.maxCharWidth = 2 * m.aveCharWidth;
        return m;
    }
    double TextWidth(const LOGFONT& lf, double, double, std::string_view text) override {
        return static_cast<double>(CodePoints(text)) * AveCharWidth(lf);
    }

    void Draw(const gdi::DrawCall& call) override { records_.push_back(call.record); }

    bool StartDoc(const std::string& name) override {
        // Reset before the event, so the StartDoc record has page 0 and the first StartPage makes
        // it 1.
        page_ = 0;
        docName_ = name;
        event(RecordKind::StartDoc, name);
        return true;
    }
    void StartPage() override {
        ++page_;
        event(RecordKind::StartPage, "");
    }
    void EndPage() override { event(RecordKind::EndPage, ""); }
    bool EndDoc() override {
        event(RecordKind::EndDoc, "");
        // Only here does a name join the list; an aborted document leaves just its event.
        documents_.push_back(docName_);
        return true;
    }
    void AbortDoc() override { event(RecordKind::AbortDoc, ""); }

    std::vector<DrawRecord> records_;
    std::vector<std::string> documents_;

private:
    void event(RecordKind kind, const std::string& text) {
        DrawRecord r;
        r.kind = kind;
        r.text = text;
        r.page = page_;
        records_.push_back(r);
    }

    bool printer_;
    int width_;
    int height_;
    int page_ = 0;
    std::string docName_;
};

// Null for a context with another kind of backend; the functions below then return something empty
// or do nothing.
RecordingBackend* Recording(HDC dc) { return dynamic_cast<RecordingBackend*>(gdi::BackendOf(dc)); }

}  // namespace

HDC kyn::CreateRecordingDC(int width, int height) {
    return gdi::MakeDC(std::make_unique<RecordingBackend>(false, width, height));
}

HDC kyn::CreateRecordingPrinterDC() { return gdi::MakeDC(std::make_unique<RecordingBackend>(true, 2159, 2794)); }

const std::vector<DrawRecord>& kyn::Recorded(HDC dc) {
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<DrawRecord> none;
    RecordingBackend* r = Recording(dc);
    return r != nullptr ? r->records_ : none;
}

void kyn::ClearRecorded(HDC dc) {
    // The document names and the page count stay.
    if (RecordingBackend* r = Recording(dc)) r->records_.clear();
}

bool kyn::IsRecordingDC(HDC dc) { return Recording(dc) != nullptr; }

std::vector<std::string> kyn::RecordedDocuments(HDC dc) {
    RecordingBackend* r = Recording(dc);
    return r != nullptr ? r->documents_ : std::vector<std::string>{};
}
