// kyntool gedcom DBDIR OUT.ged: the whole database as a GEDCOM 5.5.1 file in UTF-8.
#include <cerrno>
#include <cstring>

#include "gedcom/export.h"
#include "platform/kernel/kernel.h"
#include "tool.h"

namespace {

// Exports the whole database as GEDCOM, either as one text to standard output or through
// ExportGEDCOM to a path. Opening the database changes the current directory, so a relative
// OUT.ged is made absolute first. Failures are thrown with the name as the user typed it.
int RunGedcom(kyntool::Invocation& call) {
    if (call.positional.size() != 2) throw kyntool::UsageError("needs DBDIR and OUT.ged");
    const std::string& output = call.positional[1];
    if (output.empty()) throw kyntool::UsageError("OUT.ged must be a file name");
    if (output == "-") {
        kyntool::OpenDatabase(call.positional[0]);
        const std::string text = GEDCOMText();
        std::string reason = "the record files of the database could not be opened";
        // An empty text skips the write, so the reason set above is the one shown; otherwise
        // WriteStandardOutput is given the same string for its own reason.
        if (text.empty() || !kyn::WriteStandardOutput(text, &reason))
            throw kyntool::Failure("standard output: cannot be written (" + reason + ")");
        return 0;
    }
    // Resolved before the database directory becomes current.
    const std::string path = output[0] == '/' ? output : getcwd() + "/" + output;
    const std::string shown = kyntool::Sanitize(output);
    // Tested before the database is opened, so a directory given as OUT.ged fails without any
    // export work.
    if (kyn::DirectoryExists(path))
        throw kyntool::Failure(shown + ": cannot be written (" + std::strerror(EISDIR) + ")");

    kyntool::OpenDatabase(call.positional[0]);
    std::string reason;
    if (!ExportGEDCOM(path, nullptr, &reason)) throw kyntool::Failure(shown + ": cannot be written (" + reason + ")");
    // This is the resolved path: tree.ged given in /home/x prints /home/x/tree.ged.
    kyntool::PrintLine(path);
    return 0;
}

}  // namespace

kyntool::Command kyntool::GedcomCommand() {
    return {
        "gedcom",
        "DBDIR OUT.ged",
        "write the whole database as a GEDCOM 5.5.1 file in UTF-8",
        "Every individual (@I<RIN>@) and family (@F<MRIN>@) with names, sex, birth, christening, death,\n"
        "burial, marriage, the LDS ordinances and the family links, and the submitter of NAMADD2.DAT.\n"
        "OUT.ged is replaced when it exists, only once the new file is whole (a FIFO or a device is written\n"
        "into); a file of the database is refused. Prints the path written. OUT.ged - is the standard output.",
        {},
        RunGedcom,
    };
}
