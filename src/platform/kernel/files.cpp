// Read-only record files over POSIX descriptors. There is no write mode: every file is opened
// O_RDONLY, so nothing in the system can change a database.
#include "platform/kernel/kernel.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

// Files up to this size are read into memory for a view (one read); larger ones are mapped, so
// that only the pages an operation touches are read.
constexpr std::size_t kReadWholeLimit = 256 * 1024;

struct OpenFile {
    bool open = false;
    const char* map = nullptr;   // whole-file mapping of a large file, made on the first FileView
    std::size_t mapLength = 0;
    std::string copy;            // contents of a small file (or of one that cannot be mapped)
    bool viewMade = false;
};

// Indexed by descriptor: descriptors are small numbers, so the lookup is one index.
std::vector<OpenFile>& openFiles() {
    static std::vector<OpenFile> files;
    return files;
}

OpenFile* findFile(HFILE file) {
    std::vector<OpenFile>& files = openFiles();
    if (file < 0 || static_cast<std::size_t>(file) >= files.size() || !files[static_cast<std::size_t>(file)].open)
        return nullptr;
    return &files[static_cast<std::size_t>(file)];
}

void releaseView(OpenFile& f) {
    if (f.map) munmap(const_cast<char*>(f.map), f.mapLength);
    f.map = nullptr;
    f.mapLength = 0;
    f.copy.clear();
    f.viewMade = false;
}

std::string joinPath(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    if (directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

int openReadOnly(const std::string& path) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

std::string FindFileNoCase(const std::string& directory, const std::string& name) {
    const std::string exact = joinPath(directory, name);
    struct stat st {};
    if (::stat(exact.c_str(), &st) == 0) return exact;
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (!dir) return exact;
    std::string found;
    while (dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found.empty() ? exact : joinPath(directory, found);
}

HFILE _lopen(const char* path, int mode) {
    if (mode != OF_READ || !path || !*path) return HFILE_ERROR;
    const std::string whole(path);
    int fd = openReadOnly(whole);
    if (fd < 0 && errno == ENOENT) {
        // Not under this spelling: look for the name in its directory in any case.
        const std::size_t slash = whole.find_last_of('/');
        const std::string directory = slash == std::string::npos ? std::string() : whole.substr(0, slash + 1);
        const std::string name = slash == std::string::npos ? whole : whole.substr(slash + 1);
        if (name.empty()) return HFILE_ERROR;
        const std::string resolved = FindFileNoCase(directory, name);
        if (resolved != whole) fd = openReadOnly(resolved);
    }
    if (fd < 0) return HFILE_ERROR;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return HFILE_ERROR;
    }
    std::vector<OpenFile>& files = openFiles();
    if (static_cast<std::size_t>(fd) >= files.size()) files.resize(static_cast<std::size_t>(fd) + 1);
    files[static_cast<std::size_t>(fd)] = OpenFile{};
    files[static_cast<std::size_t>(fd)].open = true;
    return fd;
}

LONG _llseek(HFILE file, LONG offset, int origin) {
    OpenFile* f = findFile(file);
    if (!f) return -1;
    int whence = SEEK_SET;
    if (origin == SEEK_FROM_CURRENT) whence = SEEK_CUR;
    else if (origin == SEEK_FROM_END) whence = SEEK_END;
    else if (origin != SEEK_FROM_START) return -1;
    off_t result = ::lseek(file, static_cast<off_t>(offset), whence);
    if (result < 0 || result > 0x7FFFFFFF) return -1;
    return static_cast<LONG>(result);
}

UINT _lread(HFILE file, void* buffer, UINT count) {
    OpenFile* f = findFile(file);
    if (!f || (!buffer && count)) return 0xFFFF;
    UINT total = 0;
    char* out = static_cast<char*>(buffer);
    while (total < count) {
        ssize_t n = ::read(file, out + total, count - total);
        if (n < 0) {
            if (errno == EINTR) continue;
            return total ? total : 0xFFFF;
        }
        if (n == 0) break;
        total += static_cast<UINT>(n);
    }
    return total;
}

HFILE _lclose(HFILE file) {
    OpenFile* f = findFile(file);
    if (!f) return HFILE_ERROR;
    releaseView(*f);
    f->open = false;
    ::close(file);
    return 0;
}

long filelength(HFILE file) {
    OpenFile* f = findFile(file);
    if (!f) return -1;
    struct stat st {};
    if (::fstat(file, &st) != 0) return -1;
    return static_cast<long>(st.st_size);
}

std::string_view FileView(HFILE file) {
    OpenFile* f = findFile(file);
    if (!f) return {};
    if (!f->viewMade) {
        f->viewMade = true;
        struct stat st {};
        if (::fstat(file, &st) == 0 && st.st_size > 0) {
            const std::size_t length = static_cast<std::size_t>(st.st_size);
            if (length > kReadWholeLimit) {
                void* p = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, file, 0);
                if (p != MAP_FAILED) {
                    f->map = static_cast<const char*>(p);
                    f->mapLength = length;
                }
            }
            if (!f->map) {
                f->copy.resize(length);
                std::size_t got = 0;
                while (got < length) {
                    const ssize_t n = ::pread(file, f->copy.data() + got, length - got, static_cast<off_t>(got));
                    if (n < 0 && errno == EINTR) continue;
                    if (n <= 0) break;
                    got += static_cast<std::size_t>(n);
                }
                f->copy.resize(got);
            }
        }
    }
    if (f->map) return {f->map, f->mapLength};
    return f->copy;
}
