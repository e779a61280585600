// The device-context state machine: selected objects, text alignment, background, colours, current
// position, mapping mode and viewport origin, and the order of the printing calls. Every drawing call
// is mapped to device units here and handed to the back end finished.
#include <algorithm>
#include <cmath>
#include <unordered_set>
#include "platform/gdi/device.h"

using gdi::Backend;
using gdi::DrawCall;

namespace {

// StartDoc leads to Open; StartPage and EndPage move between Open and Page. Abandoned means the
// abort procedure stopped the job in EndPage: the back end has already been told, and the state
// stays until EndDoc or a new StartDoc.
enum class DocState { None, Open, Page, Abandoned };

}  // namespace

// The initialisers are the state of a fresh context. The font, pen and brush are borrowed, not
// owned: the context only counts itself in their `selections`.
struct KynDC {
    std::unique_ptr<Backend> backend;
    KynFont* font = gdi::SystemFont();
    KynPen* pen = static_cast<KynPen*>(GetStockObject(BLACK_PEN));
    KynBrush* brush = static_cast<KynBrush*>(GetStockObject(WHITE_BRUSH));
    UINT align = TA_LEFT | TA_TOP | TA_NOUPDATECP;
    int bkMode = OPAQUE;
    COLORREF bkColour = RGB(255, 255, 255);
    COLORREF textColour = RGB(0, 0, 0);
    // In logical units, so a later change of mapping mode alters where it falls on the device.
    POINT position{};
    int mapMode = MM_TEXT;
    // In device units; ToDevice adds it after scaling.
    POINT viewportOrg{};
    ABORTPROC abortProc = nullptr;
    DocState doc = DocState::None;
    int page = 0;
};

