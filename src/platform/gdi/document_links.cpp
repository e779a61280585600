/*
 * Gathers the open document's marks and links by page, files them under a file key when the
 * document ends, and builds that file's PDF navigation on request. One anchor table serves all
 * files, so a link is stored by anchor name and resolved only in NavigationOf, when later
 * documents may have supplied its target. Rename has to change the file table and the anchor table
 * together, because links find their target file through the anchors.
 */
#include "platform/gdi/document_links.h"

#include <algorithm>

namespace gdi {

namespace {

// The file name after the last '/'.
std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// With pageHeight 792, originY 18 and pointsPerUnit 0.24, a device top of 0 becomes 774 and a
// bottom of 100 becomes 750.
PdfRect PdfPageGeometry::ToPdf(const RECT& d) const {
    // PDF user space runs upward from the bottom edge; device units downward from the printable area.
    return PdfRect{originX + d.left * pointsPerUnit, pageHeight - (originY + d.bottom * pointsPerUnit),
                   originX + d.right * pointsPerUnit, pageHeight - (originY + d.top * pointsPerUnit)};
}

void DocumentLinks::StartDocument() {
    open_.clear();
    openInfo_ = {};
    openHasInfo_ = false;
}

void DocumentLinks::Mark(int page, const PageMark& mark) {
    if (page < 0) return;
    // Skipped pages get empty entries, so an index into open_ stays the page number.
    if (open_.size() <= static_cast<size_t>(page)) open_.resize(page + 1);
    open_[page].marks.push_back(mark);
}

void DocumentLinks::Link(int page, const LinkArea& link) {
    if (page < 0) return;
    if (open_.size() <= static_cast<size_t>(page)) open_.resize(page + 1);
    open_[page].links.push_back(link);
}

void DocumentLinks::SetInfo(const DocumentInfo& info) {
    openInfo_ = info;
    openHasInfo_ = true;
}

void DocumentLinks::EndDocument(const std::string& file, int firstPage, const PdfPageGeometry& geometry) {
    FileEntries& entries = files_[file];
    for (size_t p = 0; p < open_.size(); ++p) {
        const int page = firstPage + static_cast<int>(p);
        for (const PageMark& mark : open_[p].marks) {
            entries.marks.emplace_back(page, mark);
            anchors_.emplace(mark.anchor, Place{file, page});  // the first page of an anchor keeps it
        }
        for (const LinkArea& link : open_[p].links)
            entries.links.push_back(FileLink{page, geometry.ToPdf(link.device), link.anchor});
    }
    if (openHasInfo_ && !entries.hasInfo) {
        entries.info = openInfo_;
        entries.hasInfo = true;
    }
    StartDocument();
}

void DocumentLinks::Rename(const std::string& from, const std::string& to) {
    auto it = files_.find(from);
    if (it == files_.end()) return;
    if (to.empty()) {  // the file was not written: nothing leads there
        files_.erase(it);
        // Erasing returns the next iterator, which keeps the loop valid. Links to the removed
        // anchors then count as unresolved.
        for (auto a = anchors_.begin(); a != anchors_.end();)
            a = a->second.file == from ? anchors_.erase(a) : std::next(a);
        return;
    }
    files_[to] = std::move(it->second);
    files_.erase(from);
    for (auto& [anchor, place] : anchors_)
        if (place.file == from) place.file = to;
}

PdfNavigation DocumentLinks::NavigationOf(const std::string& file, bool& complete) const {
    complete = true;
    PdfNavigation navigation;
    const auto it = files_.find(file);
    if (it == files_.end()) return navigation;
    const FileEntries& entries = it->second;
    navigation.title = entries.info.title;
    navigation.subject = entries.info.subject;
    std::map<std::string, int> index;  // anchor -> bookmark of this file
    for (const auto& [page, mark] : entries.marks) {
        if (mark.title.empty()) continue;  // a page named for links only
        // The index holds only earlier titled marks, so a child listed before its parent, or under
        // an untitled one, goes to the top level (-1).
        const auto parent = index.find(mark.parent);
        navigation.bookmarks.push_back(
            PdfBookmark{mark.title, page, mark.parent.empty() || parent == index.end() ? -1 : parent->second});
        // A repeated anchor keeps its first bookmark as the parent of later children.
        index.emplace(mark.anchor, static_cast<int>(navigation.bookmarks.size()) - 1);
    }
    for (const FileLink& link : entries.links) {
        const auto target = anchors_.find(link.anchor);
        if (target == anchors_.end()) {
            complete = false;
            continue;
        }
        PdfLink out{link.page, link.rect, target->second.page, std::string()};
        // A target in /out/b.pdf is named b.pdf; a target in the same file leaves the name empty.
        if (target->second.file != file) out.targetFile = BaseName(target->second.file);
        navigation.links.push_back(out);
    }
    return navigation;
}

}  // namespace gdi
