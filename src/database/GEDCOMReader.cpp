/*
 * Decodes the bytes into one text and reads it line by line into a flat vector, tied into a tree
 * by the indexes firstChild and next. Tags, ids and values are views into that text, or into
 * separately owned strings where a tag or value had to be changed. A stack of open lines, one for
 * each level, gives a new line its parent and its previous sibling. The first malformed line stops
 * the reading, and the lines before it stay in the result. Child then searches the links made
 * here.
 */
#include "database/GEDCOMReader.h"

#include <cstring>

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t'; }

void skipSpaces(std::string_view& s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
}

// Leaves the delimiter at the front of s, so that ReadGEDCOM can remove exactly one before a value
// and keep the value's own leading spaces.
std::string_view nextWord(std::string_view& s) {
    std::size_t end = 0;
    while (end < s.size() && !isSpace(s[end])) ++end;
    const std::string_view word = s.substr(0, end);
    s.remove_prefix(end);
    return word;
}

bool lowerCase(std::string_view tag) {
    for (char c : tag)
        if (c >= 'a' && c <= 'z') return true;
    return false;
}

}  // namespace

bool IsPointer(std::string_view value) {
    if (value.size() < 3 || value.front() != '@' || value.back() != '@') return false;
    // "@@" is an escaped "@" and "@#" begins an escape such as "@#DJULIAN@"; neither opens a
    // pointer.
    if (value[1] == '@' || value[1] == '#') return false;
    for (std::size_t i = 1; i + 1 < value.size(); ++i)
        if (value[i] == '@' || isSpace(value[i])) return false;
    return true;
}

std::string_view PointerId(std::string_view value) {
    return IsPointer(value) ? value.substr(1, value.size() - 2) : std::string_view();
}

// Walks the children in file order. The line must be a valid index: the -1 that ends a walk must
// not be passed in.
int GEDCOMFile::Child(int line, std::string_view tag) const {
    const std::uint64_t key = TagKey(tag);
    for (int child = FirstChild(line); child >= 0; child = Next(child))
        if (HasTag(lines_[static_cast<std::size_t>(child)], tag, key)) return child;
    return -1;
}

