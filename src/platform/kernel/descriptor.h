// The kernel's own helpers for files it writes through descriptors (folder.cpp, outputfile.cpp).
#pragma once
#include <string_view>

namespace kyn {

// A descriptor closed at the end of its scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now: 0, or the error of the close (a late write error of some file systems).
    int close();

private:
    int fd_;
};

// Writes all of `bytes`: 0, or the error of the first write that failed. A reader of a FIFO that
// has gone gives EPIPE, not the signal that would end the program.
int WriteAll(int fd, std::string_view bytes);

}  // namespace kyn
