// kyntool print book DBDIR RIN [--spouse RIN] [--off KEY[,KEY...]] [--no-links] --output PATH: the
// family book of RIN as one PDF, with every option of both its forms on unless named, and no dialog
// and no profile.
#include <set>

#include "database/readers.h"
#include "database/record_files.h"
#include "platform/gdi/navigation.h"
#include "print_output.h"
#include "printing/PRINTBOOK.h"
#include "printing/book_options.h"
#include "tool.h"

namespace {

// The database's name on the title page: its folder's name.
std::string FolderName(const std::string& directory) {
    // Trailing slashes are dropped so that the last part is a name: /data/smith// gives smith. The
    // size test stops the loop at a lone slash.
    std::string path = directory;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Checks the whole command line and the output path, opens the database, and has PrintFamilyBook
// draw into the device context that PrintToPdf supplies. The outcome is checked before the path is
// printed, so a path on standard output stands for a finished book.
int RunPrintBook(kyntool::Invocation& call) {
    if (call.positional.size() != 2) throw kyntool::UsageError("needs DBDIR and RIN");
    // The command line parser does not know that this option is required, so its absence is caught
    // here.
    if (!call.Has(kyntool::OutputOption().name)) throw kyntool::UsageError("needs --output PATH");
    const WORD rin = static_cast<WORD>(kyntool::ParseNumber(call.positional[1], "RIN"));
    // Kept apart from the value because --spouse 0 differs from no --spouse: a given 0 stays 0,
    // while a missing option starts the search for a partner below.
    const bool spouseGiven = call.Has("--spouse");
    WORD spouse = spouseGiven ? static_cast<WORD>(kyntool::ParseNumber(call.Value("--spouse"), "--spouse")) : 0;
    // ParseOffKeys returns the keys in the spelling of BookOptionKeys and without duplicates,
    // whatever case the user typed.
    const std::set<std::string> off =
        call.Has("--off") ? kyntool::ParseOffKeys(call.Value("--off"), BookOptionKeys()) : std::set<std::string>();
    const BookOptions options = BookOptionsWithout(std::vector<std::string>(off.begin(), off.end()));
    // Has to run before OpenDatabase, while a relative PATH still refers to the directory the
    // command was started in.
    const kyntool::PrintOutput output = kyntool::CheckPrintOutput(call);

    kyntool::OpenDatabase(call.positional[0]);
    kyntool::CheckIndividual(rin);
    // A spouse of 0 passes, since only numbers above the last individual are refused.
    kyntool::CheckIndividual(spouse);
    // If the record files do not all open, the spouse stays 0. The block closes the scope of the
    // files object before printing starts.
    if (!spouseGiven) {
        const RecordFiles files;  // the spouse the viewer shows beside RIN
        if (files.AllOpen()) spouse = FirstSpouse(rin);
    }
    // OpenDatabase has made the database directory current, so getcwd gives its full path and a
    // DBDIR of "." still yields a real folder name.
    const std::string source = FolderName(getcwd());
    const PrintResult result = kyntool::PrintToPdf(output, [&](HDC prn) {
        // Navigation is switched off on the device context before the first page is drawn into it.
        if (call.Has("--no-links")) kyn::SetDocumentNavigation(prn, FALSE);
        return PrintFamilyBook(prn, rin, spouse, options, source, nullptr);
    });
    kyntool::TellCascadeLimit(result);
    kyntool::CheckPrintOutcome(result.outcome, call.positional[0], output, result.failedDocument, result.writeError);
    // Covers a run whose outcome raised nothing although a document was kept and no file came of
    // it. A run that kept no document passes.
    if (result.documentsKept > 0 && result.writtenFiles.empty())
        kyntool::CheckPrintOutcome(PrintOutcome::NotWritten, call.positional[0], output, "");
    kyntool::PrintWrittenPaths(output, result);
    return 0;
}

}  // namespace

// The list of keys in the help is built from BookOptionKeys, the same source that --off is checked
// against, so the two cannot drift apart.
kyntool::Command kyntool::PrintBookCommand() {
    return {
        "print book",
        "DBDIR RIN [--spouse RIN] [--off KEY[,KEY...]] [--no-links] [--paper letter|a4|legal] -o|--output PATH",
        "print the family book of RIN (charts of all ancestors, their family group sheets, an index) to PDF",
        "The book is one document: a title page, the contents, the linked pedigree charts of all\n"
        "ancestors of RIN (at most 499), the family group sheet of every marriage of a couple on them, and\n"
        "an index of every person named on a chart or a sheet with the chart numbers, MRINs and pages.\n"
        "Every option of the two forms is on unless named with --off (a key both forms have applies to both):\n" +
            KeyList(BookOptionKeys()) +
            "\n--spouse names the spouse of number 1 on the first chart (without it, the partner of RIN's first\n"
            "marriage). PATH ending in .pdf receives the book; any other PATH is a directory that receives\n"
            "\"Family book - NAME.pdf\", never overwriting a file; an existing PATH ending in .pdf is replaced.\n"
            "A directory PATH ending in / is made when it is missing; PATH - writes the PDF to the standard\n"
            "output.\n"
            "The PDF has an outline and links between the charts, the sheets, the contents and the index;\n"
            "--no-links writes the pages alone. RIN 0 prints nothing. Prints the path of the file written\n"
            "(nothing for -).\n"
            "--paper chooses the sheet (default: the system's paper); the forms keep their Letter layout, scaled\n"
            "down to fit A4.",
        {{"--spouse", true}, {"--off", true}, {"--no-links", false}, OutputOption(), PaperOption()},
        RunPrintBook,
    };
}
