// The cascading chart plan: which person is number 1 of each pedigree chart of a linked set, which
// chart refers to it, and which charts continue its fourth generation; and the RINs of the one chart
// about to be printed.
//
// Chart numbers run from 1 to 499 and are given breadth first: every ancestor at positions 8 to 15
// of a chart whose parents are on record becomes number 1 of a later chart. Both functions open the
// record files of the current directory for their own run and read only link fields.
#pragma once
#include "platform/windows.h"

struct CASCADE {
    WORD RINOf1;            // number 1 of this chart; 0: no chart (the first such entry ends the plan)
    WORD SpouseRINOf1;      // printed as the spouse of number 1; 0 for none
    WORD BackRefPosition;   // position (8 to 15) of number 1 on the referring chart; 0 on chart 1
    WORD BackRefPage;       // the referring chart; 0 on chart 1
    WORD ContinuePage[10];  // element p - 7: the chart continuing position p (8 to 15); 0: not continued
};
static_assert(sizeof(CASCADE) == 28, "a plan entry is 28 bytes");

constexpr int kCascadeEntries = 500;  // entry 0 is never a chart
constexpr WORD kMaxCascadePages = 499;

// The plan of the running job (allocated by CascadePlan) and the RINs of the chart being printed.
extern HGLOBAL hGlobalMemory;
extern CASCADE* lpstructCascadingPage;
extern WORD TafelRIN[33];    // positions 1 to 31; 0 and 32 are never used
void ResetCascadeGlobals();  // TafelRIN all zeros (the plan is CascadePlan's); for tests

// Fills TafelRIN for the chart whose number 1 is IncomingRIN. 1 when done; 0 when the record files
// cannot be opened (TafelRIN is then left as it was).
int CREATETAFEL(WORD IncomingRIN);

// Plans the linked charts from IncomingRIN. Returns the number planned (1 to 499), or 0 when the
// record files cannot be opened (the plan is then all zeros). Entry 1's SpouseRINOf1 stays 0.
// `notContinued` (may be 0) counts the ancestors at positions 8 to 15 of the planned charts whose
// parents are on record but who got no chart of their own because the plan was full (0: none).
WORD CREATECASCADE(WORD IncomingRIN, int* notContinued = nullptr);

// The plan table for one job: a zero-filled movable block of 500 entries, locked into
// lpstructCascadingPage at construction, unlocked and freed at destruction.
class CascadePlan {
public:
    CascadePlan();
    ~CascadePlan();
    CascadePlan(const CascadePlan&) = delete;
    CascadePlan& operator=(const CascadePlan&) = delete;

    bool Allocated() const { return lpstructCascadingPage != nullptr; }
    CASCADE& operator[](int chart) { return lpstructCascadingPage[chart]; }
};
