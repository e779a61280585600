/*
 * Decodes the bytes to UTF-8 and walks the text once, turning its lines into a flat vector whose
 * entries are linked into a tree by index. While reading, two stacks hold the path from the
 * current record down to the last line read, which gives each new line its parent and its previous
 * sibling. Tags and values are views into strings the returned file owns, so they are usable just
 * as long as that file. A damaged line is counted and skipped with the lines below it, and reading
 * goes on; a text without a HEAD record gives an error and no records.
 */
#include "database/GEDCOMReader.h"

#include <algorithm>
#include <cstring>

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t'; }

void skipSpaces(std::string_view& s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
}

// The delimiter stays at the front of `s`, so the caller decides how many spaces to drop. The word
// is empty when `s` is empty or starts with a space.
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

// "@I1@" passes; "@@" is too short, and "@#" opens an escape rather than a pointer. A space or a
// further "@" inside also rules it out, so text that merely starts and ends with "@" is refused.
bool IsPointer(std::string_view value) {
    if (value.size() < 3 || value.front() != '@' || value.back() != '@') return false;
    if (value[1] == '@' || value[1] == '#') return false;
    for (std::size_t i = 1; i + 1 < value.size(); ++i)
        if (value[i] == '@' || isSpace(value[i])) return false;
    return true;
}

std::string_view PointerId(std::string_view value) {
    return IsPointer(value) ? value.substr(1, value.size() - 2) : std::string_view();
}

// Follows the sibling chain, so the first match in file order wins and the cost grows with the
// number of children. The key is built once, before the loop.
int GEDCOMFile::Child(int line, std::string_view tag) const {
    const std::uint64_t key = TagKey(tag);
    for (int child = FirstChild(line); child >= 0; child = Next(child))
        if (HasTag(lines_[static_cast<std::size_t>(child)], tag, key)) return child;
    return -1;
}

namespace {

constexpr std::size_t kFirstLinesKept = 5;

// The length of `text` cut to at most `most` bytes without splitting a UTF-8 character.
std::size_t cutLength(std::string_view text, std::size_t most) {
    if (text.size() <= most) return text.size();
    // text[n] is the first byte dropped; while it is a continuation byte the cut would fall inside
    // a character. With the bytes 61 C3 A9 and a limit of 2, A9 moves the cut back to 1 and the
    // whole character goes.
    std::size_t n = most;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return n;
}

// Whether the first line that is not blank is "0 HEAD".
bool beginsWithHead(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        std::string_view line = text.substr(0, end);
        // Steps over one line-end byte, but never past the end of the text. The LF of a CRLF then
        // reads as a blank line and is skipped.
        text.remove_prefix(std::min(end + 1, text.size()));
        skipSpaces(line);
        if (line.empty()) continue;
        if (line.front() != '0') return false;
        line.remove_prefix(1);
        if (line.empty() || !isSpace(line.front())) return false;
        skipSpaces(line);
        const std::string_view tag = nextWord(line);
        if (tag.size() != 4) return false;
        // Clearing bit 0x20 turns lower case into upper case, so "head" matches too.
        for (std::size_t i = 0; i < 4; ++i)
            if ((tag[i] & ~0x20) != "HEAD"[i]) return false;
        return true;
    }
    return false;
}

// Each pair of "@" becomes one and a single "@" is kept: "a@@b@c" gives "a@b@c".
void appendUnescaped(std::string& out, std::string_view value) {
    for (std::size_t i = 0; i < value.size(); ++i) {
        out += value[i];
        if (value[i] == '@' && i + 1 < value.size() && value[i + 1] == '@') ++i;
    }
}

}  // namespace

