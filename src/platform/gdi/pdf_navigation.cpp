/*
 * Adds an outline, links and document information to PDF bytes in memory, or cuts a document into
 * runs of pages and adds the same to each run. Both ways meet in AddNavigation, which edits the
 * open document, and then in Written, which turns it back into bytes. For parts, Read has to
 * succeed before Part can deliver pages. Exceptions derived from std::exception stop at the public
 * functions, which pass on their text in `error` with an empty or false result.
 */
#include "platform/gdi/pdf_navigation.h"

// qpdf's headers without its old smart pointer.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <memory>
#include <utility>

namespace gdi {

namespace {

using Handle = QPDFObjectHandle;

// PDF wants the order left, bottom, right, top; two decimals keep a hundredth of a point.
Handle Rect(const PdfRect& r) {
    return Handle::newArray(std::vector<Handle>{Handle::newReal(r.left, 2), Handle::newReal(r.bottom, 2),
                                                Handle::newReal(r.right, 2), Handle::newReal(r.top, 2)});
}

// The whole page in view: a chart or a sheet page is read as one.
Handle FitDestination(Handle page) { return Handle::newArray(std::vector<Handle>{page, Handle::newName("/Fit")}); }

// The outline: every entry linked to its parent and siblings. Entries at the top are open, deeper ones
// closed (a negative count of their children), so a 499-chart outline opens short.
void AddOutline(QPDF& pdf, const std::vector<Handle>& pages, const std::vector<PdfBookmark>& bookmarks) {
    const int count = static_cast<int>(bookmarks.size());
    // Runs parallel to `bookmarks`, with null where one is skipped, so parent indexes stay valid
    // without renumbering.
    std::vector<Handle> items(count, Handle::newNull());
    std::vector<int> parents(count, -1), valid;
    for (int i = 0; i < count; ++i) {
        const PdfBookmark& b = bookmarks[i];
        if (b.page < 0 || b.page >= static_cast<int>(pages.size())) continue;
        // A parent must come earlier and have been kept itself, otherwise the entry moves to the
        // top. If bookmark 0 names a page the file lacks, bookmark 1 nested under it becomes a top
        // entry. Requiring an earlier index also rules out cycles.
        parents[i] = b.parent >= 0 && b.parent < i && !items[b.parent].isNull() ? b.parent : -1;
        items[i] = pdf.makeIndirectObject(Handle::newDictionary());
        items[i].replaceKey("/Title", Handle::newUnicodeString(b.title));
        items[i].replaceKey("/Dest", FitDestination(pages[b.page]));
        valid.push_back(i);
    }
    // Returns before the catalog is touched, so a file without usable bookmarks does not open with
    // an empty outline panel.
    if (valid.empty()) return;
    Handle root = pdf.makeIndirectObject(Handle::newDictionary());
    root.replaceKey("/Type", Handle::newName("/Outlines"));

    // Children in order under each parent (-1: the root).
    std::vector<std::vector<int>> children(items.size());
    std::vector<int> top;
    // `valid` runs in ascending order, so siblings keep the order of the bookmarks.
    for (int i : valid) (parents[i] < 0 ? top : children[parents[i]]).push_back(i);
    // Chains the siblings of one list and gives their parent its first child, last child and
    // count. Direct children are enough for the count, since entries below the top level are
    // closed and show nothing beneath them.
    auto link = [&](Handle parent, const std::vector<int>& list, bool open) {
        for (size_t k = 0; k < list.size(); ++k) {
            Handle item = items[list[k]];
            item.replaceKey("/Parent", parent);
            if (k > 0) item.replaceKey("/Prev", items[list[k - 1]]);
            if (k + 1 < list.size()) item.replaceKey("/Next", items[list[k + 1]]);
        }
        // An entry without children must get none of the three keys below.
        if (list.empty()) return;
        parent.replaceKey("/First", items[list.front()]);
        parent.replaceKey("/Last", items[list.back()]);
        parent.replaceKey("/Count", Handle::newInteger(open ? static_cast<long long>(list.size())
                                                            : -static_cast<long long>(list.size())));
    };
    // Entries at the top pass true and get a positive count, which a viewer reads as open.
    for (int i : valid) link(items[i], children[i], parents[i] < 0);
    // The root counts the entries shown: the top ones and the children of the open top ones.
    long long shown = static_cast<long long>(top.size());
    for (int i : top) shown += static_cast<long long>(children[i].size());
    link(root, top, true);
    // Replaces the count that link has just written, which covers the top entries alone, so it
    // must come after that call. Two top entries with 3 and 0 children give 2 + 3 = 5.
    root.replaceKey("/Count", Handle::newInteger(shown));

    Handle catalog = pdf.getRoot();
    catalog.replaceKey("/Outlines", root);
    // Asks the viewer to show the outline panel when the file is opened.
    catalog.replaceKey("/PageMode", Handle::newName("/UseOutlines"));
}

void AddLinks(QPDF& pdf, const std::vector<Handle>& pages, const std::vector<PdfLink>& links) {
    for (const PdfLink& l : links) {
        if (l.page < 0 || l.page >= static_cast<int>(pages.size())) continue;
        Handle annot = Handle::newDictionary();
        annot.replaceKey("/Type", Handle::newName("/Annot"));
        annot.replaceKey("/Subtype", Handle::newName("/Link"));
        annot.replaceKey("/Rect", Rect(l.rect));
        // Without this key viewers draw a frame one unit wide around the link.
        annot.replaceKey("/Border", Handle::newArray(std::vector<Handle>{Handle::newInteger(0), Handle::newInteger(0),
                                                                         Handle::newInteger(0)}));
        if (l.targetFile.empty()) {
            // The annotation is not yet attached to the page, so dropping the link here leaves no
            // trace in the file.
            if (l.targetPage < 0 || l.targetPage >= static_cast<int>(pages.size())) continue;
            annot.replaceKey("/Dest", FitDestination(pages[l.targetPage]));
        } else {
            // Another file of the folder, by its name alone, so the folder may move.
            Handle action = Handle::newDictionary();
            action.replaceKey("/S", Handle::newName("/GoToR"));
            // The name's bytes as the file system has them, and the same name as text for readers that want it.
            Handle file = Handle::newDictionary();
            file.replaceKey("/Type", Handle::newName("/Filespec"));
            file.replaceKey("/F", Handle::newString(l.targetFile));
            file.replaceKey("/UF", Handle::newUnicodeString(l.targetFile));
            action.replaceKey("/F", file);
            // A page of another file is given by its 0-based number, because a page object cannot
            // be referenced across files. The number is not checked here, as that file is not
            // open.
            action.replaceKey(
                "/D", Handle::newArray(std::vector<Handle>{Handle::newInteger(l.targetPage), Handle::newName("/Fit")}));
            action.replaceKey("/NewWindow", Handle::newBool(false));
            annot.replaceKey("/A", action);
        }
        Handle page = pages[l.page];
        Handle annots = page.getKey("/Annots");
        // Annotations already on the page stay, and the link is added after them. Handles share
        // the object they point to, so the append below reaches the page's own array.
        if (!annots.isArray()) {
            annots = Handle::newArray();
            page.replaceKey("/Annots", annots);
        }
        annot.replaceKey("/P", page);
        annots.appendItem(pdf.makeIndirectObject(annot));
    }
}

void SetInfo(QPDF& pdf, const PdfNavigation& n) {
    if (n.title.empty() && n.subject.empty()) return;
    Handle trailer = pdf.getTrailer();
    Handle info = trailer.getKey("/Info");
    // An existing dictionary is kept, so entries other than the title and subject survive.
    if (!info.isDictionary()) {
        info = pdf.makeIndirectObject(Handle::newDictionary());
        trailer.replaceKey("/Info", info);
    }
    if (!n.title.empty()) info.replaceKey("/Title", Handle::newUnicodeString(n.title));
    if (!n.subject.empty()) info.replaceKey("/Subject", Handle::newUnicodeString(n.subject));
}

// The file's bytes; the file identifier computed from the content, so the same input gives the same bytes.
std::string Written(QPDF& pdf) {
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.setDecodeLevel(qpdf_dl_none);  // the page streams are copied as they are
    writer.setDeterministicID(true);
    writer.write();
    // The buffer can be fetched only after write(); its bytes are copied into the string before
    // the writer goes.
    std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(out->getBuffer()), out->getSize());
}

void AddNavigation(QPDF& pdf, const PdfNavigation& navigation) {
    // Taken once, so bookmarks and links count pages the same way. The handles refer to the
    // document's own pages, and changes through them end up in the output.
    const std::vector<Handle> pages = pdf.getAllPages();
    AddOutline(pdf, pages, navigation.bookmarks);
    AddLinks(pdf, pages, navigation.links);
    SetInfo(pdf, navigation);
}

}  // namespace

