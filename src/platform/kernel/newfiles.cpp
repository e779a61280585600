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

// Always false, so that a caller can set the reason and return in one statement; a null `reason`
// is allowed.
bool fail(std::string* reason, const std::string& text) {
    if (reason) *reason = text;
    return false;
}

}  // namespace

bool PrepareNewDirectory(const std::string& path, std::string* reason) {
    if (path.empty()) return fail(reason, std::strerror(ENOENT));
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) return fail(reason, std::strerror(errno));
        // stat follows links, so ENOENT also comes from a dangling symlink; lstat sees the link
        // itself and tells it from a free name.
        struct stat link {};
        if (::lstat(path.c_str(), &link) == 0) return fail(reason, "a symbolic link to nothing");
        if (::mkdir(path.c_str(), 0755) != 0) return fail(reason, std::strerror(errno));
        return true;
    }
    if (!S_ISDIR(st.st_mode)) return fail(reason, "not a directory");
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return fail(reason, std::strerror(errno));
    bool empty = true;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            empty = false;
            break;
        }
    }
    ::closedir(dir);
    if (!empty) return fail(reason, "the directory is not empty");
    // Being empty is not enough: a directory without write permission is refused here, before the
    // caller tries to create files in it.
    if (::access(path.c_str(), W_OK) != 0) return fail(reason, std::strerror(errno));
    return true;
}

void RemoveCreatedFile(const std::string& path) { ::unlink(path.c_str()); }

std::string CacheDirectory(const std::string& name) {
    std::string base;
    // A relative XDG_CACHE_HOME counts as unset and falls through to HOME.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.cache";
    if (base.empty()) return std::string();
    const std::string path = base + "/" + name;
    // Makes one level per turn: for /home/u/.cache/x that is /home, /home/u, /home/u/.cache, then
    // the whole path, when no slash is left. The search starts at 1 so that the root slash gives
    // no empty part.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return std::string();
        if (slash == std::string::npos) break;
    }
    // EEXIST passed above for a plain file too, so the last level is checked to be a directory.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? path : std::string();
}

std::string FileStamp(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::string();
    // Meant for comparing as text, not as a number: the nanoseconds are not padded, so 1024 bytes,
    // 1700000000 s, 5 ns and inode 42 give "1024 1700000000.5 42".
    return std::to_string(static_cast<long long>(st.st_size)) + " " +
           std::to_string(static_cast<long long>(st.st_mtim.tv_sec)) + "." +
           std::to_string(static_cast<long long>(st.st_mtim.tv_nsec)) + " " +
           std::to_string(static_cast<unsigned long long>(st.st_ino));
}

bool RemoveCacheFolder(const std::string& path) {
    struct stat st {};
    // lstat keeps a symlink to a folder from being emptied through the link; a folder already gone
    // counts as removed.
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISDIR(st.st_mode)) return false;
    if (DIR* dir = ::opendir(path.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") ::unlink((path + "/" + name).c_str());
        }
        ::closedir(dir);
    }
    // Failed unlinks are not checked one by one: anything left, such as a subfolder, makes rmdir
    // fail.
    return ::rmdir(path.c_str()) == 0;
}

bool RenameFolder(const std::string& from, const std::string& to, std::string* reason) {
    // For a folder, rename takes the place of an empty directory at `to` but fails on one with
    // entries.
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    return fail(reason, std::strerror(errno));
}
