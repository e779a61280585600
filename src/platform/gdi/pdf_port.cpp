// The PDF printer's port: what it names and why it cannot be used.
#include <strings.h>
#include <sys/stat.h>
#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/profile.h"

namespace {

// Missing stands for every failed stat, so a dangling link or a path that cannot be reached counts
// as missing too.
enum class Entry { Missing, Directory, Other };

Entry Kind(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return Entry::Missing;
    return S_ISDIR(st.st_mode) ? Entry::Directory : Entry::Other;
}

// The nearest existing entry above `path` when it is not a directory ("/x/file" for "/x/file/y").
std::string BlockingFile(const std::string& path) {
    // Relies on a path starting with "/". Each turn cuts the last component before testing, so
    // `path` itself is never looked at: "/x/file/y" is first tested as "/x/file".
    for (std::string up = path; !up.empty() && up != "/";) {
        const std::size_t slash = up.rfind('/');
        up = slash == 0 ? "/" : up.substr(0, slash);
        const Entry kind = Kind(up);
        if (kind == Entry::Other) return up;
        if (kind == Entry::Directory) return {};
    }
    return {};
}

std::string MissingFolderProblem(const std::string& folder) {
    const std::string file = BlockingFile(folder);
    if (!file.empty()) return file + " is a file, not a folder";
    return "the folder " + folder + " does not exist";
}

}  // namespace

bool kyn::IsPdfFilePort(const std::string& port) {
    // The size test keeps the pointer inside the string; case is ignored, so "A.PDF" counts.
    return port.size() >= 4 && strcasecmp(port.c_str() + port.size() - 4, ".pdf") == 0;
}

// Judges a port without creating anything: an empty `problem` means usable, and `createFolder`
// leaves the making of the folder to the caller.
kyn::PdfPort kyn::CheckPdfPort(const std::string& port) {
    kyn::PdfPort result;
    std::string path = port;
    // "~/out" becomes the home folder plus "/out"; "~name/out" is not expanded and fails the
    // whole-path test below.
    if (path == "~" || path.rfind("~/", 0) == 0) path = kyn::HomeDirectory() + path.substr(1);
    if (path.empty()) {
        result.problem = "it names no folder and no file";
        return result;
    }
    if (path[0] != '/') {
        result.problem = "\"" + port + "\" is not a whole path: name the folder from / or from ~ (the home folder)";
        return result;
    }
    result.path = kyn::CleanPath(path);
    // The name alone decides, so an existing folder called "x.pdf" is taken for a file here and
    // refused below.
    result.singleFile = kyn::IsPdfFilePort(result.path);
    if (result.singleFile) {
        const std::size_t slash = result.path.rfind('/');
        // For "/a.pdf" the slash is at 0 and substr would give an empty folder.
        const std::string folder = slash == 0 ? "/" : result.path.substr(0, slash);
        if (Kind(result.path) == Entry::Directory) {
            result.problem = result.path + " is a folder, not a file";
        } else if (Kind(folder) == Entry::Missing && folder == kyn::DefaultPdfFolder()) {
            result.createFolder = true;  // a file in the default folder, made at the first document
        } else if (Kind(folder) != Entry::Directory) {
            result.problem = MissingFolderProblem(folder);
        }
        return result;
    }
    switch (Kind(result.path)) {
    case Entry::Directory: break;
    case Entry::Other: result.problem = result.path + " is a file, not a folder"; break;
    case Entry::Missing:
        // Only the default folder may be missing; elsewhere a missing folder is a problem, which
        // catches mistyped paths.
        result.createFolder = result.path == kyn::DefaultPdfFolder();
        if (!result.createFolder) result.problem = MissingFolderProblem(result.path);
        break;
    }
    return result;
}