std::string AddPdfNavigation(const std::string& bytes, const PdfNavigation& navigation, std::string& error) {
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        // qpdf does not copy the bytes; the caller's string outlives `pdf`, which ends with this
        // block.
        pdf.processMemoryFile("printed document", bytes.data(), bytes.size());
        AddNavigation(pdf, navigation);
        return Written(pdf);
    } catch (const std::exception& e) {
        error = e.what();
        return {};
    }
}

// The order of the members matters: they are destroyed in reverse, so the pages and the document
// go before the bytes they read from.
struct PdfParts::Source {
    std::string bytes;  // qpdf reads from them as long as the file is open
    QPDF pdf;
    std::vector<QPDFPageObjectHelper> pages;
};

PdfParts::PdfParts() = default;
// Defined here, where Source is complete, because the unique_ptr has to delete it.
PdfParts::~PdfParts() = default;

bool PdfParts::Read(std::string pdf, std::string& error) {
    // The old document goes first, so after a failed read PageCount() is 0 and Part refuses every
    // request.
    source_.reset();
    try {
        auto source = std::make_unique<Source>();
        // The bytes move to their final place before qpdf gets their address; moving the
        // unique_ptr later does not shift them.
        source->bytes = std::move(pdf);
        source->pdf.setSuppressWarnings(true);
        source->pdf.processMemoryFile("printed document", source->bytes.data(), source->bytes.size());
        source->pages = QPDFPageDocumentHelper(source->pdf).getAllPages();
        source_ = std::move(source);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

int PdfParts::PageCount() const { return source_ ? static_cast<int>(source_->pages.size()) : 0; }

std::string PdfParts::Part(int first, int count, const PdfNavigation& navigation, std::string& error) const {
    // Subtracting avoids an overflow of first + count. With 10 pages, first 8 and count 2 pass,
    // first 9 and count 2 do not. With nothing read the page count is 0 and any request fails, so
    // source_ is not null below.
    if (first < 0 || count <= 0 || first > PageCount() - count) {
        error = "the pages are not in the document";
        return {};
    }
    try {
        QPDF part;
        part.setSuppressWarnings(true);
        part.emptyPDF();
        QPDFPageDocumentHelper pages(part);
        // qpdf copies a page of another document along with the objects it uses; false appends it
        // at the end. Stream data may still be fetched from the source when the part is written,
        // so source_ must stay loaded until then.
        for (int p = first; p < first + count; ++p) pages.addPage(source_->pages[static_cast<size_t>(p)], false);
        Handle info = source_->pdf.getTrailer().getKey("/Info");
        // copyForeignObject accepts indirect objects only and throws for a direct one, so a direct
        // dictionary is not carried over.
        if (info.isDictionary() && info.isIndirect())
            part.getTrailer().replaceKey("/Info", part.copyForeignObject(info));
        // Runs after the copy, so a title or subject given for the part replaces that of the
        // whole.
        AddNavigation(part, navigation);
        return Written(part);
    } catch (const std::exception& e) {
        error = e.what();
        return {};
    }
}

}  // namespace gdi