namespace {

// Every context between MakeDC and DeleteDC. Handles are looked up here by address, so a deleted
// one can be refused without reading its memory.
std::unordered_set<const KynDC*>& LiveDCs() {
    static std::unordered_set<const KynDC*> live;
    return live;
}

bool Live(HDC dc) { return dc != nullptr && LiveDCs().count(dc) != 0; }

// Device units per logical unit.
double ScaleX(const KynDC* dc) { return dc->mapMode == MM_LOMETRIC ? dc->backend->UnitsPerMmX() / 10.0 : 1.0; }
// A logical unit of MM_LOMETRIC is a tenth of a millimetre: at 96 dpi there are about 3.78 pixels
// per millimetre, so the scale is about 0.378.
double ScaleY(const KynDC* dc) { return dc->mapMode == MM_LOMETRIC ? dc->backend->UnitsPerMmY() / 10.0 : 1.0; }

int Round(double v) { return static_cast<int>(std::lround(v)); }

// In MM_LOMETRIC y grows upwards, hence the minus sign. With 4 device units per millimetre and no
// origin, (100, -50) becomes (40, 20).
POINT ToDevice(const KynDC* dc, int x, int y) {
    if (dc->mapMode == MM_LOMETRIC)
        return {Round(x * ScaleX(dc)) + dc->viewportOrg.x, Round(-y * ScaleY(dc)) + dc->viewportOrg.y};
    return {x + dc->viewportOrg.x, y + dc->viewportOrg.y};
}

// Maps the two corners as they stand without sorting them: in MM_LOMETRIC a rectangle whose bottom
// is larger than its top comes out with its bottom above its top.
RECT ToDevice(const KynDC* dc, const RECT& r) {
    POINT a = ToDevice(dc, r.left, r.top);
    POINT b = ToDevice(dc, r.right, r.bottom);
    return {a.x, a.y, b.x, b.y};
}

// Logical metrics of the selected font, with the device ones when the back end measures in device units.
struct Measured {
    gdi::DeviceFontMetrics device;  // device units
    double scale = 1, scaleX = 1;
};

// Gives the metrics in device units whichever way the back end measures. One with
// FixedLogicalMetrics answers in logical units, so vertical measures are multiplied by the y scale
// and character widths by the x scale. Callers can then always divide by the scale to get back to
// logical units.
Measured MeasureFont(KynDC* dc) {
    Measured m;
    m.scale = ScaleY(dc);
    m.scaleX = ScaleX(dc);
    m.device = dc->backend->FontMetrics(dc->font->logfont, m.scale, m.scaleX);
    if (dc->backend->FixedLogicalMetrics()) {
        gdi::DeviceFontMetrics& d = m.device;
        d.height *= m.scale;
        d.ascent *= m.scale;
        d.descent *= m.scale;
        d.internalLeading *= m.scale;
        d.externalLeading *= m.scale;
        d.aveCharWidth *= m.scaleX;
        d.maxCharWidth *= m.scaleX;
    }
    return m;
}

// Device units too, by the same rule as MeasureFont, whose scales it takes so that width and
// metrics belong to the same mapping.
double DeviceTextWidth(KynDC* dc, const Measured& m, std::string_view text) {
    double w = dc->backend->TextWidth(dc->font->logfont, m.scale, m.scaleX, text);
    return dc->backend->FixedLogicalMetrics() ? w * m.scaleX : w;
}

// Takes a snapshot of the whole state, copying the font, pen and brush values, so the record does
// not depend on the objects afterwards. The caller adds the geometry, and FillRect also replaces
// the brush.
DrawCall Call(const KynDC* dc, RecordKind kind) {
    DrawCall call;
    DrawRecord& r = call.record;
    r.kind = kind;
    r.align = dc->align;
    r.bkMode = dc->bkMode;
    r.textColour = dc->textColour;
    r.bkColour = dc->bkColour;
    r.font = dc->font->logfont;
    r.penStyle = dc->pen->style;
    r.penWidth = dc->pen->width;
    r.penColour = dc->pen->colour;
    r.brushNull = dc->brush->isNull;
    r.brushColour = dc->brush->colour;
    r.page = dc->page;
    // A pen of width 0 is one device unit wide; others are logical units.
    call.penWidth = std::max(1.0, dc->pen->width * ScaleX(dc));
    return call;
}

// x in the low word and y in the high one, 16 bits each: -1 is stored as 0xFFFF, and larger values
// lose their upper bits.
DWORD PackPoint(POINT p) { return MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

template <typename T>
T* Select(KynDC* dc, T*& slot, T* object) {
    // Either handle being dead leaves the selection untouched and gives null. `slot` is the
    // context's own pointer, passed by reference so that one template serves fonts, pens and
    // brushes.
    if (!Live(dc) || !gdi::IsLiveObject(object)) return nullptr;
    T* old = slot;
    // The counts follow how many contexts hold each object. Selecting the object already held goes
    // down and up again and leaves its count as it was.
    --old->selections;
    ++object->selections;
    slot = object;
    return old;
}

}  // namespace

namespace gdi {

// Takes over the back end. The default objects are counted as selected like any others, because
// DeleteDC takes one off whatever is selected at the end.
HDC MakeDC(std::unique_ptr<Backend> backend) {
    KynDC* dc = new KynDC;
    dc->backend = std::move(backend);
    ++dc->font->selections;
    ++dc->pen->selections;
    ++dc->brush->selections;
    LiveDCs().insert(dc);
    return dc;
}

Backend* BackendOf(HDC dc) { return Live(dc) ? dc->backend.get() : nullptr; }

}  // namespace gdi

// Closes the back end before taking the list. The swap leaves its list empty, so the same names
// are not handed out twice.
std::vector<std::string> kyn::TakePrintedFiles(HDC dc) {
    std::vector<std::string> files;
    if (!Live(dc)) return files;
    dc->backend->Close();
    files.swap(dc->backend->printedFiles);
    return files;
}

// The swap also clears the error, so it is reported once.
std::string kyn::TakePrintError(HDC dc) {
    std::string error;
    if (Live(dc)) error.swap(dc->backend->printError);
    return error;
}

// A document still under way is aborted before the back end is closed; an abandoned one was
// already aborted in EndPage. The handle leaves the live set before the memory is freed, so later
// calls with it fail the Live check.
BOOL DeleteDC(HDC dc) {
    if (!Live(dc)) return FALSE;
    if (dc->doc == DocState::Open || dc->doc == DocState::Page) dc->backend->AbortDoc();
    dc->backend->Close();
    --dc->font->selections;
    --dc->pen->selections;
    --dc->brush->selections;
    LiveDCs().erase(dc);
    delete dc;
    return TRUE;
}

// ---- Objects ---------------------------------------------------------------------------------------------
HFONT SelectObject(HDC dc, HFONT font) { return Live(dc) ? Select(dc, dc->font, font) : nullptr; }
// The context is checked here as well as in Select, since naming dc->pen for the call would
// already follow a dead handle.
HPEN SelectObject(HDC dc, HPEN pen) { return Live(dc) ? Select(dc, dc->pen, pen) : nullptr; }
HBRUSH SelectObject(HDC dc, HBRUSH brush) { return Live(dc) ? Select(dc, dc->brush, brush) : nullptr; }

// Passes a generic object to the overload for its kind. Its liveness is checked first because
// reading `kind` follows the pointer.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    if (!gdi::IsLiveObject(object)) return nullptr;
    switch (object->kind) {
    case GdiKind::Font: return SelectObject(dc, static_cast<HFONT>(object));
    case GdiKind::Pen: return SelectObject(dc, static_cast<HPEN>(object));
    case GdiKind::Brush: return SelectObject(dc, static_cast<HBRUSH>(object));
    }
    return nullptr;
}

