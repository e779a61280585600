// The limits the benchmarks measure the viewer against: the least work an operation cannot avoid,
// done with the system and Qt directly, so that a figure reads as a ratio on any machine.
//
//   ReadLimit    opens the files, reads each record asked for with one positioned read (or one read
//                of the span they cover), closes them: the system calls a fill cannot do without.
//   PaintLimit   a paint taken down once (the texts, lines and rectangles a context was given) and
//                then drawn again with QPainter straight into an image of the same size.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/types.h"

namespace kyn::bench {

// The records of one file that an operation reads: their numbers, each `size` bytes long.
struct FileReads {
    std::string name;  // in the directory given to ReadLimit
    unsigned size = 0;
    std::vector<unsigned> records;  // in ascending order
    bool span = false;              // read them with one read of the span from the first to the last
};

// Opens the files of `directory`, reads the records of each and closes them; the bytes read (so
// the work is not optimised away). Throws std::runtime_error when a file does not open.
std::size_t ReadLimit(const std::string& directory, const std::vector<FileReads>& files);

class PaintLimit {
public:
    PaintLimit();
    ~PaintLimit();
    PaintLimit(const PaintLimit&) = delete;
    PaintLimit& operator=(const PaintLimit&) = delete;

    // A screen context of `width` x `height` pixels that draws nothing and takes down what it is
    // given (at the screen's resolution, so its fonts and measures are the screen's). DeleteDC it
    // before Draw.
    HDC Capture(int width, int height);
    // Draws what was taken down into a white image of the captured size with one QPainter.
    void Draw();
    std::size_t Calls() const;  // how many texts, lines and rectangles were taken down

    struct Impl;  // what was taken down, shared with the capturing context

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace kyn::bench
