// A folder opened once, and every name in it made, replaced, read and removed through that one
// descriptor: a name is never followed when a link stands at it, and nothing another writer placed
// is ever replaced. Folder ports of the PDF printer, the record files of an import and the user's
// cache are all written so.
//
//   kyn::Folder charts;
//   if (!charts.Open(port, &reason)) ...
//   charts.Place("Chart.pdf", bytes, &taken, &reason, kyn::Sync::Later);   // a new name only
//   charts.Rewrite("Chart.pdf", withLinks, &reason, kyn::Sync::Later);     // only the file placed there
//   charts.SyncToDisk(&reason);
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/kernel/house.h"

namespace kyn {

class Folder {
public:
    Folder() = default;
    ~Folder();
    Folder(Folder&& other) noexcept;
    Folder& operator=(Folder&& other) noexcept;
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    // `path` as the user named it: links on the way are followed (a linked folder the user chose is
    // his own choice). False with the system's reason.
    [[nodiscard]] bool Open(const std::string& path, std::string* reason);
    // The folder `name` inside `parent`, made 0700 when it is missing and `create` is set; taken only
    // when it is a real directory (never a link), owned by this user and writable by no one else.
    // False with the reason otherwise ("it is a symbolic link", "it belongs to another user", "others
    // may write it", or the system's).
    [[nodiscard]] bool OpenPrivate(const Folder& parent, const std::string& name, bool create, std::string* reason);
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }
    std::string PathOf(const std::string& name) const;

    // Nothing stands at `name`, not even a dangling link.
    bool IsFree(const std::string& name) const;
    // Whether a file can be made here now (a probe made and removed again); the reason when not.
    [[nodiscard]] bool CanCreateFiles(std::string* reason) const;

    // `bytes` as the new file `name` (mode 0644): written whole under a name of its own made with
    // O_CREAT|O_EXCL|O_NOFOLLOW, then moved to `name` with RENAME_NOREPLACE (linkat and unlinkat where
    // the file system has no such rename), so whatever stands at `name`, or is put there meanwhile,
    // stays; `taken` is set then. The file is on the disk when it is placed unless `sync` is Later.
    // The folder remembers the file (device and inode) as its own.
    [[nodiscard]] bool Place(const std::string& name, std::string_view bytes, bool* taken, std::string* reason,
                             Sync sync = Sync::Now);
    // Replaces the file Place put at `name`, only while the name still holds that very file: it is
    // opened without following a link and its device and inode are checked on the descriptor. A name
    // that holds anything else is left as it is: false with "another program replaced it". A failure
    // to write gives the system's reason and leaves the placed file as it was.
    [[nodiscard]] bool Rewrite(const std::string& name, std::string_view bytes, std::string* reason,
                               Sync sync = Sync::Now);
    // Whether `name` still holds the file Place put there.
    bool HoldsPlaced(const std::string& name) const;
    // Removes the file Place put at `name`, only while the name still holds it.
    void RemovePlaced(const std::string& name);
    // Whether a regular file stands at `name` itself (not through a link).
    bool HasFile(const std::string& name) const;

    // The regular file `name` (never through a link; a FIFO is never waited on), up to `limit`
    // bytes; false when there is none or it cannot be read.
    bool ReadSmallFile(const std::string& name, std::string* bytes, std::size_t limit) const;

    // A new private folder named `prefix` and a few random characters; its name in `name`.
    [[nodiscard]] bool MakeFreshFolder(const std::string& prefix, std::string* name, std::string* reason) const;
    // Removes the folder `name` and the files and links in it (a subfolder is left, and so is the
    // folder then), never following a link: all through descriptors. True when nothing is left.
    bool RemoveFolder(const std::string& name) const;
    // Moves the folder `from` to `to`. When a folder stands at `to` the two are exchanged (`exchanged`
    // set; the old one is then at `from`), else `to` is taken only while it is free. False with the
    // reason.
    [[nodiscard]] bool MoveFolder(const std::string& from, const std::string& to, bool* exchanged,
                                  std::string* reason) const;

    // Makes this folder the current directory (by its descriptor, not by its path).
    bool MakeCurrent() const;
    // Waits until everything written to this folder's file system is on the disk.
    [[nodiscard]] bool SyncToDisk(std::string* reason) const;

private:
    void Close();
    int fd_ = -1;
    std::string path_;
    std::map<std::string, std::pair<unsigned long long, unsigned long long>> placed_;  // name: device, inode
};

// For tests: called with the path of each file just before Place or Rewrite writes it, so a test can
// stage what another program does meanwhile; a result other than 0 is the error the write then
// meets (ENOSPC: the disk is full). Null: none.
using FolderWriteHook = int (*)(const std::string& path, bool rewrite);
void SetFolderWriteHook(FolderWriteHook hook);

}  // namespace kyn
