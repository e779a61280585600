// Finding individuals by name: every individual of the database with a line of text for a list,
// "SURNAME, Given names (birth date) - RIN", kept in the order of surname, given names and birth
// year, and a search that matches any part of a name without regard to case or accents.
//
//   NameIndex index = NameIndex::Read();           // the database in the current directory
//   for (std::size_t i : index.Find("bron char"))  // every word must occur in the name
//       list.Add(index[i].text, index[i].RIN);
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/KYNVW.h"

// One individual of the index, as the index holds it (valid while the index lives).
struct NameEntry {
    WORD RIN = 0;
    const char* text = "";  // the list line
    std::string_view key;   // the folded name parts, each followed by one space, that searches look in
};

class NameIndex {
public:
    // Every individual from RIN 1 to the highest whose record is not empty, read from the database
    // in the current directory (it opens the record files itself). Empty when they cannot be opened.
    static NameIndex Read();

    std::size_t size() const { return entries_.size(); }
    NameEntry operator[](std::size_t i) const {
        const Entry& e = entries_[i];
        return NameEntry{e.RIN, texts_.data() + e.textAt, std::string_view(keys_).substr(e.keyAt, e.keyLength)};
    }

    // Positions, in order, of the entries whose name holds every word of `query` (words are split
    // at spaces and commas; case and accents are ignored). A query without words matches all.
    std::vector<std::size_t> Find(const std::string& query) const;

private:
    // The lines and keys of all entries lie in two texts, each line ended by a NUL: a few large
    // blocks to make and free rather than two small ones per individual.
    struct Entry {
        WORD RIN;
        std::uint32_t textAt, keyAt, keyLength;
    };
    std::vector<Entry> entries_;
    std::string texts_, keys_;
};

// The list line of one individual: the surname with a to z in upper case, a comma and the given
// names, the birth date in parentheses when there is one, " - " and the RIN.
std::string NameListText(WORD rin, const std::string& surname, const std::string& givenNames,
                         const std::string& birthDate);

// A UTF-8 text for searching: letters in lower case with their accents taken off ("É" "e", "ß"
// "ss", "Æ" "ae"); other characters unchanged.
std::string FoldForSearch(const std::string& text);
