// Read-only record files over POSIX descriptors. There is no write mode: every file is opened
// O_RDONLY, so nothing in the system can change a database; and every file opened is remembered, so
// that the output writers can refuse it.
#include "platform/kernel/kernel.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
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
// No file larger than this is read whole by ReadFileBytes: 65,536 records of the largest record size
// fit, and a larger file (a damaged or hostile one, sparse up to gigabytes) is read by position only.
constexpr std::size_t kLargestWholeRead = 8 * 1024 * 1024;

struct OpenFile {
    bool open = false;
    std::size_t size = 0;  // at open
    // The whole file, read once on demand (FileView, or ReadFileBytes past the break-even).
    bool wholeRead = false;
    bool wholeCut = false;  // read only up to a limit of FileView: later bytes are read by position
    std::unique_ptr<char[]> whole;
    std::size_t wholeCapacity = 0, wholeLength = 0;
    std::size_t positionedReads = 0;  // since the open
};

// Indexed by descriptor: descriptors are small numbers, so the lookup is one index.
std::vector<OpenFile>& OpenFiles() {
    static std::vector<OpenFile> files;
    return files;
}

OpenFile* FindFile(HFILE file) {
    std::vector<OpenFile>& files = OpenFiles();
    if (file < 0 || static_cast<std::size_t>(file) >= files.size() || !files[static_cast<std::size_t>(file)].open)
        return nullptr;
    return &files[static_cast<std::size_t>(file)];
}

// Forgets everything read through the descriptor; the buffers stay for its next file.
void ForgetContents(OpenFile& f) {
    f.wholeRead = false;
    f.wholeLength = 0;
    if (f.wholeCapacity > kKeptWholeBuffer) {
        f.whole.reset();
        f.wholeCapacity = 0;
    }
    f.positionedReads = 0;
}

