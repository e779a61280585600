/*
 * Follows parent links in the record files to place one person's ancestors, on a single chart or
 * over a whole set of linked ones. In both walks the parents of position p stand at 2p and 2p + 1,
 * and 0 means nobody. A CascadePlan must exist before CREATECASCADE runs, since it allocates the
 * global table filled there; CREATETAFEL needs only its own global array.
 */
#include "printing/cascade.h"

#include <cstring>

#include "database/record_files.h"
#include "database/records.h"

HGLOBAL hGlobalMemory = nullptr;
CASCADE* lpstructCascadingPage = nullptr;
WORD TafelRIN[33] = {};

void ResetCascadeGlobals() {
    for (WORD& rin : TafelRIN) rin = 0;
}

namespace {

WORD ParentsMRINOf(WORD rin) { return IndivRecord(rin).Word(indiv2::ParentsMRIN); }

}  // namespace

int CREATETAFEL(WORD IncomingRIN) {
    RecordFiles files;
    if (!files.AllOpen()) return 0;
    // Cleared only after the files are open, so a failed call keeps the former chart. Skipped
    // ancestors rely on these zeros: an empty position 6 leaves 12 and 13 at 0.
    std::memset(TafelRIN + 1, 0, 31 * sizeof(WORD));
    TafelRIN[1] = IncomingRIN;
    for (int p = 1; p <= 15; ++p) {
        if (TafelRIN[p] == 0) continue;
        const WORD mrin = ParentsMRINOf(TafelRIN[p]);
        if (mrin == 0) continue;
        const Record parents = MarrRecord(mrin);
        TafelRIN[2 * p] = parents.Word(marr2::HusbandRIN);
        TafelRIN[2 * p + 1] = parents.Word(marr2::WifeRIN);
    }
    return 1;
}

WORD CREATECASCADE(WORD IncomingRIN, int* notContinued) {
    if (notContinued) *notContinued = 0;
    WORD TempTafelRIN[20] = {};
    WORD TempTafelSpouseRIN[20] = {};
    if (!lpstructCascadingPage) return 0;
    std::memset(lpstructCascadingPage, 0, kCascadeEntries * sizeof(CASCADE));

    RecordFiles files;
    if (!files.AllOpen()) return 0;

    WORD NextAvailablePage = 1;
    lpstructCascadingPage[1].RINOf1 = IncomingRIN;
    // The plan is its own queue: charts added below are reached later by this same loop. The page
    // limit is tested first, so the index stays within the 500 entries.
    for (WORD Page = 1; Page <= kMaxCascadePages && lpstructCascadingPage[Page].RINOf1 != 0; ++Page) {
        CASCADE& chart = lpstructCascadingPage[Page];
        std::memset(TempTafelRIN, 0, sizeof TempTafelRIN);
        TempTafelRIN[1] = chart.RINOf1;
        for (int Pos = 1; Pos <= 15; ++Pos) {
            const WORD lOwnRIN = TempTafelRIN[Pos];
            // Needs no clearing between charts: an entry is written together with the one in
            // TempTafelRIN and is used only where that is not 0. Position 1 is never written, so
            // its spouse stays 0.
            const WORD lOwnSpouseRIN = TempTafelSpouseRIN[Pos];
            if (lOwnRIN == 0) continue;
            const WORD lParentsMRIN = ParentsMRINOf(lOwnRIN);
            if (lParentsMRIN == 0) continue;
            if (Pos >= 8) {
                // The fourth generation goes on to a chart of its own; its parents are read then.
                if (NextAvailablePage == kMaxCascadePages) {
                    // The plan is full: the line is counted, and the remaining charts are walked
                    // only to count theirs.
                    if (!notContinued) return NextAvailablePage;
                    ++*notContinued;
                    continue;
                }
                ++NextAvailablePage;
                CASCADE& next = lpstructCascadingPage[NextAvailablePage];
                next.RINOf1 = lOwnRIN;
                next.SpouseRINOf1 = lOwnSpouseRIN;
                next.BackRefPosition = static_cast<WORD>(Pos);
                next.BackRefPage = Page;
                // Position 8 goes to element 1 and position 15 to element 8.
                chart.ContinuePage[Pos - 7] = NextAvailablePage;
            } else {
                const Record parents = MarrRecord(lParentsMRIN);
                const WORD lFathersRIN = parents.Word(marr2::HusbandRIN);
                const WORD lMothersRIN = parents.Word(marr2::WifeRIN);
                const int q = 2 * Pos;
                TempTafelRIN[q] = lFathersRIN;
                TempTafelRIN[q + 1] = lMothersRIN;
                TempTafelSpouseRIN[q] = lMothersRIN;
                TempTafelSpouseRIN[q + 1] = lFathersRIN;
            }
        }
    }
    return NextAvailablePage;
}

CascadePlan::CascadePlan() {
    hGlobalMemory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kCascadeEntries * sizeof(CASCADE));
    // A failed allocation or lock leaves the pointer null, which Allocated reports and
    // CREATECASCADE answers with 0.
    lpstructCascadingPage = hGlobalMemory ? static_cast<CASCADE*>(GlobalLock(hGlobalMemory)) : nullptr;
}

CascadePlan::~CascadePlan() {
    if (hGlobalMemory) {
        GlobalUnlock(hGlobalMemory);
        GlobalFree(hGlobalMemory);
    }
    hGlobalMemory = nullptr;
    lpstructCascadingPage = nullptr;
}
