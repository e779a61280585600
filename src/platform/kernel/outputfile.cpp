// Output files of the program, all by one rule: what stands at the path decides whether the new
// contents are renamed into place (a new name, a regular file) or written into it (a FIFO, a device).
#include "platform/kernel/descriptor.h"
#include "platform/kernel/folder.h"
#include "platform/kernel/kernel.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kyn {

namespace {

bool Fail(std::string* reason, const std::string& why) {
    if (reason) *reason = why;
    return false;
}

bool FailErrno(std::string* reason, int error) { return Fail(reason, std::strerror(error)); }

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A temporary file beside `target`, removed at the end of its scope unless it was renamed or linked.
class TemporaryBeside {
public:
    explicit TemporaryBeside(const std::string& target) {
        const std::string pattern = DirectoryOf(target) + "/." + NameOf(target) + ".XXXXXX";
        name_.assign(pattern.begin(), pattern.end());
        name_.push_back('\0');
        fd_ = ::mkostemp(name_.data(), O_CLOEXEC);
        error_ = fd_ < 0 ? errno : 0;
    }
    ~TemporaryBeside() {
        if (fd_ >= 0) ::close(fd_);
        if (error_ == 0 && !placed_) ::unlink(name_.data());
    }
    TemporaryBeside(const TemporaryBeside&) = delete;
    TemporaryBeside& operator=(const TemporaryBeside&) = delete;

    // 0 once `bytes` are whole in the file with `mode` (and, with `sync`, on the disk), else the error.
    int Fill(std::string_view bytes, mode_t mode, bool sync = true) {
        if (error_ != 0) return error_;
        int error = ::fchmod(fd_, mode) == 0 ? 0 : errno;
        if (error == 0) error = WriteAll(fd_, bytes);
        if (error == 0 && sync && ::fsync(fd_) != 0) error = errno;
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && error == 0) error = errno;
        return error;
    }
    const char* Name() const { return name_.data(); }
    void Placed() { placed_ = true; }

private:
    std::vector<char> name_;
    int fd_ = -1;
    int error_ = 0;
    bool placed_ = false;
};

// Where the bytes for a path go.
struct Target {
    enum Kind { Replace, WriteInto, Refused } kind = Refused;
    std::string path;    // the file renamed over (the real file or the new name), or the one written into
    std::string reason;  // why it is refused
};

Target Refuse(const std::string& reason) { return {Target::Refused, std::string(), reason}; }

// The name a chain of dangling symlinks ends at, or "" when it loops.
std::string EndOfLinks(std::string at) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        std::vector<char> link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
        const ssize_t n = ::readlink(at.c_str(), link.data(), link.size());
        if (n < 0 || static_cast<std::size_t>(n) >= link.size()) return std::string();
        const std::string to(link.data(), static_cast<std::size_t>(n));
        at = to.front() == '/' ? to : DirectoryOf(at) + "/" + to;
    }
    return std::string();
}

// Whether the mode bits let this process write the file: the owner's bit for its owner, the group's
// for its group, else the others'. Root is held to them too, so a file made read-only is never
// replaced by anyone.
bool WritableByItsMode(const struct stat& st) {
    if (st.st_uid == ::geteuid()) return (st.st_mode & S_IWUSR) != 0;
    bool inGroup = st.st_gid == ::getegid();
    if (!inGroup) {
        gid_t groups[256];
        const int count = ::getgroups(256, groups);
        for (int i = 0; i < count && !inGroup; ++i) inGroup = groups[i] == st.st_gid;
    }
    return (st.st_mode & (inGroup ? S_IWGRP : S_IWOTH)) != 0;
}

Target Resolve(const std::string& path, OutputRule rule) {
    if (path.empty()) return Refuse(std::strerror(ENOENT));
    if (IsDatabaseFile(path)) return Refuse("it is a file of the open database");
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return Refuse(std::strerror(EISDIR));
        if (S_ISBLK(st.st_mode)) return Refuse("it is a block device");
        if (!S_ISREG(st.st_mode)) {
            if (rule == OutputRule::RegularFilesOnly) return Refuse("it is not a regular file");
            return {Target::WriteInto, path, std::string()};
        }
        if (!WritableByItsMode(st)) return Refuse(std::strerror(EACCES));
        char* real = ::realpath(path.c_str(), nullptr);
        if (real == nullptr) return Refuse(std::strerror(errno));
        Target target{Target::Replace, real, std::string()};
        std::free(real);
        return target;
    }
    if (errno != ENOENT) return Refuse(std::strerror(errno));
    // A new name, or a dangling symlink whose target is created.
    const std::string end = EndOfLinks(path);
    if (end.empty()) return Refuse(std::strerror(ELOOP));
    if (end != path && IsDatabaseFile(end)) return Refuse("it is a file of the open database");
    return {Target::Replace, end, std::string()};
}

