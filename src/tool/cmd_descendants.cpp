// kyntool descendants DBDIR RIN [--generations N]: the descendants of RIN as tab-separated lines.
#include "database/record_files.h"
#include "pedigree/descendants.h"
#include "tool.h"

namespace {

// Lists a person's descendants as tab-separated lines. The RIN and generation count are parsed
// first, so a usage error comes before the database is touched. OpenDatabase must then run before
// CheckIndividual and ListDescendants, which work on the opened database. The finished list is
// walked in the order ListDescendants gives it, one output line per entry.
int RunDescendants(kyntool::Invocation& call) {
    if (call.positional.size() != 2) throw kyntool::UsageError("needs DBDIR and RIN");
    const WORD rin = static_cast<WORD>(kyntool::ParseNumber(call.positional[1], "RIN"));
    // ParseNumber throws a usage error outside the Min to Max bounds; the default applies only
    // when the option is absent.
    const int generations =
        call.Has("--generations")
            ? static_cast<int>(kyntool::ParseNumber(call.Value("--generations"), "--generations",
                                                    kDescendantGenerationsMin, kDescendantGenerationsMax))
            : kDescendantGenerationsDefault;
    kyntool::OpenDatabase(call.positional[0]);
    kyntool::CheckIndividual(rin);

    const RecordFiles files;
    const std::vector<DescendantEntry> entries = ListDescendants(rin, generations);
    for (const DescendantEntry& entry : entries) {
        // The seven fixed fields come first, so a marriage's five fields start at a known place:
        // an entry with two marriages and no repeat has 7 + 2 * 5 = 17 fields.
        std::vector<std::string> fields = {entry.Number,        std::to_string(entry.RIN), entry.Name,
                                           entry.BirthDateText, entry.BirthPlace,          entry.DeathDateText,
                                           entry.DeathPlace};
        // The text names another entry's number, so the lookup needs the whole list and not just
        // this entry.
        if (entry.Repeat()) fields.push_back(DescendantSeeText(entries, entry));
        for (const DescendantMarriage& m : entry.Marriages)
            fields.insert(fields.end(), {std::to_string(m.MRIN), std::to_string(m.SpouseRIN), m.SpouseName,
                                         m.MarriageDate, m.MarriagePlace});
        kyntool::PrintFields(fields);
    }
    return 0;
}

}  // namespace

kyntool::Command kyntool::DescendantsCommand() {
    return {
        "descendants",
        "DBDIR RIN [-g|--generations N]",
        "print the descendants of RIN, one line per entry, depth first",
        "N is 1 to 20 (default 4; RIN is generation 1). Each entry is numbered d'Aboville style (1, 1.2,\n"
        "1.2.3: a child's place among all the children of the parent, over the parent's marriages in\n"
        "order). Tab-separated fields: number, RIN, name, birth date, birth place, death date, death\n"
        "place, then for each marriage its MRIN, the spouse's RIN (0 when not recorded), the spouse's\n"
        "name, the marriage date and the marriage place. A person met again (cousins who married, a\n"
        "loop in the data) has one field \"see NUMBER\" after the death place instead, naming the first\n"
        "entry. RIN 0 prints nothing; a RIN past the last individual is an error.",
        {{"--generations", true}},
        RunDescendants,
    };
}
