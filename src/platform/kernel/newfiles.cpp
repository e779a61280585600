// New files only: O_CREAT | O_EXCL | O_NOFOLLOW, so an existing file or link is never written.
#include "platform/kernel/newfiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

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
    if (::access(path.c_str(), W_OK) != 0) return fail(reason, std::strerror(errno));
    return true;
}

bool CreateNewFile(const std::string& path, std::string_view bytes, std::string* reason) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return fail(reason, std::strerror(errno));
    int error = 0;
    std::size_t done = 0;
    while (error == 0 && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) error = n < 0 ? errno : EIO;
        else done += static_cast<std::size_t>(n);
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        ::unlink(path.c_str());
        return fail(reason, std::strerror(error));
    }
    return true;
}

void RemoveCreatedFile(const std::string& path) { ::unlink(path.c_str()); }
