// Files the program creates where nothing stood before: the record files of a database made from
// another program's file, and the folders of the user's cache. Nothing here replaces, truncates or
// writes into a file that exists.
#pragma once
#include <string>
#include <string_view>

#include "platform/kernel/folder.h"

// Makes `path` a directory to fill: an existing empty directory (reached through symlinks too) is
// taken as it is; a path where nothing stands becomes a new directory (its parent must exist), and
// `made` (may be 0) tells so. False with the reason for anything else: a directory with any entry, a
// file, a dangling symlink.
[[nodiscard]] bool PrepareNewDirectory(const std::string& path, std::string* reason, bool* made = nullptr);
namespace kyn {
// Removes the directory PrepareNewDirectory made at `path` when it is still empty.
void RemoveMadeDirectory(const std::string& path);
}  // namespace kyn

// The files themselves are placed in a kyn::Folder (folder.h): exclusively, never over anything that
// stands at the name (a symlink included), and never seen half written.

// ---- The user's cache: folders the program makes and alone fills ----------------------------------
// The cache folder NAME: $XDG_CACHE_HOME/NAME, else $HOME/.cache/NAME. The path up to NAME is
// followed as given (a linked ~/.cache is the user's own choice) and made when missing; NAME itself is
// made 0700 and used only when it is a real directory of this user that no one else may write
// (Folder::OpenPrivate), and so is every folder opened in it. False with the reason, which names the
// folder.
[[nodiscard]] bool OpenCacheFolder(const std::string& name, kyn::Folder* folder, std::string* reason);
namespace kyn {
// Size, modification time and inode of a regular file as one text, to tell when it changed; empty
// when it cannot be read or is no regular file.
std::string FileStamp(const std::string& path);
}  // namespace kyn
