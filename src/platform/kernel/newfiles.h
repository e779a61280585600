// Files the program creates where nothing stood before: the record files of a database made from
// another program's file. Nothing here replaces, truncates or writes into a file that exists.
#pragma once
#include <string>
#include <string_view>

// Makes `path` a directory to fill: an existing empty directory (reached through symlinks too) is
// taken as it is; a path where nothing stands becomes a new directory (its parent must exist).
// False with the reason for anything else: a directory with any entry, a file, a dangling symlink.
bool PrepareNewDirectory(const std::string& path, std::string* reason);

// The files themselves are made with kyn::WriteNewFile (house.h): exclusively, never over anything
// that stands at the name (a symlink included), and never seen half written.

// Removes a file this program created (never a directory).
void RemoveCreatedFile(const std::string& path);

// ---- The user's cache: folders the program makes and alone fills ----------------------------------
// $XDG_CACHE_HOME/NAME, else $HOME/.cache/NAME (made with its parents); empty when neither is set or
// it cannot be made.
std::string CacheDirectory(const std::string& name);
// Size, modification time and inode of a file as one text, to tell when it changed; empty when it
// cannot be read.
std::string FileStamp(const std::string& path);
// Removes the files of a folder this program made in its cache, then the folder (no subfolders,
// links are removed, never followed). True when nothing is left.
bool RemoveCacheFolder(const std::string& path);
// Renames a folder of the cache; false with the reason.
bool RenameFolder(const std::string& from, const std::string& to, std::string* reason);
