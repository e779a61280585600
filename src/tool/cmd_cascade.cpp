// kyntool cascade DBDIR RIN: the plan of the linked pedigree charts from RIN, one line per chart.
#include "printing/cascade.h"
#include "tool.h"

namespace {

// Opens the database before it checks the RIN against it, then builds the whole plan before
// printing the first line. Errors leave as exceptions: UsageError for a wrong count of arguments,
// Failure for a plan that cannot be made.
int RunCascade(kyntool::Invocation& call) {
    if (call.positional.size() != 2) throw kyntool::UsageError("needs DBDIR and RIN");
    const WORD rin = static_cast<WORD>(kyntool::ParseNumber(call.positional[1], "RIN"));
    kyntool::OpenDatabase(call.positional[0]);
    kyntool::CheckIndividual(rin);

    // CREATECASCADE is given only the RIN, so the plan must exist and be allocated before the
    // call; its entries are read afterwards.
    CascadePlan plan;
    if (!plan.Allocated()) throw kyntool::Failure("not enough memory for the plan");
    if (CREATECASCADE(rin) == 0)
        throw kyntool::Failure(kyntool::Sanitize(call.positional[0]) + ": the record files could not be opened");
    // Entries count from 1, and the first with RINOf1 0 ends the plan. The limit stops a full
    // plan, which has no such entry.
    for (int n = 1; n <= kMaxCascadePages && plan[n].RINOf1 != 0; ++n) {
        const CASCADE& chart = plan[n];
        std::vector<std::string> fields = {std::to_string(n), std::to_string(chart.RINOf1),
                                           std::to_string(chart.SpouseRINOf1), std::to_string(chart.BackRefPosition),
                                           std::to_string(chart.BackRefPage)};
        // ContinuePage[e] belongs to position e + 7, so 1 to 8 stand for positions 8 to 15. With
        // the five fields above this makes the 13 numbers the help text promises.
        for (int e = 1; e <= 8; ++e) fields.push_back(std::to_string(chart.ContinuePage[e]));
        kyntool::PrintFields(fields);
    }
    return 0;
}
}  // namespace

kyntool::Command kyntool::CascadeCommand() {
    return {
        "cascade",
        "DBDIR RIN",
        "print the plan of the linked (cascading) pedigree charts from RIN",
        "One line per planned chart, 13 tab-separated numbers: the chart number, the RIN of its number 1,\n"
        "the RIN of the spouse printed with number 1 (0 on chart 1, which takes the viewer's spouse),\n"
        "the position and the chart that refer to it (0 and 0 on chart 1), and the charts that continue\n"
        "its positions 8 to 15 (0: not continued). At most 499 charts are planned; RIN 0 prints nothing, a\n"
        "RIN past the last individual is an error.",
        {},
        RunCascade,
    };
}
