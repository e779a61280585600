// kyntool print fgs DBDIR MRIN [--off KEY[,KEY...]] --output PATH: the family group sheet of MRIN as
// a PDF, with every option of [PrintFGS] on unless named, and no dialog and no profile.
#include <set>

#include "database/KYNVW.h"
#include "printing/PRINTFGS.h"
#include "printing/fgs_options.h"
#include "print_output.h"
#include "tool.h"

namespace {

// The options as the options dialog would leave them: all on but those named, and the page count
// from the dialog's own function.
void SetOptions(const std::set<std::string>& off, WORD mrin) {
    for (const FGSOption& option : FGSOptions) *option.global = off.count(option.key) ? 0 : 1;
    iShowRINs = 1;
    fgs::GlobalMRIN = mrin;
    CountFGSKidsAndPages(mrin);
}

int runPrintFGS(kyntool::Invocation& call) {
    if (call.positional.size() != 2) throw kyntool::UsageError("needs DBDIR and MRIN");
    if (!call.Has("--output")) throw kyntool::UsageError("needs --output PATH");
    const WORD mrin = static_cast<WORD>(kyntool::ParseNumber(call.positional[1], "MRIN"));
    std::vector<std::string> keys;
    for (const FGSOption& option : FGSOptions) keys.push_back(option.key);
    const std::set<std::string> off =
        call.Has("--off") ? kyntool::ParseOffKeys(call.Value("--off"), keys) : std::set<std::string>();
    const kyntool::PrintOutput output = kyntool::CheckPrintOutput(call);

    kyntool::OpenDatabase(call.positional[0]);
    SetOptions(off, mrin);

    FGSOutcome outcome = FGSOutcome::Printed;
    const std::vector<std::string> written =
        kyntool::PrintToPdf(output, [&](HDC prn) { outcome = PrintFGSDocument(prn, mrin, nullptr); });
    kyntool::CheckPrintOutcome(outcome, call.positional[0], output, "");
    if (written.empty()) kyntool::CheckPrintOutcome(FGSOutcome::NotWritten, call.positional[0], output, "");
    for (const std::string& file : written) kyntool::PrintLine(file);
    return 0;
}

const kyntool::Registration reg({
    "print fgs",
    "DBDIR MRIN [--off KEY[,KEY...]] [--paper letter|a4|legal] --output PATH",
    "print the family group sheet of MRIN to a PDF file",
    "Every option of the sheet is on unless named with --off: RINsAndMRINs, ChildrensSpouses,\n"
    "PreparersInfo, DatePrepared, CopyrightMessage, Baptism, Endowment, SealingToParent,\n"
    "SealingToSpouse. PATH ending in .pdf receives the document; any other PATH is a directory that\n"
    "receives \"Family group sheet.pdf\" (or \"Family group sheet (2).pdf\" and so on: nothing is\n"
    "overwritten). MRIN 0 prints a blank sheet. Prints the path of the file written.\n"
    "--paper chooses the sheet (default letter); the form keeps its Letter layout, scaled down to fit A4.",
    {{"--off", true}, {"--output", true}, kyntool::PaperOption},
    runPrintFGS,
});

}  // namespace