// Measures in device units and divides by the scales, so the results are in logical units of the
// current mapping mode.
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* tm) {
    if (!Live(dc) || tm == nullptr) return FALSE;
    const LOGFONT& lf = dc->font->logfont;
    Measured m = MeasureFont(dc);
    const gdi::DeviceFontMetrics& d = m.device;
    *tm = TEXTMETRIC{};
    // The height is rounded as a whole, so a font keeps the cell height it was asked for.
    tm->tmHeight = Round((d.ascent + d.descent) / m.scale);
    tm->tmAscent = Round(d.ascent / m.scale);
    // Taken as the remainder so that ascent and descent add up to the height. At scale 1, 12.4 and
    // 3.3 give height 16, ascent 12 and descent 4; rounding 3.3 by itself would give 3 and a sum
    // of 15.
    tm->tmDescent = tm->tmHeight - tm->tmAscent;
    tm->tmInternalLeading = Round(d.internalLeading / m.scale);
    tm->tmExternalLeading = Round(d.externalLeading / m.scale);
    tm->tmAveCharWidth = Round(d.aveCharWidth / m.scaleX);
    tm->tmMaxCharWidth = Round(d.maxCharWidth / m.scaleX);
    tm->tmWeight = lf.lfWeight > 0 ? lf.lfWeight : FW_NORMAL;
    tm->tmItalic = lf.lfItalic;
    tm->tmPitchAndFamily = lf.lfPitchAndFamily;
    tm->tmCharSet = lf.lfCharSet;
    return TRUE;
}

// Width in the low word and height in the high one, in logical units, 16 bits each. The height
// comes from the font alone, so an empty text still has one.
DWORD GetTextExtent(HDC dc, const char* text, int count) {
    if (!Live(dc)) return 0;
    // A null text or a count of zero or less is measured as an empty text; a negative count cast
    // to size_t would be enormous.
    std::string_view s = (text != nullptr && count > 0) ? std::string_view(text, static_cast<size_t>(count)) : "";
    Measured m = MeasureFont(dc);
    int width = Round(DeviceTextWidth(dc, m, s) / m.scaleX);
    int height = Round((m.device.ascent + m.device.descent) / m.scale);
    return MAKELONG(static_cast<WORD>(width), static_cast<WORD>(height));
}

