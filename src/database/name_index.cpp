/*
 * Builds a sorted, searchable list of all non-empty individuals in memory. Read appends each
 * person's display text and folded search key to two long strings, sorts the people by surname,
 * given names, birth year and RIN, and keeps only offsets into those strings. Find folds the query
 * the same way and looks for its words in the keys, so both sides must go through AppendFolded to
 * match. After Read the record files are no longer needed.
 */
#include "database/name_index.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "database/every_record.h"
#include "database/field_text.h"
#include "database/record_files.h"
#include "database/records.h"

namespace {

// Base letters of U+00C0 to U+00FF and U+0100 to U+017F; '*' keeps the character, '1' stands
// for "ae", '2' "th", '3' "ss", '4' "ij", '5' "oe".
const char kLatin1[] = "aaaaaa1ceeeeiiiidnooooo*ouuuuy23aaaaaa1ceeeeiiiidnooooo*ouuuuy2y";
const char kLatinExtendedA[] =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii44jjkkkllllllllllnnnnnnnnnoooooo55rrrrrrssssssss"
    "ttttttuuuuuuuuuuuuwwyyyzzzzzzs";
// The tables are indexed by code point less the start of their range, so a missing or extra letter
// would shift all later ones; the 1 is the terminating zero.
static_assert(sizeof kLatin1 == 64 + 1 && sizeof kLatinExtendedA == 128 + 1);

const char* Expansion(char code) {
    switch (code) {
    case '1': return "ae";
    case '2': return "th";
    case '3': return "ss";
    case '4': return "ij";
    case '5': return "oe";
    default: return nullptr;
    }
}

// The code point at text[i] and its length in bytes; a byte that starts no whole sequence counts
// as itself.
char32_t NextCodePoint(std::string_view text, std::size_t i, std::size_t& length) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes follow, and the mask below strips its length bits: É is
    // C3 89, giving (3 << 6) | 9 = 0xC9.
    const std::size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    length = 1;
    if (extra == 0 || i + extra >= text.size()) return b;
    char32_t cp = b & (0x3F >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        // `length` is still 1 here, so the caller moves on by one byte only. A lone byte E9 is
        // thus treated as U+00E9 and folds to "e".
        if ((c & 0xC0) != 0x80) return b;
        cp = (cp << 6) | (c & 0x3F);
    }
    length = extra + 1;
    return cp;
}

// Commas split like spaces, so a name typed as in the list, "BALL, Mary", gives two words. Runs of
// separators give no empty words.
std::vector<std::string> Words(const std::string& folded) {
    std::vector<std::string> words;
    std::string word;
    for (char c : folded) {
        if (c == ' ' || c == ',') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// An entry with what orders it: the folded surname and given names are the first two parts of its
// key (each followed by a space).
struct SortedEntry {
    WORD RIN;
    std::uint32_t textAt, keyAt, keyLength;
    std::uint32_t surnameLength, givenLength;
    unsigned birthYear;  // 0x1000 when not recorded: after every year (years have 12 bits)
};

// The rank of each entry's part among the distinct parts of all entries, in byte order (from 0).
template <typename Part>
std::vector<std::uint32_t> Ranks(const std::vector<SortedEntry>& entries, Part part) {
    std::unordered_map<std::string_view, std::uint32_t> ids;
    ids.reserve(entries.size());
    std::vector<std::string_view> distinct;
    std::vector<std::uint32_t> ranks(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto [found, added] = ids.try_emplace(part(entries[i]), static_cast<std::uint32_t>(distinct.size()));
        if (added) distinct.push_back(found->first);
        ranks[i] = found->second;
    }
    std::vector<std::uint32_t> byText(distinct.size());
    for (std::uint32_t i = 0; i < byText.size(); ++i) byText[i] = i;
    std::sort(byText.begin(), byText.end(),
              [&distinct](std::uint32_t a, std::uint32_t b) { return distinct[a] < distinct[b]; });
    std::vector<std::uint32_t> rankOf(distinct.size());
    for (std::uint32_t r = 0; r < byText.size(); ++r) rankOf[byText[r]] = r;
    for (std::uint32_t& rank : ranks) rank = rankOf[rank];
    return ranks;
}

}  // namespace

namespace {

// FoldForSearch(text) appended to `folded`.
void AppendFolded(std::string& folded, std::string_view text) {
    // Case and accents are dropped and some letters become two: "Çelik Straße" gives "celik
    // strasse". Characters outside the tables are copied unchanged, so other scripts stay
    // searchable but keep their case.
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        const char32_t cp = NextCodePoint(text, i, length);
        if (cp < 0x80) {
            folded += cp >= 'A' && cp <= 'Z' ? static_cast<char>(cp - 'A' + 'a') : static_cast<char>(cp);
            i += length;
            continue;
        }
        char base = '*';
        if (cp >= 0xC0 && cp <= 0xFF)
            base = kLatin1[cp - 0xC0];
        else if (cp >= 0x100 && cp <= 0x17F)
            base = kLatinExtendedA[cp - 0x100];
        else if (cp == 0x192)
            base = 'f';
        if (const char* expansion = Expansion(base))
            folded += expansion;
        else if (base != '*')
            folded += base;
        else
            folded.append(text.substr(i, length));
        i += length;
    }
}

}  // namespace

std::string FoldForSearch(const std::string& text) {
    std::string folded;
    folded.reserve(text.size());
    AppendFolded(folded, text);
    return folded;
}

