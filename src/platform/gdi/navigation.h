// Bookmarks and links of printed documents, the house's addition to the printer context. The PDF
// printer writes them into its files: an outline entry for every marked page, nested as the marks
// name their parents; a link annotation for every link area; the document's title and subject.
// Other contexts accept the calls and ignore them, so a report marks its pages whatever it prints on.
//
// Pages are named by anchors of the report's choosing ("chart 12"), unique among the documents of
// one context. A link names the anchor of the page it leads to; that page may come in a later
// document of the same context (a cascade's continuations always do).
#pragma once
#include <string>
#include "platform/gdi/gdi.h"

namespace gdi {

struct PageMark {
    std::string anchor;  // names this page for links and for the marks of other pages
    std::string title;   // the outline entry's text; "" names the page for links without an entry
    std::string parent;  // the anchor of the entry this one is nested under; "" at the top
};

struct LinkArea {
    RECT device;         // device units of the page it is on
    std::string anchor;  // the page it leads to
};

struct DocumentInfo {
    std::string title;
    std::string subject;
    std::string fileName;  // the document's file in a folder port, when not its name ("": its name)
};

}  // namespace gdi

namespace kyn {
// Marks the page being drawn. FALSE outside a page.
BOOL MarkPage(HDC dc, const gdi::PageMark& mark);
// Makes `logical` (a rectangle in the current mapping, as drawn) on the page being drawn a link to
// the page of `anchor`. FALSE outside a page.
BOOL AddPageLink(HDC dc, const RECT& logical, const std::string& anchor);
// The title and subject of the document being printed; a single PDF file of several documents keeps
// those of its first. A file name given names the document's file in a folder (made safe and kept
// unique as a document's name is); the document keeps its own name.
BOOL SetDocumentInfo(HDC dc, const gdi::DocumentInfo& info);
// Whether the PDF printer writes the marks and links (on at creation); off gives the pages alone.
BOOL SetDocumentNavigation(HDC dc, BOOL on);
}  // namespace kyn
