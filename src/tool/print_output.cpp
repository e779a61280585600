/*
 * Settles where a print command writes before printing starts, prints there through a PDF device
 * context, and turns a bad end into a thrown failure. CheckPrintOutput builds a PrintOutput from
 * the command line; PrintToPdf then makes the folder and context from it, and CheckPrintOutcome
 * words its messages with it.
 */
#include "print_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "printing/print_target.h"

namespace kyntool {

// The static is built at the first call and lasts until the program ends, so references into it,
// like the name CheckPrintOutput holds, stay valid.
const Option& OutputOption() {
    static const Option option{kPrinterSetting.toolOption, true};
    return option;
}

const Option& PaperOption() {
    static const Option option{kPaperSetting.toolOption, true};
    return option;
}

PrintOutput CheckPrintOutput(const Invocation& call) {
    const std::string& name = OutputOption().name;
    if (!call.Has(name)) throw UsageError("needs " + name + " PATH");
    const std::string& given = call.Value(name);
    if (given.empty()) throw UsageError("--output needs a path");
    PrintOutput output;
    const std::string& paper = PaperOption().name;
    // PaperFromKey gives 0 for a key it does not know, which stops here; a missing option reaches
    // DecidePaper as an empty string.
    if (call.Has(paper) && kyn::PaperFromKey(call.Value(paper)) == 0)
        throw UsageError(paper + " must be letter, a4 or legal");
    output.paper = DecidePaper(call.Has(paper) ? call.Value(paper) : std::string(), 0);
    // Must come before the path is resolved, or "-" would become a file of that name in the
    // current directory.
    if (given == "-") {
        output.path = given;
        output.shown = "standard output";
        output.singleFile = output.standardOutput = true;
        return output;
    }
    const bool folder = given.back() == '/';  // "charts/" names a folder, made when it is missing
    output.path = kyn::CleanPath(given[0] == '/' ? given : getcwd() + "/" + given);
    output.shown = Sanitize(given);
    // A trailing slash wins over the ending: "a.pdf/" is a folder, "a.pdf" a file.
    output.singleFile = !folder && EndsWithPdf(output.path);
    const std::string directory = OutputDirectory(output.path, output.singleFile);
    const std::string problem = kyn::DirectoryProblem(directory);
    // DirectoryProblem answers with text, so a missing folder is known by the system's wording for
    // ENOENT. For a single file the missing directory is not made but fails below.
    if (!output.singleFile && problem == std::strerror(ENOENT)) {
        if (!folder)
            throw Failure(output.shown + ": no such folder (" + output.shown +
                          "/ makes it; a name ending in .pdf is one file)");
        output.createFolder = true;
        return output;
    }
    if (!problem.empty()) throw Failure(output.shown + ": cannot be written (" + problem + ")");
    // The check above covered only the directory around the file; a folder that itself bears the
    // file's name is caught here.
    if (output.singleFile && kyn::DirectoryExists(output.path))
        throw Failure(output.shown + ": cannot be written (" + std::strerror(EISDIR) + ")");
    return output;
}

PrintResult PrintToPdf(const PrintOutput& output, const std::function<PrintResult(HDC)>& print) {
    DEVMODE devmode;
    devmode.dmPaperSize = output.paper;
    if (output.createFolder && !kyn::MakeDirectories(output.path))
        throw Failure(output.shown + ": cannot be written (" + std::strerror(errno) + ")");
    PrinterDC prn(output.standardOutput ? kyn::CreateStandardOutputPdfDC(&devmode)
                                        : CreateDC("pdf", "PDF", output.path.c_str(), &devmode));
    if (!prn.Hdc()) throw Failure(output.shown + ": cannot be written (the PDF printer could not be made)");
    return print(prn.Hdc());
}

void PrintWrittenPaths(const PrintOutput& output, const PrintResult& result) {
    if (output.standardOutput) return;
    for (const std::string& file : result.writtenFiles) PrintLine(file);
}

// Each line starts with one space and each item brings its own, which makes the indent of two. The
// comma counts towards the width: a line of 90 characters and an item of 7 make 97, so the item
// starts a new line.
std::string KeyList(const std::vector<std::string>& keys) {
    std::string list, line = " ";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string item = " " + keys[i] + (i + 1 < keys.size() ? "," : "");
        if (line.size() + item.size() > 96) {
            list += line + "\n";
            line = " ";
        }
        line += item;
    }
    return list + line;
}

void CheckPrintOutcome(PrintOutcome outcome, const std::string& database, const PrintOutput& output,
                       const std::string& document, const std::string& reason) {
    const std::string what = document.empty() ? "the PDF" : "\"" + Sanitize(document) + "\"";
    std::string refusal;  // a single file the writer refuses (a file of the database) says why
    // Asked before the switch, so a refusal replaces the general message of whatever outcome
    // follows.
    if (outcome != PrintOutcome::Printed && output.singleFile && !output.standardOutput &&
        !kyn::CanWriteOutput(output.path, &refusal))
        throw Failure(output.shown + ": cannot be written (" + refusal + ")");
    switch (outcome) {
    case PrintOutcome::Printed: return;
    case PrintOutcome::FilesNotOpened: throw Failure(Sanitize(database) + ": the record files could not be opened");
    case PrintOutcome::NoMemory: throw Failure("not enough memory for the plan of the charts");
    case PrintOutcome::DocumentRefused:
    case PrintOutcome::Stopped:
        throw Failure(output.shown + ": cannot be written (" + what + " could not be created there)");
    case PrintOutcome::NotWritten:
        // The system's reason is preferred; without one the message names the document, or "the
        // PDF" when that is empty too.
        if (!reason.empty()) throw Failure(output.shown + ": cannot be written (" + Sanitize(reason) + ")");
        throw Failure(output.shown + ": cannot be written (" + what + " could not be kept there)");
    }
}

void TellCascadeLimit(const PrintResult& result) {
    if (result.linesNotContinued > 0)
        std::fprintf(stderr, "kyntool: %s\n", CascadeLimitText(result.linesNotContinued).c_str());
}

}  // namespace kyntool
