// Project's list of the last four databases and GEDCOM files opened: items 1 to 4 below Export,
// the newest first, kept in KYNVW.INI [Recent] File1 to File4. Choosing one opens it again as
// Project, Open... (a database folder) or Import GEDCOM... (a GEDCOM file) does; one that no longer
// exists is told and taken off the list.
#pragma once
#include <string>
#include <vector>

#include "platform/windows.h"

constexpr int kMostRecentFiles = 4;

// The kept paths, newest first (at most four; empty entries and repeats left out).
std::vector<std::string> RecentFiles();

// `path` (a database folder or a GEDCOM file just opened) goes to the top of the list, which is
// written and shown again in the menu of `hwnd`. A path with a line break is never kept.
void RememberRecentFile(HWND hwnd, const std::string& path);

// Puts the list into the Project menu of `hwnd`, replacing what it showed before.
void ShowRecentFiles(HWND hwnd);

// The command of list entry `number` (1 to 4), and the reverse (0 for any other command).
UINT RecentFileCommand(int number);
int RecentFileNumber(UINT id);

// Opens the entry of the command `id` (CMD_RECENT_1 to CMD_RECENT_4).
void OpenRecentFile(HWND hwnd, UINT id);

// The status-bar text of the entry of `id`.
std::string RecentFileStatus(UINT id);

// The item text of entry `number`: "&1 " and the path, its middle left out when it is long, its
// control characters as spaces and each "&" doubled (no mnemonic, no accelerator from a name).
std::string RecentMenuText(int number, const std::string& path);

// `path` whole when it has at most `most` characters; else its first folder, "…" and as many of
// its last folders and name as fit ("/home/…/family/tudor"), or its two ends when even the name
// is too long.
std::string ElideMiddle(const std::string& path, std::size_t most);
