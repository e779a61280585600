// Current directory and the one drive of a POSIX file system.
#include "platform/kernel/kernel.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

std::string getcwd() {
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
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

bool kyn::DirectoryExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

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

std::string kyn::DirectoryProblem(const std::string& path) {
    struct stat st {};
    if (path.empty()) return std::strerror(ENOENT);
    if (::stat(path.c_str(), &st) != 0) return std::strerror(errno);
    return S_ISDIR(st.st_mode) ? std::string() : std::strerror(ENOTDIR);
}
