// The bookmarks and links gathered over a context's documents: which file each leads to, what is
// left out while its target is not printed, and where the rectangles fall on the PDF page.
#include <gtest/gtest.h>

#include "platform/gdi/document_links.h"

namespace {

using gdi::DocumentLinks;

const gdi::PdfPageGeometry kLetter{18, 18, 72.0 / 300, 792};

// Document `chart` of a cascade: its mark under `parent` and links to `targets`.
void Chart(DocumentLinks& links, const std::string& file, int firstPage, int chart, int parent,
           const std::vector<int>& targets) {
    links.StartDocument();
    links.Mark(0, {"chart " + std::to_string(chart), "Chart " + std::to_string(chart),
                   parent ? "chart " + std::to_string(parent) : std::string()});
    for (int t : targets) links.Link(0, {RECT{300, 600, 330, 660}, "chart " + std::to_string(t)});
    links.EndDocument(file, firstPage, kLetter);
}

TEST(DocumentLinks, OneFileNestsItsBookmarksAndLinksItsPages) {
    DocumentLinks links;
    Chart(links, "all.pdf", 0, 1, 0, {2, 3});
    Chart(links, "all.pdf", 1, 2, 1, {1});
    Chart(links, "all.pdf", 2, 3, 1, {1});
    bool complete = false;
    const gdi::PdfNavigation n = links.NavigationOf("all.pdf", complete);
    EXPECT_TRUE(complete);
    ASSERT_EQ(n.bookmarks.size(), 3u);
    EXPECT_EQ(n.bookmarks[0].parent, -1);
    EXPECT_EQ(n.bookmarks[1].parent, 0);
    EXPECT_EQ(n.bookmarks[2].parent, 0);
    EXPECT_EQ(n.bookmarks[2].page, 2);
    ASSERT_EQ(n.links.size(), 4u);
    EXPECT_EQ(n.links[1].targetPage, 2);
    EXPECT_EQ(n.links[1].targetFile, "");
    // Device units from the printable area's top left, 300 to the inch, to points from the page's
    // bottom left: x 18 + 300/300*72, y 792 - (18 + 660/300*72).
    EXPECT_DOUBLE_EQ(n.links[0].rect.left, 90);
    EXPECT_DOUBLE_EQ(n.links[0].rect.right, 18 + 330 * 72.0 / 300);
    EXPECT_DOUBLE_EQ(n.links[0].rect.bottom, 792 - (18 + 660 * 72.0 / 300));
    EXPECT_DOUBLE_EQ(n.links[0].rect.top, 792 - (18 + 600 * 72.0 / 300));
}

TEST(DocumentLinks, AFolderLinksByFileNameOnceTheTargetIsPlaced) {
    DocumentLinks links;
    // Each file is gathered under a provisional key and renamed when placed, as the PDF printer does.
    Chart(links, "", 0, 1, 0, {2, 3});
    links.Rename("", "/out/one.pdf");
    bool complete = true;
    EXPECT_TRUE(links.NavigationOf("/out/one.pdf", complete).links.empty());
    EXPECT_FALSE(complete);  // both targets are still to come

    Chart(links, "", 0, 2, 1, {1});
    links.Rename("", "/out/two.pdf");
    gdi::PdfNavigation two = links.NavigationOf("/out/two.pdf", complete);
    EXPECT_TRUE(complete);
    ASSERT_EQ(two.links.size(), 1u);
    EXPECT_EQ(two.links[0].targetFile, "one.pdf");
    EXPECT_EQ(two.links[0].targetPage, 0);
    ASSERT_EQ(two.bookmarks.size(), 1u);
    EXPECT_EQ(two.bookmarks[0].parent, -1);  // its parent is in another file

    // Chart 3 could not be written (or the job was stopped): its link is left out for good.
    Chart(links, "", 0, 3, 1, {1});
    links.Rename("", "");
    const gdi::PdfNavigation one = links.NavigationOf("/out/one.pdf", complete);
    EXPECT_FALSE(complete);
    ASSERT_EQ(one.links.size(), 1u);
    EXPECT_EQ(one.links[0].targetFile, "two.pdf");
}

TEST(DocumentLinks, AnAbandonedDocumentLeavesNothing) {
    DocumentLinks links;
    links.StartDocument();
    links.Mark(0, {"chart 1", "Chart 1", ""});
    links.SetInfo({"Title", "Subject"});
    links.StartDocument();  // the next document begins: the abandoned one's marks are gone
    links.EndDocument("all.pdf", 0, kLetter);
    bool complete = false;
    EXPECT_TRUE(links.NavigationOf("all.pdf", complete).Empty());
}

}  // namespace
