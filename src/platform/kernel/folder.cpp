// Names inside one opened folder, all through its descriptor (openat, renameat2, linkat, unlinkat).
#include "platform/kernel/folder.h"
#include "platform/kernel/descriptor.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace kyn {

namespace {

// Null means no hook. Place passes false and Rewrite true, before either creates or opens a file;
// a nonzero result is taken as an errno value and ends the call.
FolderWriteHook g_writeHook = nullptr;

bool Fail(std::string* reason, const std::string& why) {
    if (reason) *reason = why;
    return false;
}

bool FailErrno(std::string* reason, int error) { return Fail(reason, std::strerror(error)); }

const char kReplaced[] = "another program replaced it";

int OpenAt(int folder, const std::string& name, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::openat(folder, name.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// A name no one else is likely to pick; O_EXCL settles the rest.
std::string FreshName(const std::string& prefix) {
    // The counter sets calls within one clock tick apart, the process id calls from different
    // processes. The shifts and the odd multiplier only scatter the bits: each step can be undone,
    // so different seeds still give different names.
    static std::atomic<unsigned long long> counter{0};
    unsigned long long x =
        static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (static_cast<unsigned long long>(::getpid()) << 32) ^ (++counter * 0x9E3779B97F4A7C15ull);
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    // Sixteen hex digits, padded with zeros, and the terminating null.
    char tail[17];
    std::snprintf(tail, sizeof tail, "%016llx", x);
    return prefix + tail;
}

// Inode numbers repeat from one file system to the next, so only device and inode together
// identify a file.
bool SameFile(const struct stat& st, const std::pair<unsigned long long, unsigned long long>& id) {
    return static_cast<unsigned long long>(st.st_dev) == id.first &&
           static_cast<unsigned long long>(st.st_ino) == id.second;
}

std::pair<unsigned long long, unsigned long long> IdOf(const struct stat& st) {
    return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

// A file of this folder's own under a fresh name, removed at the end of its scope unless it was
// moved into place.
class Aside {
public:
    // Only a name already in use is tried again under a new one. Another error, or the hundredth
    // collision, stays in error_ and comes out of Fill.
    explicit Aside(int folder) : folder_(folder) {
        for (int tries = 0; tries < 100; ++tries) {
            name_ = FreshName(".kyn-");
            fd_ = OpenAt(folder, name_, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
            if (fd_ >= 0 || errno != EEXIST) break;
        }
        error_ = fd_ < 0 ? errno : 0;
    }
    ~Aside() {
        if (fd_ >= 0) ::close(fd_);
        // error_ is 0 only if this object created the file, so a name it never made is not
        // unlinked. A failed Fill leaves error_ alone, and its partial file is removed here.
        if (error_ == 0 && !placed_) ::unlinkat(folder_, name_.c_str(), 0);
    }
    Aside(const Aside&) = delete;
    Aside& operator=(const Aside&) = delete;

    // 0 once `bytes` are whole in the file with `mode` (and, with `sync`, on the disk), else the error.
    int Fill(std::string_view bytes, mode_t mode, bool sync) {
        if (error_ != 0) return error_;
        // The create's mode passes through the umask; fchmod sets the wanted bits exactly.
        int error = ::fchmod(fd_, mode) == 0 ? 0 : errno;
        if (error == 0) error = WriteAll(fd_, bytes);
        // The sync comes before the caller's rename, so that the final name doesn't appear ahead
        // of bytes still missing from the disk.
        if (error == 0 && sync && ::fsync(fd_) != 0) error = errno;
        struct stat st {};
        if (error == 0 && ::fstat(fd_, &st) != 0) error = errno;
        // Read from the descriptor, not the name. A rename or a hard link keeps device and inode,
        // so this identity still holds once the file has its final name.
        id_ = IdOf(st);
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && error == 0) error = errno;
        return error;
    }
    const std::string& Name() const { return name_; }
    std::pair<unsigned long long, unsigned long long> Id() const { return id_; }
    void Placed() { placed_ = true; }

private:
    int folder_;
    std::string name_;
    int fd_ = -1;
    int error_ = 0;
    bool placed_ = false;
    std::pair<unsigned long long, unsigned long long> id_;
};

// renameat2, whose flags some file systems do not take (EINVAL).
int RenameAt(int folder, const std::string& from, const std::string& to, unsigned flags) {
    // Gives the errno value itself, since callers choose their fallback by it: EINVAL or ENOSYS
    // means that the flags or the call are not available.
    return ::renameat2(folder, from.c_str(), folder, to.c_str(), flags) == 0 ? 0 : errno;
}

}  // namespace

void SetFolderWriteHook(FolderWriteHook hook) { g_writeHook = hook; }

Folder::~Folder() { Close(); }

Folder::Folder(Folder&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)), placed_(std::move(other.placed_)) {
    // Without this both objects would close the same descriptor.
    other.fd_ = -1;
}

Folder& Folder::operator=(Folder&& other) noexcept {
    if (this != &other) {
        // Closes the folder held so far, which would leak otherwise. The self-assignment test
        // matters because Close would drop the very state about to be moved.
        Close();
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        placed_ = std::move(other.placed_);
        other.fd_ = -1;
    }
    return *this;
}

void Folder::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // The placed names belong to the folder that was open. After a reopening, Rewrite refuses them
    // until Place has made them again.
    placed_.clear();
}

bool Folder::Open(const std::string& path, std::string* reason) {
    // The old folder goes first, so a failed Open leaves the object closed, not on its former
    // folder.
    Close();
    if (path.empty()) return FailErrno(reason, ENOENT);
    int fd = OpenAt(AT_FDCWD, path, O_RDONLY | O_DIRECTORY);
    // A folder that may be written but not listed (a drop box) is held by its path alone: every call
    // made in it takes such a descriptor.
    if (fd < 0 && errno == EACCES) fd = OpenAt(AT_FDCWD, path, O_PATH | O_DIRECTORY);
    if (fd < 0) return FailErrno(reason, errno);
    fd_ = fd;
    path_ = path;
    return true;
}

bool Folder::OpenPrivate(const Folder& parent, const std::string& name, bool create, std::string* reason) {
    Close();
    // The name must be a single component: O_NOFOLLOW guards only the last part of a path, so a
    // link in an earlier part would be followed.
    if (!parent.IsOpen() || name.empty() || name.find('/') != std::string::npos) return FailErrno(reason, EINVAL);
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW;
    int fd = OpenAt(parent.fd_, name, flags);
    if (fd < 0 && errno == ENOENT && create) {
        // EEXIST means that someone else made the name after the first open. The second open and
        // the checks below then judge it like a folder found at the start.
        if (::mkdirat(parent.fd_, name.c_str(), 0700) != 0 && errno != EEXIST) return FailErrno(reason, errno);
        fd = OpenAt(parent.fd_, name, flags);
    }
    if (fd < 0) {
        // Kept because the fstatat below may change errno. That call looks at the name itself, to
        // report a link as such instead of by the open's error.
        const int error = errno;
        struct stat st {};
        if (::fstatat(parent.fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
            return Fail(reason, "it is a symbolic link");
        return FailErrno(reason, error);
    }
    struct stat st {};
    const char* refused = nullptr;
    // The checks run on the opened descriptor, so the folder judged is the one kept, even if the
    // name changes meanwhile. Mode 0755 passes; 0775 has the group's write bit and is refused.
    if (::fstat(fd, &st) != 0)
        refused = std::strerror(errno);
    else if (!S_ISDIR(st.st_mode))
        refused = std::strerror(ENOTDIR);
    else if (st.st_uid != ::geteuid())
        refused = "it belongs to another user";
    else if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        refused = "others may write it";
    if (refused) {
        ::close(fd);
        return Fail(reason, refused);
    }
    fd_ = fd;
    path_ = parent.PathOf(name);
    return true;
}

// The root is a special case because it already ends in a slash: "/" and "a" give "/a", "/srv" and
// "a" give "/srv/a".
std::string Folder::PathOf(const std::string& name) const { return (path_ == "/" ? "" : path_) + "/" + name; }

bool Folder::IsFree(const std::string& name) const {
    struct stat st {};
    // Only a plain ENOENT counts as free; a closed folder or another error gives false. Links are
    // not followed, so a link whose target is missing still occupies its name.
    return fd_ >= 0 && ::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
}

bool Folder::CanCreateFiles(std::string* reason) const {
    if (fd_ < 0) return FailErrno(reason, EBADF);
    // Creates a real empty file, which also shows what permission bits would not, such as a
    // read-only file system. The probe's destructor removes it.
    Aside probe(fd_);
    if (const int error = probe.Fill(std::string_view(), 0600, false); error != 0) return FailErrno(reason, error);
    return true;
}

// Fills a file under a fresh name, then gives it the final name without replacing anything. Three
// ways are tried in turn: an exclusive rename, a hard link, and an exclusive create under the name
// itself. `taken` becomes true only when the name already exists; on success placed_ records the
// file's identity for Rewrite and RemovePlaced.
bool Folder::Place(const std::string& name, std::string_view bytes, bool* taken, std::string* reason, Sync sync) {
    if (taken) *taken = false;
    if (fd_ < 0) return FailErrno(reason, EBADF);
    if (name.empty() || name.find('/') != std::string::npos) return FailErrno(reason, EINVAL);
    const std::string path = PathOf(name);
    if (IsDatabaseFile(path)) return Fail(reason, "it is a file of the open database");
    if (const int error = g_writeHook ? g_writeHook(path, false) : 0; error != 0) return FailErrno(reason, error);
    Aside file(fd_);
    if (const int error = file.Fill(bytes, 0644, sync == Sync::Now); error != 0) return FailErrno(reason, error);
    int error = RenameAt(fd_, file.Name(), name, RENAME_NOREPLACE);
    if (error == EINVAL || error == ENOSYS) {
        // No such rename here: a hard link is as exclusive, and the file's own name goes after.
        error = ::linkat(fd_, file.Name().c_str(), fd_, name.c_str(), 0) == 0 ? 0 : errno;
        if (error == 0) {
            placed_[name] = file.Id();
            return true;  // the name aside goes at the scope's end
        }
        // EEXIST skips this branch: the name is occupied, and the common exit below reports it.
        if (error != EEXIST) {
            // Nor hard links (FAT): the name itself is made exclusively and written.
            const int fd = OpenAt(fd_, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
            if (fd < 0) {
                if (errno == EEXIST && taken) *taken = true;
                return FailErrno(reason, errno);
            }
            Descriptor out(fd);
            error = WriteAll(fd, bytes);
            if (error == 0 && sync == Sync::Now && ::fsync(fd) != 0) error = errno;
            struct stat st {};
            if (error == 0 && ::fstat(fd, &st) != 0) error = errno;
            // The close runs in any case, but its error counts only if nothing failed earlier.
            if (const int closed = out.close(); error == 0) error = closed;
            // Here the bytes went straight under the final name, so a failure must remove the
            // partial file.
            if (error != 0) {
                ::unlinkat(fd_, name.c_str(), 0);
                return FailErrno(reason, error);
            }
            placed_[name] = IdOf(st);
            return true;
        }
    }
    if (error != 0) {
        if (error == EEXIST && taken) *taken = true;
        return FailErrno(reason, error);
    }
    // The rename used up the fresh name, so the destructor has nothing to remove.
    file.Placed();
    placed_[name] = file.Id();
    return true;
}

bool Folder::Rewrite(const std::string& name, std::string_view bytes, std::string* reason, Sync sync) {
    if (fd_ < 0) return FailErrno(reason, EBADF);
    // Only names recorded by Place since this folder was opened may be rewritten; a file that was
    // there before is refused.
    const auto own = placed_.find(name);
    if (own == placed_.end()) return Fail(reason, "it was not made by this job");
    if (const int error = g_writeHook ? g_writeHook(PathOf(name), true) : 0; error != 0)
        return FailErrno(reason, error);
    // The name must still hold the file placed there: opened without following a link, checked on
    // the descriptor.
    const int fd = OpenAt(fd_, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return errno == ELOOP || errno == ENOENT ? Fail(reason, kReplaced) : FailErrno(reason, errno);
    Descriptor current(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return FailErrno(reason, errno);
    if (!S_ISREG(st.st_mode) || !SameFile(st, own->second)) return Fail(reason, kReplaced);

    Aside file(fd_);
    // The new file takes over the old one's permission bits without the file type: 0100640 & 07777
    // is 0640.
    if (const int error = file.Fill(bytes, st.st_mode & 07777, sync == Sync::Now); error != 0)
        return FailErrno(reason, error);
    // A plain rename would destroy whatever had been put at the name since the check. The exchange
    // keeps it under the name aside, where it can still be examined and put back.
    const int error = RenameAt(fd_, file.Name(), name, RENAME_EXCHANGE);
    if (error == 0) {
        // What went out must be the placed file; anything put there in between goes back.
        struct stat out {};
        if (::fstatat(fd_, file.Name().c_str(), &out, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(out, own->second)) {
            // After swapping back, the name aside holds the new bytes again, and the destructor
            // removes them.
            RenameAt(fd_, file.Name(), name, RENAME_EXCHANGE);
            return Fail(reason, kReplaced);
        }
        // The name now leads to another inode. Without this update the next Rewrite would take its
        // own file for a replacement.
        own->second = file.Id();
        return true;  // the old file, now under the name aside, goes at the scope's end
    }
    if (error != EINVAL && error != ENOSYS) return FailErrno(reason, error);
    // No exchange on this file system: the checked file itself is written again.
    const int writable = OpenAt(fd_, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK);
    if (writable < 0) return errno == ELOOP || errno == ENOENT ? Fail(reason, kReplaced) : FailErrno(reason, errno);
    Descriptor out(writable);
    // This is a second open of the name, so the identity is checked again, before ftruncate could
    // empty a stranger's file. The inode stays the same on this path, so placed_ needs no change.
    if (::fstat(writable, &st) != 0) return FailErrno(reason, errno);
    if (!S_ISREG(st.st_mode) || !SameFile(st, own->second)) return Fail(reason, kReplaced);
    int written = ::ftruncate(writable, 0) == 0 ? WriteAll(writable, bytes) : errno;
    if (written == 0 && sync == Sync::Now && ::fsync(writable) != 0) written = errno;
    if (const int closed = out.close(); written == 0) written = closed;
    return written == 0 || FailErrno(reason, written);
}

bool Folder::HoldsPlaced(const std::string& name) const {
    const auto own = placed_.find(name);
    struct stat st {};
    // The name alone is not enough: a file put there by another program has a different identity
    // and gives false.
    return fd_ >= 0 && own != placed_.end() && ::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(st.st_mode) && SameFile(st, own->second);
}

void Folder::RemovePlaced(const std::string& name) {
    if (HoldsPlaced(name)) ::unlinkat(fd_, name.c_str(), 0);
    // The record goes even when the file was replaced and therefore left in place; Rewrite refuses
    // the name from then on.
    placed_.erase(name);
}

bool Folder::HasFile(const std::string& name) const {
    struct stat st {};
    // A symbolic link gives false, even one that leads to a regular file.
    return fd_ >= 0 && ::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

bool Folder::ReadSmallFile(const std::string& name, std::string* bytes, std::size_t limit) const {
    bytes->clear();
    if (fd_ < 0) return false;
    // O_NONBLOCK keeps the open from waiting on a FIFO without a writer; the type check below then
    // turns it away.
    const int fd = OpenAt(fd_, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    Descriptor file(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    char buffer[4096];
    // Reads whole blocks and cuts at the end: with a limit of 5000, a long file gives 4096 + 4096
    // = 8192 bytes, cut to 5000. A file over the limit is no error; its beginning is returned.
    while (bytes->size() < limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        bytes->append(buffer, static_cast<std::size_t>(n));
    }
    if (bytes->size() > limit) bytes->resize(limit);
    return true;
}

bool Folder::MakeFreshFolder(const std::string& prefix, std::string* name, std::string* reason) const {
    if (fd_ < 0) return FailErrno(reason, EBADF);
    for (int tries = 0; tries < 100; ++tries) {
        *name = FreshName(prefix);
        // mkdirat fails on an existing name, so true means that this call made the folder. After a
        // hundred collisions errno is still EEXIST, which becomes the reason.
        if (::mkdirat(fd_, name->c_str(), 0700) == 0) return true;
        if (errno != EEXIST) break;
    }
    return FailErrno(reason, errno);
}

bool Folder::RemoveFolder(const std::string& name) const {
    if (fd_ < 0) return false;
    const int fd = OpenAt(fd_, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (fd < 0) {
        // A folder already gone counts as removed.
        if (errno == ENOENT) return true;
        // A link or a file at the name is removed itself, never followed.
        return (errno == ELOOP || errno == ENOTDIR) && ::unlinkat(fd_, name.c_str(), 0) == 0;
    }
    // The entries are read from a second descriptor of the same folder; every one is removed in it.
    const int listFd = ::dup(fd);
    Descriptor folder(fd);
    if (listFd < 0) return false;
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return false;
    }
    // The names are gathered before the first removal, because readdir need not give a consistent
    // listing while entries disappear.
    std::vector<std::string> entries;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string entryName = entry->d_name;
        if (entryName != "." && entryName != "..") entries.push_back(entryName);
    }
    ::closedir(dir);
    // Single results are not checked: an entry that stays, such as a subfolder, which unlinkat
    // without AT_REMOVEDIR does not remove, makes the final removal fail and the result false.
    for (const std::string& entry : entries) ::unlinkat(fd, entry.c_str(), 0);
    return ::unlinkat(fd_, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT;
}

bool Folder::MoveFolder(const std::string& from, const std::string& to, bool* exchanged, std::string* reason) const {
    *exchanged = false;
    if (fd_ < 0) return FailErrno(reason, EBADF);
    int error = RenameAt(fd_, from, to, RENAME_NOREPLACE);
    if (error == EINVAL || error == ENOSYS) error = RenameAt(fd_, from, to, 0);  // an empty folder at `to` goes
    // The target is occupied, so the two folders trade places and nothing is lost: the former one
    // is then at `from`, and `exchanged` tells the caller so.
    if (error == EEXIST || error == ENOTEMPTY) {
        error = RenameAt(fd_, from, to, RENAME_EXCHANGE);
        *exchanged = error == 0;
    }
    return error == 0 || FailErrno(reason, error);
}

// Goes by the descriptor, so it reaches the opened folder even if its path has been renamed. It
// changes the current directory of the whole process.
bool Folder::MakeCurrent() const { return fd_ >= 0 && ::fchdir(fd_) == 0; }

bool Folder::SyncToDisk(std::string* reason) const {
    if (fd_ < 0) return FailErrno(reason, EBADF);
    // Flushes the whole file system that holds the folder, and so also the renames, which the
    // fsync of a single file need not cover.
    if (::syncfs(fd_) == 0) return true;
    if (errno != EBADF) return FailErrno(reason, errno);
    ::sync();  // a folder held by its path alone: the whole system's writes then
    return true;
}

}  // namespace kyn
