// kyntool print pedigree DBDIR RIN [--spouse RIN] [--cascade] [--off KEY[,KEY...]] [--no-links] --output PATH:
// the pedigree chart of RIN, or the whole linked set, as PDF, with every option of [PrintPedigree]
// on unless named, and no dialog and no profile.
#include <algorithm>

#include "platform/gdi/navigation.h"
#include "print_output.h"
#include "printing/PRINTPED.h"
#include "printing/ped_options.h"
#include "tool.h"

namespace {

// Prints one pedigree chart, or with --cascade the set of linked charts, to PDF. Command line and
// output path are settled before OpenDatabase changes the current directory. PrintPedigreeCharts
// draws into the context PrintToPdf supplies and may produce several documents. Because some
// charts can be written before another fails, the paths are printed first and the outcome is
// judged afterwards.
int RunPrintPedigree(kyntool::Invocation& call) {
    if (call.positional.size() != 2) throw kyntool::UsageError("needs DBDIR and RIN");
    if (!call.Has(kyntool::OutputOption().name)) throw kyntool::UsageError("needs --output PATH");
    const WORD rin = static_cast<WORD>(kyntool::ParseNumber(call.positional[1], "RIN"));
    // Without the option the spouse is 0 and stays so; no partner is looked up, and 0 passes
    // CheckIndividual below.
    const WORD spouse =
        call.Has("--spouse") ? static_cast<WORD>(kyntool::ParseNumber(call.Value("--spouse"), "--spouse")) : 0;
    // The cascading member is passed here and to OffKeys in the help, so that reading and help
    // treat it alike: it has a switch of its own and is not an --off key.
    PedigreeOptions options = kyntool::OptionsFromOff(call, PEDIGREE_OPTIONS, &PedigreeOptions::iCascading);
    // Assigned after OptionsFromOff, so --cascade alone decides the value.
    options.iCascading = call.Has("--cascade") ? 1 : 0;
    const kyntool::PrintOutput output = kyntool::CheckPrintOutput(call);

    kyntool::OpenDatabase(call.positional[0]);
    kyntool::CheckIndividual(rin);
    kyntool::CheckIndividual(spouse);
    const PrintResult result = kyntool::PrintToPdf(output, [&](HDC prn) {
        // The links are turned off on the context before the first chart is drawn.
        if (call.Has("--no-links")) kyn::SetDocumentNavigation(prn, FALSE);
        return PrintPedigreeCharts(prn, rin, spouse, options, nullptr);
    });
    kyntool::TellCascadeLimit(result);
    // Comes before the check that may throw, so the user learns which files exist even when a
    // later chart failed. Dispatch flushes standard output before it writes the error, which keeps
    // the paths ahead of the message.
    kyntool::PrintWrittenPaths(output, result);
    kyntool::CheckPrintOutcome(result.outcome, call.positional[0], output, result.failedDocument, result.writeError);
    // How many files should exist: nine kept charts make one file for a single PDF and nine for a
    // directory, and no kept chart makes none in both cases.
    const int expected = output.singleFile ? std::min(result.documentsKept, 1) : result.documentsKept;
    // Fewer files than expected means that a document was lost although the outcome above raised
    // nothing.
    if (static_cast<int>(result.writtenFiles.size()) < expected)
        kyntool::CheckPrintOutcome(PrintOutcome::DocumentRefused, call.positional[0], output, "");
    return 0;
}

}  // namespace

kyntool::Command kyntool::PrintPedigreeCommand() {
    return {
        "print pedigree",
        "DBDIR RIN [--spouse RIN] [--cascade] [--off KEY[,KEY...]] [--no-links] [--paper letter|a4|legal] -o|--output "
        "PATH",
        "print the pedigree chart of RIN, or with --cascade all linked charts, to PDF",
        "Every option of the chart is on unless named with --off:\n" +
            KeyList(OffKeys(PEDIGREE_OPTIONS, &PedigreeOptions::iCascading)) +
            "\n--spouse names the spouse printed with number 1 on the first chart (none without it). --cascade\n"
            "plans and prints the linked charts of all ancestors (at most 499), each a document of its own.\n"
            "PATH ending in .pdf receives every chart in order, one page each; any other PATH is a directory\n"
            "that receives one file per chart named after it (\"Pedigree chart for NAME.pdf\", \"Cascading\n"
            "pedigree chart 3 of 9.pdf\"), never overwriting a file; an existing PATH ending in .pdf is replaced.\n"
            "A directory PATH ending in / is made when it is missing; PATH - writes the PDF to the standard\n"
            "output.\n"
            "Each chart has a bookmark, nested under the chart it continues, and its continuation numbers and\n"
            "back reference are links to the charts they name (in a directory, to the other chart's file);\n"
            "--no-links writes the pages alone. RIN 0 prints nothing; a RIN past the last individual is an\n"
            "error. Prints the path of every file written (nothing for -).\n"
            "--paper chooses the sheet (default: the system's paper); the form keeps its Letter layout, scaled\n"
            "down to fit A4.",
        {{"--spouse", true},
         {"--cascade", false},
         {"--off", true},
         {"--no-links", false},
         OutputOption(),
         PaperOption()},
        RunPrintPedigree,
    };
}
