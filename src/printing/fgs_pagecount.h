// How many pages a family group sheet takes, and how high one child block is: the sheet's plan, its
// options dialog's "Pages:" line, its layout and the family book's plan all count with these.
#pragma once
#include "platform/types.h"

struct FGSPageCount {
    unsigned NumberOfPages = 1;
    int iChildHeight = 0;  // 4 rows, or 6 with the children's spouses
};

int FGSChildHeight(bool childrensSpouses);
unsigned FGSFirstPageCapacity(bool childrensSpouses, bool preparersInfo);
unsigned FGSFurtherPageCapacity(bool childrensSpouses);
FGSPageCount CountFGSPages(unsigned numberOfKids, bool childrensSpouses, bool preparersInfo);