int GetTextFace(HDC dc, int size, char* face) {
    if (!Live(dc) || face == nullptr || size <= 0) return 0;
    const char* name = dc->font->logfont.lfFaceName;
    // `size` includes the closing null: "Liberation Serif" with size 10 is cut to the nine
    // characters "Liberatio", and 9 is returned.
    int n = std::min(size - 1, static_cast<int>(std::char_traits<char>::length(name)));
    std::copy(name, name + n, face);
    face[n] = '\0';
    return n;
}

// ---- State ---------------------------------------------------------------------------------------------------
UINT SetTextAlign(HDC dc, UINT align) {
    if (!Live(dc)) return 0;
    UINT old = dc->align;
    dc->align = align;
    return old;
}

UINT GetTextAlign(HDC dc) { return Live(dc) ? dc->align : 0; }

int SetBkMode(HDC dc, int mode) {
    // An unknown mode changes nothing and gives 0, the same answer as a dead handle.
    if (!Live(dc) || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int old = dc->bkMode;
    dc->bkMode = mode;
    return old;
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
    if (!Live(dc)) return 0;
    COLORREF old = dc->bkColour;
    // Keeps the 24 bits of red, green and blue and drops the top byte.
    dc->bkColour = colour & 0xFFFFFF;
    return old;
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
    if (!Live(dc)) return 0;
    COLORREF old = dc->textColour;
    dc->textColour = colour & 0xFFFFFF;
    return old;
}

int SetMapMode(HDC dc, int mode) {
    // Only these two modes are accepted, because ScaleX, ScaleY and ToDevice tell no others apart.
    // The viewport origin is left alone.
    if (!Live(dc) || (mode != MM_TEXT && mode != MM_LOMETRIC)) return 0;
    int old = dc->mapMode;
    dc->mapMode = mode;
    return old;
}

DWORD SetViewportOrg(HDC dc, int x, int y) {
    if (!Live(dc)) return 0;
    // The old origin comes back packed into 16 bits for each coordinate, while the context itself
    // keeps full integers.
    DWORD old = PackPoint(dc->viewportOrg);
    dc->viewportOrg = {x, y};
    return old;
}

BOOL LPtoDP(HDC dc, POINT* points, int count) {
    if (!Live(dc) || points == nullptr) return FALSE;
    // Converts in place, so the caller's logical points are overwritten.
    for (int i = 0; i < count; ++i) points[i] = ToDevice(dc, points[i].x, points[i].y);
    return TRUE;
}

// ---- Drawing ---------------------------------------------------------------------------------------------------
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text, UINT count, const int* /*dx*/) {
    if (!Live(dc)) return FALSE;
    std::string_view s = (text != nullptr) ? std::string_view(text, count) : std::string_view();
    const bool updateCp = (dc->align & TA_UPDATECP) != 0;
    // With TA_UPDATECP the text starts at the current position and the x and y passed in are
    // ignored.
    if (updateCp) {
        x = dc->position.x;
        y = dc->position.y;
    }
    DrawCall call = Call(dc, RecordKind::Text);
    DrawRecord& r = call.record;
    r.text = std::string(s);
    r.logical = {x, y};
    r.device = ToDevice(dc, x, y);
    r.options = options & (ETO_OPAQUE | ETO_CLIPPED);
    // The options count only together with a rectangle. Without one they are cleared, so a back
    // end never fills or clips to a deviceClip that was not set.
    if (rect != nullptr && r.options != 0) {
        r.clipped = (options & ETO_CLIPPED) != 0;
        r.clip = *rect;
        r.deviceClip = ToDevice(dc, *rect);
    } else {
        r.options = 0;
    }

    // Measured before drawing because the start of the text depends on its width, ascent and
    // descent.
    Measured m = MeasureFont(dc);
    call.fontScale = m.scale;
    call.fontScaleX = m.scaleX;
    call.ascent = m.device.ascent;
    call.descent = m.device.descent;
    call.textWidth = DeviceTextWidth(dc, m, s);
    // TA_CENTER and TA_BASELINE serve as masks: each contains the bits of the other settings of
    // its direction. The result has to be compared as a whole, as testing one bit would confuse
    // TA_RIGHT with TA_CENTER.
    const UINT horizontal = dc->align & TA_CENTER;
    const UINT vertical = dc->align & TA_BASELINE;
    // baseX is the left end of the text whatever the alignment: 40 units wide at x = 100, it
    // starts at 80 when centred and at 60 when right-aligned.
    double shift = horizontal == TA_CENTER ? call.textWidth / 2 : horizontal == TA_RIGHT ? call.textWidth : 0;
    call.baseX = r.device.x - shift;
    // baseY is always the baseline: the reference point itself for TA_BASELINE, the descent above
    // it for TA_BOTTOM and the ascent below it for TA_TOP.
    call.baseY = vertical == TA_BASELINE ? r.device.y
                 : vertical == TA_BOTTOM ? r.device.y - call.descent
                                         : r.device.y + call.ascent;
    dc->backend->Draw(call);

    if (updateCp) {
        // The position is logical, so the device width is scaled back. Left-aligned text moves it
        // right and right-aligned text moves it left, ready for the next piece; centred text
        // leaves it in place.
        int width = Round(call.textWidth / m.scaleX);
        if (horizontal == TA_LEFT)
            dc->position.x += width;
        else if (horizontal == TA_RIGHT)
            dc->position.x -= width;
    }
    return TRUE;
}

