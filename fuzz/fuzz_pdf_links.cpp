// The PDF link pass over hostile chart data: documents with no pages or many, marks and links with
// any anchors, titles of any bytes, link rectangles of any size (the largest and smallest device
// numbers), files renamed or dropped as a folder job does, then each file's navigation added to a
// real PDF and its pages taken apart. Whatever the data, the pass gives a PDF (a link or bookmark to a
// page the file lacks is left out), and each bookmark nests under one before it.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_database.h"
#include "platform/gdi/document_links.h"
#include "platform/gdi/pdf_navigation.h"

using kynfuzz::Check;

namespace {

constexpr int kBasePages = 3;

// A small PDF of three empty Letter pages, its cross-reference table counted out.
std::string BasePdf() {
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
    };
    for (int page = 0; page < kBasePages; ++page)
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 6 0 R >>");
    objects.push_back("<< /Length 6 >>\nstream\nBT ET\n\nendstream");
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t k = 0; k < objects.size(); ++k) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(k + 1) + " 0 obj\n" + objects[k] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        std::string number = std::to_string(offset);
        pdf += std::string(10 - number.size(), '0') + number + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// The input read as the job's data, a byte or a number at a time; zeros past its end.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    bool More() const { return at_ < size_; }
    // A device coordinate: mostly any 32-bit number, sometimes the extremes.
    int Coordinate() {
        switch (Byte() % 6) {
        case 0: return INT32_MAX;
        case 1: return INT32_MIN;
        default: {
            std::uint32_t v = 0;
            for (int k = 0; k < 4; ++k) v = (v << 8) | Byte();
            return static_cast<int>(v);
        }
        }
    }
    // An anchor from a few names ("" too), so that links and marks meet.
    std::string Anchor() {
        const std::uint8_t b = Byte();
        return b % 9 == 0 ? std::string() : "chart " + std::to_string(b % 9);
    }
    std::string Text() {
        std::string text;
        for (std::uint8_t n = Byte() % 24; n > 0; --n) text += static_cast<char>(Byte());
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string base = BasePdf();
    static gdi::PdfParts* const parts = [] {
        auto* p = new gdi::PdfParts;
        std::string error;
        Check(p->Read(base, error) && p->PageCount() == kBasePages);
        return p;
    }();

    Input in(data, size);
    const gdi::PdfPageGeometry geometry{18, 18, 72.0 / 300, 792};
    gdi::DocumentLinks links;
    const int documents = in.Byte() % 6;  // 0: an empty plan
    std::vector<std::string> files;
    int firstPage = 0;
    for (int d = 0; d < documents; ++d) {
        links.StartDocument();
        const int pages = in.Byte() % 4;
        for (int page = 0; page < pages; ++page) {
            for (int k = in.Byte() % 4; k > 0; --k)
                links.Mark(page, gdi::PageMark{in.Anchor(), in.Text(), in.Anchor()});
            for (int k = in.Byte() % 5; k > 0; --k) {
                const RECT r{in.Coordinate(), in.Coordinate(), in.Coordinate(), in.Coordinate()};
                links.Link(page, gdi::LinkArea{r, in.Anchor()});
            }
        }
        if (in.Byte() & 1) links.SetInfo(gdi::DocumentInfo{in.Text(), in.Text()});
        // One file for every document (a folder), or all in one.
        const bool folder = (in.Byte() & 1) != 0;
        files.push_back(folder ? "/charts/Chart " + std::to_string(d) + ".pdf" : "/all.pdf");
        links.EndDocument(files.back(), folder ? 0 : firstPage, geometry);
        if (!folder) firstPage += pages;
    }
    // A name taken meanwhile, or a file never written, as the folder job renames them.
    for (std::size_t k = 0; k < files.size() && in.More(); ++k) {
        const std::uint8_t how = in.Byte() % 4;
        if (how == 1) {
            links.Rename(files[k], files[k] + " (2)");
            files[k] += " (2)";
        } else if (how == 2) {
            links.Rename(files[k], std::string());
        }
    }
    files.push_back("/charts/never.pdf");

    for (const std::string& file : files) {
        bool complete = true;
        const gdi::PdfNavigation navigation = links.NavigationOf(file, complete);
        for (const gdi::PdfBookmark& mark : navigation.bookmarks)
            Check(mark.page >= 0 && mark.parent < static_cast<int>(&mark - navigation.bookmarks.data()));
        std::string error;
        const std::string linked = gdi::AddPdfNavigation(base, navigation, error);
        Check(!linked.empty() && error.empty() && linked.compare(0, 5, "%PDF-") == 0);

        const int first = in.Byte() % (kBasePages + 1), count = in.Byte() % (kBasePages + 1);
        const std::string part = parts->Part(first, count, navigation, error);
        if (count > 0 && first + count <= kBasePages) Check(part.compare(0, 5, "%PDF-") == 0);
    }
    return 0;
}
