/*
 * Closes descriptors and writes byte ranges in full, giving failures back as errno values and 0
 * for success. WriteAll keeps SIGPIPE ignored for the length of its loop, then restores the
 * handler that was there.
 */
#include "platform/kernel/descriptor.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace kyn {

namespace {

// SIGPIPE ignored for the scope, so that a write to a FIFO whose reader has gone fails with EPIPE.
class NoBrokenPipeSignal {
public:
    NoBrokenPipeSignal() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        saved_ = ::sigaction(SIGPIPE, &ignore, &old_) == 0;
    }
    ~NoBrokenPipeSignal() {
        if (saved_) ::sigaction(SIGPIPE, &old_, nullptr);
    }
    NoBrokenPipeSignal(const NoBrokenPipeSignal&) = delete;
    NoBrokenPipeSignal& operator=(const NoBrokenPipeSignal&) = delete;

private:
    struct sigaction old_ {};
    bool saved_ = false;
};

}  // namespace

Descriptor::~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
}

int Descriptor::close() {
    const int fd = fd_;
    // The member is emptied before the close, so the destructor doesn't close the number again
    // when it may already belong to another file.
    fd_ = -1;
    return fd >= 0 && ::close(fd) != 0 ? errno : 0;
}

int WriteAll(int fd, std::string_view bytes) {
    NoBrokenPipeSignal noSignal;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that returns 0 sets no errno, so EIO is given instead of looping for ever.
        if (n <= 0) return n < 0 ? errno : EIO;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace kyn
