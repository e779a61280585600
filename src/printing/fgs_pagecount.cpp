/*
 * Works out how many child slots fit on a page and from that the number of pages, using row
 * heights only, without drawing.
 */
#include "printing/fgs_pagecount.h"

#include "printing/fgs_geometry.h"

using namespace fgs;

int FGSChildHeight(bool childrensSpouses) {
    return (childrensSpouses ? kChildRowsWithSpouses : kChildRows) * iLineHeight;
}

unsigned FGSFirstPageCapacity(bool childrensSpouses, bool preparersInfo) {
    int room = kFirstSlotTop - iBottomOfPage;  // 1512
    if (preparersInfo) room -= kPreparerDepth;
    return static_cast<unsigned>(room / FGSChildHeight(childrensSpouses));
}

unsigned FGSFurtherPageCapacity(bool childrensSpouses) {
    return static_cast<unsigned>((kFurtherSlotTop - iBottomOfPage) / FGSChildHeight(childrensSpouses));  // 2331 / h
}

FGSPageCount CountFGSPages(unsigned numberOfKids, bool childrensSpouses, bool preparersInfo) {
    FGSPageCount count;
    count.iChildHeight = FGSChildHeight(childrensSpouses);
    const unsigned first = FGSFirstPageCapacity(childrensSpouses, preparersInfo);
    const unsigned further = FGSFurtherPageCapacity(childrensSpouses);
    // Rounds the remaining children up to whole pages. With 6 slots first and 9 further, 16
    // children give 1 + (10 + 8) / 9 = 3. The first test keeps the unsigned subtraction from
    // wrapping.
    count.NumberOfPages = numberOfKids <= first ? 1 : 1 + (numberOfKids - first + further - 1) / further;
    return count;
}
