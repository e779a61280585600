/*
 * Hands page marks, links and document settings to the backend behind an HDC, answering FALSE when
 * there is none; marks and links return the backend's own answer, the settings TRUE once handed
 * over.
 */
#include "platform/gdi/navigation.h"

#include <algorithm>
#include "platform/gdi/device.h"

BOOL kyn::MarkPage(HDC dc, const gdi::PageMark& mark) {
    gdi::Backend* backend = gdi::BackendOf(dc);
    return backend != nullptr && backend->MarkPage(mark);
}

BOOL kyn::AddPageLink(HDC dc, const RECT& logical, const std::string& anchor) {
    gdi::Backend* backend = gdi::BackendOf(dc);
    POINT corners[2] = {{logical.left, logical.top}, {logical.right, logical.bottom}};
    // The null test comes first, so the corners are converted, in place, only for a context that
    // has a backend to take the link.
    if (backend == nullptr || !LPtoDP(dc, corners, 2)) return FALSE;
    // Device units run downward: the rectangle is kept with top above bottom on the page.
    const RECT device{std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y),
                      std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[1].y)};
    return backend->AddLink(gdi::LinkArea{device, anchor});
}

BOOL kyn::SetDocumentInfo(HDC dc, const gdi::DocumentInfo& info) {
    gdi::Backend* backend = gdi::BackendOf(dc);
    if (backend == nullptr) return FALSE;
    backend->SetDocumentInfo(info);
    return TRUE;
}

BOOL kyn::SetDocumentNavigation(HDC dc, BOOL on) {
    gdi::Backend* backend = gdi::BackendOf(dc);
    if (backend == nullptr) return FALSE;
    backend->SetNavigation(on != FALSE);
    return TRUE;
}