bool ReplaceAtomically(const std::string& target, std::string_view bytes, std::string* reason,
                       BeforeReplace beforeReplace) {
    TemporaryBeside temp(target);
    struct stat st {};
    const mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    if (const int error = temp.Fill(bytes, mode); error != 0) return FailErrno(reason, error);
    if (beforeReplace) beforeReplace(temp.Name(), target.c_str());
    if (::rename(temp.Name(), target.c_str()) != 0) return FailErrno(reason, errno);
    temp.Placed();
    return true;
}

PipeWait g_pipeWait = PipeWait::Never;

bool WriteIntoFile(const std::string& path, std::string_view bytes, std::string* reason) {
    // Without a wait a FIFO that nobody reads fails the open at once (ENXIO) instead of blocking it.
    const bool wait = g_pipeWait == PipeWait::ForReader;
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | (wait ? 0 : O_NONBLOCK));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno == ENXIO ? Fail(reason, "nobody is reading the pipe") : FailErrno(reason, errno);
    Descriptor file(fd);
    struct stat st {};
    // Something else put there since the stat: a regular file is never written into in place.
    if (::fstat(fd, &st) != 0 || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))
        return Fail(reason, "it changed while it was being written");
    if (S_ISBLK(st.st_mode)) return Fail(reason, "it is a block device");
    // Once open, the writes wait for a slow reader as they always do.
    const int flags = ::fcntl(fd, F_GETFL);
    if (!wait && (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)) return FailErrno(reason, errno);
    if (const int error = WriteAll(fd, bytes); error != 0) return FailErrno(reason, error);
    if (const int error = file.close(); error != 0) return FailErrno(reason, error);
    return true;
}

}  // namespace

void SetPipeWait(PipeWait wait) { g_pipeWait = wait; }

bool FileExists(const std::string& path) {
    const PathKind kind = KindOfPath(path);
    return kind == PathKind::Regular || kind == PathKind::Other;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* reason, OutputRule rule,
                    BeforeReplace beforeReplace) {
    const Target target = Resolve(path, rule);
    switch (target.kind) {
    case Target::Replace: return ReplaceAtomically(target.path, bytes, reason, beforeReplace);
    case Target::WriteInto: return WriteIntoFile(target.path, bytes, reason);
    case Target::Refused: break;
    }
    return Fail(reason, target.reason);
}

bool WriteNewFile(const std::string& path, std::string_view bytes, bool* taken, std::string* reason, Sync sync) {
    if (taken) *taken = false;
    if (path.empty() || path.back() == '/') return FailErrno(reason, ENOENT);
    Folder folder;
    return folder.Open(DirectoryOf(path), reason) && folder.Place(NameOf(path), bytes, taken, reason, sync);
}

bool SyncFileSystemOf(const std::string& directory, std::string* reason) {
    int fd;
    do {
        fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return FailErrno(reason, errno);
    Descriptor folder(fd);
    if (::syncfs(fd) != 0) return FailErrno(reason, errno);
    return true;
}

bool CanWriteOutput(const std::string& path, std::string* reason) {
    const Target target = Resolve(path, OutputRule::AnyFile);
    if (target.kind == Target::Refused) return Fail(reason, target.reason);
    if (target.kind == Target::WriteInto) return true;
    TemporaryBeside probe(target.path);
    if (const int error = probe.Fill(std::string_view(), 0600); error != 0) return FailErrno(reason, error);
    return true;
}

bool WriteStandardOutput(std::string_view bytes, std::string* reason) {
    const int error = WriteAll(STDOUT_FILENO, bytes);
    if (error == EPIPE) DieOfBrokenPipe();
    if (error != 0) return FailErrno(reason, error);
    return true;
}

void RestoreBrokenPipeSignal() {
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(SIGPIPE, &standard, nullptr);
}

void DieOfBrokenPipe() {
    RestoreBrokenPipeSignal();
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    ::sigprocmask(SIG_UNBLOCK, &pipe, nullptr);
    ::raise(SIGPIPE);
    std::_Exit(128 + SIGPIPE);  // not reached: the signal ends the program
}

}  // namespace kyn
