// Pages and child block heights of the family group sheet for the four capacity cases.
#include <gtest/gtest.h>

#include "printing/fgs_pagecount.h"

namespace {

// The heights explain the capacities: 6 x 252 and 4 x 378 both make 1512 on page 1, 9 x 252 and 6
// x 378 both make 2268 on a further page.
TEST(FGSPageCount, Capacities) {
    struct Case {
        bool spouses, preparer;
        unsigned first, further;
        int height;
    };
    const Case cases[] = {
        {false, false, 6, 9, 252},
        {true, false, 4, 6, 378},
        {false, true, 4, 9, 252},
        {true, true, 3, 6, 378},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.spouses) + std::to_string(c.preparer));
        EXPECT_EQ(FGSFirstPageCapacity(c.spouses, c.preparer), c.first);
        EXPECT_EQ(FGSFurtherPageCapacity(c.spouses), c.further);
        // The height depends on the spouses alone and is set even for a family without children.
        EXPECT_EQ(CountFGSPages(0, c.spouses, c.preparer).iChildHeight, c.height);
    }
}

TEST(FGSPageCount, Pages) {
    struct Case {
        unsigned kids;
        bool spouses, preparer;
        unsigned pages;
    };
    // Cases sit on both sides of a full page: 6 + 9 = 15 children fill two pages and 16 need a
    // third. No children still take one page.
    const Case cases[] = {
        {0, true, true, 1},    {6, false, false, 1}, {7, false, false, 2}, {15, false, false, 2},
        {16, false, false, 3}, {4, false, true, 1},  {5, false, true, 2},  {3, true, true, 1},
        {4, true, true, 2},    {19, true, true, 4},  {9, true, true, 2},   {10, true, true, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountFGSPages(c.kids, c.spouses, c.preparer).NumberOfPages, c.pages)
            << c.kids << " children, spouses " << c.spouses << ", preparer " << c.preparer;
}

}  // namespace
