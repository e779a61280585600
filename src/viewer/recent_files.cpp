/*
 * Keeps the recently opened paths in the settings file and mirrors them in the Project menu. The
 * list is not cached: RecentFiles reads and cleans it anew for the menu, for opening an entry and
 * for the status text, so an entry's number is its place in that cleaned list. A change is made on
 * such a copy, goes through WriteRecentFiles to the settings file, and ShowRecentFiles then
 * rebuilds the menu items from there. Menu texts are shortened by whole UTF-8 characters, not by
 * bytes.
 */
#include "viewer/recent_files.h"

#include <algorithm>

#include "printing/print_options.h"
#include "viewer/command_line.h"
#include "viewer/commands.h"
#include "viewer/import_gedcom.h"
#include "viewer/settings.h"

namespace {

constexpr std::size_t kMostShownCharacters = 48;  // of a path in its menu item

std::string KeyOf(int number) { return "File" + std::to_string(number); }

// Writes every key, with an empty value for each place past the end of `files`. With two files,
// File3 and File4 become empty, so entries of a longer, earlier list cannot come back.
void WriteRecentFiles(HWND hwnd, const std::vector<std::string>& files) {
    SettingsSave save(hwnd);
    for (int number = 1; number <= kMostRecentFiles; ++number) {
        const std::size_t k = static_cast<std::size_t>(number - 1);
        const bool failed =
            !WriteSetting(hwnd, "Recent", KeyOf(number).c_str(), k < files.size() ? files[k].c_str() : "");
        if (failed) return;  // told once; the rest would fail the same way
    }
}

// The UTF-8 characters of `text`, each as its bytes.
std::vector<std::string> Characters(const std::string& text) {
    // A byte of the form 10xxxxxx continues the character before it, any other byte starts a new
    // one: "é" (C3 A9) is one element. A continuation byte at the very start has nothing to join
    // and stands alone, so no byte is lost.
    std::vector<std::string> characters;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && !characters.empty())
            characters.back() += c;
        else
            characters.push_back(std::string(1, c));
    }
    return characters;
}

std::string Joined(std::vector<std::string>::const_iterator first, std::vector<std::string>::const_iterator last) {
    std::string text;
    for (; first != last; ++first) text += *first;
    return text;
}

}  // namespace

// A skipped entry lets the later ones move up: with File1 = a, File2 empty and File3 = b, b is
// entry 2. Of two equal paths the first stays, which is the newer one.
std::vector<std::string> RecentFiles() {
    std::vector<std::string> files;
    for (int number = 1; number <= kMostRecentFiles; ++number) {
        const std::string path = ReadProfileText("Recent", KeyOf(number).c_str(), "", 4095);
        if (!path.empty() && std::find(files.begin(), files.end(), path) == files.end()) files.push_back(path);
    }
    return files;
}

void RememberRecentFile(HWND hwnd, const std::string& path) {
    const std::string kept = RememberedPath(path);
    if (kept.empty()) return;
    std::vector<std::string> files = RecentFiles();
    // Taking the path out before putting it in front makes reopening a move and not a second
    // entry: a, b, c becomes c, a, b when c is opened again. A fifth path pushes the oldest off
    // the end.
    files.erase(std::remove(files.begin(), files.end(), kept), files.end());
    files.insert(files.begin(), kept);
    if (files.size() > static_cast<std::size_t>(kMostRecentFiles)) files.resize(kMostRecentFiles);
    WriteRecentFiles(hwnd, files);
    ShowRecentFiles(hwnd);
}