GEDCOMFile ReadGEDCOM(std::string_view bytes, const std::function<void(int)>& progress) {
    GEDCOMFile file;
    file.charset_ = DetectCharset(bytes);
    // The text lives on the heap so that moving the GEDCOMFile leaves its characters in place:
    // even a short string keeps its address, and the views stay valid.
    file.text_ = std::make_unique<std::string>(DecodeGEDCOM(bytes, file.charset_));
    std::string& text = *file.text_;
    // Counts LF only, plus some spare room. This just sizes the reservation, so a file with lone
    // CRs still reads and the vector grows as needed.
    std::size_t ends = 16;
    for (const char* p = text.data();
         (p = static_cast<const char*>(std::memchr(p, '\n', text.data() + text.size() - p))); ++p)
        ++ends;
    file.lines_.reserve(ends);

    // The open line at each level, and the last child of each, to link siblings in order.
    std::vector<int> open, lastChild;
    int lastRecord = -1;
    unsigned number = 0;
    std::size_t pos = 0, nextReport = 1 << 20;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        std::string_view rest(text.data() + pos, end - pos);
        // CRLF is one line end; a lone CR or LF is one too.
        pos = end + ((end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ? 2 : 1);
        ++number;
        // Reports come at least 1 MiB of text apart, so a small file gets only the final 100.
        if (progress && pos >= nextReport) {
            progress(static_cast<int>(pos * 100 / text.size()));
            nextReport = pos + (1 << 20);
        }
        skipSpaces(rest);
        if (rest.empty()) continue;  // trailing spaces stay: they may be part of a value

        auto fail = [&](const std::string& message) {
            file.error_ = "line " + std::to_string(number) + ": " + message;
            file.errorLine_ = number;
        };
        unsigned level = 0, digits = 0;
        while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') {
            // Stops at the third digit, which also keeps level from overflowing; "100" leaves
            // digits at 3 and fails below.
            if (++digits > 2) break;
            level = level * 10 + static_cast<unsigned>(rest.front() - '0');
            rest.remove_prefix(1);
        }
        // A blank must follow the number, so "1NAME" is refused while a bare "1" passes here and
        // fails later for want of a tag.
        if (digits == 0 || digits > 2 || (!rest.empty() && !isSpace(rest.front()))) {
            fail(digits > 2 ? "a level number above 99" : "no level number at the start of the line");
            break;
        }
        skipSpaces(rest);
        std::string_view xref;
        if (!rest.empty() && rest.front() == '@') {
            std::string_view word = nextWord(rest);
            if (!IsPointer(word)) {
                fail("a malformed cross-reference id");
                break;
            }
            xref = PointerId(word);
            skipSpaces(rest);
        }
        std::string_view tag = nextWord(rest);
        // A value of blanks alone counts as empty. This must be tested before the delimiter is
        // removed below.
        if (tag.empty() || rest.find_first_not_of(" \t") == std::string_view::npos) rest = std::string_view();
        if (tag.empty()) {
            fail("no tag after the level number");
            break;
        }
        if (lowerCase(tag)) {  // tags are upper case; some programs write them otherwise
            // The changed tag needs a string of its own, because the line's view must outlive this
            // pass.
            file.joined_.push_back(std::make_unique<std::string>(tag));
            for (char& c : *file.joined_.back())
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            tag = *file.joined_.back();
        }
        // One delimiter separates the tag from the value; the value's own leading spaces stay.
        if (!rest.empty()) rest.remove_prefix(1);
        std::string_view value = rest;

        // With levels 0 and 1 open, open.size() is 2: level 2 is a proper child, and level 4 is
        // lowered to 2. Past this point level never exceeds open.size(), so open[level - 1] exists
        // for every level above 0.
        if (level > open.size()) {  // a jump: one below the deepest open line
            if (open.empty()) {
                ++file.outside_;
                continue;
            }
            ++file.levelJumps_;
            level = static_cast<unsigned>(open.size());
        }
        if ((tag == "CONC" || tag == "CONT") && level > 0) {
            GEDCOMLine& parent = file.lines_[static_cast<std::size_t>(open[level - 1])];
            std::string* joined = nullptr;
            // True when the newest owned string already holds the parent's value, so a run of
            // continuation lines grows one string. Otherwise the value is copied first, since
            // text_ itself is never edited.
            if (!file.joined_.empty() && parent.value.data() == file.joined_.back()->data() &&
                parent.value.size() == file.joined_.back()->size()) {
                joined = file.joined_.back().get();
            } else {
                file.joined_.push_back(std::make_unique<std::string>(parent.value));
                joined = file.joined_.back().get();
            }
            if (tag == "CONT") *joined += '\n';
            joined->append(value.data(), value.size());
            // The append may have moved the characters or changed their number, so the view is
            // taken anew.
            parent.value = *joined;
            // CONC/CONT lines have no children of their own; what follows at this level joins them.
            open.resize(level);
            lastChild.resize(level);
            continue;
        }
        if (value.find("@@") != std::string_view::npos && !IsPointer(value)) {
            std::string unescaped;
            // Copies one "@" of each pair and skips the other: "a@@b" becomes "a@b", and "@@@@"
            // becomes "@@".
            for (std::size_t i = 0; i < value.size(); ++i) {
                unescaped += value[i];
                if (value[i] == '@' && i + 1 < value.size() && value[i + 1] == '@') ++i;
            }
            file.joined_.push_back(std::make_unique<std::string>(std::move(unescaped)));
            value = *file.joined_.back();
        }

        const int index = static_cast<int>(file.lines_.size());
        GEDCOMLine line;
        // An id on a line below level 0 is checked for form but not kept.
        line.xref = level == 0 ? xref : std::string_view();
        line.tag = tag;
        line.tagKey = TagKey(tag);
        line.value = value;
        line.number = number;
        file.lines_.push_back(line);
        // Closes the lines at this level and deeper. Both stacks keep the same length, and
        // open[level - 1] is now the parent.
        open.resize(level);
        lastChild.resize(level);
        if (level == 0) {
            // Records are chained through next like siblings, besides being listed in records_.
            if (lastRecord >= 0) file.lines_[static_cast<std::size_t>(lastRecord)].next = index;
            lastRecord = index;
            file.records_.push_back(index);
            if (tag == "HEAD") file.hasHeader_ = true;
        } else {
            const int parent = open[level - 1];
            // The first child is hung on the parent and each later one on the sibling before it,
            // which keeps file order without a search.
            if (lastChild[level - 1] >= 0)
                file.lines_[static_cast<std::size_t>(lastChild[level - 1])].next = index;
            else
                file.lines_[static_cast<std::size_t>(parent)].firstChild = index;
            lastChild[level - 1] = index;
        }
        open.push_back(index);
        lastChild.push_back(-1);
    }
    // Also reached after a malformed line, so 100 means the reading has ended, not that it
    // succeeded.
    if (progress) progress(100);
    return file;
}
