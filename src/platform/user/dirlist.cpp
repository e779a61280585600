// Directory lists on POSIX directories: DlgDirList, LB_DIR and DlgDirSelectEx.
#include "platform/user/dirlist.h"
#include <QString>
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>
#include <vector>
#include "platform/kernel/kernel.h"
#include "platform/user/controls.h"

namespace {

bool HasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

bool Matches(const std::string& pattern, const std::string& name) {
    // "*.*" is every file, with or without an extension, as on DOS.
    const std::string p = pattern == "*.*" ? "*" : pattern;
    // Case does not count: "*.txt" also finds README.TXT.
    return fnmatch(p.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

// The names of the files and of the directories in `directory` (links followed, hidden names left
// out), each sorted without regard to case. Names are bytes as the file system has them.
void ListEntries(const std::string& directory, std::vector<std::string>& files, std::vector<std::string>& directories) {
    // A directory that cannot be opened gives two empty lists and no error.
    if (DIR* dir = ::opendir(directory.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.empty() || name[0] == '.') continue;
            struct stat st {};
            // A link whose target is gone fails here and is left out.
            if (::stat((directory + "/" + name).c_str(), &st) != 0) continue;
            // Devices, sockets and pipes fall through both tests and are not listed.
            if (S_ISDIR(st.st_mode))
                directories.push_back(name);
            else if (S_ISREG(st.st_mode))
                files.push_back(name);
        }
        ::closedir(dir);
    }
    auto byName = [](const std::string& a, const std::string& b) {
        const int folded = ::strcasecmp(a.c_str(), b.c_str());
        // Names equal but for case are ordered by their bytes, "README" before "readme", so the
        // result does not depend on the order readdir gives.
        return folded != 0 ? folded < 0 : a < b;
    };
    std::sort(files.begin(), files.end(), byName);
    std::sort(directories.begin(), directories.end(), byName);
}

}  // namespace

namespace user {

// Adds to what the list already holds; DlgDirList clears it first. The result is the index of the
// last entry added, or LB_ERR if there was none. `pattern` picks among files only: directories are
// listed whatever it says.
LRESULT AddDirectoryEntries(HWND list, const char* pattern, UINT attributes) {
    if (!IsLive(list) || list->controlKind != ControlKind::ListBox) return LB_ERR;
    const std::string pat = pattern && *pattern ? pattern : "*";
    const std::string cwd = getcwd();
    std::vector<std::string> files, directories;
    ListEntries(cwd, files, directories);
    LRESULT last = LB_ERR;
    if (!(attributes & DDL_EXCLUSIVE)) {
        for (const std::string& name : files)
            if (Matches(pat, name)) last = AddEntryBytes(list, name);
    }
    if (attributes & DDL_DIRECTORY) {
        if (cwd != "/") last = AddEntry(list, QStringLiteral("[..]"));
        for (const std::string& name : directories) last = AddEntryBytes(list, "[" + name + "]");
    }
    if (attributes & DDL_DRIVES) {
        // DlgDirSelectString compares with these two exact texts to give "/" and the home
        // directory, so they must change in both places together.
        last = AddEntry(list, QStringLiteral("[-/-]"));
        last = AddEntry(list, QStringLiteral("[-~-]"));
    }
    return last;
}

}  // namespace user

int DlgDirList(HWND hdlg, char* pathSpec, int listId, int staticId, UINT attributes) {
    if (!user::IsLive(hdlg)) return FALSE;
    std::string s = pathSpec ? pathSpec : "";
    // Taken before "~" is expanded: this is the length the caller's buffer is known to hold, while
    // the expanded text may be longer.
    const std::size_t held = s.size();
    // "~" and "~/..." stand for the home directory, as in a shell.
    if (s == "~" || s.rfind("~/", 0) == 0) s = kyn::HomeDirectory() + "/" + s.substr(s == "~" ? 1 : 2);
    std::string directory;
    std::string pattern(1, '*');
    std::size_t slash = s.rfind('/');
    if (slash != std::string::npos) {
        directory = s.substr(0, slash == 0 ? 1 : slash);
        if (slash + 1 < s.size()) pattern = s.substr(slash + 1);
    } else if (!HasWildcard(s) && !s.empty() && kyn::DirectoryExists(s)) {
        // A bare name is entered if it is a directory; otherwise it serves as the pattern.
        directory = s;
    } else if (!s.empty()) {
        pattern = s;
    }
    // The new directory stays in force after the call. The change comes before the buffer and the
    // list are touched, so a failure leaves both as they were; AddDirectoryEntries and the static
    // text then read the new directory.
    if (!directory.empty() && chdir(directory) != 0) return FALSE;
    if (pathSpec) {
        // The pattern is the tail of what `pathSpec` held, so it fits where the old text stood; an empty
        // pathSpec (pattern "*") stays empty rather than growing past its buffer.
        std::size_t n = std::min(pattern.size(), held);
        std::memcpy(pathSpec, pattern.data(), n);
        pathSpec[n] = '\0';
    }
    if (listId) {
        HWND list = GetDlgItem(hdlg, listId);
        if (list) {
            SendMessage(list, LB_RESETCONTENT, 0, 0);
            user::AddDirectoryEntries(list, pattern.c_str(), attributes);
        }
    }
    if (staticId) SetDlgItemText(hdlg, staticId, getcwd().c_str());
    return TRUE;
}

std::string DlgDirSelectString(HWND hdlg, int listId, bool* isDirectory) {
    if (isDirectory) *isDirectory = false;
    HWND list = GetDlgItem(hdlg, listId);
    if (!list) return {};
    LRESULT sel = SendMessage(list, LB_GETCURSEL, 0, 0);
    if (sel == LB_ERR) return {};
    std::string entry(static_cast<std::size_t>(SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0)) + 1,
                      '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(entry.data()));
    entry.resize(std::strlen(entry.c_str()));
    if (entry.size() < 2 || entry.front() != '[' || entry.back() != ']') return entry;
    if (isDirectory) *isDirectory = true;
    if (entry == "[-/-]") return "/";
    if (entry == "[-~-]") {
        std::string home = kyn::HomeDirectory();
        return home.back() == '/' ? home : home + "/";
    }
    // The closing slash lets the result go back into DlgDirList: "[src]" gives "src/", which
    // splits into directory "src" and pattern "*".
    return entry.substr(1, entry.size() - 2) + "/";
}

BOOL DlgDirSelectEx(HWND hdlg, char* buffer, int size, int listId) {
    bool isDirectory = false;
    std::string path = DlgDirSelectString(hdlg, listId, &isDirectory);
    if (buffer && size > 0) user::CopyText(path, buffer, size);
    // FALSE stands for a file and for no selection alike; in the second case the text is empty.
    return isDirectory ? TRUE : FALSE;
}
