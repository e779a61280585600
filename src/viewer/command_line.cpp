/*
 * Looks at what kind of thing the given path is and opens it as a database folder or a GEDCOM
 * file, or tells why it cannot. A folder is entered first and checked from inside, because the
 * record file checks work on the current directory; if a check fails, the starting directory is
 * made current again.
 */
#include "viewer/command_line.h"

#include <cctype>
#include <cstdio>

#include "viewer/commands.h"
#include "viewer/import_gedcom.h"
#include "viewer/startup.h"
#include "viewer/viewer_state.h"

namespace {

// The message as one line on stderr (a path's control characters as spaces), at once, and in a box.
void Tell(const std::string& text) {
    std::string line = text;
    // The cast matters: as a signed char, a byte such as 0xC3 is negative and would be taken for a
    // control character.
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    std::fprintf(stderr, "kynvw: %s\n", line.c_str());
    std::fflush(stderr);
    MessageBox(nullptr, text.c_str(), "KYN Viewer", MB_ICONINFORMATION | MB_OK);
}

// The tail must be in lower case, since only the text is folded. The length test keeps the index
// below from wrapping around.
bool EndsWithNoCase(const std::string& text, const std::string& tail) {
    if (text.size() < tail.size()) return false;
    for (std::size_t k = 0; k < tail.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - tail.size() + k])) != tail[k]) return false;
    return true;
}

bool OpenFolder(HWND hwnd, const std::string& path) {
    const std::string startupDir = getcwd();
    if (chdir(path) != 0) {
        Tell(path + " cannot be opened: " + kyn::DirectoryProblem(path) + ".");
        return false;
    }
    bool opened = false;
    // Nothing to do in this branch: the check has already shown its own message.
    if (TellNonRegularRecordFile()) {
    } else if (const std::string missing = MissingRecordFilesText(getcwd()); !missing.empty()) {
        Tell(path + " is not a KYN database folder: it has no " + missing + ".");
    } else {
        DatabaseOpened(hwnd, "KYN Viewer - [" + getcwd() + "]", 1);
        opened = true;
    }
    if (!opened) chdir(startupDir);
    return opened;
}

}  // namespace

bool IsGEDCOMFileName(const std::string& path) { return EndsWithNoCase(path, ".ged") || EndsWithNoCase(path, ".gedcom"); }

bool OpenCommandLinePath(HWND hwnd, const std::string& path) {
    switch (kyn::KindOfPath(path)) {
    case kyn::PathKind::Missing: Tell(path + " does not exist."); return false;
    case kyn::PathKind::Directory: return OpenFolder(hwnd, path);
    case kyn::PathKind::Regular:
        if (IsGEDCOMFileName(path)) return OpenGEDCOMFile(hwnd, path, 1, false);
        break;
    case kyn::PathKind::Other: break;
    }
    // Reached by a regular file with another extension and by paths of kind Other.
    Tell(path + " is neither a KYN database folder nor a GEDCOM file (*.ged).");
    return false;
}
