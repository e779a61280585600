#include "gedcom/reader.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

void SkipSpaces(std::string_view& s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
}

std::string_view NextWord(std::string_view& s) {
    std::size_t end = 0;
    while (end < s.size() && !IsSpace(s[end])) ++end;
    const std::string_view word = s.substr(0, end);
    s.remove_prefix(end);
    return word;
}

bool HasLowerCase(std::string_view tag) {
    for (char c : tag)
        if (c >= 'a' && c <= 'z') return true;
    return false;
}

}  // namespace

bool IsPointer(std::string_view value) {
    if (value.size() < 3 || value.front() != '@' || value.back() != '@') return false;
    if (value[1] == '@' || value[1] == '#') return false;
    for (std::size_t i = 1; i + 1 < value.size(); ++i)
        if (value[i] == '@' || IsSpace(value[i])) return false;
    return true;
}

std::string_view PointerId(std::string_view value) {
    return IsPointer(value) ? value.substr(1, value.size() - 2) : std::string_view();
}

int GEDCOMFile::Child(int line, std::string_view tag) const {
    const std::uint64_t key = TagKey(tag);
    for (int child = FirstChild(line); child >= 0; child = Next(child))
        if (HasTag(lines_[static_cast<std::size_t>(child)], tag, key)) return child;
    return -1;
}

namespace {

constexpr std::size_t kFirstLinesKept = 5;

// The length of `text` cut to at most `most` bytes without splitting a UTF-8 character.
std::size_t CutLength(std::string_view text, std::size_t most) {
    if (text.size() <= most) return text.size();
    std::size_t n = most;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return n;
}

// Whether the first line that is not blank is "0 HEAD".
bool BeginsWithHead(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        SkipSpaces(line);
        if (line.empty()) continue;
        if (line.front() != '0') return false;
        line.remove_prefix(1);
        if (line.empty() || !IsSpace(line.front())) return false;
        SkipSpaces(line);
        const std::string_view tag = NextWord(line);
        if (tag.size() != 4) return false;
        for (std::size_t i = 0; i < 4; ++i)
            if ((tag[i] & ~0x20) != "HEAD"[i]) return false;
        return true;
    }
    return false;
}

void AppendUnescaped(std::string& out, std::string_view value) {
    for (std::size_t i = 0; i < value.size(); ++i) {
        out += value[i];
        if (value[i] == '@' && i + 1 < value.size() && value[i + 1] == '@') ++i;
    }
}

}  // namespace

// A GEDCOMFile built line by line: the open line at each level and the last child of each, to link
// siblings in order; the values CONC and CONT lines join; the damaged lines, skipped with what is
// under them.
class GEDCOMBuilder {
public:
    explicit GEDCOMBuilder(GEDCOMFile& file) : file_(file), damage_(file.damage_) {}

    // One line of the text without its leading spaces, `number` counting from 1.
    void Line(std::string_view rest, unsigned number) {
        number_ = number;
        Fields fields;
        if (!Parse(rest, &fields)) return;
        if ((fields.tag == "CONC" || fields.tag == "CONT") && fields.level > 0)
            Join(fields);
        else
            Add(fields);
    }

private:
    struct Fields {
        unsigned level = 0;
        std::string_view xref, tag, value;
    };
    // Of each line: the string of joined_ that holds its value (-1 while it is a view of the text),
    // and whether the value was cut.
    struct Owned {
        int joined = -1;
        bool cut = false;
    };

    bool Parse(std::string_view rest, Fields* fields);
    void Damaged(unsigned level);
    void Join(const Fields& fields);
    void Add(const Fields& fields);
    void Link(int index, unsigned level);
    std::string& OwnedValue(int line);

    GEDCOMFile& file_;
    GEDCOMDamage& damage_;
    std::vector<Owned> owned_;
    std::vector<int> open_, lastChild_;
    int lastRecord_ = -1;
    unsigned number_ = 0;
    // While a damaged line's subordinates are skipped: the damaged line's level.
    bool skipping_ = false;
    unsigned skipLevel_ = 0;
};

std::string& GEDCOMBuilder::OwnedValue(int line) {
    Owned& own = owned_[static_cast<std::size_t>(line)];
    if (own.joined < 0) {
        own.joined = static_cast<int>(file_.joined_.size());
        file_.joined_.push_back(std::make_unique<std::string>(file_.lines_[static_cast<std::size_t>(line)].value));
    }
    return *file_.joined_[static_cast<std::size_t>(own.joined)];
}

void GEDCOMBuilder::Damaged(unsigned level) {
    ++damage_.damagedLines;
    if (damage_.firstLines.size() < kFirstLinesKept) damage_.firstLines.push_back(number_);
    if (level < open_.size()) {
        open_.resize(level);
        lastChild_.resize(level);
    }
    skipping_ = true;
    skipLevel_ = level;
}

