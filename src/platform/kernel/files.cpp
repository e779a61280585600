// Read-only record files over POSIX descriptors. There is no write mode: every file is opened
// O_RDONLY, so nothing in the system can change a database.
#include "platform/kernel/kernel.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A positioned read costs about as much as copying this many bytes of a whole-file read (a system
// call against a memory copy). A file read record by record is read whole once its records have
// cost that much; files of this size or less are read whole at once.
constexpr std::size_t kPositionedReadCost = 16 * 1024;
// A whole-file buffer up to this size is kept for the next file on the descriptor (a name file of
// 65,535 texts fits); a larger one is freed at the close.
constexpr std::size_t kKeptWholeBuffer = 2 * 1024 * 1024;

struct OpenFile {
    bool open = false;
    std::size_t size = 0;        // at open
    // The whole file, read once on demand (FileView, or ReadFileBytes past the break-even).
    bool wholeRead = false;
    std::unique_ptr<char[]> whole;
    std::size_t wholeCapacity = 0, wholeLength = 0;
    std::size_t positionedReads = 0;  // since the open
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

// Forgets everything read through the descriptor; the buffers stay for its next file.
void forgetContents(OpenFile& f) {
    f.wholeRead = false;
    f.wholeLength = 0;
    if (f.wholeCapacity > kKeptWholeBuffer) {
        f.whole.reset();
        f.wholeCapacity = 0;
    }
    f.positionedReads = 0;
}

// Reads up to `length` bytes at `offset`; the count read (short at the end of the file or on error).
std::size_t readAt(HFILE file, char* out, std::size_t length, std::size_t offset) {
    std::size_t got = 0;
    while (got < length) {
        const ssize_t n = ::pread(file, out + got, length - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

void readWhole(HFILE file, OpenFile& f) {
    f.wholeRead = true;
    const std::size_t length = f.size;
    if (length > f.wholeCapacity) {
        f.whole = std::make_unique_for_overwrite<char[]>(length);
        f.wholeCapacity = length;
    }
    f.wholeLength = readAt(file, f.whole.get(), length, 0);
}

std::string_view wholeView(const OpenFile& f) { return {f.whole.get(), f.wholeLength}; }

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

std::string kyn::FindFileNoCase(const std::string& directory, const std::string& name) {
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
        const std::string resolved = kyn::FindFileNoCase(directory, name);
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
    OpenFile& f = files[static_cast<std::size_t>(fd)];
    forgetContents(f);
    f.open = true;
    f.size = static_cast<std::size_t>(st.st_size);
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
    forgetContents(*f);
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

std::string_view kyn::FileView(HFILE file) {
    OpenFile* f = findFile(file);
    if (!f) return {};
    if (!f->wholeRead) readWhole(file, *f);
    return wholeView(*f);
}

std::size_t kyn::ReadFileBytes(HFILE file, std::size_t offset, char* out, std::size_t length) {
    OpenFile* f = findFile(file);
    if (!f || length == 0) return 0;
    if (!f->wholeRead && f->positionedReads >= f->size / kPositionedReadCost) readWhole(file, *f);
    if (f->wholeRead) {
        const std::string_view whole = wholeView(*f);
        if (offset >= whole.size()) return 0;
        const std::string_view part = whole.substr(offset, length);
        std::copy(part.begin(), part.end(), out);
        return part.size();
    }
    if (offset >= f->size) return 0;
    ++f->positionedReads;
    return readAt(file, out, length, offset);
}
