// The output of kyntool's print commands: the --output PATH checked, the PDF printer that writes
// there, and the failure that tells a print that did not end well.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "printing/frame.h"
#include "tool.h"

namespace kyntool {

struct PrintOutput {
    std::string path;         // absolute: resolved before the database directory becomes current
    std::string shown;        // PATH as given, made safe for a message
    bool singleFile = false;  // PATH ends in ".pdf"; else it is a directory for one file a document
    short paper = 0;          // --paper letter|a4|legal (DMPAPER_...), Letter without it
};

// The option every print command takes beside --output.
extern const Option PaperOption;  // --paper letter|a4|legal

// The --output and --paper of `call`, before the database is opened: a usage error when --output is
// missing or empty or --paper names no known paper; a failure when the directory that must exist does
// not (see OutputDirectory), or when a .pdf PATH is a directory.
PrintOutput CheckPrintOutput(const Invocation& call);

// Runs `print` on the PDF printer's context for `output` and gives the paths of the files written,
// taken once the context is deleted (a single file is put in place then); a failure when the
// context cannot be made.
std::vector<std::string> PrintToPdf(const PrintOutput& output, const std::function<void(HDC)>& print);

// Throws the failure for `outcome` unless it is Printed. `database` is DBDIR as given; `document`
// names the document that failed ("" for the PDF as a whole).
void CheckPrintOutcome(PrintOutcome outcome, const std::string& database, const PrintOutput& output,
                       const std::string& document);

}  // namespace kyntool