BOOL TextOut(HDC dc, int x, int y, const char* text, int count) {
    // A negative count is raised to 0 first, as the cast to UINT would make it a huge length.
    return ExtTextOut(dc, x, y, 0, nullptr, text, static_cast<UINT>(std::max(0, count)), nullptr);
}

DWORD MoveTo(HDC dc, int x, int y) {
    if (!Live(dc)) return 0;
    DWORD old = PackPoint(dc->position);
    dc->position = {x, y};
    return old;
}

// Draws from the current position, which then moves to the end point, so successive calls make a
// connected line. The move comes last because the record still needs the old position as its
// start.
BOOL LineTo(HDC dc, int x, int y) {
    if (!Live(dc)) return FALSE;
    DrawCall call = Call(dc, RecordKind::Line);
    call.record.logical = dc->position;
    call.record.logicalEnd = {x, y};
    call.record.device = ToDevice(dc, dc->position.x, dc->position.y);
    call.record.deviceEnd = ToDevice(dc, x, y);
    dc->backend->Draw(call);
    dc->position = {x, y};
    return TRUE;
}

// The corners are passed on in the order given; the outline and fill come from the selected pen
// and brush that Call copied.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    if (!Live(dc)) return FALSE;
    DrawCall call = Call(dc, RecordKind::Rectangle);
    call.record.logical = {left, top};
    call.record.logicalEnd = {right, bottom};
    call.record.device = ToDevice(dc, left, top);
    call.record.deviceEnd = ToDevice(dc, right, bottom);
    dc->backend->Draw(call);
    return TRUE;
}

// Uses the brush passed in and not the selected one, so the brush fields filled by Call are
// overwritten. The current pen stays in the record, and the kind tells the back end that this is a
// fill.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    if (!Live(dc) || rect == nullptr || !gdi::IsLiveObject(brush)) return 0;
    DrawCall call = Call(dc, RecordKind::FillRect);
    call.record.brushNull = brush->isNull;
    call.record.brushColour = brush->colour;
    call.record.logical = {rect->left, rect->top};
    call.record.logicalEnd = {rect->right, rect->bottom};
    call.record.device = ToDevice(dc, rect->left, rect->top);
    call.record.deviceEnd = ToDevice(dc, rect->right, rect->bottom);
    dc->backend->Draw(call);
    return 1;
}

int FillRect(HDC dc, const RECT* rect, HGDIOBJ brush) { return FillRect(dc, rect, kyn::ToBrush(brush)); }

COLORREF GetPixel(HDC dc, int x, int y) {
    if (!Live(dc)) return CLR_INVALID;
    // The point is logical like those of the drawing calls, so it goes through the same mapping.
    POINT p = ToDevice(dc, x, y);
    return dc->backend->Pixel(p.x, p.y);
}

