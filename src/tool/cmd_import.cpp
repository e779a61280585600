// kyntool import FILE.ged DIR: a new KYN database made from a GEDCOM file.
#include <iostream>

#include "gedcom/import.h"
#include "platform/kernel/kernel.h"
#include "tool.h"

namespace {

// Makes a database directory from a GEDCOM file. The names and the target are checked first, then
// ImportGEDCOMFile does the reading and writing and leaves its outcome in an ImportResult. The
// summary goes to standard error and the directory to standard output. OpenDatabase is not called
// here, so the current directory stays put and relative names keep their meaning.
int RunImport(kyntool::Invocation& call) {
    if (call.positional.size() != 2) throw kyntool::UsageError("needs FILE.ged and DIR");
    const std::string& input = call.positional[0];
    const std::string& output = call.positional[1];
    if (input.empty() || output.empty()) throw kyntool::UsageError("FILE.ged and DIR must be names");
    const std::string shownInput = kyntool::Sanitize(input), shownOutput = kyntool::Sanitize(output);
    if (kyn::DirectoryExists(input)) throw kyntool::Failure(shownInput + ": is a directory, not a GEDCOM file");
    // One of these names is enough to refuse the directory. The search ignores case, so an
    // indiv2.dat counts as INDIV2.DAT.
    for (const char* name : {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"})
        if (kyn::FileExists(kyn::FindFileNoCase(output, name)))
            throw kyntool::Failure(shownOutput +
                                   ": is a KYN database; import makes a new one in a new or empty directory");

    ImportOptions options;
    // RunCommand has applied --codepage before it calls this function, so this is the page the
    // user asked for.
    options.codePage = kyn::GetTextCodePage();
    ImportResult result;
    // "-" is the standard input; it and any pipe are read whole, as a file is.
    if (!ImportGEDCOMFile(input == "-" ? "/dev/stdin" : input, output, options, &result)) {
        // Decides whose name opens the message: without an image FILE.ged is named, with one DIR
        // is.
        const bool written = result.image != nullptr;  // the file was read: the directory is at fault
        throw kyntool::Failure((written ? shownOutput : shownInput) + ": " + kyntool::Sanitize(result.error));
    }
    const std::vector<std::string> lines = SummaryLines(result.summary);
    // The first summary line carries the input's name and the rest are indented by two spaces.
    // Using standard error keeps standard output to the single line a script would read.
    for (std::size_t k = 0; k < lines.size(); ++k)
        std::cerr << (k == 0 ? shownInput + ": " : "  ") << kyntool::Sanitize(lines[k]) << "\n";
    kyntool::PrintLine(output);
    return 0;
}

}  // namespace

kyntool::Command kyntool::ImportCommand() {
    return {
        "import",
        "FILE.ged DIR",
        "make a new KYN database in DIR from a GEDCOM file",
        "Reads GEDCOM 5.5 and 5.5.1 in UTF-8 (with or without a byte-order mark), UTF-16, ANSI, ASCII,\n"
        "ANSEL, IBMPC or MACINTOSH, and writes INDIV2.DAT, MARR2.DAT, NAME2.DAT and NAMADD2.DAT into DIR,\n"
        "which must be a new or an empty directory: nothing that exists is ever written. FILE.ged may be a\n"
        "pipe, and \"-\" is the standard input. Texts are stored in the code page of --codepage.\n"
        "A summary of what was changed or did not fit (sexes not recorded, partners moved, damaged lines\n"
        "skipped, texts cut, dates approximated, tags skipped, links dropped) goes to stderr; the\n"
        "directory is printed. Exit 0 when a database was written; 1 when nothing was: a\n"
        "file that cannot be read or is not GEDCOM (it does not begin with a HEAD record).",
        {},
        RunImport,
    };
}
