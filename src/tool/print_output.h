// The output of kyntool's print commands: the --output PATH checked, the PDF printer that writes
// there, and the failure that tells a print that did not end well.
#pragma once
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "printing/frame.h"
#include "printing/print_options.h"
#include "tool.h"

namespace kyntool {

struct PrintOutput {
    std::string path;             // absolute: resolved before the database directory becomes current
    std::string shown;            // PATH as given, made safe for a message
    bool singleFile = false;      // PATH ends in ".pdf" (or is "-"); else it is a directory for one file a document
    bool standardOutput = false;  // PATH "-": the one PDF file is the standard output
    bool createFolder = false;    // PATH ends in "/" and no folder stands there yet: made when the print starts
    short paper = 0;              // --paper letter|a4|legal (DMPAPER_...), without it the system's (DecidePaper)
};

// The options every print command takes, from the table of print_target.h.
const Option& OutputOption();  // --output PATH (-o PATH)
const Option& PaperOption();   // --paper letter|a4|legal

// The --output and --paper of `call`, before the database is opened: a usage error when --output is
// missing or empty or --paper names no known paper; a failure when the directory that must exist does
// not (see OutputDirectory; a folder PATH ending in "/" is made later instead), or when a .pdf PATH is
// a directory. "-" is the standard output.
PrintOutput CheckPrintOutput(const Invocation& call);

// Runs `print` (a report's print function) on the PDF printer's context for `output` and gives its
// result, once the folder to be made is made; a failure when it or the context cannot be made.
PrintResult PrintToPdf(const PrintOutput& output, const std::function<PrintResult(HDC)>& print);

// The path of every file written, one a line on stdout; nothing for the standard output, which
// holds the PDF itself.
void PrintWrittenPaths(const PrintOutput& output, const PrintResult& result);

// The --off keys of a report's option table, in its order, `except` (a choice given otherwise) left out.
template <class Options, std::size_t N>
std::vector<std::string> OffKeys(const OptionField<Options> (&table)[N], int Options::*except = nullptr) {
    std::vector<std::string> keys;
    for (const OptionField<Options>& field : table)
        if (field.member != except) keys.push_back(field.key);
    return keys;
}

// The choices of `call`: every option of the table on but those named in --off (ParseOffKeys).
template <class Options, std::size_t N>
Options OptionsFromOff(const Invocation& call, const OptionField<Options> (&table)[N], int Options::*except = nullptr) {
    const std::set<std::string> off =
        call.Has("--off") ? ParseOffKeys(call.Value("--off"), OffKeys(table, except)) : std::set<std::string>();
    Options options;
    for (const OptionField<Options>& field : table)
        if (field.member != except) options.*field.member = off.count(field.key) ? 0 : 1;
    return options;
}

// The keys as "A, B, C", indented two spaces and broken into lines of at most 96 characters, for
// the help texts.
std::string KeyList(const std::vector<std::string>& keys);

// Throws the failure for `outcome` unless it is Printed. `database` is DBDIR as given; `document`
// names the document that failed ("" for the PDF as a whole); `reason` is the system's, when the
// output could not be put in place.
void CheckPrintOutcome(PrintOutcome outcome, const std::string& database, const PrintOutput& output,
                       const std::string& document, const std::string& reason = "");

// The note of a cascade cut at 499 charts, on stderr (the exit status stays as it is).
void TellCascadeLimit(const PrintResult& result);

}  // namespace kyntool
