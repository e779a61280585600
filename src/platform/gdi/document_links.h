// The bookmarks and links of one printer context's documents, gathered page by page while the pages
// are drawn, and the navigation of each PDF file written from them. A file holds one document (a
// folder of files) or all of them (a single file); a link to a page of another file names that file
// relative to its own folder.
#pragma once
#include <map>
#include <string>
#include <vector>
#include "platform/gdi/navigation.h"
#include "platform/gdi/pdf_navigation.h"

namespace gdi {

// Where device units fall on a PDF page: the point of device (0, 0) from the page's top left corner,
// the points per device unit, and the page height in points.
struct PdfPageGeometry {
    double originX = 0, originY = 0;
    double pointsPerUnit = 1;
    double pageHeight = 0;
    PdfRect ToPdf(const RECT& device) const;
};

class DocumentLinks {
public:
    // The open document: its marks and links by page (0-based within the document).
    void StartDocument();
    void Mark(int page, const PageMark& mark);
    void Link(int page, const LinkArea& link);
    void SetInfo(const DocumentInfo& info);

    // The open document ended as the pages from `firstPage` on of `file` (any key naming the file).
    void EndDocument(const std::string& file, int firstPage, const PdfPageGeometry& geometry);
    // Another key for a file (the name it was placed under); an empty `to` forgets the file.
    void Rename(const std::string& from, const std::string& to);

    // What `file` shows: its bookmarks in order, nested where the parent is in the same file; its
    // links whose pages are known; its first document's title and subject. `complete` is false when
    // a link leads to an anchor not yet ended (it is left out).
    PdfNavigation NavigationOf(const std::string& file, bool& complete) const;

private:
    struct PageEntries {
        std::vector<PageMark> marks;
        std::vector<LinkArea> links;
    };
    struct FileLink {
        int page;
        PdfRect rect;
        std::string anchor;
    };
    struct FileEntries {
        std::vector<std::pair<int, PageMark>> marks;  // page of the file
        std::vector<FileLink> links;
        DocumentInfo info;
        bool hasInfo = false;
    };
    struct Place {
        std::string file;
        int page;
    };
    std::vector<PageEntries> open_;
    DocumentInfo openInfo_;
    bool openHasInfo_ = false;
    std::map<std::string, FileEntries> files_;
    std::map<std::string, Place> anchors_;
};

}  // namespace gdi
