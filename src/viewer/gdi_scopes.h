// Pens made for one drawing and the selection state of a device context, released on every way out.
#pragma once
#include "platform/windows.h"

// A solid pen of one pixel, deleted at the end of the scope (after the DC let go of it).
class SolidPen {
public:
    explicit SolidPen(COLORREF colour) : pen_(CreatePen(PS_SOLID, 1, colour)) {}
    ~SolidPen() { DeleteObject(kyn::ToGdiObject(pen_)); }
    SolidPen(const SolidPen&) = delete;
    SolidPen& operator=(const SolidPen&) = delete;
    operator HPEN() const { return pen_; }

private:
    HPEN pen_;
};

// Puts back the font, pen and brush that were selected into `dc` when the scope began, so the
// objects selected inside it can be deleted afterwards.
class SelectionScope {
public:
    explicit SelectionScope(HDC dc)
        : dc_(dc),
          font_(SelectObject(dc, GetStockObject(SYSTEM_FONT))),
          pen_(SelectObject(dc, GetStockObject(BLACK_PEN))),
          brush_(SelectObject(dc, GetStockObject(WHITE_BRUSH))) {
        Restore();
    }
    ~SelectionScope() { Restore(); }
    SelectionScope(const SelectionScope&) = delete;
    SelectionScope& operator=(const SelectionScope&) = delete;

private:
    void Restore() {
        if (font_) SelectObject(dc_, font_);
        if (pen_) SelectObject(dc_, pen_);
        if (brush_) SelectObject(dc_, brush_);
    }
    HDC dc_;
    HGDIOBJ font_;
    HGDIOBJ pen_;
    HGDIOBJ brush_;
};
