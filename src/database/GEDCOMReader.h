// GEDCOM 5.5 and 5.5.1 files read into a tree of lines, in any of the character sets files carry.
//
//   GEDCOMFile file = ReadGEDCOM(bytes);        // never throws
//   if (!file.Error().empty()) ... file.ErrorLine() ...
//   for (int record : file.Records())          // the level-0 lines
//       for (int line = file.FirstChild(record); line >= 0; line = file.Next(line)) ...
//
// Lines may end in CR, LF or CRLF and may be indented. CONC and CONT lines are joined into the value
// they continue (CONT with a line break). "@@" in a value is one "@". A line whose level jumps by
// more than one is taken as one level below the line before it (counted). Lines before the first
// record, and a file without HEAD, are read as well as they can be. Tags are upper case.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/GEDCOMCharset.h"

struct GEDCOMLine {
    std::string_view xref;     // of a record, without the "@"s; empty for most lines
    std::string_view tag;      // "INDI", "NAME"
    std::uint64_t tagKey = 0;  // TagKey(tag): lines are matched by it
    std::string_view value;    // CONC/CONT joined; a pointer keeps its "@"s
    unsigned number = 0;       // line number in the file, from 1
    int firstChild = -1;
    int next = -1;  // next line at the same level under the same parent
};

class GEDCOMFile {
public:
    const std::vector<int>& Records() const { return records_; }
    const GEDCOMLine& operator[](int line) const { return lines_[static_cast<std::size_t>(line)]; }
    int FirstChild(int line) const { return lines_[static_cast<std::size_t>(line)].firstChild; }
    int Next(int line) const { return lines_[static_cast<std::size_t>(line)].next; }
    int Child(int line, std::string_view tag) const;  // the first child with this tag, or -1
    std::size_t LineCount() const { return lines_.size(); }

    GEDCOMCharset Charset() const { return charset_; }
    bool HasHeader() const { return hasHeader_; }
    unsigned LevelJumps() const { return levelJumps_; }
    unsigned LinesOutsideRecords() const { return outside_; }
    // A malformed line ends the reading: its message and number ("line 12: no tag").
    const std::string& Error() const { return error_; }
    unsigned ErrorLine() const { return errorLine_; }

private:
    friend GEDCOMFile ReadGEDCOM(std::string_view, const std::function<void(int)>&);
    std::unique_ptr<std::string> text_;                 // the file as UTF-8; the views point into it
    std::vector<std::unique_ptr<std::string>> joined_;  // values made of several lines
    std::vector<GEDCOMLine> lines_;
    std::vector<int> records_;
    GEDCOMCharset charset_ = GEDCOMCharset::UTF8;
    bool hasHeader_ = false;
    unsigned levelJumps_ = 0, outside_ = 0;
    std::string error_;
    unsigned errorLine_ = 0;
};

// `progress` (may be empty) is told the share read, 0 to 100, now and then.
GEDCOMFile ReadGEDCOM(std::string_view bytes, const std::function<void(int)>& progress = {});

// The first eight bytes of a tag and its length in one number: tags of up to eight bytes are equal
// when their keys are; longer ones when their texts are too.
constexpr std::uint64_t TagKey(std::string_view tag) {
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < tag.size() && i < 7; ++i)
        key |= static_cast<std::uint64_t>(static_cast<unsigned char>(tag[i])) << (8 * i);
    return key | (static_cast<std::uint64_t>(tag.size() < 255 ? tag.size() : 255) << 56);
}
inline bool HasTag(const GEDCOMLine& line, std::string_view tag, std::uint64_t key) {
    return line.tagKey == key && (tag.size() <= 7 || line.tag == tag);
}

// Whether a value is a pointer "@X1@", and its id without the "@"s.
bool IsPointer(std::string_view value);
std::string_view PointerId(std::string_view value);
