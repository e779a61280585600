#include "gedcom/import.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "database/field_text.h"
#include "database/record_files.h"
#include "database/records.h"
#include "gedcom/reader.h"

namespace {

constexpr unsigned kMostRecords = 65535;
constexpr std::size_t kSubmitterLength[5] = {40, 40, 40, 40, 25};

// ---- Texts -----------------------------------------------------------------------------------------

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Control characters (CONT's line breaks among them) become spaces; spaces at both ends go.
std::string PlainText(std::string_view value) {
    std::string out(value);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    const std::size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
        std::size_t end = pos;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
        if (end > pos) out.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    return out;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

unsigned DigitsValue(std::string_view digits) {  // at most 7 digits are looked at: no overflow
    unsigned n = 0;
    for (char c : digits.substr(0, 7)) n = n * 10 + static_cast<unsigned>(c - '0');
    return digits.size() > 7 ? 9999999u : n;
}

// ---- Dates -----------------------------------------------------------------------------------------

// GEDCOM's month, or the English name written out ("June").
int MonthOf(std::string_view word) {
    static const char* const kNames[12] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                           "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
    if (word.size() < 3 || word.size() > 9) return 0;
    std::string w(word);
    for (char& c : w)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (int m = 0; m < 12; ++m) {
        const std::string_view name = kNames[m];
        if (w == name.substr(0, 3) || w == name) return m + 1;
    }
    return 0;
}

// The words of a date written out as some programs write it, "Saturday, 3rd June 1865", made the
// words GEDCOM has: the weekday left out, commas and ordinal endings taken off.
void PlainDateWords(std::vector<std::string_view>& tokens) {
    static const char* const kDays[] = {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"};
    for (std::string_view& t : tokens)
        while (!t.empty() && t.back() == ',') t.remove_suffix(1);
    if (!tokens.empty()) {
        std::string first(tokens.front());
        for (char& c : first)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        for (const char* day : kDays)
            if (first == day || first == std::string_view(day).substr(0, 3)) {
                tokens.erase(tokens.begin());
                break;
            }
    }
    for (std::string_view& t : tokens) {
        if (t.size() < 3 || !(t[0] >= '0' && t[0] <= '9')) continue;
        const std::string end = std::string(t.substr(t.size() - 2));
        const std::string lower = {static_cast<char>(end[0] | 0x20), static_cast<char>(end[1] | 0x20)};
        if ((lower == "st" || lower == "nd" || lower == "rd" || lower == "th") &&
            std::all_of(t.begin(), t.end() - 2, [](char c) { return c >= '0' && c <= '9'; }))
            t.remove_suffix(2);
    }
    tokens.erase(std::remove_if(tokens.begin(), tokens.end(), [](std::string_view t) { return t.empty(); }),
                 tokens.end());
}

int StatusOf(std::string_view text) {
    std::string w = Upper(Trim(text));
    if (w == "CANCELED") w = "CANCELLED";
    for (unsigned month = 13; month <= 24; ++month)
        if (w == OrdinanceStatusWord(month)) return static_cast<int>(month);
    return 0;
}

// A status word at the start of `text`, whole (DNS/CAN before DNS): its code, and in *rest what
// follows it; 0 when the text does not begin with one.
int LeadingStatus(std::string_view text, std::string_view* rest) {
    text = Trim(text);
    int best = 0;
    std::size_t bestLength = 0;
    auto consider = [&](int code, std::string_view word) {
        if (word.size() <= bestLength || text.size() < word.size()) return;
        if (Upper(text.substr(0, word.size())) != word) return;
        if (text.size() > word.size() && text[word.size()] != ' ' && text[word.size()] != '\t') return;
        best = code;
        bestLength = word.size();
    };
    for (unsigned month = 13; month <= 24; ++month) consider(static_cast<int>(month), OrdinanceStatusWord(month));
    consider(18, "CANCELED");
    if (best != 0) *rest = Trim(text.substr(bestLength));
    return best;
}

// A temple code as files of the KYN era write it after an ordinance's date or status: one to five
// letters that are no month and no word that can end a date.
bool IsTempleCode(std::string_view word) {
    if (word.empty() || word.size() > 5) return false;
    for (char c : word)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    static const char* const kDateWords[] = {"AND", "TO", "BC", "AD"};
    const std::string w = Upper(word);
    for (const char* dateWord : kDateWords)
        if (w == dateWord) return false;
    return MonthOf(word) == 0;
}

int QualifierOf(std::string_view word) {
    std::string w = Upper(word);
    if (!w.empty() && w.back() == '.') w.pop_back();
    if (w == "ABT" || w == "CAL" || w == "EST" || w == "ABOUT" || w == "CIRCA" || w == "CA" || w == "C") return 1;
    if (w == "BEF" || w == "BEFORE") return 0;
    if (w == "AFT" || w == "AFTER") return 3;
    return -1;
}

// The words of a date after its qualifier: the month found (with the day before it), the year
// and dual year of a "year/dual" word, and the numbers not yet placed.
struct DateWords {
    std::string_view yearText, dualText;
    bool hasMonth = false;
    std::vector<std::string_view> numbers;
};

// Splits a "year/dual" word and finds the month; false when the words are no date.
bool ScanDateWords(const std::vector<std::string_view>& rest, bool phrase, KYNDATE& d, DateWords& w) {
    for (std::size_t k = 0; k < rest.size(); ++k) {
        std::string_view t = rest[k];
        const std::size_t slash = t.find('/');
        if (slash != std::string_view::npos) {
            if (k + 1 != rest.size() || !w.dualText.empty()) return false;
            w.dualText = t.substr(slash + 1);
            if (!AllDigits(w.dualText)) return false;
            t = t.substr(0, slash);
            if (t.empty()) {
                if (!phrase) return false;
                continue;
            }
            if (!AllDigits(t)) return false;
            w.yearText = t;
            continue;
        }
        const int month = MonthOf(t);
        if (month != 0) {
            if (w.hasMonth || !w.yearText.empty()) return false;
            w.hasMonth = true;
            d.Month = static_cast<WORD>(month);
            if (w.numbers.size() > 1) return false;
            if (w.numbers.size() == 1) d.Day = static_cast<WORD>(DigitsValue(w.numbers[0]));
            w.numbers.clear();
            continue;
        }
        if (!AllDigits(t)) return false;
        w.numbers.push_back(t);
    }
    return true;
}

// Numbers left: after the month, one is the year; without a month, "day year", or one number
// that is a year (a phrase's is the day).
bool PlaceNumbers(bool phrase, KYNDATE& d, DateWords& w) {
    const std::vector<std::string_view>& numbers = w.numbers;
    if (w.hasMonth) {
        if (numbers.size() > 1 || (numbers.size() == 1 && !w.yearText.empty())) return false;
        if (numbers.size() == 1) w.yearText = numbers[0];
    } else if (numbers.size() == 2 && w.yearText.empty()) {
        d.Day = static_cast<WORD>(DigitsValue(numbers[0]));
        w.yearText = numbers[1];
    } else if (numbers.size() == 1 && w.yearText.empty()) {
        if (phrase)
            d.Day = static_cast<WORD>(DigitsValue(numbers[0]));
        else
            w.yearText = numbers[0];
    } else if (numbers.size() == 1 && !w.yearText.empty()) {
        d.Day = static_cast<WORD>(DigitsValue(numbers[0]));
    } else if (!numbers.empty()) {
        return false;
    }
    return true;
}

// "/01" names the last digits of the next year that has them; "/1702" a whole year; in a phrase
// without a year, "/N" is the offset itself.
void PlaceDualYear(const DateWords& w, KYNDATE& d, bool* dualFits) {
    unsigned alternative = DigitsValue(w.dualText);
    if (d.Year == 0) {
        d.DualYear = static_cast<WORD>(alternative <= 255 ? alternative : 0);
        *dualFits = alternative <= 255 && alternative != 0;
        return;
    }
    if (w.dualText.size() < w.yearText.size()) {
        unsigned scale = 1;
        for (std::size_t k = 0; k < w.dualText.size(); ++k) scale *= 10;
        alternative = d.Year / scale * scale + alternative;
        if (alternative <= d.Year) alternative += scale;
    }
    if (alternative > d.Year && alternative - d.Year <= 255)
        d.DualYear = static_cast<WORD>(alternative - d.Year);
    else
        *dualFits = false;
}

// The date part of a value: [qualifier] [day] [month] [year][/dual]; in a phrase (the system's own
// date text) a lone number without a month is the day, and "/N" may stand without a year.
bool ReadSimpleDate(const std::vector<std::string_view>& tokens, bool phrase, KYNDATE* date, bool* dualFits) {
    KYNDATE d;
    d.Modifier = 2;
    *dualFits = true;
    std::size_t i = 0;
    if (i < tokens.size()) {
        const int q = QualifierOf(tokens[i]);
        if (q >= 0) {
            d.Modifier = static_cast<WORD>(q);
            ++i;
        }
    }
    std::vector<std::string_view> rest(tokens.begin() + static_cast<long>(i), tokens.end());
    if (rest.empty()) return false;
    if (rest.size() == 1 && !(rest[0][0] >= '0' && rest[0][0] <= '9')) {
        const int status = StatusOf(rest[0]);
        if (status != 0 && d.Modifier == 2) {
            d.Month = static_cast<WORD>(status);
            *date = d;
            return true;
        }
    }
    DateWords w;
    if (!ScanDateWords(rest, phrase, d, w) || !PlaceNumbers(phrase, d, w)) return false;
    if (d.Day > 31) return false;
    if (!w.yearText.empty()) {
        const unsigned year = DigitsValue(w.yearText);
        if (year == 0 || year > 4095) return false;
        d.Year = static_cast<WORD>(year);
    }
    if (!phrase && d.Year == 0) return false;
    if (!w.dualText.empty()) PlaceDualYear(w, d, dualFits);
    if (d.Day == 0 && d.Month == 0 && d.Year == 0 && d.DualYear == 0) return false;
    *date = d;
    return true;
}

std::vector<std::string_view> TokensOf(std::string_view text) { return Words(text); }

// Splits "date (phrase)" of an INT value.
void SplitInterpreted(std::string_view value, std::string_view* date, std::string_view* phrase) {
    const std::size_t open = value.find('(');
    *date = Trim(value.substr(0, open));
    *phrase = std::string_view();
    if (open != std::string_view::npos) {
        std::string_view p = value.substr(open + 1);
        const std::size_t close = p.rfind(')');
        *phrase = Trim(close == std::string_view::npos ? p : p.substr(0, close));
    }
}

}  // namespace

DateReading ReadGEDCOMDate(std::string_view value, KYNDATE* date) {
    *date = KYNDATE{};
    std::string_view text = Trim(value);
    if (text.empty()) return DateReading::Empty;
    bool dualFits = true;
    auto result = [&](DateReading exact) { return dualFits ? exact : DateReading::Approximated; };

    if (text.front() == '(' && text.back() == ')') {  // a date phrase: the system's own date text, or nothing
        const std::vector<std::string_view> tokens = TokensOf(text.substr(1, text.size() - 2));
        return ReadSimpleDate(tokens, true, date, &dualFits) ? result(DateReading::Exact) : DateReading::Dropped;
    }
    bool otherCalendar = false;
    if (text.front() == '@') {
        const std::size_t end = text.find('@', 1);
        if (end == std::string_view::npos) return DateReading::Dropped;
        const std::string escape = Upper(text.substr(0, end + 1));
        // A year of the French Republican, Hebrew or Roman calendar is no year of the KYN date
        // (year 4 is 1795, 5560 is 1799): such a date is left out, never stored as a wrong one.
        if (escape == "@#DFRENCH R@" || escape == "@#DHEBREW@" || escape == "@#DROMAN@") return DateReading::Dropped;
        otherCalendar = escape != "@#DGREGORIAN@";
        text = Trim(text.substr(end + 1));
    }
    std::vector<std::string_view> tokens = TokensOf(text);
    PlainDateWords(tokens);
    if (tokens.empty()) return DateReading::Dropped;
    const std::string first = Upper(tokens[0]);
    DateReading kind = otherCalendar ? DateReading::OtherCalendar : DateReading::Exact;
    std::vector<std::string_view> part;
    int forcedModifier = -1;
    if (first == "INT") {
        std::string_view datePart, phrase;
        SplitInterpreted(text.substr(3), &datePart, &phrase);
        KYNDATE fromPhrase;
        bool phraseFits = true;
        if (!phrase.empty() && ReadSimpleDate(TokensOf(phrase), true, &fromPhrase, &phraseFits) &&
            fromPhrase.Year != 0 && fromPhrase.Month <= 12) {
            *date = fromPhrase;
            dualFits = phraseFits;
            return result(kind);
        }
        part = TokensOf(datePart);
    } else if (first == "BET" || first == "FROM") {
        const char* const separator = first == "BET" ? "AND" : "TO";
        std::size_t k = 1;
        while (k < tokens.size() && Upper(tokens[k]) != separator) ++k;
        part.assign(tokens.begin() + 1, tokens.begin() + static_cast<long>(k));
        forcedModifier = (first == "FROM" && k == tokens.size()) ? 3 : 1;
        if (first == "BET" && k == tokens.size()) return DateReading::Dropped;
        if (part.empty()) return DateReading::Dropped;
        kind = DateReading::Approximated;
    } else if (first == "TO") {
        part.assign(tokens.begin() + 1, tokens.end());
        forcedModifier = 0;
        kind = DateReading::Approximated;
    } else {
        part = tokens;
    }
    if (!part.empty() && Upper(part.back()) == "B.C.") return DateReading::Dropped;
    if (!ReadSimpleDate(part, false, date, &dualFits) || date->Month > 12) {
        *date = KYNDATE{};
        return DateReading::Dropped;
    }
    if (forcedModifier >= 0) date->Modifier = static_cast<WORD>(forcedModifier);
    return dualFits || kind != DateReading::Exact ? kind : DateReading::Approximated;
}

namespace {

// The slashes around the surname of a NAME value: the opening one begins the text or follows a space,
// the closing one is the next that ends the text or is followed by a space ("OS/2 /Warp/"). Without
// such slashes, the first slash and the next. npos where there is none.
void SurnameSlashes(std::string_view value, std::size_t* open, std::size_t* close) {
    *open = std::string_view::npos;
    for (std::size_t i = 0; i < value.size() && *open == std::string_view::npos; ++i)
        if (value[i] == '/' && (i == 0 || value[i - 1] == ' ' || value[i - 1] == '\t')) *open = i;
    if (*open == std::string_view::npos) *open = value.find('/');
    *close = std::string_view::npos;
    if (*open == std::string_view::npos) return;
    for (std::size_t i = *open + 1; i < value.size() && *close == std::string_view::npos; ++i)
        if (value[i] == '/' && (i + 1 == value.size() || value[i + 1] == ' ' || value[i + 1] == '\t')) *close = i;
    if (*close == std::string_view::npos) *close = value.find('/', *open + 1);
}

// An ordinance's DATE value: a date, or a status word in its place (with a temple code, or other
// text, after it), or a date with a temple code after it. A KYN ordinance date holds a status or a
// date, never both: a status followed by other text keeps the status, approximated.
DateReading ReadOrdinanceDate(std::string_view value, KYNDATE* date, std::string* temple) {
    *date = KYNDATE{};
    temple->clear();
    std::string_view rest;
    if (const int status = LeadingStatus(value, &rest)) {
        date->Month = static_cast<WORD>(status);
        if (rest.empty()) return DateReading::Exact;
        if (IsTempleCode(rest)) {
            *temple = Upper(rest);
            return DateReading::Exact;
        }
        return DateReading::Approximated;
    }
    std::string_view text = Trim(value);
    const std::vector<std::string_view> tokens = Words(text);
    if (tokens.size() >= 2 && IsTempleCode(tokens.back())) {
        *temple = Upper(tokens.back());
        text = Trim(text.substr(0, static_cast<std::size_t>(tokens.back().data() - text.data())));
    }
    DateReading reading = ReadGEDCOMDate(text, date);
    if (reading == DateReading::Dropped) temple->clear();
    date->DualYear = 0;  // ordinance dates hold no dual year
    return reading;
}

// ---- The import --------------------------------------------------------------------------------------

struct Person {
    int line = -1;  // the INDI record
    WORD rin = 0;
    char sex = 0;                  // the stored byte; 0 when the file has no SEX line
    std::vector<WORD> famc, fams;  // MRINs the INDI's own lines name, in order
    std::vector<unsigned> famcLines;  // the line numbers of famc
};

struct Family {
    int line = -1;
    WORD mrin = 0;
    WORD husband = 0, wife = 0;
    std::vector<WORD> children;
    std::vector<unsigned> childLines;  // of each child, the first line that names it (CHIL or FAMC)
    std::vector<int> childSealings;    // of each child, the SLGC line under its CHIL, or -1
};

class Importer {
public:
    Importer(const GEDCOMFile& file, const ImportOptions& options, ImportSummary& summary)
        : file_(file), options_(options), summary_(summary), used_(file.LineCount(), 0) {}

    // The database image of the file; false with the reason when the file cannot be one.
    [[nodiscard]] bool Run(std::unique_ptr<DatabaseImage>* image, std::string* reason);

private:
    void Use(int line) { used_[static_cast<std::size_t>(line)] = 1; }
    void UseAll(int line) {
        Use(line);
        for (int c = file_.FirstChild(line); c >= 0; c = file_.Next(c)) UseAll(c);
    }
    int Child(int line, std::string_view tag) {
        const int c = file_.Child(line, tag);
        if (c >= 0) Use(c);
        return c;
    }
    std::string_view Value(int line) const { return line >= 0 ? file_[line].value : std::string_view(); }

    bool Number(const std::vector<int>& records, std::vector<WORD>& numbers, bool* byId, const char* what,
                std::string* reason);
    WORD Resolve(const std::unordered_map<std::string_view, WORD>& ids, std::string_view value) {
        const auto it = ids.find(PointerId(value));
        if (it == ids.end() || PointerId(value).empty()) {
            ++summary_.linksDropped;
            return 0;
        }
        return it->second;
    }
    std::string Encode(std::string_view utf8, std::size_t length) {
        const bool printable = std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
        std::string bytes = printable ? std::string(Trim(utf8))
                                      : EncodeCodePage(PlainText(utf8), options_.codePage, &summary_.charactersReplaced);
        if (bytes.size() > length) {
            bytes.resize(length);
            while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
            ++summary_.textsCut;
        }
        return bytes;
    }
    WORD Text(std::string_view utf8) {
        WORD index = 0;
        if (!image_->Text(Encode(utf8, name2::NameTextLength), &index)) poolFull_ = true;
        return index;
    }
    void Count(DateReading reading) {
        switch (reading) {
        case DateReading::Approximated: ++summary_.datesApproximated; break;
        case DateReading::OtherCalendar: ++summary_.otherCalendars; break;
        case DateReading::Dropped: ++summary_.datesDropped; break;
        default: break;
        }
    }
    KYNDATE Date(int dateLine) {
        KYNDATE date;
        if (dateLine >= 0) Count(ReadGEDCOMDate(Value(dateLine), &date));
        return date;
    }
    // The first word of a value that is one word or a code (SEX, TEMP, STAT); the lines that
    // continue it are skipped and counted.
    std::string_view Word(int line) {
        if (file_[line].continuations != 0) {
            summary_.tagsSkipped += file_[line].continuations;
            summary_.skippedTags["CONC/CONT"] += file_[line].continuations;
        }
        std::vector<std::string_view> first = Words(file_.FirstLine(line));
        return first.empty() ? std::string_view() : first.front();
    }
    void Event(DatabaseImage::File file, WORD record, int line, unsigned dateOffset, int dualOffset,
               unsigned placeOffset);
    void Ordinance(DatabaseImage::File file, WORD record, int line, unsigned dateOffset, unsigned templeOffset);
    void Place(DatabaseImage::File file, WORD record, unsigned offset, std::string_view value);
    void Name(const Person& person, int indi);
    void Submitter();
    void MovePartners(const std::vector<Person>& people, std::vector<Family>& families);
    void DropLoops(const std::vector<Person>& people, std::vector<Family>& families, std::vector<WORD>& parentsOf);
    void CountSkipped(int line);  // the lines under a used line that were not read
    // The phases of Run, in their order.
    bool NumberRecords(std::string* reason);
    void ReadIndividuals();
    void ReadFamilies();
    void AddIndividualsLinks();
    void ChooseParents();
    void SexFromRoles();
    std::vector<std::vector<WORD>> Marriages() const;
    void WriteIndividuals();
    void WriteFamilies();
    void CountUnread();

    const GEDCOMFile& file_;
    const ImportOptions& options_;
    ImportSummary& summary_;
    std::vector<char> used_;
    DatabaseImage* image_ = nullptr;
    bool poolFull_ = false;
    // What the phases hand on: the INDI and FAM records in file order with their numbers, the
    // people and families by number, each person's parents' marriage and sealing under a CHIL.
    std::vector<int> indis_, fams_;
    std::vector<WORD> rins_, mrins_;
    std::unordered_map<std::string_view, WORD> rinOf_, mrinOf_;
    WORD highestRIN_ = 0, highestMRIN_ = 0;
    std::vector<Person> people_;
    std::vector<Family> families_;
    std::vector<WORD> parentsOf_;
    std::vector<int> sealingUnderChil_;
};

bool Importer::Number(const std::vector<int>& records, std::vector<WORD>& numbers, bool* byId, const char* what,
                      std::string* reason) {
    if (records.size() > kMostRecords) {
        *reason =
            "the file has " + std::to_string(records.size()) + " " + what + "; a KYN database holds at most 65,535";
        return false;
    }
    numbers.assign(records.size(), 0);
    std::string_view prefix;
    bool ok = !records.empty();
    bool hasOne = false;
    std::unordered_set<unsigned> seen;
    for (std::size_t k = 0; ok && k < records.size(); ++k) {
        const std::string_view id = file_[records[k]].xref;
        std::size_t digits = id.size();
        while (digits > 0 && id[digits - 1] >= '0' && id[digits - 1] <= '9') --digits;
        const std::string_view head = id.substr(0, digits), tail = id.substr(digits);
        if (tail.empty() || (k > 0 && head != prefix)) {
            ok = false;
            break;
        }
        prefix = head;
        const unsigned n = DigitsValue(tail);
        if (n == 0 || n > kMostRecords || !seen.insert(n).second) ok = false;
        hasOne = hasOne || n == 1;
        numbers[k] = static_cast<WORD>(n);
    }
    *byId = ok && hasOne;
    if (!*byId)
        for (std::size_t k = 0; k < records.size(); ++k) numbers[k] = static_cast<WORD>(k + 1);
    return true;
}

void Importer::Place(DatabaseImage::File file, WORD record, unsigned offset, std::string_view value) {
    std::vector<std::string_view> levels;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = value.find(',', start);
        levels.push_back(value.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (levels.size() > 4) {  // the first three and the last; counted when a level with text goes
        for (std::size_t k = 3; k + 1 < levels.size(); ++k)
            if (levels[k].find_first_not_of(" \t") != std::string_view::npos) {
                ++summary_.placesShortened;
                break;
            }
        levels[3] = levels.back();
        levels.resize(4);
    }
    for (std::size_t k = 0; k < levels.size(); ++k)
        image_->SetWord(file, record, offset + static_cast<unsigned>(2 * k), Text(levels[k]));
}

void Importer::Event(DatabaseImage::File file, WORD record, int line, unsigned dateOffset, int dualOffset,
                     unsigned placeOffset) {
    if (line < 0) return;
    Use(line);
    image_->SetDate(file, record, dateOffset, dualOffset, Date(Child(line, "DATE")));
    const int place = Child(line, "PLAC");
    if (place >= 0) Place(file, record, placeOffset, Value(place));
}

// An ordinance: its DATE (a date or a status, with a temple code after it in the old forms), else
// its STAT, else a NOTE that is one of the status words; its TEMP, else the DATE's temple code. PLAC
// has no field here (it is not the temple).
void Importer::Ordinance(DatabaseImage::File file, WORD record, int line, unsigned dateOffset, unsigned templeOffset) {
    if (line < 0) return;
    Use(line);
    KYNDATE date;
    std::string dateTemple;
    const int dateLine = Child(line, "DATE");
    if (dateLine >= 0) Count(ReadOrdinanceDate(Value(dateLine), &date, &dateTemple));
    const bool dated = date.Day != 0 || date.Month != 0 || date.Year != 0;
    const int stat = Child(line, "STAT");
    if (stat >= 0) {
        const std::string word = Upper(Word(stat));
        int status = StatusOf(word);
        if (status == 0 && word == "PRE-1970") {
            status = 17;  // done before 1970: completed
            if (!dated) ++summary_.datesApproximated;
        }
        if (dated) {
            // The date is kept; a status other than completed has no place beside it.
            if (status != 17 && status != static_cast<int>(date.Month)) ++summary_.datesApproximated;
        } else if (status == 0) {
            ++summary_.datesDropped;
        } else {
            date.Month = static_cast<WORD>(status);
        }
    } else if (!dated) {
        for (int c = file_.FirstChild(line); c >= 0; c = file_.Next(c))
            if (file_[c].tag == "NOTE" && StatusOf(Value(c)) != 0) {
                Use(c);
                date.Month = static_cast<WORD>(StatusOf(Value(c)));
                break;
            }
    }
    image_->SetDate(file, record, dateOffset, -1, date);
    const int temple = Child(line, "TEMP");
    const std::string code = temple >= 0 ? std::string(Word(temple)) : dateTemple;
    if (!code.empty()) image_->SetWord(file, record, templeOffset, Text(code));
    if (file_.Child(line, "FAMC") >= 0) Use(file_.Child(line, "FAMC"));  // the family is the parents' marriage
}

void Importer::Name(const Person& person, int indi) {
    const int nameLine = Child(indi, "NAME");
    std::string given, surname, suffix;
    if (nameLine >= 0) {
        const std::string_view value = Value(nameLine);
        std::size_t open, close;
        SurnameSlashes(value, &open, &close);
        if (open == std::string_view::npos) {
            given = PlainText(value);
        } else {
            given = PlainText(value.substr(0, open));
            surname = PlainText(
                value.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1));
            if (close != std::string_view::npos) suffix = PlainText(value.substr(close + 1));
        }
        const int givn = Child(nameLine, "GIVN"), surn = Child(nameLine, "SURN"), nsfx = Child(nameLine, "NSFX");
        if (givn >= 0) given = PlainText(Value(givn));
        if (surn >= 0) surname = PlainText(Value(surn));
        if (nsfx >= 0) suffix = PlainText(Value(nsfx));
    }
    if (suffix.empty()) {
        const int title = Child(indi, "TITL");
        if (title >= 0) suffix = PlainText(Value(title));
    }
    // Given names split at spaces (a comma stays with its word): the first two, and the rest in the third.
    const std::vector<std::string_view> parts = Words(given);
    std::string third;
    for (std::size_t k = 2; k < parts.size(); ++k) third += (k > 2 ? " " : "") + std::string(parts[k]);
    const WORD rin = person.rin;
    image_->SetWord(DatabaseImage::Indiv, rin, indiv2::Surname, Text(surname));
    if (parts.size() > 0) image_->SetWord(DatabaseImage::Indiv, rin, indiv2::Given1, Text(parts[0]));
    if (parts.size() > 1) image_->SetWord(DatabaseImage::Indiv, rin, indiv2::Given2, Text(parts[1]));
    if (parts.size() > 2) image_->SetWord(DatabaseImage::Indiv, rin, indiv2::Given3, Text(third));
    image_->SetWord(DatabaseImage::Indiv, rin, indiv2::Title, Text(suffix));
}

void Importer::Submitter() {
    int subm = -1;
    const std::vector<int>& records = file_.Records();
    int head = -1;
    for (int r : records)
        if (file_[r].tag == "HEAD") head = r;
    std::string_view wanted;
    if (head >= 0) {
        const int pointer = file_.Child(head, "SUBM");
        if (pointer >= 0) wanted = PointerId(Value(pointer));
    }
    for (int r : records)
        if (file_[r].tag == "SUBM" && (subm < 0 || (!wanted.empty() && file_[r].xref == wanted))) {
            if (subm >= 0 && file_[subm].xref == wanted) continue;
            subm = r;
        }
    if (subm < 0) return;
    Use(subm);
    std::string lines[5];
    const int name = Child(subm, "NAME");
    if (name >= 0) lines[0] = PlainText(Value(name));
    const int addr = Child(subm, "ADDR");
    if (addr >= 0) {
        bool positioned = false;
        for (int k = 0; k < 3; ++k) {
            const int adr = Child(addr, k == 0 ? "ADR1" : k == 1 ? "ADR2" : "ADR3");
            if (adr >= 0) {
                lines[1 + k] = PlainText(Value(adr));
                positioned = true;
            }
        }
        if (!positioned) {  // the address's own lines, the fourth and later joined to the third
            std::string_view value = Value(addr);
            int k = 0;
            std::size_t start = 0;
            while (start <= value.size()) {
                const std::size_t end = std::min(value.find('\n', start), value.size());
                const std::string line = PlainText(value.substr(start, end - start));
                if (k < 3)
                    lines[1 + k++] = line;
                else if (!line.empty())
                    lines[3] += (lines[3].empty() ? "" : ", ") + line;
                start = end + 1;
            }
        }
        // City, state, postal code and country where the lines do not hold them already.
        std::string city;
        for (const char* tag : {"CITY", "STAE", "POST"}) {
            const int c = Child(addr, tag);
            if (c < 0 || PlainText(Value(c)).empty()) continue;
            city += (city.empty() ? "" : std::string(tag) == "POST" ? " " : ", ") + PlainText(Value(c));
        }
        const int country = Child(addr, "CTRY");
        for (const std::string& extra : {city, country >= 0 ? PlainText(Value(country)) : std::string()}) {
            if (extra.empty()) continue;
            bool present = false;
            for (int k = 1; k <= 3; ++k) present = present || lines[k].find(extra) != std::string::npos;
            if (present) continue;
            int last = 0;
            for (int k = 1; k <= 3; ++k)
                if (!lines[k].empty()) last = k;
            if (last < 3)
                lines[last + 1] = extra;
            else
                lines[3] += ", " + extra;
        }
    }
    const int phone = Child(subm, "PHON");
    if (phone >= 0) lines[4] = PlainText(Value(phone));
    // This system's export names a submitter it does not have "Unknown".
    bool ownExport = false;
    if (head >= 0) ownExport = Trim(Value(file_.Child(head, "SOUR"))) == "KYNVW";
    if (ownExport && lines[0] == "Unknown" && lines[1].empty() && lines[2].empty() && lines[3].empty() &&
        lines[4].empty())
        lines[0].clear();
    for (int k = 0; k < 5; ++k) image_->SetSubmitterLine(k + 1, Encode(lines[k], kSubmitterLength[k]));
}

// HUSB and WIFE that contradict the partners' sex: both contradicting, or one while the other's sex
// is not recorded, are swapped; a lone partner goes to the slot of his or her sex; partners of one
// sex keep the family's slots.
void Importer::MovePartners(const std::vector<Person>& people, std::vector<Family>& families) {
    auto recorded = [&people](WORD rin) { return people[rin].sex == 'M' || people[rin].sex == 'F'; };
    for (Family& f : families) {
        if (f.line < 0) continue;
        const bool husbandWrong = f.husband != 0 && people[f.husband].sex == 'F';
        const bool wifeWrong = f.wife != 0 && people[f.wife].sex == 'M';
        if (!husbandWrong && !wifeWrong) continue;
        const bool swap = f.husband == 0 || f.wife == 0 || (husbandWrong && wifeWrong) ||
                          (husbandWrong && !recorded(f.wife)) || (wifeWrong && !recorded(f.husband));
        if (!swap) continue;
        std::swap(f.husband, f.wife);
        ++summary_.partnersMoved;
    }
}

// The parent links kept so far and an order of the people in which every child stands before its
// parents, mended where a new link breaks it (Pearce and Kelly's dynamic topological order): a
// link that agrees with the order costs nothing, one that does not costs the people between its
// two ends.
class AncestorOrder {
public:
    AncestorOrder(const std::vector<Family>& families, const std::vector<WORD>& parentsOf)
        : families_(families), kept_(parentsOf), ownFamilies_(parentsOf.size()), order_(parentsOf.size(), 0),
          seen_(parentsOf.size(), 0) {
        for (const Family& f : families)
            for (WORD partner : {f.husband, f.wife})
                if (partner != 0) ownFamilies_[partner].push_back(f.mrin);
    }

    // The order of the whole tree, children before parents, from one walk; false when there is a
    // loop (a parent met again on the path).
    bool Start();
    // Forgets every link: they are added again one by one.
    void Clear() { std::fill(kept_.begin(), kept_.end(), 0); }
    void Keep(WORD child, WORD family) { kept_[child] = family; }
    // Adds the link child -> parent to the order; false when the parent is the child or one of
    // its descendants (the link would close a loop).
    bool Add(WORD child, WORD parent);

private:
    template <typename Visit>
    void ForParents(WORD rin, const Visit& visit) const {
        if (kept_[rin] == 0) return;
        for (WORD parent : {families_[kept_[rin]].husband, families_[kept_[rin]].wife})
            if (parent != 0) visit(parent);
    }
    template <typename Visit>
    void ForChildren(WORD rin, const Visit& visit) const {
        for (WORD m : ownFamilies_[rin])
            for (WORD child : families_[m].children)
                if (kept_[child] == m) visit(child);
    }
    bool Ancestors(WORD child, WORD parent);  // into forward_; false when the child is among them
    void Descendants(WORD child, WORD parent);  // into backward_
    void Reorder();

    const std::vector<Family>& families_;
    std::vector<WORD> kept_;  // each child's family among the links present
    std::vector<std::vector<WORD>> ownFamilies_;
    std::vector<unsigned> order_;
    std::vector<unsigned> seen_;
    unsigned walk_ = 0;
    std::vector<WORD> todo_, forward_, backward_;
};

bool AncestorOrder::Start() {
    const std::size_t n = kept_.size();
    std::vector<char> state(n, 0);  // 0 new, 1 on the path, 2 done
    unsigned next = static_cast<unsigned>(n);
    bool loop = false;
    std::vector<std::pair<WORD, int>> path;
    for (std::size_t start = 1; start < n; ++start) {
        if (state[start] != 0) continue;
        path.assign(1, {static_cast<WORD>(start), 0});
        state[start] = 1;
        while (!path.empty()) {
            const WORD rin = path.back().first;
            const int k = path.back().second++;
            const WORD m = kept_[rin];
            const WORD parent = k == 0 && m != 0 ? families_[m].husband : k == 1 && m != 0 ? families_[m].wife : 0;
            if (k >= 2) {
                state[rin] = 2;
                order_[rin] = --next;  // reversed finishing order: a child before its parents
                path.pop_back();
            } else if (parent != 0 && state[parent] == 1) {
                loop = true;
            } else if (parent != 0 && state[parent] == 0) {
                state[parent] = 1;
                path.push_back({parent, 0});
            }
        }
    }
    return !loop;
}

// The parent's ancestors that stand before the child: the child among them is a loop.
bool AncestorOrder::Ancestors(WORD child, WORD parent) {
    const unsigned upper = order_[child];
    forward_.clear();
    todo_.assign(1, parent);
    seen_[parent] = walk_;
    bool closes = false;
    while (!todo_.empty() && !closes) {
        const WORD rin = todo_.back();
        todo_.pop_back();
        forward_.push_back(rin);
        ForParents(rin, [&](WORD up) {
            if (up == child) closes = true;
            if (seen_[up] != walk_ && order_[up] < upper) {
                seen_[up] = walk_;
                todo_.push_back(up);
            }
        });
    }
    return !closes;
}

// The child's descendants that stand after the parent.
void AncestorOrder::Descendants(WORD child, WORD parent) {
    const unsigned lower = order_[parent];
    backward_.clear();
    todo_.assign(1, child);
    seen_[child] = walk_;
    while (!todo_.empty()) {
        const WORD rin = todo_.back();
        todo_.pop_back();
        backward_.push_back(rin);
        ForChildren(rin, [&](WORD down) {
            if (seen_[down] != walk_ && order_[down] > lower) {
                seen_[down] = walk_;
                todo_.push_back(down);
            }
        });
    }
}

// Both sets take their places again, the descendants' first.
void AncestorOrder::Reorder() {
    auto byOrder = [this](WORD a, WORD b) { return order_[a] < order_[b]; };
    std::sort(forward_.begin(), forward_.end(), byOrder);
    std::sort(backward_.begin(), backward_.end(), byOrder);
    std::vector<unsigned> places;
    for (WORD rin : backward_) places.push_back(order_[rin]);
    for (WORD rin : forward_) places.push_back(order_[rin]);
    std::sort(places.begin(), places.end());
    std::size_t k = 0;
    for (WORD rin : backward_) order_[rin] = places[k++];
    for (WORD rin : forward_) order_[rin] = places[k++];
}

bool AncestorOrder::Add(WORD child, WORD parent) {
    if (parent == child) return false;
    if (order_[child] < order_[parent]) return true;
    ++walk_;
    if (!Ancestors(child, parent)) return false;
    Descendants(child, parent);
    Reorder();
    return true;
}

// A parent link that would make a person his or her own ancestor is dropped: the links are taken
// in file order and the one that closes a loop is left out, so the result does not depend on the
// order of any table. AncestorOrder keeps the links taken so far in order, so even a loop through
// the whole file is read in linear time.
void Importer::DropLoops(const std::vector<Person>& people, std::vector<Family>& families,
                         std::vector<WORD>& parentsOf) {
    AncestorOrder order(families, parentsOf);
    if (order.Start()) return;

    struct Link {
        unsigned line;
        WORD child, family;
    };
    std::vector<Link> links;
    for (const Family& f : families)
        for (std::size_t k = 0; k < f.children.size(); ++k) links.push_back({f.childLines[k], f.children[k], f.mrin});
    std::sort(links.begin(), links.end(), [](const Link& a, const Link& b) { return a.line < b.line; });
    order.Clear();
    auto name = [this](int record) {
        const std::string_view xref = file_[record].xref;
        if (xref.empty()) return "the record of line " + std::to_string(file_[record].number);
        return std::string(xref.substr(0, 20)) + (xref.size() > 20 ? "..." : "");
    };
    for (const Link& link : links) {
        const Family& parents = families[link.family];
        order.Keep(link.child, link.family);
        bool fits = true;
        for (WORD parent : {parents.husband, parents.wife})
            if (parent != 0 && fits) fits = order.Add(link.child, parent);
        if (fits) continue;
        order.Keep(link.child, 0);
        Family& f = families[link.family];
        const auto at = std::find(f.children.begin(), f.children.end(), link.child) - f.children.begin();
        f.children.erase(f.children.begin() + at);
        f.childLines.erase(f.childLines.begin() + at);
        parentsOf[link.child] = 0;
        ++summary_.loopsDropped;
        if (summary_.loopsNamed.size() < 5)
            summary_.loopsNamed.push_back(name(people[link.child].line) + " as a child of " + name(f.line));
    }
}

void Importer::CountSkipped(int line) {
    // A skipped line whose tag one of its used siblings has is a second one of a kind already read.
    std::unordered_set<std::uint64_t> read;
    for (int c = file_.FirstChild(line); c >= 0; c = file_.Next(c))
        if (used_[static_cast<std::size_t>(c)] && file_[c].tag.size() <= 7) read.insert(file_[c].tagKey);
    for (int c = file_.FirstChild(line); c >= 0; c = file_.Next(c)) {
        if (used_[static_cast<std::size_t>(c)]) {
            CountSkipped(c);
            continue;
        }
        const std::string tag(file_[c].tag);
        ++summary_.tagsSkipped;
        ++summary_.skippedTags[tag];
        if (read.count(file_[c].tagKey)) summary_.secondEvents.insert(tag);
    }
}

bool Importer::Run(std::unique_ptr<DatabaseImage>* result, std::string* reason) {
    if (!NumberRecords(reason)) return false;
    ReadIndividuals();
    ReadFamilies();
    AddIndividualsLinks();
    MovePartners(people_, families_);
    ChooseParents();
    DropLoops(people_, families_, parentsOf_);
    SexFromRoles();
    if (options_.progress) options_.progress(80);

    auto image = std::make_unique<DatabaseImage>(highestRIN_, highestMRIN_);
    image_ = image.get();
    WriteIndividuals();
    WriteFamilies();
    Submitter();
    if (poolFull_) {
        *reason = "the file needs more than 65,535 different texts (names, places and temples)";
        return false;
    }
    CountUnread();
    summary_.texts = static_cast<unsigned>(image->TextCount());
    *result = std::move(image);
    return true;
}

// The records of the file numbered: RINs and MRINs, and the map from each cross-reference id to its
// number. HEAD and TRLR count as read.
bool Importer::NumberRecords(std::string* reason) {
    for (int r : file_.Records()) {
        const std::string_view tag = file_[r].tag;
        if (tag == "INDI")
            indis_.push_back(r);
        else if (tag == "FAM")
            fams_.push_back(r);
        else if (tag == "HEAD" || tag == "TRLR")
            UseAll(r);
    }
    if (!Number(indis_, rins_, &summary_.individualsById, "individuals", reason)) return false;
    if (!Number(fams_, mrins_, &summary_.familiesById, "families", reason)) return false;
    rinOf_.reserve(indis_.size());
    mrinOf_.reserve(fams_.size());
    // An id given twice (files merged by hand): the later record is read on its own, and every link
    // to the id reaches the first.
    auto index = [this](std::unordered_map<std::string_view, WORD>& ids, const std::vector<int>& records,
                        const std::vector<WORD>& numbers) {
        for (std::size_t k = 0; k < records.size(); ++k) {
            const std::string_view xref = file_[records[k]].xref;
            if (xref.empty() || ids.emplace(xref, numbers[k]).second) continue;
            ++summary_.duplicateIds;
            if (summary_.duplicatesNamed.size() < 5)
                summary_.duplicatesNamed.push_back(std::string(xref.substr(0, 20)) + (xref.size() > 20 ? "..." : ""));
        }
    };
    index(rinOf_, indis_, rins_);
    index(mrinOf_, fams_, mrins_);
    highestRIN_ = rins_.empty() ? 0 : *std::max_element(rins_.begin(), rins_.end());
    highestMRIN_ = mrins_.empty() ? 0 : *std::max_element(mrins_.begin(), mrins_.end());
    people_.resize(static_cast<std::size_t>(highestRIN_) + 1);
    families_.resize(static_cast<std::size_t>(highestMRIN_) + 1);
    return true;
}

// Each INDI's sex and the families its FAMC and FAMS lines name.
void Importer::ReadIndividuals() {
    for (std::size_t k = 0; k < indis_.size(); ++k) {
        Person& p = people_[rins_[k]];
        p.line = indis_[k];
        p.rin = rins_[k];
        Use(p.line);
        const int sex = Child(p.line, "SEX");
        if (sex >= 0) {
            const std::string s = Upper(Word(sex));
            p.sex = s == "M" || s == "MALE" ? 'M' : s == "F" || s == "FEMALE" ? 'F' : 'U';
            if (p.sex == 'U' && s != "U") ++summary_.sexesNotRecorded;
        }
        for (int c = file_.FirstChild(p.line); c >= 0; c = file_.Next(c)) {
            const std::string_view tag = file_[c].tag;
            if (!HasTag(file_[c], "FAMC", TagKey("FAMC")) && !HasTag(file_[c], "FAMS", TagKey("FAMS"))) continue;
            Use(c);
            const WORD m = Resolve(mrinOf_, Value(c));
            if (m == 0) continue;
            (tag == "FAMC" ? p.famc : p.fams).push_back(m);
            if (tag == "FAMC") p.famcLines.push_back(file_[c].number);
        }
    }
}

// Each FAM's partners and children, as its HUSB, WIFE and CHIL lines give them.
void Importer::ReadFamilies() {
    for (std::size_t k = 0; k < fams_.size(); ++k) {
        Family& f = families_[mrins_[k]];
        f.line = fams_[k];
        f.mrin = mrins_[k];
        Use(f.line);
        std::unordered_set<WORD> listed;
        for (int c = file_.FirstChild(f.line); c >= 0; c = file_.Next(c)) {
            const std::string_view tag = file_[c].tag;
            if (!HasTag(file_[c], "HUSB", TagKey("HUSB")) && !HasTag(file_[c], "WIFE", TagKey("WIFE")) &&
                !HasTag(file_[c], "CHIL", TagKey("CHIL")))
                continue;
            Use(c);
            const WORD rin = Resolve(rinOf_, Value(c));
            if (rin == 0) continue;
            if (tag == "CHIL") {
                if (listed.insert(rin).second) {
                    f.children.push_back(rin);
                    f.childLines.push_back(file_[c].number);
                    f.childSealings.push_back(file_.Child(c, "SLGC"));
                }
                continue;
            }
            WORD& slot = tag == "HUSB" ? f.husband : f.wife;
            if (slot != 0 || (tag == "WIFE" && f.husband == rin))
                ++summary_.linksDropped;
            else
                slot = rin;
        }
    }
}

// What the individuals' own lines add where the family is silent.
void Importer::AddIndividualsLinks() {
    for (Person& p : people_) {
        if (p.line < 0) continue;
        for (WORD m : p.fams) {
            Family& f = families_[m];
            if (f.husband == p.rin || f.wife == p.rin) continue;
            if (f.husband == 0 && p.sex != 'F')
                f.husband = p.rin;
            else if (f.wife == 0 && p.sex != 'M')
                f.wife = p.rin;
            else
                ++summary_.linksDropped;
        }
        for (std::size_t k = 0; k < p.famc.size(); ++k) {
            Family& f = families_[p.famc[k]];
            const auto it = std::find(f.children.begin(), f.children.end(), p.rin);
            if (it == f.children.end()) {
                f.children.push_back(p.rin);
                f.childLines.push_back(p.famcLines[k]);
                f.childSealings.push_back(-1);
            } else {
                unsigned& first = f.childLines[static_cast<std::size_t>(it - f.children.begin())];
                first = std::min(first, p.famcLines[k]);
            }
        }
    }
}

// A person has one parents' marriage: the first its FAMC lines name, else the first family listing
// it; the other families that list the child let it go. The sealing to parents written under a
// family's CHIL is the child's, when this is the parents' marriage and the INDI has none of its own.
void Importer::ChooseParents() {
    parentsOf_.assign(people_.size(), 0);
    std::vector<unsigned> listings(people_.size(), 0);
    for (const Family& f : families_)
        for (WORD child : f.children) ++listings[child];
    for (Person& p : people_) {
        if (p.line < 0 || listings[p.rin] == 0) continue;
        if (!p.famc.empty()) parentsOf_[p.rin] = p.famc.front();
        if (listings[p.rin] > 1) ++summary_.childrenInTwoFamilies;
    }
    sealingUnderChil_.assign(people_.size(), -1);
    for (Family& f : families_) {
        if (f.line < 0) continue;
        Family kept;
        for (std::size_t k = 0; k < f.children.size(); ++k) {
            const WORD child = f.children[k];
            if (parentsOf_[child] == 0) parentsOf_[child] = f.mrin;
            if (parentsOf_[child] != f.mrin) continue;
            kept.children.push_back(child);
            kept.childLines.push_back(f.childLines[k]);
            if (f.childSealings[k] >= 0 && file_.Child(people_[child].line, "SLGC") < 0)
                sealingUnderChil_[child] = f.childSealings[k];
        }
        f.children = std::move(kept.children);
        f.childLines = std::move(kept.childLines);
        f.childSealings.clear();
    }
}

// Sex from the role where the file gives none, so that the spouse lists work.
void Importer::SexFromRoles() {
    for (const Family& f : families_) {
        if (f.line < 0) continue;
        if (f.husband != 0 && people_[f.husband].sex == 0) people_[f.husband].sex = 'M';
        if (f.wife != 0 && people_[f.wife].sex == 0) people_[f.wife].sex = 'F';
    }
}

// Marriages of each person: FAMS order first, then the other families naming them, in file order.
std::vector<std::vector<WORD>> Importer::Marriages() const {
    std::vector<std::vector<WORD>> marriages(people_.size());
    for (const Person& p : people_)
        for (WORD m : p.fams)
            if ((families_[m].husband == p.rin || families_[m].wife == p.rin) &&
                std::find(marriages[p.rin].begin(), marriages[p.rin].end(), m) == marriages[p.rin].end())
                marriages[p.rin].push_back(m);
    for (std::size_t k = 0; k < fams_.size(); ++k) {
        const Family& f = families_[mrins_[k]];
        for (WORD partner : {f.husband, f.wife})
            if (partner != 0 &&
                std::find(marriages[partner].begin(), marriages[partner].end(), f.mrin) == marriages[partner].end())
                marriages[partner].push_back(f.mrin);
    }
    return marriages;
}

// The INDI2 records: names, events, ordinances, the parents' marriage and the chain of own marriages.
void Importer::WriteIndividuals() {
    using DI = DatabaseImage;
    const std::vector<std::vector<WORD>> marriages = Marriages();
    for (const Person& p : people_) {
        if (p.line < 0) continue;
        const WORD rin = p.rin;
        Name(p, p.line);
        if (p.sex != 0) image_->SetByte(DI::Indiv, rin, indiv2::Sex, static_cast<BYTE>(p.sex));
        int christening = Child(p.line, "CHR");
        if (christening < 0) christening = Child(p.line, "BAPM");
        Event(DI::Indiv, rin, Child(p.line, "BIRT"), indiv2::BirthDate, indiv2::BirthDualYear, indiv2::BirthPlace1);
        Event(DI::Indiv, rin, christening, indiv2::ChristeningDate, indiv2::ChristeningDualYear,
              indiv2::ChristeningPlace1);
        Event(DI::Indiv, rin, Child(p.line, "DEAT"), indiv2::DeathDate, indiv2::DeathDualYear, indiv2::DeathPlace1);
        Event(DI::Indiv, rin, Child(p.line, "BURI"), indiv2::BurialDate, indiv2::BurialDualYear, indiv2::BurialPlace1);
        Ordinance(DI::Indiv, rin, Child(p.line, "BAPL"), indiv2::BaptismDate, indiv2::BaptismTemple);
        Ordinance(DI::Indiv, rin, Child(p.line, "ENDL"), indiv2::EndowmentDate, indiv2::EndowmentTemple);
        const int sealing = Child(p.line, "SLGC");
        Ordinance(DI::Indiv, rin, sealing >= 0 ? sealing : sealingUnderChil_[rin], indiv2::SealingToParentDate,
                  indiv2::SealingToParentTemple);
        image_->SetWord(DI::Indiv, rin, indiv2::ParentsMRIN, parentsOf_[rin]);
        const std::vector<WORD>& own = marriages[rin];
        if (!own.empty()) image_->SetWord(DI::Indiv, rin, indiv2::OwnMRIN, own.front());
        for (std::size_t k = 0; k + 1 < own.size(); ++k) {
            const bool husband = families_[own[k]].husband == rin;
            image_->SetWord(DI::Marr, own[k], husband ? marr2::HusbandNextMRIN : marr2::WifeNextMRIN, own[k + 1]);
        }
        ++summary_.individuals;
    }
}

// The MARR2 records: partners, the child chain, the marriage and the sealing to spouse.
void Importer::WriteFamilies() {
    using DI = DatabaseImage;
    for (const Family& f : families_) {
        if (f.line < 0) continue;
        image_->SetWord(DI::Marr, f.mrin, marr2::HusbandRIN, f.husband);
        image_->SetWord(DI::Marr, f.mrin, marr2::WifeRIN, f.wife);
        // The chain runs from the last CHIL to the first: the viewer lists it reversed.
        WORD next = 0;
        for (WORD child : f.children) {
            image_->SetWord(DI::Indiv, child, indiv2::NextSiblingRIN, next);
            next = child;
        }
        image_->SetWord(DI::Marr, f.mrin, marr2::FirstChildRIN, next);
        Event(DI::Marr, f.mrin, Child(f.line, "MARR"), marr2::MarriageDate, marr2::MarriageDualYear,
              marr2::MarriagePlace1);
        Ordinance(DI::Marr, f.mrin, Child(f.line, "SLGS"), marr2::SealingToSpouseDate, marr2::SealingToSpouseTemple);
        ++summary_.families;
        const std::string_view record = std::string_view(image_->MarrBytes()).substr(f.mrin * MARR2_SIZE, MARR2_SIZE);
        if (record.find_first_not_of('\0') == std::string_view::npos) ++summary_.emptyFamilies;
    }
}

// The records and lines the import did not read, counted by tag.
void Importer::CountUnread() {
    for (int r : file_.Records()) {
        if (used_[static_cast<std::size_t>(r)]) {
            CountSkipped(r);
        } else {
            ++summary_.tagsSkipped;
            ++summary_.skippedTags[std::string(file_[r].tag)];
        }
    }
}

}  // namespace

ImportResult ImportGEDCOM(std::string_view bytes, const ImportOptions& options) {
    ImportResult result;
    auto parseProgress = [&options](int percent) {
        if (options.progress) options.progress(percent * 7 / 10);
    };
    const GEDCOMFile file = ReadGEDCOM(bytes, parseProgress);
    result.summary.charset = file.Charset();
    if (!file.Error().empty()) {
        result.error = file.Error();
        return result;
    }
    const GEDCOMDamage& damage = file.Damage();
    result.summary.damagedLines = damage.damagedLines;
    result.summary.linesUnderDamaged = damage.linesUnder;
    result.summary.longTags = damage.longTags;
    result.summary.firstDamagedLines = damage.firstLines;
    result.summary.valuesCut = damage.valuesCut;
    Importer importer(file, options, result.summary);
    if (!importer.Run(&result.image, &result.error)) result.image.reset();
    if (options.progress) options.progress(100);
    return result;
}

namespace {

std::string Plural(unsigned n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The first few of `count` named, "a, b, ..." when there are more.
std::string FirstNamed(const std::vector<std::string>& named, std::size_t count) {
    std::string text;
    for (std::size_t k = 0; k < named.size(); ++k) text += (k ? ", " : "") + named[k];
    if (count > named.size()) text += ", ...";
    return text;
}

// What was read.
void ReadLines(const ImportSummary& s, std::vector<std::string>& lines) {
    lines.push_back(Plural(s.individuals, "individual", "individuals") + " and " +
                    Plural(s.families, "marriage", "marriages") + " read (" + CharsetName(s.charset) + ")");
    if (s.individuals == 0) {
        lines.push_back("the file holds no individuals");
    } else {
        if (!s.individualsById)
            lines.push_back("RINs given in the order of the file (the INDI ids are not numbers from 1)");
        if (s.families > 0 && !s.familiesById)
            lines.push_back("MRINs given in the order of the file (the FAM ids are not numbers from 1)");
    }
    if (s.emptyFamilies)
        lines.push_back(Plural(s.emptyFamilies, "family", "families") + " with no members (an export leaves them out)");
}

std::string DamagedLine(const ImportSummary& s) {
    std::string where;
    for (std::size_t k = 0; k < s.firstDamagedLines.size(); ++k)
        where += (k ? ", " : "") + std::to_string(s.firstDamagedLines[k]);
    if (s.damagedLines > s.firstDamagedLines.size()) where += ", ...";
    std::string line = Plural(s.damagedLines, "damaged line", "damaged lines") + " skipped";
    if (s.linesUnderDamaged) line += " with the " + Plural(s.linesUnderDamaged, "line", "lines") + " under them";
    line += " (" + std::string(s.damagedLines == 1 ? "line " : "lines ") + where + ")";
    if (s.longTags)
        line += "; " + Plural(s.longTags, "has a tag", "have tags") + " longer than " + std::to_string(kMostTagBytes) +
                " characters";
    return line;
}

// What was changed.
void ChangedLines(const ImportSummary& s, std::vector<std::string>& lines) {
    if (s.sexesNotRecorded)
        lines.push_back(Plural(s.sexesNotRecorded, "sex", "sexes") + " not recorded (SEX values other than M and F)");
    if (s.partnersMoved)
        lines.push_back(Plural(s.partnersMoved, "family", "families") +
                        " whose HUSB and WIFE contradicted the partners' sex: partners moved to the slots of their sex");
    if (s.damagedLines) lines.push_back(DamagedLine(s));
    if (s.loopsDropped)
        lines.push_back(Plural(s.loopsDropped, "parent link", "parent links") +
                        " that made a person his or her own ancestor, left out (" +
                        FirstNamed(s.loopsNamed, s.loopsDropped) + ")");
    if (s.linksDropped)
        lines.push_back(Plural(s.linksDropped, "link", "links") +
                        " to records that do not exist or that contradict the family, left out");
    if (s.duplicateIds)
        lines.push_back(Plural(s.duplicateIds, "record whose id an earlier record has, read on its own",
                               "records whose ids earlier records have, read on their own") +
                        ": links to the id go to the first (" + FirstNamed(s.duplicatesNamed, s.duplicateIds) + ")");
    if (s.childrenInTwoFamilies)
        lines.push_back(Plural(s.childrenInTwoFamilies, "child", "children") + " in two families, kept in the first");
}

// The tags skipped, the most frequent first.
std::string SkippedTagsLine(const ImportSummary& s) {
    std::vector<std::pair<unsigned, std::string>> top;
    for (const auto& [tag, n] : s.skippedTags) top.push_back({n, tag});
    std::sort(top.begin(), top.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::string most;
    for (std::size_t k = 0; k < top.size() && k < 5; ++k) {
        most += (k ? ", " : "") + kyn::SanitizeText(top[k].second, kyn::kMessageTextLength) + " " +
                std::to_string(top[k].first);
        if (s.secondEvents.count(top[k].second)) most += " (second and later events)";
    }
    if (top.size() > 5) most += ", ...";
    return Plural(s.tagsSkipped, "tag", "tags") + " skipped (" + most + ")";
}

// What was cut or approximated.
void CutLines(const ImportSummary& s, std::vector<std::string>& lines) {
    if (s.textsCut)
        lines.push_back(
            Plural(s.textsCut, "text cut to the length of its field", "texts cut to the length of their fields"));
    if (s.placesShortened)
        lines.push_back(Plural(s.placesShortened, "place", "places") +
                        " of more than four levels, kept as the first three and the last");
    if (s.valuesCut) lines.push_back(Plural(s.valuesCut, "value", "values") + " longer than 1 MB, cut");
    if (s.datesApproximated)
        lines.push_back(Plural(s.datesApproximated, "date approximated", "dates approximated") +
                        " (ranges, periods, dual years that do not fit, statuses with more text)");
    if (s.datesDropped) lines.push_back(Plural(s.datesDropped, "date", "dates") + " not understood, left out");
    if (s.otherCalendars)
        lines.push_back(Plural(s.otherCalendars, "date", "dates") + " of another calendar, taken as written");
    if (s.charactersReplaced)
        lines.push_back(Plural(s.charactersReplaced, "character", "characters") + " not in the code page, replaced");
    if (s.tagsSkipped) lines.push_back(SkippedTagsLine(s));
}

}  // namespace

std::vector<std::string> SummaryLines(const ImportSummary& s) {
    std::vector<std::string> lines;
    ReadLines(s, lines);
    ChangedLines(s, lines);
    CutLines(s, lines);
    return lines;
}

namespace {

// The file read and imported, then written by `write`.
template <typename Write>
bool ImportAndWrite(const std::string& gedcomPath, kyn::InputRule rule, const ImportOptions& options,
                    ImportResult* result, Write write) {
    *result = ImportResult();
    {
        std::string bytes, reason;
        if (!kyn::ReadWholeInput(gedcomPath, &bytes, &reason, rule)) {
            result->error = "cannot be read (" + reason + ")";
            return false;
        }
        *result = ImportGEDCOM(bytes, options);
    }
    if (!result->error.empty()) return false;
    std::string reason;
    if (!write(&reason)) {
        result->error = "cannot be written (" + reason + ")";
        return false;
    }
    return true;
}

}  // namespace

bool ImportGEDCOMFile(const std::string& gedcomPath, const std::string& directory, const ImportOptions& options,
                      ImportResult* result) {
    return ImportAndWrite(gedcomPath, kyn::InputRule::AnyFile, options, result,
                          [&](std::string* reason) { return WriteNewDatabase(directory, *result->image, reason); });
}

bool ImportGEDCOMFile(const std::string& gedcomPath, kyn::Folder& folder, const ImportOptions& options,
                      ImportResult* result) {
    return ImportAndWrite(gedcomPath, kyn::InputRule::RegularFilesOnly, options, result,
                          [&](std::string* reason) { return WriteNewDatabase(folder, *result->image, reason); });
}
