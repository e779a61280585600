// CREATECASCADE and CREATETAFEL over arbitrary file contents, with the plan's shape checked: at most
// 499 charts, every chart but the first referred to by exactly one earlier chart, continuations only
// forward.
#include <cstdint>

#include "fuzz_database.h"
#include "printing/cascade.h"

using kynfuzz::Check;

// Unpacks the input into the work directory, lets CREATECASCADE lay out charts from the RIN in the
// first parameter word, and checks the plan entry by entry while counting how often each chart is
// referred to. CREATETAFEL is then run on the roots of a few charts. The scope has to outlive both
// calls.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kynfuzz::Database db = kynfuzz::Unpack(data, size);
    const kynfuzz::DatabaseScope scope(db);

    CascadePlan plan;
    Check(plan.Allocated());
    const WORD rin = db.Word(0);
    const WORD charts = CREATECASCADE(rin);
    const bool allFiles = db.present[0] && db.present[1] && db.present[2];
    // No charts come back exactly when one of the first three files is missing; the fourth has no
    // say here.
    Check(charts <= kMaxCascadePages && (charts == 0) == !allFiles);
    if (charts == 0) return 0;
    Check(plan[1].RINOf1 == rin && plan[1].BackRefPage == 0 && plan[1].SpouseRINOf1 == 0);

    int referrals[kCascadeEntries] = {};
    for (int chart = 1; chart <= charts; ++chart) {
        const CASCADE& entry = plan[chart];
        Check(chart == 1 || (entry.RINOf1 != 0 && entry.BackRefPage < chart && entry.BackRefPosition >= 8 &&
                             entry.BackRefPosition <= 15));
        Check(entry.ContinuePage[0] == 0 && entry.ContinuePage[9] == 0);
        for (int p = 1; p <= 8; ++p) {
            const WORD next = entry.ContinuePage[p];
            if (next == 0) continue;
            // Slot p stands for position p + 7, so slots 1 to 8 match back references 8 to 15.
            Check(next > chart && next <= charts && plan[next].BackRefPage == chart &&
                  plan[next].BackRefPosition == p + 7);
            ++referrals[next];
        }
    }
    for (int chart = 2; chart <= charts; ++chart) Check(referrals[chart] == 1);
    if (charts < kMaxCascadePages) Check(plan[charts + 1].RINOf1 == 0);

    // First, last and one picked by the input: with 10 charts and a parameter of 23, chart 4.
    for (int chart : {1, static_cast<int>(charts), static_cast<int>(db.params[4]) % charts + 1}) {
        Check(CREATETAFEL(plan[chart].RINOf1) == 1);
        Check(TafelRIN[1] == plan[chart].RINOf1 && TafelRIN[0] == 0 && TafelRIN[32] == 0);
    }
    return 0;
}
