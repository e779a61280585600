// kyntool print fgs DBDIR MRIN [--off KEY[,KEY...]] --output PATH: the family group sheet of MRIN as
// a PDF, with every option of [PrintFGS] on unless named, and no dialog and no profile.
#include "print_output.h"
#include "printing/PRINTFGS.h"
#include "printing/fgs_options.h"
#include "tool.h"

namespace {

// Prints one family group sheet to PDF. The options and the output path are worked out first, then
// the database is opened and the MRIN checked, and PrintFGSDocument draws into the context from
// PrintToPdf. Only after both checks of the result is the path printed.
int RunPrintFGS(kyntool::Invocation& call) {
    if (call.positional.size() != 2) throw kyntool::UsageError("needs DBDIR and MRIN");
    if (!call.Has(kyntool::OutputOption().name)) throw kyntool::UsageError("needs --output PATH");
    const WORD mrin = static_cast<WORD>(kyntool::ParseNumber(call.positional[1], "MRIN"));
    const FGSOptions options = kyntool::OptionsFromOff(call, FGS_OPTIONS);
    // Done while the starting directory is still current; OpenDatabase moves to the database
    // directory.
    const kyntool::PrintOutput output = kyntool::CheckPrintOutput(call);

    kyntool::OpenDatabase(call.positional[0]);
    // MRIN 0 passes this check, as only numbers above the last marriage fail, and goes on to print
    // the blank sheet.
    kyntool::CheckMarriage(mrin);
    const PrintResult result =
        kyntool::PrintToPdf(output, [&](HDC prn) { return PrintFGSDocument(prn, mrin, options, nullptr); });
    // The document name is left empty, since a run makes just one sheet and there is none to
    // single out.
    kyntool::CheckPrintOutcome(result.outcome, call.positional[0], output, "", result.writeError);
    // No count of planned documents is consulted: a sheet is due for every accepted MRIN, 0
    // included, so no file at all is a failure.
    if (result.writtenFiles.empty())
        kyntool::CheckPrintOutcome(PrintOutcome::NotWritten, call.positional[0], output, "");
    kyntool::PrintWrittenPaths(output, result);
    return 0;
}

}  // namespace

// FGS_OPTIONS feeds both this key list and the reading of --off, which keeps the help in step with
// what is accepted.
kyntool::Command kyntool::PrintFGSCommand() {
    return {
        "print fgs",
        "DBDIR MRIN [--off KEY[,KEY...]] [--paper letter|a4|legal] -o|--output PATH",
        "print the family group sheet of MRIN to a PDF file",
        "Every option of the sheet is on unless named with --off:\n" + KeyList(OffKeys(FGS_OPTIONS)) +
            "\nPATH ending in .pdf receives the document; any other PATH is a directory that receives\n"
            "\"Family group sheet 25 - WASHINGTON and BALL.pdf\" (the MRIN and the partners' surnames; \"... (2).pdf\"\n"
            "and so on: nothing is overwritten);\n"
            "an existing PATH ending in .pdf is replaced. A directory PATH ending in / is made when it is\n"
            "missing; PATH - writes the PDF to the standard output. MRIN 0 prints a blank sheet; an MRIN past\n"
            "the last marriage is an error. Prints the path of the file written (nothing for -).\n"
            "--paper chooses the sheet (default: the system's paper); the form keeps its Letter layout, scaled\n"
            "down to fit A4.",
        {{"--off", true}, OutputOption(), PaperOption()},
        RunPrintFGS,
    };
}
