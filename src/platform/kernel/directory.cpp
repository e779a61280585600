// Current directory and the one drive of a POSIX file system; what stands at a path; the home directory.
#include "platform/kernel/kernel.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

// Wraps the POSIX calls for directories and file status, presenting a single drive numbered 0. The
// path queries use stat, so a symbolic link is judged by its target. CleanPath works on the text
// alone and does not consult the file system.
std::string getcwd() {
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        // The buffer doubles from 4096 bytes; a failure with 2 MiB gives an empty string.
        if (buffer.size() > (1u << 20)) return std::string();
        buffer.resize(buffer.size() * 2);
    }
    return std::string(buffer.data());
}

int chdir(const std::string& path) {
    if (path.empty()) return -1;
    return ::chdir(path.c_str()) == 0 ? 0 : -1;
}

int getdisk() { return 0; }

int setdisk(int) { return 1; }

kyn::PathKind kyn::KindOfPath(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return PathKind::Missing;
    if (S_ISREG(st.st_mode)) return PathKind::Regular;
    return S_ISDIR(st.st_mode) ? PathKind::Directory : PathKind::Other;
}

bool kyn::DirectoryExists(const std::string& path) { return KindOfPath(path) == PathKind::Directory; }

bool kyn::MakeDirectories(const std::string& path) {
    if (path.empty()) return true;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        errno = ENOTDIR;
        return false;
    }
    const std::size_t slash = path.find_last_of('/');
    // Parents are made first, by recursion; slash > 0 ends it at the root.
    if (slash != std::string::npos && slash > 0 && !MakeDirectories(path.substr(0, slash))) return false;
    // For "a/b/" the recursion has already made "a/b", so EEXIST here counts as success, as it
    // does when another process creates the directory after the stat.
    return ::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

std::string kyn::HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr && *pw->pw_dir != '\0')
        return pw->pw_dir;
    return "/";
}

// "/a//./b/." becomes "/a/b". A leading "./" stays, since the dot is dropped only after a slash,
// and ".." is not resolved.
std::string kyn::CleanPath(const std::string& path) {
    std::string out;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        // "/./" and a final "/." drop the dot.
        if (c == '.' && !out.empty() && out.back() == '/' && (i + 1 == path.size() || path[i + 1] == '/')) continue;
        out += c;
    }
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

// An empty result means the path is a directory; otherwise it is the system's error text.
std::string kyn::DirectoryProblem(const std::string& path) {
    struct stat st {};
    if (path.empty()) return std::strerror(ENOENT);
    if (::stat(path.c_str(), &st) != 0) return std::strerror(errno);
    return S_ISDIR(st.st_mode) ? std::string() : std::strerror(ENOTDIR);
}
