// kyntool print fgs DBDIR MRIN [--off KEY[,KEY...]] --output PATH: the family group sheet of MRIN as
// a PDF, with every option of [PrintFGS] on unless named, and no dialog and no profile.
#include <algorithm>
#include <cctype>
#include <set>

#include "database/KYNVW.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "printing/PRINTFGS.h"
#include "printing/fgs_options.h"
#include "tool.h"

namespace {

bool EndsWithPdf(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".pdf";
}

// The directory that must exist for PATH: PATH itself, or the directory part of a .pdf file.
std::string OutputDirectory(const std::string& path, bool singleFile) {
    if (!singleFile) return path;
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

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
    const std::string output = call.Value("--output");
    if (output.empty()) throw kyntool::UsageError("--output needs a path");
    // Resolved before the database directory becomes current.
    const std::string path = output[0] == '/' ? output : getcwd() + "/" + output;
    const std::string shown = kyntool::Sanitize(output);
    const bool singleFile = EndsWithPdf(path);
    const std::string directory = OutputDirectory(path, singleFile);
    if (!DirectoryExists(directory))
        throw kyntool::Failure(shown + ": cannot be written (" + kyntool::Sanitize(directory) +
                               " is not an existing directory)");
    if (singleFile && DirectoryExists(path)) throw kyntool::Failure(shown + ": cannot be written (it is a directory)");

    kyntool::OpenDatabase(call.positional[0]);
    SetOptions(off, mrin);

    FGSOutcome outcome;
    TakePrintedFiles();
    {
        PrinterDC prn(CreateDC("pdf", "PDF", path.c_str(), nullptr));
        if (!prn.hdc()) throw kyntool::Failure(shown + ": cannot be written (the PDF printer could not be made)");
        outcome = PrintFGSDocument(prn.hdc(), mrin, nullptr);
    }  // a single file is put in place when its context is deleted
    const std::vector<std::string> written = TakePrintedFiles();
    if (outcome == FGSOutcome::FilesNotOpened)
        throw kyntool::Failure(kyntool::Sanitize(call.positional[0]) + ": the record files could not be opened");
    if (outcome == FGSOutcome::DocumentRefused)
        throw kyntool::Failure(shown + ": cannot be written (the PDF could not be created there)");
    if (outcome != FGSOutcome::Printed || written.empty())
        throw kyntool::Failure(shown + ": cannot be written (the PDF could not be kept there)");
    for (const std::string& file : written) kyntool::PrintLine(file);
    return 0;
}

const kyntool::Registration reg({
    "print fgs",
    "DBDIR MRIN [--off KEY[,KEY...]] --output PATH",
    "print the family group sheet of MRIN to a PDF file",
    "Every option of the sheet is on unless named with --off: RINsAndMRINs, ChildrensSpouses,\n"
    "PreparersInfo, DatePrepared, CopyrightMessage, Baptism, Endowment, SealingToParent,\n"
    "SealingToSpouse. PATH ending in .pdf receives the document; any other PATH is a directory that\n"
    "receives \"Family group sheet.pdf\" (or \"Family group sheet (2).pdf\" and so on: nothing is\n"
    "overwritten). MRIN 0 prints a blank sheet. Prints the path of the file written.",
    {{"--off", true}, {"--output", true}},
    runPrintFGS,
});

}  // namespace
