// New directories to fill and the cache folders: nothing that exists is ever written or replaced.
#include "platform/kernel/newfiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// The result is false in every case, so a refusal is a single return statement; with a null reason
// the text is dropped.
bool Fail(std::string* reason, const std::string& text) {
    if (reason) *reason = text;
    return false;
}

}  // namespace

// Accepts a missing name, which it creates, or an empty directory that can be written; made
// becomes true only in the first case.
bool PrepareNewDirectory(const std::string& path, std::string* reason, bool* made) {
    if (made) *made = false;
    if (path.empty()) return Fail(reason, std::strerror(ENOENT));
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) return Fail(reason, std::strerror(errno));
        struct stat link {};
        // stat follows links, so a dangling link also gives ENOENT; lstat sees the link itself.
        // Without this, mkdir would report that the file exists.
        if (::lstat(path.c_str(), &link) == 0) return Fail(reason, "a symbolic link to nothing");
        // Makes one level only: a missing parent is a failure. A name that appeared since the stat
        // makes mkdir fail too.
        if (::mkdir(path.c_str(), 0755) != 0) return Fail(reason, std::strerror(errno));
        if (made) *made = true;
        return true;
    }
    if (!S_ISDIR(st.st_mode)) return Fail(reason, "not a directory");
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return Fail(reason, std::strerror(errno));
    bool empty = true;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            empty = false;
            break;
        }
    }
    ::closedir(dir);
    if (!empty) return Fail(reason, "the directory is not empty");
    if (::access(path.c_str(), W_OK) != 0) return Fail(reason, std::strerror(errno));
    return true;
}

// rmdir removes only an empty directory, so one that has been filled stays; the failure is not
// reported.
void kyn::RemoveMadeDirectory(const std::string& path) { ::rmdir(path.c_str()); }

bool OpenCacheFolder(const std::string& name, kyn::Folder* folder, std::string* reason) {
    std::string base;
    // A relative XDG_CACHE_HOME is passed over for HOME, so the cache never depends on the current
    // directory through it.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.cache";
    if (base.empty()) return Fail(reason, "there is no cache folder (neither XDG_CACHE_HOME nor HOME is set)");
    kyn::Folder parent;
    std::string why;
    if (!kyn::MakeDirectories(base) || !parent.Open(base, &why)) {
        // Open has not run when MakeDirectories fails, so an empty why means the cause is still in
        // errno.
        if (why.empty()) why = std::strerror(errno);
        return Fail(reason, "the cache folder " + base + " cannot be made (" + why + ")");
    }
    if (!folder->OpenPrivate(parent, name, true, &why))
        return Fail(reason, "the cache folder " + parent.PathOf(name) + " cannot be used (" + why + ")");
    return true;
}

// 1200 bytes modified at 5 s and 7 ns with inode 42 give "1200 5.7 42". The nanoseconds are not
// padded, so stamps serve for comparing whole, not as decimal times. Anything but a regular file
// gives an empty stamp.
std::string kyn::FileStamp(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::string();
    return std::to_string(static_cast<long long>(st.st_size)) + " " +
           std::to_string(static_cast<long long>(st.st_mtim.tv_sec)) + "." +
           std::to_string(static_cast<long long>(st.st_mtim.tv_nsec)) + " " +
           std::to_string(static_cast<unsigned long long>(st.st_ino));
}
