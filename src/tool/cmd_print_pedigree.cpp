// kyntool print pedigree DBDIR RIN [--spouse RIN] [--cascade] [--off KEY[,KEY...]] --output PATH:
// the pedigree chart of RIN, or the whole linked set, as PDF, with every option of [PrintPedigree]
// on unless named, and no dialog and no profile.
#include <algorithm>
#include <set>

#include "database/RIN2String.h"
#include "database/RecordFiles.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "printing/PRINTPED.h"
#include "printing/ped_options.h"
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
    const std::string output = call.Value("--output");
    if (output.empty()) throw kyntool::UsageError("--output needs a path");
    // Resolved before the database directory becomes current.
    const std::string path = output[0] == '/' ? output : getcwd() + "/" + output;
    const std::string shown = kyntool::Sanitize(output);
    const bool singleFile = kyntool::EndsWithPdf(path);
    const std::string directory = kyntool::OutputDirectory(path, singleFile);
    if (!DirectoryExists(directory))
        throw kyntool::Failure(shown + ": cannot be written (" + kyntool::Sanitize(directory) +
                               " is not an existing directory)");
    if (singleFile && DirectoryExists(path)) throw kyntool::Failure(shown + ": cannot be written (it is a directory)");

    kyntool::OpenDatabase(call.positional[0]);
    SetOptions(off, call.Has("--cascade"), rin, spouse);

    PedigreeResult result;
    TakePrintedFiles();
    {
        PrinterDC prn(CreateDC("pdf", "PDF", path.c_str(), nullptr));
        if (!prn.hdc()) throw kyntool::Failure(shown + ": cannot be written (the PDF printer could not be made)");
        result = PrintPedigreeCharts(prn.hdc(), spouse, nullptr);
    }  // a single file is put in place when its context is deleted
    const std::vector<std::string> written = TakePrintedFiles();
    for (const std::string& file : written) kyntool::PrintLine(file);
    switch (result.outcome) {
    case PedigreeOutcome::FilesNotOpened:
        throw kyntool::Failure(kyntool::Sanitize(call.positional[0]) + ": the record files could not be opened");
    case PedigreeOutcome::NoMemory:
        throw kyntool::Failure("not enough memory for the plan of the charts");
    case PedigreeOutcome::DocumentRefused:
    case PedigreeOutcome::Stopped:
        throw kyntool::Failure(shown + ": cannot be written (\"" + kyntool::Sanitize(result.failedDocument) +
                               "\" could not be created there)");
    case PedigreeOutcome::Printed:
        break;
    }
    if (static_cast<int>(written.size()) < (singleFile ? std::min(result.chartsEnded, 1) : result.chartsEnded))
        throw kyntool::Failure(shown + ": cannot be written (the PDF could not be created there)");
    return 0;
}

const kyntool::Registration reg({
    "print pedigree",
    "DBDIR RIN [--spouse RIN] [--cascade] [--off KEY[,KEY...]] --output PATH",
    "print the pedigree chart of RIN, or with --cascade all linked charts, to PDF",
    "Every option of the chart is on unless named with --off: RINsAndMRINs, SpouseOf1, PreparersInfo,\n"
    "DatePrepared, CopyrightMessage, Baptism, Endowment, SealingToParent, SealingToSpouse. --spouse\n"
    "names the spouse printed with number 1 on the first chart (none without it). --cascade plans and\n"
    "prints the linked charts of all ancestors (at most 499), each a document of its own. PATH ending\n"
    "in .pdf receives every chart in order, one page each; any other PATH is a directory that receives\n"
    "one file per chart named after it (\"Pedigree chart for NAME.pdf\", \"Cascading pedigree chart 3\n"
    "of 9.pdf\"), never overwriting a file. RIN 0 prints nothing. Prints the path of every file written.",
    {{"--spouse", true}, {"--cascade", false}, {"--off", true}, {"--output", true}},
    runPrintPedigree,
});

}  // namespace
