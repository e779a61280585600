// kyntool print descendants DBDIR RIN [--generations N] [--off KEY[,KEY...]] --output PATH: the
// descendants report of RIN as a PDF, with every option of [PrintDescendants] on unless named, and
// no dialog and no profile.
#include "platform/gdi/navigation.h"
#include "print_output.h"
#include "printing/PRINTDESC.h"
#include "printing/desc_options.h"
#include "tool.h"

namespace {

// Prints the descendants report of a person to PDF. Options and output path are settled before the
// database opens, because opening it changes the current directory. PrintToPdf then calls back
// with a device context, into which PrintDescendantsDocument draws. The result is checked twice,
// for its outcome and for a file having been written, before the path is printed.
int RunPrintDescendants(kyntool::Invocation& call) {
    if (call.positional.size() != 2) throw kyntool::UsageError("needs DBDIR and RIN");
    // Asked before any other work, since the parser accepts a command line without this option.
    if (!call.Has(kyntool::OutputOption().name)) throw kyntool::UsageError("needs --output PATH");
    const WORD rin = static_cast<WORD>(kyntool::ParseNumber(call.positional[1], "RIN"));
    DescendantsOptions options = kyntool::OptionsFromOff(call, DESCENDANTS_OPTIONS);
    // Laid over the options after OptionsFromOff, so without --generations the value that call
    // gave stays in force. The bounds are those of the descendants command.
    if (call.Has("--generations"))
        options.iGenerations = static_cast<int>(kyntool::ParseNumber(
            call.Value("--generations"), "--generations", kDescendantGenerationsMin, kDescendantGenerationsMax));
    const kyntool::PrintOutput output = kyntool::CheckPrintOutput(call);

    kyntool::OpenDatabase(call.positional[0]);
    kyntool::CheckIndividual(rin);
    // The lambda captures by reference, which relies on PrintToPdf calling it before this function
    // returns.
    const PrintResult result = kyntool::PrintToPdf(output, [&](HDC prn) {
        // Must precede the drawing call, as it sets how the document on this device context is
        // written.
        if (call.Has("--no-links")) kyn::SetDocumentNavigation(prn, FALSE);
        return PrintDescendantsDocument(prn, rin, options, nullptr);
    });
    kyntool::CheckPrintOutcome(result.outcome, call.positional[0], output, result.failedDocument, result.writeError);
    // A plan of at least one document with no file written counts as a failure. A plan of none,
    // when there is nothing to print, ends with status 0.
    if (result.documentsPlanned > 0 && result.writtenFiles.empty())
        kyntool::CheckPrintOutcome(PrintOutcome::NotWritten, call.positional[0], output, "");
    kyntool::PrintWrittenPaths(output, result);
    return 0;
}

}  // namespace

// The key list comes from DESCENDANTS_OPTIONS, the table that also reads --off, so a key added
// there shows up in this help by itself. In the option table true marks an option that takes a
// value and false a plain switch.
kyntool::Command kyntool::PrintDescendantsCommand() {
    return {
        "print descendants",
        "DBDIR RIN [-g|--generations N] [--off KEY[,KEY...]] [--no-links] [--paper letter|a4|legal] -o|--output PATH",
        "print the descendants of RIN as a report to a PDF file",
        "N is 1 to 20 (default 4; RIN is generation 1). The entries are numbered and ordered as\n"
        "`kyntool descendants` lists them, each indented by its generation. Every option of the report is\n"
        "on unless named with --off:\n" +
            KeyList(OffKeys(DESCENDANTS_OPTIONS)) +
            "\nEach entry has a bookmark nested under its parent's, and a repeated person's \"see 1.2.3\" is a\n"
            "link to that entry; --no-links writes the pages alone. PATH ending in .pdf receives the\n"
            "document; any other PATH is a directory that receives \"Descendants of NAME.pdf\" (nothing is\n"
            "overwritten); an existing PATH ending in .pdf is replaced. A directory PATH ending in / is made\n"
            "when it is missing; PATH - writes the PDF to the standard output. RIN 0 prints nothing; a RIN\n"
            "past the last individual is an error. Prints the path of the file written (nothing for -).\n"
            "--paper chooses the sheet (default: the system's paper); the pages keep their Letter layout,\n"
            "scaled down to fit A4.",
        {{"--generations", true}, {"--off", true}, {"--no-links", false}, OutputOption(), PaperOption()},
        RunPrintDescendants,
    };
}