GEDCOMFile ReadGEDCOM(std::string_view bytes, const std::function<void(int)>& progress) {
    GEDCOMFile file;
    file.charset_ = DetectCharset(bytes);
    // The string lives on the heap so that its bytes stay where they are when `file` is moved; the
    // lines' views depend on that.
    file.text_ = std::make_unique<std::string>(DecodeGEDCOM(bytes, file.charset_));
    std::string& text = *file.text_;
    if (!beginsWithHead(text)) {
        file.error_ = "is not a GEDCOM file: it does not begin with a HEAD record";
        return file;
    }
    GEDCOMDamage& damage = file.damage_;

    // Of each line: the string of joined_ that holds its value (-1 while it is a view of the text),
    // and whether the value was cut.
    struct Owned {
        int joined = -1;
        bool cut = false;
    };
    // Runs parallel to file.lines_: both grow together, and one index serves both.
    std::vector<Owned> owned;
    // The first call copies the value into a string of its own, later calls return that string.
    // The caller must set the line's value again after changing it, since growth may move the
    // bytes.
    auto ownedValue = [&file, &owned](int line) -> std::string& {
        Owned& own = owned[static_cast<std::size_t>(line)];
        if (own.joined < 0) {
            own.joined = static_cast<int>(file.joined_.size());
            file.joined_.push_back(std::make_unique<std::string>(file.lines_[static_cast<std::size_t>(line)].value));
        }
        return *file.joined_[static_cast<std::size_t>(own.joined)];
    };

    // The open line at each level, and the last child of each, to link siblings in order.
    std::vector<int> open, lastChild;
    int lastRecord = -1;
    unsigned number = 0;
    // While a damaged line's subordinates are skipped: the damaged line's level.
    bool skipping = false;
    unsigned skipLevel = 0;
    std::size_t pos = 0, nextReport = 1 << 20;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        std::string_view rest(text.data() + pos, end - pos);
        // CRLF is one line end; a lone CR or LF is one too.
        pos = end + ((end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ? 2 : 1);
        // Counted before blank lines are dropped, so the numbers agree with the lines of the file.
        ++number;
        if (progress && pos >= nextReport) {
            progress(static_cast<int>(pos * 100 / text.size()));
            nextReport = pos + (1 << 20);
        }
        skipSpaces(rest);
        if (rest.empty()) continue;  // trailing spaces stay: they may be part of a value

        // Closes the damaged level and everything deeper, so that no later line is attached to a
        // parent from before the damage.
        auto damaged = [&](unsigned level) {
            ++damage.damagedLines;
            if (damage.firstLines.size() < kFirstLinesKept) damage.firstLines.push_back(number);
            if (level < open.size()) {
                open.resize(level);
                lastChild.resize(level);
            }
            skipping = true;
            skipLevel = level;
        };
        unsigned level = 0, digits = 0;
        while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') {
            // Stopping at the third digit keeps the level at 99 or less.
            if (++digits > 2) break;
            level = level * 10 + static_cast<unsigned>(rest.front() - '0');
            rest.remove_prefix(1);
        }
        if (digits == 0 || digits > 2 || (!rest.empty() && !isSpace(rest.front()))) {
            // Without a level it is taken as one below the deepest open line: what follows at
            // that level or above is read again.
            damaged(static_cast<unsigned>(open.size()));
            continue;
        }
        // After damage at level 1, lines at level 2 and deeper are passed over; the next line at
        // level 1 or 0 is read again.
        if (skipping && level > skipLevel) {
            ++damage.linesUnder;
            continue;
        }
        skipping = false;
        // With levels 0 and 1 open the size is 2: level 2 fits as a child, level 3 has no parent.
        if (level > open.size()) {
            if (open.empty()) {  // under a record that was skipped, or before the first
                ++damage.linesUnder;
                continue;
            }
            damaged(level);
            continue;
        }
        skipSpaces(rest);
        std::string_view xref;
        if (!rest.empty() && rest.front() == '@') {
            std::string_view word = nextWord(rest);
            if (!IsPointer(word)) {
                damaged(level);
                continue;
            }
            xref = PointerId(word);
            skipSpaces(rest);
        }
        std::string_view tag = nextWord(rest);
        if (tag.empty() || tag.size() > kMostTagBytes) {
            if (!tag.empty()) ++damage.longTags;
            damaged(level);
            continue;
        }
        if (rest.find_first_not_of(" \t") == std::string_view::npos) rest = std::string_view();
        if (lowerCase(tag)) {  // tags are upper case; some programs write them otherwise
            std::string upper(tag);
            for (char& c : upper)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            // The view must refer to the stored string, because `upper` ends with this block.
            tag = *file.tags_.insert(std::move(upper)).first;
        }
        // One delimiter separates the tag from the value; the value's own leading spaces stay.
        if (!rest.empty()) rest.remove_prefix(1);
        std::string_view value = rest;

        const bool concatenation = tag == "CONC", continuation = tag == "CONT";
        if ((concatenation || continuation) && level > 0) {
            // Exists because level is from 1 to open.size() here.
            const int parent = open[level - 1];
            GEDCOMLine& line = file.lines_[static_cast<std::size_t>(parent)];
            // Stops at the largest value instead of wrapping to 0.
            if (line.continuations < ~0u) ++line.continuations;
            // Once a value is cut, later pieces are still counted but no longer added; text after
            // the gap would otherwise be joined to the cut end.
            if (!owned[static_cast<std::size_t>(parent)].cut) {
                std::string& joined = ownedValue(parent);
                if (continuation) joined += '\n';
                if (value.find('@') == std::string_view::npos)
                    joined.append(value.data(), value.size());
                else
                    appendUnescaped(joined, value);
                if (joined.size() > kMostValueBytes) {
                    joined.resize(cutLength(joined, kMostValueBytes));
                    owned[static_cast<std::size_t>(parent)].cut = true;
                    ++damage.valuesCut;
                }
                line.value = joined;
            }
            // CONC/CONT lines have no children of their own; what follows at this level joins them.
            open.resize(level);
            lastChild.resize(level);
            continue;
        }

        const int index = static_cast<int>(file.lines_.size());
        GEDCOMLine line;
        line.xref = level == 0 ? xref : std::string_view();
        line.tag = tag;
        line.tagKey = TagKey(tag);
        line.value = value;
        line.number = number;
        file.lines_.push_back(line);
        owned.emplace_back();
        // Taken after the push, which may move the vector's lines; none is added again while this
        // reference is in use.
        GEDCOMLine& added = file.lines_.back();
        if (value.find("@@") != std::string_view::npos && !IsPointer(value)) {
            std::string& unescaped = ownedValue(index);
            // `value` still views the decoded text, so emptying the copy does not lose the source.
            unescaped.clear();
            appendUnescaped(unescaped, value);
            added.value = unescaped;
        }
        if (added.value.size() > kMostValueBytes) {
            // Shortens the view alone. The cut mark keeps continuation lines from being added to
            // it.
            added.value = added.value.substr(0, cutLength(added.value, kMostValueBytes));
            owned.back().cut = true;
            ++damage.valuesCut;
        }
        // The length before any CONC or CONT line is joined.
        added.firstLength = static_cast<unsigned>(added.value.size());
        // With levels 0, 1 and 2 open, a new level 1 line leaves just the record, which becomes
        // its parent at open[0].
        open.resize(level);
        lastChild.resize(level);
        if (level == 0) {
            if (lastRecord >= 0) file.lines_[static_cast<std::size_t>(lastRecord)].next = index;
            lastRecord = index;
            file.records_.push_back(index);
        } else {
            const int parent = open[level - 1];
            if (lastChild[level - 1] >= 0)
                file.lines_[static_cast<std::size_t>(lastChild[level - 1])].next = index;
            else
                file.lines_[static_cast<std::size_t>(parent)].firstChild = index;
            lastChild[level - 1] = index;
        }
        // Lands at position `level`, as both stacks were cut to that size; -1 means no child yet.
        open.push_back(index);
        lastChild.push_back(-1);
    }
    // A small text reaches no report point in the loop, so this is its one report.
    if (progress) progress(100);
    return file;
}