// ---- Device capabilities ------------------------------------------------------------------------------------------
int GetDeviceCaps(HDC dc, int index) {
    if (!Live(dc)) return 0;
    const Backend& b = *dc->backend;
    switch (index) {
    case HORZRES: return b.HorzRes();
    case VERTRES: return b.VertRes();
    // The size in millimetres follows from the resolution: 1920 pixels at 96 dpi are 1920 * 25.4 /
    // 96 = 508.
    case HORZSIZE: return Round(b.HorzRes() / b.UnitsPerMmX());
    case VERTSIZE: return Round(b.VertRes() / b.UnitsPerMmY());
    case LOGPIXELSX: return Round(b.UnitsPerMmX() * 25.4);
    case LOGPIXELSY: return Round(b.UnitsPerMmY() * 25.4);
    default: return 0;
    }
}

// ---- Documents ------------------------------------------------------------------------------------------------------
int SetAbortProc(HDC dc, ABORTPROC proc) {
    if (!Live(dc)) return SP_ERROR;
    dc->abortProc = proc;
    return 1;
}

// Refused for a context that is not a printer and while a document is under way. An abandoned
// document does not block a new one.
int StartDoc(HDC dc, const DOCINFO* info) {
    if (!Live(dc) || !dc->backend->IsPrinter() || dc->doc == DocState::Open || dc->doc == DocState::Page)
        return SP_ERROR;
    std::string name = (info != nullptr && info->lpszDocName != nullptr) ? info->lpszDocName : "";
    if (!dc->backend->StartDoc(name)) return SP_ERROR;
    dc->doc = DocState::Open;
    // StartPage counts up before the page begins, so the first page is 1 and that number goes into
    // its records.
    dc->page = 0;
    return 1;
}

int StartPage(HDC dc) {
    // Pages do not nest: after one StartPage the state is Page, and a second is refused until
    // EndPage.
    if (!Live(dc) || dc->doc != DocState::Open) return SP_ERROR;
    dc->doc = DocState::Page;
    ++dc->page;
    dc->backend->StartPage();
    return 1;
}

// A page end resets the mapping (each page sets its own), then lets the abort procedure speak.
int EndPage(HDC dc) {
    if (!Live(dc) || dc->doc != DocState::Page) return SP_ERROR;
    dc->backend->EndPage();
    // The state and mapping are settled before the abort procedure runs, so anything it does with
    // this context finds it between pages.
    dc->doc = DocState::Open;
    dc->mapMode = MM_TEXT;
    dc->viewportOrg = {};
    if (dc->abortProc != nullptr && !dc->abortProc(dc, 0)) {
        // The abort procedure may itself have deleted the context, so the handle is checked again
        // before it is used.
        if (!Live(dc)) return SP_ERROR;
        dc->backend->AbortDoc();
        dc->doc = DocState::Abandoned;
        return SP_ERROR;
    }
    return 1;
}

// A page left open is ended first. An abandoned document reports its failure here once and goes
// back to None without touching the back end, which EndPage already told to abort.
int EndDoc(HDC dc) {
    if (!Live(dc)) return SP_ERROR;
    switch (dc->doc) {
    case DocState::None: return SP_ERROR;
    case DocState::Abandoned: dc->doc = DocState::None; return SP_ERROR;
    case DocState::Page: dc->backend->EndPage(); break;
    case DocState::Open: break;
    }
    // Reset before the back end finishes, so a new document can be started even if this one fails.
    dc->doc = DocState::None;
    return dc->backend->EndDoc() ? 1 : SP_ERROR;
}

int AbortDoc(HDC dc) {
    // An abandoned document is refused, so the back end is not asked to abort the same job twice.
    if (!Live(dc) || (dc->doc != DocState::Open && dc->doc != DocState::Page)) return SP_ERROR;
    dc->backend->AbortDoc();
    dc->doc = DocState::None;
    return 1;
}
