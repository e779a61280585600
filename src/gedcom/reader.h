// GEDCOM 5.5 and 5.5.1 files read into a tree of lines, in any of the character sets files carry.
//
//   GEDCOMFile file = ReadGEDCOM(bytes);        // never throws
//   if (!file.Error().empty()) ...               // not a GEDCOM file: nothing was read
//   for (int record : file.Records())          // the level-0 lines
//       for (int line = file.FirstChild(record); line >= 0; line = file.Next(line)) ...
//
// Lines may end in CR, LF or CRLF and may be indented. CONC and CONT lines are joined into the value
// they continue (CONT with a line break), in place: reading takes memory and time linear in the
// file. "@@" in a value is one "@". A value longer than kMostValueBytes is cut there (counted). A
// damaged line (no level number, a level more than one deeper than the line before, a malformed
// cross-reference id, no tag, a tag longer than kMostTagBytes) is skipped together with the lines
// under it, up to the next line at its level or above; they are counted, and the first few line
// numbers kept. Tags are upper case. A file whose first line (after a byte-order mark) is not
// "0 HEAD" is not read at all.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "gedcom/charset.h"

constexpr std::size_t kMostValueBytes = 1 << 20;
constexpr std::size_t kMostTagBytes = 31;

struct GEDCOMLine {
    std::string_view xref;     // of a record, without the "@"s; empty for most lines
    std::string_view tag;      // "INDI", "NAME"
    std::uint64_t tagKey = 0;  // TagKey(tag): lines are matched by it
    std::string_view value;    // CONC/CONT joined; a pointer keeps its "@"s
    unsigned number = 0;       // line number in the file, from 1
    unsigned firstLength = 0;  // of the value on the line itself, before CONC/CONT
    unsigned continuations = 0;  // CONC and CONT lines joined
    int firstChild = -1;
    int next = -1;  // next line at the same level under the same parent
};

// The lines that reading skipped or cut.
struct GEDCOMDamage {
    unsigned damagedLines = 0;        // skipped, each with the lines under it
    unsigned linesUnder = 0;          // under those
    unsigned longTags = 0;            // among the damaged lines: a tag longer than kMostTagBytes
    unsigned valuesCut = 0;           // longer than kMostValueBytes
    std::vector<unsigned> firstLines;  // the numbers of the first few damaged lines
};

class GEDCOMFile {
public:
    const std::vector<int>& Records() const { return records_; }
    const GEDCOMLine& operator[](int line) const { return lines_[static_cast<std::size_t>(line)]; }
    int FirstChild(int line) const { return lines_[static_cast<std::size_t>(line)].firstChild; }
    int Next(int line) const { return lines_[static_cast<std::size_t>(line)].next; }
    int Child(int line, std::string_view tag) const;  // the first child with this tag, or -1
    std::size_t LineCount() const { return lines_.size(); }

    // The value as its own line has it, without the lines that continue it.
    std::string_view FirstLine(int line) const {
        const GEDCOMLine& l = lines_[static_cast<std::size_t>(line)];
        return l.value.substr(0, l.firstLength);
    }

    GEDCOMCharset Charset() const { return charset_; }
    const GEDCOMDamage& Damage() const { return damage_; }
    // Why the file was not read ("is not a GEDCOM file: ..."); empty when it was.
    const std::string& Error() const { return error_; }

private:
    friend GEDCOMFile ReadGEDCOM(std::string_view, const std::function<void(int)>&);
    friend class GEDCOMBuilder;
    std::unique_ptr<std::string> text_;                 // the file as UTF-8; the views point into it
    std::vector<std::unique_ptr<std::string>> joined_;  // values made of several lines, or unescaped
    std::unordered_set<std::string> tags_;              // tags written in lower case, made upper
    std::vector<GEDCOMLine> lines_;
    std::vector<int> records_;
    GEDCOMCharset charset_ = GEDCOMCharset::UTF8;
    GEDCOMDamage damage_;
    std::string error_;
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
