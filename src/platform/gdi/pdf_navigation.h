// The outline, link annotations and document information added to a finished PDF file, with qpdf.
// The pages themselves are not touched.
#pragma once
#include <string>
#include <vector>

namespace gdi {

// A rectangle in PDF user space: points from the bottom left corner of the page.
struct PdfRect {
    double left = 0, bottom = 0, right = 0, top = 0;
};

struct PdfBookmark {
    std::string title;
    int page = 0;     // 0-based page of this file
    int parent = -1;  // index of the bookmark it is nested under, which comes before it; -1 at the top
};

// A link on `page` to a page of this file (targetFile empty), or to the first page of the file
// targetFile, a name relative to this file's folder.
struct PdfLink {
    int page = 0;
    PdfRect rect;
    int targetPage = 0;
    std::string targetFile;
};

struct PdfNavigation {
    std::string title, subject;  // empty: left as they are
    std::vector<PdfBookmark> bookmarks;
    std::vector<PdfLink> links;
    bool Empty() const { return title.empty() && subject.empty() && bookmarks.empty() && links.empty(); }
};

// `pdf` with `navigation` added. The outline opens at the top level only. The file identifier is
// computed from the content, so the same input gives the same bytes. A bookmark or link naming a page
// the file lacks is left out. Empty, with `error` set, when `pdf` cannot be read.
std::string AddPdfNavigation(const std::string& pdf, const PdfNavigation& navigation, std::string& error);

}  // namespace gdi
