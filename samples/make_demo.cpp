// Builds a KYN database from its readable source (samples/demo.txt; the format is described there).
//   kyn_make_demo SOURCE OUTPUT_DIRECTORY
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/DatabaseBuilder.h"

namespace {

using kyntest::DatabaseBuilder;
using kyntest::EncodeCp1252;

// A mistake in the source text, as opposed to a failure of the system. build catches this type
// alone to put the file name and line number before the message; other exceptions pass through
// unchanged.
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// For " a b " the bounds become 1 and 4, giving "a b"; a text of blanks only ends with both bounds
// equal and gives "". The casts are needed because the character tests are undefined for negative
// char values, which bytes above 127 can be.
std::string trim(const std::string& text) {
    std::size_t a = 0, b = text.size();
    while (a < b && std::isspace(static_cast<unsigned char>(text[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(text[b - 1]))) --b;
    return text.substr(a, b - a);
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Parts are trimmed and empty ones kept, so positions stay meaningful: "Boston,,,USA" gives four
// parts. An empty text gives no parts at all.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(trim(part));
    // getline reports no part after a final separator, so it is added here. "1700/" thus gives
    // "1700" and "", and parseDate can rely on two parts wherever it saw a slash.
    if (!text.empty() && text.back() == separator) parts.push_back("");
    return parts;
}

// Digits only, without sign or blanks. The limit of five digits keeps stoul from overflowing, and
// high must fit a WORD for the final cast to keep the value.
WORD number(const std::string& text, unsigned high) {
    if (text.empty() || text.size() > 5) throw SourceError("bad number '" + text + "'");
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) throw SourceError("bad number '" + text + "'");
    const unsigned long value = std::stoul(text);
    if (value > high) throw SourceError("number out of range: " + text);
    return static_cast<WORD>(value);
}

// "12 Jan 1890", "abt 1850", "bef 11 Feb 1700/1701", "aft May 1900", "3 Apr", "COMPLETED".
KYNDATE parseDate(const std::string& text) {
    static const char* const kMonths[12] = {"jan", "feb", "mar", "apr", "may", "jun",
                                            "jul", "aug", "sep", "oct", "nov", "dec"};
    static const char* const kStatus[12] = {"see notes", "submitted", "cleared", "uncleared", "completed", "cancelled",
                                            "stillborn", "infant",    "dns/can", "dns",       "bic",       "child"};
    KYNDATE date;
    const std::string t = lower(trim(text));
    if (t.empty()) return date;
    // Status words are compared with the whole text before it is cut into words, as "see notes" is
    // two words. The position sets the number: "completed" is entry 4 and becomes status 17.
    for (WORD i = 0; i < 12; ++i)
        if (t == kStatus[i]) return kyntest::Status(static_cast<WORD>(13 + i));
    std::istringstream in(t);
    std::string word;
    // 2 stands for a date without a qualifier; bef, abt and aft replace it with 0, 1 and 3.
    date.Modifier = 2;
    bool first = true;
    // "bef 11 Feb 1700/1701" runs as modifier 0, day 11, month 2, then year 1700 with dual year 1.
    // A qualifier counts only as the first word; later it is looked up as a month and rejected.
    while (in >> word) {
        if (first && (word == "bef" || word == "abt" || word == "aft")) {
            date.Modifier = word == "bef" ? 0 : word == "abt" ? 1 : 3;
        } else if (std::isalpha(static_cast<unsigned char>(word[0]))) {
            bool found = false;
            for (WORD m = 0; m < 12; ++m)
                if (word == kMonths[m]) {
                    date.Month = static_cast<WORD>(m + 1);
                    found = true;
                }
            if (!found) throw SourceError("bad date '" + text + "'");
        } else if (word.find('/') != std::string::npos) {
            const std::vector<std::string> years = split(word, '/');
            date.Year = number(years.at(0), 4095);
            const WORD dual = number(years.at(1), 4095);
            // The second year is written in full and stored as its distance from the first, which
            // has to fit one byte. 1700/1701 gives 1, while 1700/01 is refused because 1 is not
            // above 1700.
            if (dual <= date.Year || dual - date.Year > 255) throw SourceError("bad dual year '" + word + "'");
            date.DualYear = static_cast<WORD>(dual - date.Year);
        } else if (date.Month == 0 && date.Day == 0 && word.size() <= 2) {
            // A number of one or two digits is the day only while neither day nor month is set. "3
            // Apr" gives day 3, but in "Apr 3" the 3 falls through to the year.
            date.Day = number(word, 31);
        } else {
            date.Year = number(word, 4095);
        }
        first = false;
    }
    return date;
}

// Levels that are not given stay empty. The count is checked before the loop because the place has
// room for four.
kyntest::Place parsePlace(const std::string& text) {
    kyntest::Place place{};
    if (trim(text).empty()) return place;
    const std::vector<std::string> levels = split(text, ',');
    if (levels.size() > 4) throw SourceError("a place has at most four levels: '" + text + "'");
    for (std::size_t i = 0; i < levels.size(); ++i) place[i] = EncodeCp1252(levels[i]);
    return place;
}

// "DATE | PLACE-OR-TEMPLE"
std::pair<KYNDATE, std::string> dateAnd(const std::string& value) {
    // Only the first bar separates, so further ones stay in the second part. "| SLAKE" gives an
    // empty date with a temple, and a value without a bar is all date.
    const std::size_t bar = value.find('|');
    if (bar == std::string::npos) return {parseDate(value), std::string()};
    return {parseDate(value.substr(0, bar)), trim(value.substr(bar + 1))};
}

// The source is read once: people are added to the builder as they appear, while families are kept
// as text and resolved when all ids are known. The output directory is touched only after that, so
// a mistake in the source leaves nothing behind.
void build(const std::string& sourcePath, const std::string& outputDirectory) {
    std::ifstream source(sourcePath);
    if (!source) throw std::runtime_error("cannot read " + sourcePath);
    DatabaseBuilder builder;
    std::map<std::string, WORD> rins;
    // The values stay unparsed until the second pass; line is that of the family header, for its
    // error messages.
    struct PendingFamily {
        int line;
        std::map<std::string, std::string> keys;
    };
    std::vector<PendingFamily> families;
    kyntest::Submitter submitter;
    bool hasSubmitter = false;

    enum { None, InPerson, InFamily, InSubmitter } block = None;
    // Set together with block at each person line, so it points to the current person whenever
    // block is InPerson.
    kyntest::Person* person = nullptr;
    std::string line;
    int lineNumber = 0;
    try {
        while (std::getline(source, line)) {
            ++lineNumber;
            // A hash sign starts a comment anywhere in a line, so no value can contain one.
            const std::size_t hash = line.find('#');
            if (hash != std::string::npos) line.resize(hash);
            line = trim(line);
            if (line.empty()) continue;
            // The first equals sign decides: a line without one opens a block, and a value may
            // contain more of them.
            const std::size_t equals = line.find('=');
            if (equals == std::string::npos) {
                std::istringstream in(line);
                std::string kind, id;
                in >> kind >> id;
                if (kind == "person") {
                    // Ids are compared as written, so "Ann" and "ann" are two people, unlike keys,
                    // which are lowered first.
                    if (id.empty() || rins.count(id)) throw SourceError("person needs a new id");
                    // The person starts blank and is filled in place by the key lines that follow.
                    rins[id] = builder.AddPerson({});
                    person = &builder.PersonAt(rins[id]);
                    block = InPerson;
                } else if (kind == "family") {
                    families.push_back({lineNumber, {}});
                    block = InFamily;
                } else if (kind == "submitter") {
                    hasSubmitter = true;
                    block = InSubmitter;
                } else {
                    throw SourceError("expected person, family or submitter");
                }
                continue;
            }
            const std::string key = lower(trim(line.substr(0, equals)));
            const std::string value = trim(line.substr(equals + 1));
            if (block == InPerson) {
                kyntest::Person& p = *person;
                if (key == "surname")
                    p.surname = EncodeCp1252(value);
                else if (key == "given") {
                    // "John | Henry" fills the first two names and leaves the third as it was.
                    const std::vector<std::string> given = split(value, '|');
                    if (given.size() > 3) throw SourceError("at most three given names");
                    std::string* slots[3] = {&p.given1, &p.given2, &p.given3};
                    for (std::size_t i = 0; i < given.size(); ++i) *slots[i] = EncodeCp1252(given[i]);
                } else if (key == "title")
                    p.title = EncodeCp1252(value);
                else if (key == "sex")
                    p.sex = value.empty() ? '\0' : value[0];
                else if (key == "birth") {
                    // One line carries both the date and the place, so repeating the key replaces
                    // both, even with an empty place.
                    auto [d, pl] = dateAnd(value);
                    p.birth = d;
                    p.birthPlace = parsePlace(pl);
                } else if (key == "christening") {
                    auto [d, pl] = dateAnd(value);
                    p.christening = d;
                    p.christeningPlace = parsePlace(pl);
                } else if (key == "death") {
                    auto [d, pl] = dateAnd(value);
                    p.death = d;
                    p.deathPlace = parsePlace(pl);
                } else if (key == "burial") {
                    auto [d, pl] = dateAnd(value);
                    p.burial = d;
                    p.burialPlace = parsePlace(pl);
                } else if (key == "baptism") {
                    // For ordinances the part after the bar is a temple, kept as one text and not
                    // cut at commas.
                    auto [d, t] = dateAnd(value);
                    p.baptism = d;
                    p.baptismTemple = EncodeCp1252(t);
                } else if (key == "endowment") {
                    auto [d, t] = dateAnd(value);
                    p.endowment = d;
                    p.endowmentTemple = EncodeCp1252(t);
                } else if (key == "sealing") {
                    auto [d, t] = dateAnd(value);
                    p.sealingToParents = d;
                    p.sealingToParentsTemple = EncodeCp1252(t);
                } else
                    throw SourceError("unknown person key '" + key + "'");
            } else if (block == InFamily) {
                // A repeated key keeps its last value. Unknown keys are noticed only in the second
                // pass.
                families.back().keys[key] = value;
            } else if (block == InSubmitter) {
                const std::string text = EncodeCp1252(value);
                if (key == "name")
                    submitter.name = text;
                else if (key == "address1")
                    submitter.address1 = text;
                else if (key == "address2")
                    submitter.address2 = text;
                else if (key == "address3")
                    submitter.address3 = text;
                else if (key == "telephone")
                    submitter.telephone = text;
                else
                    throw SourceError("unknown submitter key '" + key + "'");
            } else {
                throw SourceError("a key outside any block");
            }
        }
        // Families after all people, so that they may name people defined later in the file.
        for (const PendingFamily& f : families) {
            // Errors from here on should name the family's own line, not the end of the file where
            // reading stopped.
            lineNumber = f.line;
            // RIN 0 stands for nobody, so "wife =" means no wife. An id that is given but unknown
            // is an error.
            auto rinOf = [&rins](const std::string& id) -> WORD {
                if (id.empty()) return 0;
                auto it = rins.find(id);
                if (it == rins.end()) throw SourceError("unknown person '" + id + "'");
                return it->second;
            };
            kyntest::Marriage m;
            // The map yields keys in alphabetical order, not source order, which is harmless
            // because each key sets its own fields.
            for (const auto& [key, value] : f.keys) {
                if (key == "husband")
                    m.husband = rinOf(value);
                else if (key == "wife")
                    m.wife = rinOf(value);
                else if (key == "children") {
                    // Ids are separated by blanks, and the children keep the order in which they
                    // are written.
                    std::istringstream in(value);
                    std::string id;
                    while (in >> id) m.children.push_back(rinOf(id));
                } else if (key == "marriage") {
                    auto [d, pl] = dateAnd(value);
                    m.date = d;
                    m.place = parsePlace(pl);
                } else if (key == "sealing") {
                    auto [d, t] = dateAnd(value);
                    m.sealing = d;
                    m.sealingTemple = EncodeCp1252(t);
                } else
                    throw SourceError("unknown family key '" + key + "'");
            }
            builder.AddMarriage(m);
        }
    } catch (const SourceError& error) {
        throw std::runtime_error(sourcePath + ":" + std::to_string(lineNumber) + ": " + error.what());
    }
    // A source without a submitter block leaves the builder's own state for it untouched.
    if (hasSubmitter) builder.SetSubmitter(submitter);
    builder.SetNoise(1952);
    std::filesystem::create_directories(outputDirectory);
    builder.Write(outputDirectory);
}

}  // namespace

int main(int argc, char** argv) {
    // The exit code is 2 for wrong arguments, 1 when the build fails and 0 when the database is
    // written.
    if (argc != 3) {
        std::cerr << "usage: kyn_make_demo SOURCE OUTPUT_DIRECTORY\n";
        return 2;
    }
    try {
        build(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "kyn_make_demo: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
