/*
 * Writes the open database to a GEDCOM file at a path the user picks. Checks run before anything
 * is written: a directory is refused, then the file the database was imported from, and an
 * existing file is replaced only after a Yes. Cancelling the chooser or declining the replacement
 * ends without a message; otherwise a box reports the result.
 */
#include "viewer/export.h"

#include <string>

#include "gedcom/export.h"
#include "viewer/import_gedcom.h"
#include "viewer/viewer_state.h"

namespace {

const char szTitle[] = "KYN Viewer";

// "tudor.ged" for the database in ".../tudor".
std::string SuggestedName() {
    std::string directory = getcwd();
    std::size_t slash = directory.find_last_of('/');
    std::string name = slash == std::string::npos ? directory : directory.substr(slash + 1);
    // In the root directory nothing follows the last slash, so the suggestion becomes
    // "database.ged".
    return (name.empty() ? "database" : name) + ".ged";
}

void Tell(HWND hwnd, const std::string& text, UINT icon) { MessageBox(hwnd, text.c_str(), szTitle, icon | MB_OK); }

}  // namespace

void ExportDatabaseToGEDCOM(HWND hwnd) {
    std::string suggested = SuggestedName();
    char file[4096] = {};
    // std::string::copy adds no terminator; the zeroed array and the byte held back provide it,
    // even for a name that is cut.
    suggested.copy(file, sizeof file - 1);
    const std::string home = kyn::HomeDirectory();
    OPENFILENAME ofn;
    ofn.hwndOwner = hwnd;
    ofn.lpstrFilter = "GEDCOM files\0*.ged\0All files\0*\0\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = home.c_str();
    ofn.lpstrTitle = "Export GEDCOM";
    // The question before replacing a file is asked here, once, whatever chooser answered.
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    ofn.lpstrDefExt = "ged";
    if (!GetSaveFileName(&ofn)) return;

    std::string path = file;
    const std::string shown = kyn::SanitizeText(path);  // a file's name is data in a message
    if (kyn::DirectoryExists(path)) {
        Tell(hwnd, "The GEDCOM file can't be written:\n  " + shown + "\nis a directory.", MB_ICONEXCLAMATION);
        return;
    }
    // An empty path means there is no source file to protect. This test comes before the replace
    // question, so the user is never asked about a file that would be refused anyway.
    if (!OpenGEDCOMPath().empty() && kyn::IsSameFile(path, OpenGEDCOMPath())) {
        Tell(hwnd,
             "The GEDCOM file\n  " + shown +
                 "\ncould not be written: it is the GEDCOM file this database was imported from.",
             MB_ICONEXCLAMATION);
        return;
    }
    if (kyn::FileExists(path)) {
        std::string question = "The file\n  " + shown + "\nexists already. Do you want to replace it?";
        if (MessageBox(hwnd, question.c_str(), szTitle, MB_ICONQUESTION | MB_YESNO) != IDYES) return;
    }

    SetCursor(hcurWait);
    GEDCOMCounts counts;
    std::string reason;
    bool written = ExportGEDCOM(path, &counts, &reason);
    SetCursor(hcurArrow);
    if (written)
        Tell(hwnd,
             "The database was written to\n  " + shown + "\n(" + std::to_string(counts.individuals) + " individuals, " +
                 std::to_string(counts.families) + " families).",
             MB_ICONINFORMATION);
    else
        Tell(hwnd, "The GEDCOM file\n  " + shown + "\ncould not be written: " + reason + ".", MB_ICONEXCLAMATION);
}