namespace {

// NameListText(...) appended to `out`.
void AppendListText(std::string& out, WORD rin, const std::string& surname, const std::string& givenNames,
                    const std::string& birthDate) {
    // `out` may already hold other entries, so separators depend on what this call has added.
    // "Ball", "Mary", "1890" and RIN 3 give "BALL, Mary (1890) - 3"; without names it is "(1890) -
    // 3".
    const std::size_t start = out.size();
    out += SurnameInCapitals(surname);  // SURNAME, as on the screen
    if (!givenNames.empty()) {
        if (out.size() > start) out += ", ";
        out += givenNames;
    }
    // A date without a year ends in a space, which would otherwise stand before the bracket.
    const std::string date = TrimEnd(birthDate);
    if (!date.empty()) {
        out += out.size() > start ? " (" : "(";
        out += date;
        out += ')';
    }
    out += " - ";
    out += std::to_string(rin);
}

}  // namespace

std::string NameListText(WORD rin, const std::string& surname, const std::string& givenNames,
                         const std::string& birthDate) {
    std::string text;
    AppendListText(text, rin, surname, givenNames, birthDate);
    return text;
}

NameIndex NameIndex::Read() {
    NameIndex index;
    // Holds the files open until the return. If one of them cannot be opened the index is empty,
    // just as for a database without people.
    RecordFiles files;
    if (!files.AllOpen()) return index;
    const WORD highest = HighestRIN();
    std::vector<SortedEntry> sorted;
    sorted.reserve(highest);
    // The 40 and 24 bytes per person only reserve room; longer texts make the strings grow.
    index.texts_.reserve(std::size_t{highest} * 40);
    index.keys_.reserve(std::size_t{highest} * 24);
    std::string& texts = index.texts_;
    std::string& keys = index.keys_;
    for (unsigned rin = 1; rin <= highest; ++rin) {
        const WORD r = static_cast<WORD>(rin);
        if (IsEmptyIndividual(r)) continue;
        const Record person = IndivRecord(r);
        const PersonName name = ReadPersonName(r);
        const KYNDATE birth = person.Date(indiv2::BirthDate, indiv2::BirthDualYear);

        SortedEntry item;
        item.RIN = r;
        // Positions are kept instead of pointers, because appending can move the string's memory.
        item.textAt = static_cast<std::uint32_t>(texts.size());
        AppendListText(texts, r, name.surname, name.given, DateText(birth));
        texts += '\0';
        item.keyAt = static_cast<std::uint32_t>(keys.size());
        AppendFolded(keys, name.surname);
        // Taken before the space is added, so the length covers the surname alone; the given
        // names' length below subtracts that space again.
        item.surnameLength = static_cast<std::uint32_t>(keys.size() - item.keyAt);
        keys += ' ';
        AppendFolded(keys, name.given);
        item.givenLength = static_cast<std::uint32_t>(keys.size() - item.keyAt - item.surnameLength - 1);
        keys += ' ';
        AppendFolded(keys, name.title);
        keys += ' ';
        item.keyLength = static_cast<std::uint32_t>(keys.size() - item.keyAt);
        // A status month is not a birth date, so its year is ignored and the person sorts after
        // those with a known year.
        item.birthYear = birth.Month <= 12 && birth.Year != 0 ? birth.Year : 0x1000;
        sorted.push_back(item);
    }
    // The order: each entry's surname and given names as their ranks among the distinct ones, and
    // the four parts packed into one number, so the sort compares numbers and each distinct text
    // is compared only among the few distinct ones.
    const std::string_view all(keys);
    // From here on `keys` must not be appended to, as the ranks are worked out on views of it.
    const std::vector<std::uint32_t> surnames =
        Ranks(sorted, [all](const SortedEntry& e) { return all.substr(e.keyAt, e.surnameLength); });
    const std::vector<std::uint32_t> givens =
        Ranks(sorted, [all](const SortedEntry& e) { return all.substr(e.keyAt + e.surnameLength + 1, e.givenLength); });
    std::vector<std::pair<std::uint64_t, std::uint32_t>> order(sorted.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) {
        const SortedEntry& item = sorted[i];
        const std::uint64_t year = std::min<unsigned>(item.birthYear, 0x1000);  // 0x1000: not recorded
        // RIN fills bits 0 to 15, the year 13 bits from 16 (0x1000 needs the 13th), the given
        // names' rank 16 bits from 29 and the surname's from 45. At most 65535 people give ranks
        // below 65535, so no part spills into the next. The RIN makes each key unique, so the
        // order never depends on `i`.
        order[i] = {(std::uint64_t{surnames[i]} << 45) | (std::uint64_t{givens[i]} << 29) | (year << 16) | item.RIN, i};
    }
    std::sort(order.begin(), order.end());
    index.entries_.reserve(sorted.size());
    for (const auto& [key, i] : order) {
        const SortedEntry& item = sorted[i];
        index.entries_.push_back(Entry{item.RIN, item.textAt, item.keyAt, item.keyLength});
    }
    return index;
}

// Every word must occur somewhere in the key, in any order and also inside a name: "ann bal" finds
// "ball mary ann". A word holds no space, so it cannot match across two name parts. A query
// without words finds everyone. The results are positions in the sorted entries, hence already in
// list order.
std::vector<std::size_t> NameIndex::Find(const std::string& query) const {
    const std::vector<std::string> words = Words(FoldForSearch(query));
    std::vector<std::size_t> found;
    const std::string_view all(keys_);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const std::string_view key = all.substr(entries_[i].keyAt, entries_[i].keyLength);
        if (std::all_of(words.begin(), words.end(),
                        [key](const std::string& w) { return key.find(w) != std::string_view::npos; }))
            found.push_back(i);
    }
    return found;
}
