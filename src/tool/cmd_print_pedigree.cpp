// kyntool print pedigree DBDIR RIN [--spouse RIN] [--cascade] [--off KEY[,KEY...]] --output PATH:
// the pedigree chart of RIN, or the whole linked set, as PDF, with every option of [PrintPedigree]
// on unless named, and no dialog and no profile.
#include <algorithm>
#include <set>

#include "database/RIN2String.h"
#include "database/RecordFiles.h"
#include "printing/PRINTPED.h"
#include "printing/ped_options.h"
#include "print_output.h"
#include "tool.h"

namespace {

// The options as the options dialog would leave them, and what it tells the job.
void SetOptions(const std::set<std::string>& off, bool cascading, WORD rin, WORD spouse) {
    for (const PedigreeOption& option : PEDIGREE_OPTIONS) *option.global = off.count(option.key) ? 0 : 1;
    ped::iCascading = cascading ? 1 : 0;
    ped::GlobalRIN = rin;
    ped::GlobalSpouseRIN = spouse;
    RecordFiles files;
    ped::GlobalNumberOneName = RIN2String(rin, 2, nullptr, 0);
}

int runPrintPedigree(kyntool::Invocation& call) {
    if (call.positional.size() != 2) throw kyntool::UsageError("needs DBDIR and RIN");
    if (!call.Has("--output")) throw kyntool::UsageError("needs --output PATH");
    const WORD rin = static_cast<WORD>(kyntool::ParseNumber(call.positional[1], "RIN"));
    const WORD spouse = call.Has("--spouse") ? static_cast<WORD>(kyntool::ParseNumber(call.Value("--spouse"), "--spouse")) : 0;
    std::vector<std::string> keys;
    for (const PedigreeOption& option : PEDIGREE_OPTIONS)
        if (option.global != &ped::iCascading) keys.push_back(option.key);
    const std::set<std::string> off =
        call.Has("--off") ? kyntool::ParseOffKeys(call.Value("--off"), keys) : std::set<std::string>();
    const kyntool::PrintOutput output = kyntool::CheckPrintOutput(call);

    kyntool::OpenDatabase(call.positional[0]);
    SetOptions(off, call.Has("--cascade"), rin, spouse);

    PedigreeResult result;
    const std::vector<std::string> written =
        kyntool::PrintToPdf(output, [&](HDC prn) { result = PrintPedigreeCharts(prn, spouse, nullptr); });
    for (const std::string& file : written) kyntool::PrintLine(file);
    kyntool::CheckPrintOutcome(result.outcome, call.positional[0], output, result.failedDocument);
    if (static_cast<int>(written.size()) < (output.singleFile ? std::min(result.chartsEnded, 1) : result.chartsEnded))
        kyntool::CheckPrintOutcome(PedigreeOutcome::DocumentRefused, call.positional[0], output, "");
    return 0;
}

const kyntool::Registration reg({
    "print pedigree",
    "DBDIR RIN [--spouse RIN] [--cascade] [--off KEY[,KEY...]] [--paper letter|a4|legal] --output PATH",
    "print the pedigree chart of RIN, or with --cascade all linked charts, to PDF",
    "Every option of the chart is on unless named with --off: RINsAndMRINs, SpouseOf1, PreparersInfo,\n"
    "DatePrepared, CopyrightMessage, Baptism, Endowment, SealingToParent, SealingToSpouse. --spouse\n"
    "names the spouse printed with number 1 on the first chart (none without it). --cascade plans and\n"
    "prints the linked charts of all ancestors (at most 499), each a document of its own. PATH ending\n"
    "in .pdf receives every chart in order, one page each; any other PATH is a directory that receives\n"
    "one file per chart named after it (\"Pedigree chart for NAME.pdf\", \"Cascading pedigree chart 3\n"
    "of 9.pdf\"), never overwriting a file. RIN 0 prints nothing. Prints the path of every file written.\n"
    "--paper chooses the sheet (default letter); the form keeps its Letter layout, scaled down to fit A4.",
    {{"--spouse", true}, {"--cascade", false}, {"--off", true}, {"--output", true}, kyntool::PaperOption},
    runPrintPedigree,
});

}  // namespace
