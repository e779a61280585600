// Fonts, pens, brushes and the stock objects.
#include <algorithm>
#include <cstring>
#include <unordered_set>
#include "platform/gdi/device.h"

namespace {

// Holds the objects Make has created and DeleteObject has not yet removed. As a local static it
// exists at first use, even when another file's static initializer creates a font or pen.
std::unordered_set<const KynGdiObject*>& LiveObjects() {
    static std::unordered_set<const KynGdiObject*> live;
    return live;
}

// Creates a non-stock object and enters it in the live set, without which DeleteObject would
// refuse it. The caller holds a plain pointer and has to hand it back to DeleteObject.
template <typename T, typename... Args>
T* Make(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    LiveObjects().insert(object);
    return object;
}

LOGFONT SystemLogFont() {
    LOGFONT lf;
    lf.lfHeight = 16;
    lf.lfWeight = FW_BOLD;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strcpy(lf.lfFaceName, "System");
    return lf;
}

// Stock objects live for the whole program and are never deleted.
struct Stock {
    KynBrush white{false, RGB(255, 255, 255), true};
    KynBrush ltgray{false, RGB(192, 192, 192), true};
    KynBrush gray{false, RGB(128, 128, 128), true};
    KynBrush dkgray{false, RGB(64, 64, 64), true};
    KynBrush black{false, RGB(0, 0, 0), true};
    // Carries the same colour as the white brush; the first flag alone sets it apart.
    KynBrush null{true, RGB(255, 255, 255), true};
    KynPen whitePen{PS_SOLID, 0, RGB(255, 255, 255), true};
    KynPen blackPen{PS_SOLID, 0, RGB(0, 0, 0), true};
    KynPen nullPen{PS_NULL, 0, RGB(0, 0, 0), true};
    KynFont system{SystemLogFont(), true};
};

// Built at the first call and shared from then on, so a stock object keeps one address for the
// whole run and its handles can be compared.
Stock& Stocks() {
    static Stock stock;
    return stock;
}

}  // namespace

namespace gdi {

KynFont* SystemFont() { return &Stocks().system; }

// Stock objects do not pass through Make and are not in the set, so their flag has to admit them.
bool IsLiveObject(const KynGdiObject* object) {
    return object != nullptr && (object->isStock || LiveObjects().count(object) != 0);
}

}  // namespace gdi

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                 BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily,
                 const char* face) {
    LOGFONT lf;
    // Callers must keep these numbers within -32768 to 32767, since the casts to short do not
    // preserve larger ones.
    lf.lfHeight = static_cast<short>(height);
    lf.lfWidth = static_cast<short>(width);
    lf.lfEscapement = static_cast<short>(escapement);
    lf.lfOrientation = static_cast<short>(orientation);
    lf.lfWeight = static_cast<short>(weight);
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    if (face != nullptr) {
        // strncpy writes no terminator when the name fills the space it is given, so the last byte
        // is set by hand. Longer names are cut to LF_FACESIZE - 1 bytes.
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
        lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    }
    return CreateFontIndirect(&lf);
}

HFONT CreateFontIndirect(const LOGFONT* font) {
    if (font == nullptr) return nullptr;
    // Works on a copy: the caller's structure is const, and its face name may lack a terminator.
    LOGFONT lf = *font;
    lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    return Make<KynFont>(lf);
}

HPEN CreatePen(int style, int width, COLORREF colour) {
    // An unknown style becomes a solid pen instead of an error, and below a negative width becomes
    // 0. The mask keeps the three colour bytes: 0x02FF0000 is stored as 0xFF0000.
    if (style < PS_SOLID || style > PS_INSIDEFRAME) style = PS_SOLID;
    return Make<KynPen>(style, std::max(0, width), colour & 0xFFFFFF);
}

HBRUSH CreateSolidBrush(COLORREF colour) { return Make<KynBrush>(false, colour & 0xFFFFFF); }

// Returns pointers into the shared table, so the caller owns nothing; an unknown number gives
// null.
HGDIOBJ GetStockObject(int object) {
    Stock& s = Stocks();
    switch (object) {
    case WHITE_BRUSH: return &s.white;
    case LTGRAY_BRUSH: return &s.ltgray;
    case GRAY_BRUSH: return &s.gray;
    case DKGRAY_BRUSH: return &s.dkgray;
    case BLACK_BRUSH: return &s.black;
    case NULL_BRUSH: return &s.null;
    case WHITE_PEN: return &s.whitePen;
    case BLACK_PEN: return &s.blackPen;
    case NULL_PEN: return &s.nullPen;
    case SYSTEM_FONT: return &s.system;
    default: return nullptr;
    }
}

BOOL DeleteObject(HGDIOBJ object) {
    // Refuses stock objects and those with selections outstanding, so the caller must select
    // something else first.
    if (!gdi::IsLiveObject(object) || object->isStock || object->selections > 0) return FALSE;
    // Leaves the set before the memory is freed, so the set holds no address of a freed object.
    LiveObjects().erase(object);
    delete object;
    return TRUE;
}

HGDIOBJ kyn::ToGdiObject(HFONT font) { return font; }
HGDIOBJ kyn::ToGdiObject(HPEN pen) { return pen; }
HGDIOBJ kyn::ToGdiObject(HBRUSH brush) { return brush; }
// The conversion picks the HGDIOBJ overload; passing the font itself would call this same function
// without end.
BOOL DeleteObject(HFONT font) { return DeleteObject(kyn::ToGdiObject(font)); }
BOOL DeleteObject(HPEN pen) { return DeleteObject(kyn::ToGdiObject(pen)); }
BOOL DeleteObject(HBRUSH brush) { return DeleteObject(kyn::ToGdiObject(brush)); }

HFONT kyn::ToFont(HGDIOBJ object) {
    // Null fails the first test, before kind is read. The static_cast checks nothing at run time,
    // so kind must match first.
    return gdi::IsLiveObject(object) && object->kind == GdiKind::Font ? static_cast<HFONT>(object) : nullptr;
}
HPEN kyn::ToPen(HGDIOBJ object) {
    return gdi::IsLiveObject(object) && object->kind == GdiKind::Pen ? static_cast<HPEN>(object) : nullptr;
}
HBRUSH kyn::ToBrush(HGDIOBJ object) {
    return gdi::IsLiveObject(object) && object->kind == GdiKind::Brush ? static_cast<HBRUSH>(object) : nullptr;
}