// The level, cross-reference id, tag and value of a line; false when the line is damaged or lies
// under one that was.
bool GEDCOMBuilder::Parse(std::string_view rest, Fields* fields) {
    unsigned level = 0, digits = 0;
    while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') {
        if (++digits > 2) break;
        level = level * 10 + static_cast<unsigned>(rest.front() - '0');
        rest.remove_prefix(1);
    }
    if (digits == 0 || digits > 2 || (!rest.empty() && !IsSpace(rest.front()))) {
        // Without a level it is taken as one below the deepest open line: what follows at
        // that level or above is read again.
        Damaged(static_cast<unsigned>(open_.size()));
        return false;
    }
    if (skipping_ && level > skipLevel_) {
        ++damage_.linesUnder;
        return false;
    }
    skipping_ = false;
    if (level > open_.size()) {
        if (open_.empty()) {  // under a record that was skipped, or before the first
            ++damage_.linesUnder;
            return false;
        }
        Damaged(level);
        return false;
    }
    SkipSpaces(rest);
    std::string_view xref;
    if (!rest.empty() && rest.front() == '@') {
        std::string_view word = NextWord(rest);
        if (!IsPointer(word)) {
            Damaged(level);
            return false;
        }
        xref = PointerId(word);
        SkipSpaces(rest);
    }
    std::string_view tag = NextWord(rest);
    if (tag.empty() || tag.size() > kMostTagBytes) {
        if (!tag.empty()) ++damage_.longTags;
        Damaged(level);
        return false;
    }
    if (rest.find_first_not_of(" \t") == std::string_view::npos) rest = std::string_view();
    if (HasLowerCase(tag)) {  // tags are upper case; some programs write them otherwise
        std::string upper(tag);
        for (char& c : upper)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        tag = *file_.tags_.insert(std::move(upper)).first;
    }
    // One delimiter separates the tag from the value; the value's own leading spaces stay.
    if (!rest.empty()) rest.remove_prefix(1);
    *fields = {level, xref, tag, rest};
    return true;
}

// A CONC or CONT line joined to the value of the line it continues.
void GEDCOMBuilder::Join(const Fields& fields) {
    const unsigned level = fields.level;
    const std::string_view value = fields.value;
    const int parent = open_[level - 1];
    GEDCOMLine& line = file_.lines_[static_cast<std::size_t>(parent)];
    if (line.continuations < ~0u) ++line.continuations;
    if (!owned_[static_cast<std::size_t>(parent)].cut) {
        std::string& joined = OwnedValue(parent);
        if (fields.tag == "CONT") joined += '\n';
        if (value.find('@') == std::string_view::npos)
            joined.append(value.data(), value.size());
        else
            AppendUnescaped(joined, value);
        if (joined.size() > kMostValueBytes) {
            joined.resize(CutLength(joined, kMostValueBytes));
            owned_[static_cast<std::size_t>(parent)].cut = true;
            ++damage_.valuesCut;
        }
        line.value = joined;
    }
    // CONC/CONT lines have no children of their own; what follows at this level joins them.
    open_.resize(level);
    lastChild_.resize(level);
}

// A line of its own: its value unescaped and cut where it must be, linked under its parent.
void GEDCOMBuilder::Add(const Fields& fields) {
    const int index = static_cast<int>(file_.lines_.size());
    GEDCOMLine line;
    line.xref = fields.level == 0 ? fields.xref : std::string_view();
    line.tag = fields.tag;
    line.tagKey = TagKey(fields.tag);
    line.value = fields.value;
    line.number = number_;
    file_.lines_.push_back(line);
    owned_.emplace_back();
    GEDCOMLine& added = file_.lines_.back();
    if (fields.value.find("@@") != std::string_view::npos && !IsPointer(fields.value)) {
        std::string& unescaped = OwnedValue(index);
        unescaped.clear();
        AppendUnescaped(unescaped, fields.value);
        added.value = unescaped;
    }
    if (added.value.size() > kMostValueBytes) {
        added.value = added.value.substr(0, CutLength(added.value, kMostValueBytes));
        owned_.back().cut = true;
        ++damage_.valuesCut;
    }
    added.firstLength = static_cast<unsigned>(added.value.size());
    Link(index, fields.level);
}

// The new line as the next record, or as the last child of the open line above it.
void GEDCOMBuilder::Link(int index, unsigned level) {
    open_.resize(level);
    lastChild_.resize(level);
    if (level == 0) {
        if (lastRecord_ >= 0) file_.lines_[static_cast<std::size_t>(lastRecord_)].next = index;
        lastRecord_ = index;
        file_.records_.push_back(index);
    } else {
        const int parent = open_[level - 1];
        if (lastChild_[level - 1] >= 0)
            file_.lines_[static_cast<std::size_t>(lastChild_[level - 1])].next = index;
        else
            file_.lines_[static_cast<std::size_t>(parent)].firstChild = index;
        lastChild_[level - 1] = index;
    }
    open_.push_back(index);
    lastChild_.push_back(-1);
}

GEDCOMFile ReadGEDCOM(std::string_view bytes, const std::function<void(int)>& progress) {
    GEDCOMFile file;
    file.charset_ = DetectCharset(bytes);
    file.text_ = std::make_unique<std::string>(DecodeGEDCOM(bytes, file.charset_));
    const std::string& text = *file.text_;
    if (!BeginsWithHead(text)) {
        file.error_ = "is not a GEDCOM file: it does not begin with a HEAD record";
        return file;
    }
    GEDCOMBuilder builder(file);
    unsigned number = 0;
    std::size_t pos = 0, nextReport = 1 << 20;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        std::string_view rest(text.data() + pos, end - pos);
        // CRLF is one line end; a lone CR or LF is one too.
        pos = end + ((end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ? 2 : 1);
        ++number;
        if (progress && pos >= nextReport) {
            progress(static_cast<int>(pos * 100 / text.size()));
            nextReport = pos + (1 << 20);
        }
        SkipSpaces(rest);
        if (rest.empty()) continue;  // trailing spaces stay: they may be part of a value
        builder.Line(rest, number);
    }
    if (progress) progress(100);
    return file;
}
