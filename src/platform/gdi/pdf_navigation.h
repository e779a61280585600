// The outline, link annotations and document information added to a finished PDF file, and a
// file's pages taken apart into files of their own, with qpdf. The pages themselves are not touched.
#pragma once
#include <memory>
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

// One PDF file read once and written again as parts, each a run of its pages in a file of its own:
// the pages with what they use (fonts, images), the document information of the whole, and the
// part's own navigation (its pages counted from 0). The fonts are embedded once in the whole and
// copied into each part, which costs far less than embedding them for every part.
class PdfParts {
public:
    PdfParts();
    ~PdfParts();
    PdfParts(const PdfParts&) = delete;
    PdfParts& operator=(const PdfParts&) = delete;

    // Reads `pdf`, which it keeps; false with `error` when it cannot be read.
    bool Read(std::string pdf, std::string& error);
    int PageCount() const;
    // Pages [first, first + count) as a file; empty, with `error` set, when they are not all there
    // or the file cannot be made.
    std::string Part(int first, int count, const PdfNavigation& navigation, std::string& error) const;

private:
    struct Source;
    std::unique_ptr<Source> source_;
};

}  // namespace gdi