// Reads up to `length` bytes at `offset`; the count read (short at the end of the file or on error).
std::size_t ReadAt(HFILE file, char* out, std::size_t length, std::size_t offset) {
    std::size_t got = 0;
    while (got < length) {
        const ssize_t n = ::pread(file, out + got, length - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

void ReadWhole(HFILE file, OpenFile& f, std::size_t limit) {
    f.wholeRead = true;
    f.wholeCut = limit < f.size;
    const std::size_t length = std::min(f.size, limit);
    if (length > f.wholeCapacity) {
        f.whole = std::make_unique_for_overwrite<char[]>(length);
        f.wholeCapacity = length;
    }
    f.wholeLength = ReadAt(file, f.whole.get(), length, 0);
}

std::string_view WholeView(const OpenFile& f) { return {f.whole.get(), f.wholeLength}; }

std::string JoinPath(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    if (directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

// Opens a regular file for reading. The open does not block (a FIFO without a writer would wait
// for ever), a file that is not regular is closed again at once, and reads then block as usual.
int OpenReadOnly(const std::string& path, struct stat& st) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return fd;
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The files opened in this run, by absolute path: what each was when it was opened (the open's own
// fstat, so remembering costs the reads nothing).
std::map<std::string, struct stat>& OpenedBefore() {
    static std::map<std::string, struct stat> files;
    return files;
}

void RememberOpened(const std::string& path, const struct stat& st) {
    OpenedBefore()[path.front() == '/' ? path : getcwd() + "/" + path] = st;
}

}  // namespace

std::string kyn::FindFileNoCase(const std::string& directory, const std::string& name) {
    const std::string exact = JoinPath(directory, name);
    struct stat st {};
    if (::stat(exact.c_str(), &st) == 0) return exact;
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (!dir) return exact;
    std::string found;
    while (dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, name.c_str()) == 0 && (found.empty() || found.compare(entry->d_name) > 0))
            found = entry->d_name;
    }
    ::closedir(dir);
    return found.empty() ? exact : JoinPath(directory, found);
}

HFILE _lopen(const char* path, int mode) {
    if (mode != OF_READ || !path || !*path) return HFILE_ERROR;
    const std::string whole(path);
    struct stat st {};
    std::string opened = whole;
    int fd = OpenReadOnly(whole, st);
    if (fd < 0 && errno == ENOENT) {
        // Not under this spelling: look for the name in its directory in any case.
        const std::size_t slash = whole.find_last_of('/');
        const std::string directory = slash == std::string::npos ? std::string() : whole.substr(0, slash + 1);
        const std::string name = slash == std::string::npos ? whole : whole.substr(slash + 1);
        if (name.empty()) return HFILE_ERROR;
        const std::string resolved = kyn::FindFileNoCase(directory, name);
        if (resolved != whole)
            fd = OpenReadOnly(opened = resolved, st);
        else
            errno = ENOENT;  // the search may have changed it: the caller may tell the reason
    }
    if (fd < 0) return HFILE_ERROR;
    RememberOpened(opened, st);
    std::vector<OpenFile>& files = OpenFiles();
    if (static_cast<std::size_t>(fd) >= files.size()) files.resize(static_cast<std::size_t>(fd) + 1);
    OpenFile& f = files[static_cast<std::size_t>(fd)];
    ForgetContents(f);
    f.open = true;
    f.size = static_cast<std::size_t>(st.st_size);
    return fd;
}

LONG _llseek(HFILE file, LONG offset, int origin) {
    OpenFile* f = FindFile(file);
    if (!f) return -1;
    int whence = SEEK_SET;
    if (origin == SEEK_FROM_CURRENT)
        whence = SEEK_CUR;
    else if (origin == SEEK_FROM_END)
        whence = SEEK_END;
    else if (origin != SEEK_FROM_START)
        return -1;
    off_t result = ::lseek(file, static_cast<off_t>(offset), whence);
    if (result < 0 || result > 0x7FFFFFFF) return -1;
    return static_cast<LONG>(result);
}

UINT _lread(HFILE file, void* buffer, UINT count) {
    OpenFile* f = FindFile(file);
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
    OpenFile* f = FindFile(file);
    if (!f) return HFILE_ERROR;
    ForgetContents(*f);
    f->open = false;
    ::close(file);
    return 0;
}

long filelength(HFILE file) {
    OpenFile* f = FindFile(file);
    if (!f) return -1;
    struct stat st {};
    if (::fstat(file, &st) != 0) return -1;
    return static_cast<long>(st.st_size);
}

std::string_view kyn::FileView(HFILE file, std::size_t limit) {
    OpenFile* f = FindFile(file);
    if (!f) return {};
    if (!f->wholeRead) ReadWhole(file, *f, limit);
    return WholeView(*f).substr(0, limit);
}

std::size_t kyn::ReadFileBytes(HFILE file, std::size_t offset, char* out, std::size_t length) {
    OpenFile* f = FindFile(file);
    if (!f || length == 0) return 0;
    if (!f->wholeRead && f->size <= kLargestWholeRead && f->positionedReads >= f->size / kPositionedReadCost)
        ReadWhole(file, *f, f->size);
    if (f->wholeRead && (!f->wholeCut || offset + length <= f->wholeLength)) {
        const std::string_view whole = WholeView(*f);
        if (offset >= whole.size()) return 0;
        const std::string_view part = whole.substr(offset, length);
        std::copy(part.begin(), part.end(), out);
        return part.size();
    }
    if (offset >= f->size) return 0;
    ++f->positionedReads;
    return ReadAt(file, out, length, offset);
}

bool kyn::IsSameFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && SameFile(first, second);
}

bool kyn::IsDatabaseFile(const std::string& path) {
    if (path.empty()) return false;
    struct stat target {
    }, targetDirectory{};
    const bool targetExists = ::stat(path.c_str(), &target) == 0;
    const bool directoryExists = ::stat(DirectoryOf(path).c_str(), &targetDirectory) == 0;
    const std::string name = NameOf(path);
    std::map<std::string, struct stat>& files = OpenedBefore();
    for (auto at = files.begin(); at != files.end();) {
        struct stat now {
        }, nowDirectory{};
        // A file since removed or replaced is forgotten (its inode may now be another file's).
        if (::stat(at->first.c_str(), &now) != 0 || !SameFile(now, at->second)) {
            at = files.erase(at);
            continue;
        }
        if (targetExists && SameFile(target, now)) return true;
        // A name beside it that differs only in case (a case-insensitive file system's same file).
        if (directoryExists && ::stat(DirectoryOf(at->first).c_str(), &nowDirectory) == 0 &&
            SameFile(nowDirectory, targetDirectory) && ::strcasecmp(NameOf(at->first).c_str(), name.c_str()) == 0)
            return true;
        ++at;
    }
    return false;
}
