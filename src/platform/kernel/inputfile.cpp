// Whole input files: a GEDCOM file from disk, a pipe or the standard input.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/kernel/kernel.h"

// Opens the path once and judges the file by fstat on that descriptor, so what is checked is what
// is read even if the name changes hands meanwhile. On false, bytes is left empty.
bool kyn::ReadWholeInput(const std::string& path, std::string* bytes, std::string* reason, InputRule rule) {
    bytes->clear();
    auto fail = [reason](const std::string& why) {
        if (reason) *reason = why;
        return false;
    };
    // Only a regular file is wanted: a FIFO is opened without waiting for a writer, and refused.
    const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | (rule == InputRule::RegularFilesOnly ? O_NONBLOCK : 0);
    int fd;
    do {
        fd = ::open(path.c_str(), flags);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat st {};
    const char* refused = nullptr;
    // A directory opens for reading without an error, so it has to be refused here.
    if (::fstat(fd, &st) != 0)
        refused = std::strerror(errno);
    else if (S_ISDIR(st.st_mode))
        refused = std::strerror(EISDIR);
    else if (S_ISBLK(st.st_mode))
        refused = "it is a block device";
    else if (!S_ISREG(st.st_mode) && rule == InputRule::RegularFilesOnly)
        refused = "it must be a file, not a pipe or a device";
    if (refused) {
        ::close(fd);
        return fail(refused);
    }
    // The size only saves reallocations: a file may grow or shrink meanwhile, so the loop reads
    // until read returns 0.
    if (S_ISREG(st.st_mode) && st.st_size > 0) bytes->reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, since close may change errno; the part already read is then dropped.
            const int error = errno;
            ::close(fd);
            bytes->clear();
            return fail(std::strerror(error));
        }
        if (n == 0) break;
        bytes->append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}