void ShowRecentFiles(HWND hwnd) {
    HMENU project = kyn::FindPopupMenu(GetMenu(hwnd), POPUP_PROJECT);
    if (project == nullptr) return;
    // The old items go first, so that the positions counted below are those of the menu without a
    // list.
    for (int number = 1; number <= kMostRecentFiles; ++number)
        (void)DeleteMenu(project, RecentFileCommand(number), MF_BYCOMMAND);
    int exportAt = -1;
    for (int k = 0; k < GetMenuItemCount(project); ++k)
        if (GetMenuItemID(project, k) == CMD_EXPORT_GEDCOM) exportAt = k;
    if (exportAt < 0) return;
    const UINT first = static_cast<UINT>(exportAt + 1);
    // The list stands between two separators: the one of its own goes with it.
    if (GetMenuItemID(project, static_cast<int>(first)) == 0 &&
        GetMenuItemID(project, static_cast<int>(first) + 1) == 0)
        (void)DeleteMenu(project, first, MF_BYPOSITION);

    const std::vector<std::string> files = RecentFiles();
    if (files.empty()) return;
    (void)InsertMenu(project, first, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    // The separator went in at `first`, so entry k belongs at first + 1 + k.
    for (std::size_t k = 0; k < files.size(); ++k) {
        const int number = static_cast<int>(k) + 1;
        (void)InsertMenu(project, first + 1 + static_cast<UINT>(k), MF_BYPOSITION | MF_STRING,
                         RecentFileCommand(number), RecentMenuText(number, files[k]).c_str());
    }
}

// Relies on consecutive command values: entry 3 is CMD_RECENT_1 + 2.
UINT RecentFileCommand(int number) { return CMD_RECENT_1 - 1 + static_cast<UINT>(number); }

int RecentFileNumber(UINT id) {
    return id >= CMD_RECENT_1 && id <= CMD_RECENT_4 ? static_cast<int>(id - CMD_RECENT_1) + 1 : 0;
}

void OpenRecentFile(HWND hwnd, UINT id) {
    const int number = RecentFileNumber(id);
    std::vector<std::string> files = RecentFiles();
    // Number 0 must be turned away before number - 1 is used as an index. A number past the end
    // means that the list has become shorter since the menu was built.
    if (number == 0 || static_cast<std::size_t>(number) > files.size()) return;
    const std::string path = files[static_cast<std::size_t>(number) - 1];
    switch (kyn::KindOfPath(path)) {
    case kyn::PathKind::Missing: {
        const std::string text = std::string(IsGEDCOMFileName(path) ? "The GEDCOM file" : "The database") + "\n  " +
                                 kyn::SanitizeText(path) + "\nno longer exists. It is taken off the list.";
        MessageBox(hwnd, text.c_str(), "KYN Viewer", MB_ICONINFORMATION | MB_OK);
        files.erase(files.begin() + (number - 1));
        WriteRecentFiles(hwnd, files);
        ShowRecentFiles(hwnd);
        return;
    }
    case kyn::PathKind::Directory: (void)OpenDatabaseFolder(hwnd, path); return;
    case kyn::PathKind::Regular:
    case kyn::PathKind::Other: (void)OpenChosenGEDCOMFile(hwnd, path); return;
    }
}

std::string RecentFileStatus(UINT id) {
    const int number = RecentFileNumber(id);
    const std::vector<std::string> files = RecentFiles();
    if (number == 0 || static_cast<std::size_t>(number) > files.size()) return "";
    return IsGEDCOMFileName(files[static_cast<std::size_t>(number) - 1]) ? "Opens this GEDCOM file again"
                                                                         : "Opens this database again";
}

// The path is shortened before each "&" is doubled, so the added ones do not count towards the
// limit and no pair is cut in two. "R&D" as entry 1 becomes "&1 R&&D".
std::string RecentMenuText(int number, const std::string& path) {
    std::string text = "&" + std::to_string(number) + " ";
    for (char c : ElideMiddle(kyn::SanitizeText(path), kMostShownCharacters)) {
        if (c == '&') text += '&';
        text += c;
    }
    return text;
}

// Example: "/home/ann/family/tudor" has 22 characters. With `most` 20, room is 19 and the head
// "/home/" takes 6, which leaves 13 for the tail; "/family/tudor" has just 13, so the result is
// "/home/…/family/tudor", 20 characters long.
std::string ElideMiddle(const std::string& path, std::size_t most) {
    const std::vector<std::string> characters = Characters(path);
    if (characters.size() <= most) return path;
    const std::string ellipsis = "…";
    const std::size_t room = most > 1 ? most - 1 : 0;  // the characters beside the ellipsis
    // The first folder: up to and with the slash after it ("/home/").
    std::size_t head = 0;
    // Starts at 1 so that the root slash alone does not count as the first folder.
    for (std::size_t k = 1; k < characters.size() && head == 0; ++k)
        if (characters[k] == "/") head = k + 1;
    // The longest tail from a slash that fits beside the head.
    std::size_t tail = 0;
    // k runs from the end towards the head and each slash that still fits replaces the one before,
    // so the longest fitting tail remains.
    if (head > 0 && head < room)
        for (std::size_t k = characters.size(); k-- > head;)
            if (characters[k] == "/" && characters.size() - k <= room - head) tail = characters.size() - k;
    if (tail == 0) {  // no folder to keep: the two ends
        // An odd room gives the extra character to the front: 47 is split into 24 and 23.
        head = room - room / 2;
        tail = room / 2;
    }
    return Joined(characters.begin(), characters.begin() + static_cast<std::ptrdiff_t>(head)) + ellipsis +
           Joined(characters.end() - static_cast<std::ptrdiff_t>(tail), characters.end());
}
