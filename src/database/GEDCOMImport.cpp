/*
 * Turns the text of a GEDCOM file into a database image and a summary of what was changed or left
 * out on the way. The reader gives a tree of lines; the importer numbers the individuals and
 * families, gathers the links from both sides, settles contradictions, and only then writes
 * records into the image, since sibling and marriage chains need the final lists. Each line that
 * is made use of is marked, and a last pass counts the unmarked ones as skipped tags. Problems
 * inside a record are counted and the import goes on; too many records or texts end it without an
 * image. The file functions at the end add reading the input and writing the finished database.
 */
#include "database/GEDCOMImport.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "database/FieldText.h"
#include "database/GEDCOMReader.h"
#include "database/RecordFiles.h"
#include "database/Records.h"

namespace {

// RINs and MRINs are held in a WORD and 0 stands for no record, which leaves 1 to 65535.
constexpr unsigned kMostRecords = 65535;
// Bytes per submitter line: the name, three address lines and the phone number, in the order of
// the lines in Submitter.
constexpr std::size_t kSubmitterLength[5] = {40, 40, 40, 40, 25};

// ---- Texts -----------------------------------------------------------------------------------------

std::string upper(std::string_view text) {
    // Changes ASCII letters only, so the bytes of a UTF-8 character pass through as they are,
    // whatever the locale.
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// The result points into the caller's text, which must outlive it. Line breaks are not trimmed,
// only spaces and tabs.
std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Control characters (CONT's line breaks among them) become spaces; leading spaces go. Trailing
// spaces stay: a stored text may end in one, and the export writes it so.
std::string plainText(std::string_view value) {
    std::string out(value);
    // The cast matters where char is signed: without it every byte of a UTF-8 character would be
    // negative, count as less than 0x20 and turn into a space.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    const std::size_t first = out.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : out.substr(first);
}

// The words are views into the text, so it must stay alive and unchanged while they are used. No
// word is empty, which lets readSimpleDate look at a first character without a test.
std::vector<std::string_view> words(std::string_view text) {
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

// Empty text is not a number, so "1700/" with nothing after the slash is refused as a date.
bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Expects digits only. Anything longer than 7 digits, even with leading zeros, gives 9999999,
// which is above the limits for years and record numbers and so fails the callers' checks.
unsigned number(std::string_view digits) {  // at most 7 digits are looked at: no overflow
    unsigned n = 0;
    for (char c : digits.substr(0, 7)) n = n * 10 + static_cast<unsigned>(c - '0');
    return digits.size() > 7 ? 9999999u : n;
}

// ---- Dates -----------------------------------------------------------------------------------------

int monthOf(std::string_view word) {
    // Month m, counted from 0, has its letters at 3m to 3m + 2. Comparing only at those places
    // keeps letters that straddle two names from matching: "MAR" is found at 6 and gives 3, "ANF"
    // is not a month.
    static const char kMonths[] = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
    if (word.size() != 3) return 0;
    char w[3];
    for (int k = 0; k < 3; ++k)
        w[k] = static_cast<char>(word[k] >= 'a' && word[k] <= 'z' ? word[k] - 'a' + 'A' : word[k]);
    for (int m = 0; m < 12; ++m)
        if (w[0] == kMonths[3 * m] && w[1] == kMonths[3 * m + 1] && w[2] == kMonths[3 * m + 2]) return m + 1;
    return 0;
}

// Returns the month value 13 to 24 that stands for an ordinance status, or 0 when the whole text
// is none of the words.
int statusOf(std::string_view text) {
    const std::string w = upper(trim(text));
    for (unsigned month = 13; month <= 24; ++month)
        if (w == OrdinanceStatusWord(month)) return static_cast<int>(month);
    return 0;
}

// Gives the stored modifier: 0 before, 1 about, 3 after. No qualifier has to be -1, because 0 is a
// value of its own; the caller keeps 2, an exact date, in that case.
int qualifierOf(std::string_view word) {
    std::string w = upper(word);
    if (!w.empty() && w.back() == '.') w.pop_back();
    if (w == "ABT" || w == "CAL" || w == "EST" || w == "ABOUT" || w == "CIRCA" || w == "CA" || w == "C") return 1;
    if (w == "BEF" || w == "BEFORE") return 0;
    if (w == "AFT" || w == "AFTER") return 3;
    return -1;
}

// The date part of a value: [qualifier] [day] [month] [year][/dual]; in a phrase (the system's own
// date text) a lone number without a month is the day, and "/N" may stand without a year.
bool readSimpleDate(const std::vector<std::string_view>& tokens, bool phrase, KYNDATE* date, bool* dualFits) {
    // The result is built in a local date and copied out only on success, so a refused text leaves
    // the caller's date as it was.
    KYNDATE d;
    d.Modifier = 2;
    *dualFits = true;
    std::size_t i = 0;
    if (i < tokens.size()) {
        const int q = qualifierOf(tokens[i]);
        if (q >= 0) {
            d.Modifier = static_cast<WORD>(q);
            ++i;
        }
    }
    std::vector<std::string_view> rest(tokens.begin() + static_cast<long>(i), tokens.end());
    if (rest.empty()) return false;
    // A lone word may be an ordinance status, but not after a qualifier: "ABT COMPLETED" goes on
    // and is refused below.
    if (rest.size() == 1 && !(rest[0][0] >= '0' && rest[0][0] <= '9')) {
        const int status = statusOf(rest[0]);
        if (status != 0 && d.Modifier == 2) {
            d.Month = static_cast<WORD>(status);
            *date = d;
            return true;
        }
    }
    // Split a "year/dual" token, and find the month.
    std::string_view yearText, dualText;
    bool hasMonth = false;
    std::vector<std::string_view> numbers;  // before the year
    for (std::size_t k = 0; k < rest.size(); ++k) {
        std::string_view t = rest[k];
        const std::size_t slash = t.find('/');
        if (slash != std::string_view::npos) {
            // A token with a slash holds the year, so it must be the last one.
            if (k + 1 != rest.size() || !dualText.empty()) return false;
            dualText = t.substr(slash + 1);
            if (!allDigits(dualText)) return false;
            t = t.substr(0, slash);
            // "/4" without a year: only the dual part is kept, and the year stays empty.
            if (t.empty()) {
                if (!phrase) return false;
                continue;
            }
            if (!allDigits(t)) return false;
            yearText = t;
            continue;
        }
        const int month = monthOf(t);
        if (month != 0) {
            if (hasMonth || !yearText.empty()) return false;
            hasMonth = true;
            d.Month = static_cast<WORD>(month);
            // At most one number may stand before the month, and it is the day. The list is then
            // emptied, so that whatever is in it at the end came after the month. In "11 FEB
            // 1700/01" the 11 becomes the day and the last token gives year 1700 and dual "01".
            if (numbers.size() > 1) return false;
            if (numbers.size() == 1) d.Day = static_cast<WORD>(number(numbers[0]));
            numbers.clear();
            continue;
        }
        if (!allDigits(t)) return false;
        numbers.push_back(t);
    }
    // Numbers left: after the month, one is the year; without a month, "day year", or one number
    // that is a year (a phrase's is the day).
    if (hasMonth) {
        // Only one year is allowed: "11 FEB 5 1700/01" has a number after the month as well as a
        // year with a slash and is refused.
        if (numbers.size() > 1 || (numbers.size() == 1 && !yearText.empty())) return false;
        if (numbers.size() == 1) yearText = numbers[0];
    } else if (numbers.size() == 2 && yearText.empty()) {
        // Two numbers without a month are day and year, so "29 1812" keeps day 29 and year 1812
        // with month 0.
        d.Day = static_cast<WORD>(number(numbers[0]));
        yearText = numbers[1];
    } else if (numbers.size() == 1 && yearText.empty()) {
        if (phrase)
            d.Day = static_cast<WORD>(number(numbers[0]));
        else
            yearText = numbers[0];
    } else if (numbers.size() == 1 && !yearText.empty()) {
        d.Day = static_cast<WORD>(number(numbers[0]));
    } else if (!numbers.empty()) {
        return false;
    }
    // The day is held against 31 whatever the month, so 30 FEB is accepted.
    if (d.Day > 31) return false;
    if (!yearText.empty()) {
        const unsigned year = number(yearText);
        // A year of 0 is refused when written, because a stored 0 means that there is no year.
        if (year == 0 || year > 4095) return false;
        d.Year = static_cast<WORD>(year);
    }
    // Outside a phrase a date needs a year, so "11 FEB" alone is refused.
    if (!phrase && d.Year == 0) return false;
    if (!dualText.empty()) {
        // "/01" names the last digits of the next year that has them; "/1702" a whole year; in a
        // phrase without a year, "/N" is the offset itself.
        unsigned alternative = number(dualText);
        if (d.Year == 0) {
            d.DualYear = static_cast<WORD>(alternative <= 255 ? alternative : 0);
            *dualFits = alternative <= 255 && alternative != 0;
        } else {
            // A dual part shorter than the year replaces its last digits. For 1700/01 the scale is
            // 100 and 1700 + 1 = 1701. For 1699/00 the first try is 1600, not later than 1699, so
            // 100 is added and it becomes 1700. For 1056/1060 the number is taken whole.
            if (dualText.size() < yearText.size()) {
                unsigned scale = 1;
                for (std::size_t k = 0; k < dualText.size(); ++k) scale *= 10;
                alternative = d.Year / scale * scale + alternative;
                if (alternative <= d.Year) alternative += scale;
            }
            // The record holds the distance to the dual year, 1 to 255, not the year: 1056/1060 is
            // stored as 4. If the distance does not fit, the main date is kept without it and the
            // caller is told through dualFits.
            if (alternative > d.Year && alternative - d.Year <= 255)
                d.DualYear = static_cast<WORD>(alternative - d.Year);
            else
                *dualFits = false;
        }
    }
    // A text of zeros, such as the phrase "(0)", holds nothing to store and counts as not
    // understood.
    if (d.Day == 0 && d.Month == 0 && d.Year == 0 && d.DualYear == 0) return false;
    *date = d;
    return true;
}

std::vector<std::string_view> tokensOf(std::string_view text) { return words(text); }

// Splits "date (phrase)" of an INT value.
void splitInterpreted(std::string_view value, std::string_view* date, std::string_view* phrase) {
    // The phrase ends at the last closing bracket, so brackets inside it survive, and a missing
    // one is tolerated. Without an opening bracket the whole value is the date.
    const std::size_t open = value.find('(');
    *date = trim(value.substr(0, open));
    *phrase = std::string_view();
    if (open != std::string_view::npos) {
        std::string_view p = value.substr(open + 1);
        const std::size_t close = p.rfind(')');
        *phrase = trim(close == std::string_view::npos ? p : p.substr(0, close));
    }
}

}  // namespace

// Reads one DATE value and says how faithfully it could be stored. The date is emptied first and
// is empty again whenever the result is Empty or Dropped, so a caller can store it without looking
// at the result.
DateReading ReadGEDCOMDate(std::string_view value, KYNDATE* date) {
    *date = KYNDATE{};
    std::string_view text = trim(value);
    if (text.empty()) return DateReading::Empty;
    bool dualFits = true;
    // Looks at dualFits when it is called, so it must be called after readSimpleDate has set it.
    auto result = [&](DateReading exact) { return dualFits ? exact : DateReading::Approximated; };

    if (text.front() == '(' && text.back() == ')') {  // a date phrase: the system's own date text, or nothing
        const std::vector<std::string_view> tokens = tokensOf(text.substr(1, text.size() - 2));
        // A phrase may also be a status word: "(COMPLETED)" gives month 17 here, while the same
        // word without brackets is refused further down.
        return readSimpleDate(tokens, true, date, &dualFits) ? result(DateReading::Exact) : DateReading::Dropped;
    }
    bool otherCalendar = false;
    // A calendar escape such as @#DJULIAN@ is cut off and the rest is read as if it were
    // Gregorian, with no conversion. The result then tells the caller that the numbers belong to
    // another calendar.
    if (text.front() == '@') {
        const std::size_t end = text.find('@', 1);
        if (end == std::string_view::npos) return DateReading::Dropped;
        const std::string escape = upper(text.substr(0, end + 1));
        otherCalendar = escape != "@#DGREGORIAN@";
        text = trim(text.substr(end + 1));
    }
    std::vector<std::string_view> tokens = tokensOf(text);
    if (tokens.empty()) return DateReading::Dropped;
    const std::string first = upper(tokens[0]);
    DateReading kind = otherCalendar ? DateReading::OtherCalendar : DateReading::Exact;
    std::vector<std::string_view> part;
    int forcedModifier = -1;
    if (first == "INT") {
        std::string_view datePart, phrase;
        splitInterpreted(text.substr(3), &datePart, &phrase);
        KYNDATE fromPhrase;
        bool phraseFits = true;
        // The phrase is preferred when it gives a year and no status word, as it can say more than
        // the date part. "INT ABT 3 MAR 1056 (Abt 3 Mar 1056/1060)" keeps its dual year this way.
        // Otherwise the date in front of the bracket is read.
        if (!phrase.empty() && readSimpleDate(tokensOf(phrase), true, &fromPhrase, &phraseFits) &&
            fromPhrase.Year != 0 && fromPhrase.Month <= 12) {
            *date = fromPhrase;
            dualFits = phraseFits;
            return result(kind);
        }
        part = tokensOf(datePart);
    } else if (first == "BET" || first == "FROM") {
        const char* const separator = first == "BET" ? "AND" : "TO";
        std::size_t k = 1;
        while (k < tokens.size() && upper(tokens[k]) != separator) ++k;
        part.assign(tokens.begin() + 1, tokens.begin() + static_cast<long>(k));
        // Only the start of a range is kept: "BET 1 JAN 1800 AND 1810" becomes about 1 Jan 1800.
        // FROM without TO becomes after, FROM with TO becomes about, and BET without AND is
        // dropped.
        forcedModifier = (first == "FROM" && k == tokens.size()) ? 3 : 1;
        if (first == "BET" && k == tokens.size()) return DateReading::Dropped;
        if (part.empty()) return DateReading::Dropped;
        kind = DateReading::Approximated;
    } else if (first == "TO") {
        part.assign(tokens.begin() + 1, tokens.end());
        // Only the end of the period is known, so it is stored as before that date.
        forcedModifier = 0;
        kind = DateReading::Approximated;
    } else {
        part = tokens;
    }
    if (!part.empty() && upper(part.back()) == "B.C.") return DateReading::Dropped;
    // readSimpleDate accepts a lone status word, which is no date here, so the date it wrote has
    // to be emptied again.
    if (!readSimpleDate(part, false, date, &dualFits) || date->Month > 12) {
        *date = KYNDATE{};
        return DateReading::Dropped;
    }
    // The modifier of the range replaces a qualifier inside it, so "FROM ABT 1800" is stored as
    // after 1800.
    if (forcedModifier >= 0) date->Modifier = static_cast<WORD>(forcedModifier);
    // Each date gets one result only: another calendar or a range is reported as such even when
    // the dual year did not fit either.
    return dualFits || kind != DateReading::Exact ? kind : DateReading::Approximated;
}

namespace {

// ---- The import --------------------------------------------------------------------------------------

struct Person {
    // Stays -1 for a number that no record in the file has; the loops over people and families
    // skip those entries.
    int line = -1;  // the INDI record
    WORD rin = 0;
    char sex = 0;                  // the stored byte; 0 when the file has no SEX line
    std::vector<WORD> famc, fams;  // MRINs the INDI's own lines name, in order
};

// Both partners and the children are RINs. A partner of 0 is unknown, and a child is listed once
// at most.
struct Family {
    int line = -1;
    WORD mrin = 0;
    WORD husband = 0, wife = 0;
    std::vector<WORD> children;
};

// Does one import and is used once. It keeps references to the file, the options and the summary,
// which must outlive it. The helpers that store into the image work only after Run has created it.
class Importer {
public:
    Importer(const GEDCOMFile& file, const ImportOptions& options, ImportSummary& summary)
        : file_(file), options_(options), summary_(summary), used_(file.LineCount(), 0) {}

    // Returns an empty text on success and a message otherwise; the image is handed over only on
    // success.
    std::string Run(std::unique_ptr<DatabaseImage>* image);

private:
    void Use(int line) { used_[static_cast<std::size_t>(line)] = 1; }
    // Marks a line with everything below it, for records whose contents should not be reported as
    // skipped.
    void UseAll(int line) {
        Use(line);
        for (int c = file_.FirstChild(line); c >= 0; c = file_.Next(c)) UseAll(c);
    }
    // Finding a line also marks it as used, so call this only for a tag whose value is really
    // taken. A further line with the same tag stays unmarked and is counted as skipped.
    int Child(int line, std::string_view tag) {
        const int c = file_.Child(line, tag);
        if (c >= 0) Use(c);
        return c;
    }
    // Takes the -1 of a line that was not found and gives an empty value, which spares callers the
    // test.
    std::string_view Value(int line) const { return line >= 0 ? file_[line].value : std::string_view(); }

    bool Number(const std::vector<int>& records, std::vector<WORD>& numbers, bool* byId, const char* what,
                std::string* error);
    // Gives the number of the record a pointer names. A pointer to an unknown record, or an empty
    // one, is counted as a dropped link and gives 0, which callers take as no link.
    WORD Resolve(const std::unordered_map<std::string_view, WORD>& ids, std::string_view value) {
        const auto it = ids.find(PointerId(value));
        if (it == ids.end() || PointerId(value).empty()) {
            ++summary_.linksDropped;
            return 0;
        }
        return it->second;
    }
    std::string Encode(std::string_view utf8, std::size_t length) {
        // Plain ASCII skips the conversion, since only leading spaces would change. Control
        // characters and UTF-8 bytes fail the test and take the long way through plainText and
        // EncodeCodePage.
        const bool printable = std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
        std::string bytes = printable
                                ? std::string(utf8.substr(std::min(utf8.find_first_not_of(' '), utf8.size())))
                                : EncodeCodePage(plainText(utf8), options_.codePage, &summary_.charactersReplaced);
        // The limit is applied after encoding, because the field length counts stored bytes: a
        // letter that takes two bytes in UTF-8 may take only one in the code page.
        if (bytes.size() > length) {
            bytes.resize(length);
            ++summary_.textsCut;
        }
        return bytes;
    }
    // Stores a text in the image's pool and gives its index. A full pool is only remembered here,
    // so that callers need no error path; Run looks at the flag once at the end and gives up the
    // image.
    WORD Text(std::string_view utf8) {
        WORD index = 0;
        if (!image_->Text(Encode(utf8, name2::NameTextLength), &index)) poolFull_ = true;
        return index;
    }
    // A missing DATE line gives an empty date and is not counted; each reading that lost or
    // changed something adds to its own counter.
    KYNDATE Date(int dateLine) {
        KYNDATE date;
        if (dateLine < 0) return date;
        switch (ReadGEDCOMDate(Value(dateLine), &date)) {
        case DateReading::Approximated: ++summary_.datesApproximated; break;
        case DateReading::OtherCalendar: ++summary_.otherCalendars; break;
        case DateReading::Dropped: ++summary_.datesDropped; break;
        default: break;
        }
        return date;
    }
    void Event(DatabaseImage::File file, WORD record, int line, unsigned dateOffset, int dualOffset,
               unsigned placeOffset);
    void Ordinance(DatabaseImage::File file, WORD record, int line, unsigned dateOffset, unsigned templeOffset);
    void Place(DatabaseImage::File file, WORD record, unsigned offset, std::string_view value);
    void Name(const Person& person, int indi);
    void Submitter();
    void CountSkipped(int line, bool parentUsed);

    const GEDCOMFile& file_;
    const ImportOptions& options_;
    ImportSummary& summary_;
    std::vector<char> used_;
    DatabaseImage* image_ = nullptr;
    bool poolFull_ = false;
};

// Takes the numbers from the ids when all of them share one prefix and end in different numbers
// from 1 to 65535, with 1 among them: I1, I2, I5 become 1, 2 and 5. Otherwise all records are
// numbered in file order, so I2 and I5 become 1 and 2. It is never a mixture, which could give one
// number twice.
bool Importer::Number(const std::vector<int>& records, std::vector<WORD>& numbers, bool* byId, const char* what,
                      std::string* error) {
    if (records.size() > kMostRecords) {
        *error =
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
        // Walks back over the trailing digits; when it stops, this is the position where the
        // number begins.
        std::size_t digits = id.size();
        while (digits > 0 && id[digits - 1] >= '0' && id[digits - 1] <= '9') --digits;
        const std::string_view head = id.substr(0, digits), tail = id.substr(digits);
        if (tail.empty() || (k > 0 && head != prefix)) {
            ok = false;
            break;
        }
        prefix = head;
        const unsigned n = number(tail);
        // Ids are compared as numbers, so I1 and I01 are duplicates and send the whole list to
        // file order.
        if (n == 0 || n > kMostRecords || !seen.insert(n).second) ok = false;
        hasOne = hasOne || n == 1;
        numbers[k] = static_cast<WORD>(n);
    }
    *byId = ok && hasOne;
    // Also overwrites the numbers already filled in before the id that did not fit.
    if (!*byId)
        for (std::size_t k = 0; k < records.size(); ++k) numbers[k] = static_cast<WORD>(k + 1);
    return true;
}

// An empty level keeps its place, because the position of a level decides its field. ", Pembroke,
// Wales, UK, Europe" has five levels and is stored as an empty one, Pembroke, Wales and Europe.
void Importer::Place(DatabaseImage::File file, WORD record, unsigned offset, std::string_view value) {
    std::vector<std::string_view> levels;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = value.find(',', start);
        levels.push_back(value.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (levels.size() > 4) {  // the first three and the last
        levels[3] = levels.back();
        levels.resize(4);
    }
    // The place fields lie two bytes apart from the offset given. The space after each comma is
    // removed in Encode.
    for (std::size_t k = 0; k < levels.size(); ++k)
        image_->SetWord(file, record, offset + static_cast<unsigned>(2 * k), Text(levels[k]));
}

void Importer::Event(DatabaseImage::File file, WORD record, int line, unsigned dateOffset, int dualOffset,
                     unsigned placeOffset) {
    // A line of -1 means that the record lacks this event, and its fields are left untouched.
    if (line < 0) return;
    Use(line);
    image_->SetDate(file, record, dateOffset, dualOffset, Date(Child(line, "DATE")));
    const int place = Child(line, "PLAC");
    if (place >= 0) Place(file, record, placeOffset, Value(place));
}

// An ordinance: its DATE, else its STAT, else a NOTE that is one of the status words; its TEMP.
void Importer::Ordinance(DatabaseImage::File file, WORD record, int line, unsigned dateOffset, unsigned templeOffset) {
    if (line < 0) return;
    Use(line);
    KYNDATE date = Date(Child(line, "DATE"));
    // Only when the DATE gave no day, month or year are STAT and NOTE looked at. A status phrase
    // in the DATE has already set the month and counts as a date.
    if (date.Day == 0 && date.Month == 0 && date.Year == 0) {
        const int stat = Child(line, "STAT");
        if (stat >= 0) {
            std::string word = upper(trim(Value(stat)));
            // Both spellings are in use; the one with a single L is brought to the form the status
            // list is compared with.
            if (word == "CANCELED") word = "CANCELLED";
            int status = statusOf(word);
            if (status == 0 && word == "PRE-1970") {
                status = 17;  // done before 1970: completed
                ++summary_.datesApproximated;
            } else if (status == 0) {
                ++summary_.datesDropped;
            }
            // The status takes the place of the month, as in the stored dates. An unknown word
            // leaves 0, an empty date, and has been counted as dropped.
            date.Month = static_cast<WORD>(status);
        } else {
            for (int c = file_.FirstChild(line); c >= 0; c = file_.Next(c))
                if (file_[c].tag == "NOTE" && statusOf(Value(c)) != 0) {
                    // Only the note that supplied the status is marked; other notes stay unmarked
                    // and are reported as skipped.
                    Use(c);
                    date.Month = static_cast<WORD>(statusOf(Value(c)));
                    break;
                }
        }
        date.DualYear = 0;
    } else {
        date.DualYear = 0;  // ordinance dates hold no dual year
    }
    image_->SetDate(file, record, dateOffset, -1, date);
    const int temple = Child(line, "TEMP");
    if (temple >= 0) image_->SetWord(file, record, templeOffset, Text(Value(temple)));
    if (file_.Child(line, "FAMC") >= 0) Use(file_.Child(line, "FAMC"));  // the family is the parents' marriage
}

// The NAME value is split at its slashes first, then GIVN, SURN and NSFX replace the parts they
// name, and TITL serves only when no suffix was found. "Henry Owen Ap /Tudor/ King" gives surname
// Tudor, suffix King and the given names Henry, Owen and Ap. Without a second slash, as in
// "Eliz/abeth", the rest is the surname.
void Importer::Name(const Person& person, int indi) {
    const int nameLine = Child(indi, "NAME");
    std::string given, surname, suffix;
    if (nameLine >= 0) {
        const std::string_view value = Value(nameLine);
        const std::size_t open = value.find('/');
        if (open == std::string_view::npos) {
            given = plainText(value);
        } else {
            given = plainText(value.substr(0, open));
            const std::size_t close = value.find('/', open + 1);
            surname = plainText(
                value.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1));
            if (close != std::string_view::npos) suffix = plainText(value.substr(close + 1));
        }
        const int givn = Child(nameLine, "GIVN"), surn = Child(nameLine, "SURN"), nsfx = Child(nameLine, "NSFX");
        if (givn >= 0) given = plainText(Value(givn));
        if (surn >= 0) surname = plainText(Value(surn));
        if (nsfx >= 0) suffix = plainText(Value(nsfx));
    }
    if (suffix.empty()) {
        const int title = Child(indi, "TITL");
        if (title >= 0) suffix = plainText(Value(title));
    }
    // Given names: the first two, and the rest in the third.
    std::vector<std::string_view> parts;
    // Commas, where there are any, separate the given names instead of spaces, so "Mary Ann, Lee"
    // is two names. The parts are views into the given names, which must not change until they are
    // stored.
    if (given.find(',') != std::string::npos) {
        std::size_t start = 0;
        while (start <= given.size()) {
            // Without a further comma the part runs to the end of the text; start then passes the
            // size and the loop ends.
            const std::size_t comma = std::min(given.find(',', start), given.size());
            const std::string_view part = trim(std::string_view(given).substr(start, comma - start));
            if (!part.empty()) parts.push_back(part);
            start = comma + 1;
        }
    } else {
        parts = words(given);
    }
    std::string third;
    // Joins everything from the third name on with spaces: A B C D is stored as A, B and "C D".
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
    // Takes the first SUBM record, and swaps it for the one the header points to if that comes
    // later. Once the wanted record is found, another with the same id does not replace it.
    for (int r : records)
        if (file_[r].tag == "SUBM" && (subm < 0 || (!wanted.empty() && file_[r].xref == wanted))) {
            if (subm >= 0 && file_[subm].xref == wanted) continue;
            subm = r;
        }
    if (subm < 0) return;
    Use(subm);
    std::string lines[5];
    const int name = Child(subm, "NAME");
    if (name >= 0) lines[0] = plainText(Value(name));
    const int addr = Child(subm, "ADDR");
    if (addr >= 0) {
        bool positioned = false;
        // ADR1 to ADR3 keep their own line even when one before them is missing. If there is at
        // least one, the text of ADDR itself is not used, as it would repeat them.
        for (int k = 0; k < 3; ++k) {
            const int adr = Child(addr, k == 0 ? "ADR1" : k == 1 ? "ADR2" : "ADR3");
            if (adr >= 0) {
                lines[1 + k] = plainText(Value(adr));
                positioned = true;
            }
        }
        if (!positioned) {  // the address's own lines, the fourth and later joined to the third
            std::string_view value = Value(addr);
            int k = 0;
            std::size_t start = 0;
            while (start <= value.size()) {
                const std::size_t end = std::min(value.find('\n', start), value.size());
                const std::string line = plainText(value.substr(start, end - start));
                // The first three lines keep their places even when blank. Five lines a, b, c, d,
                // e end up as "a", "b" and "c, d, e".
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
            if (c < 0 || plainText(Value(c)).empty()) continue;
            // A comma goes before the state and only a space before the postal code, as in "Provo,
            // UT 84601".
            city += (city.empty() ? "" : std::string(tag) == "POST" ? " " : ", ") + plainText(Value(c));
        }
        const int country = Child(addr, "CTRY");
        for (const std::string& extra : {city, country >= 0 ? plainText(Value(country)) : std::string()}) {
            if (extra.empty()) continue;
            bool present = false;
            // The addition is skipped only if one line holds it in full. With "1 Main St" in the
            // first line and "Springfield" in the third, the city Provo is found nowhere and is
            // added.
            for (int k = 1; k <= 3; ++k) present = present || lines[k].find(extra) != std::string::npos;
            if (present) continue;
            int last = 0;
            for (int k = 1; k <= 3; ++k)
                if (!lines[k].empty()) last = k;
            // Goes into the line after the last filled one; a gap further up is not filled. When
            // the third line is taken it is appended there, giving "Springfield, Provo".
            if (last < 3)
                lines[last + 1] = extra;
            else
                lines[3] += ", " + extra;
        }
    }
    const int phone = Child(subm, "PHON");
    if (phone >= 0) lines[4] = plainText(Value(phone));
    // This system's export names a submitter it does not have "Unknown".
    bool ownExport = false;
    if (head >= 0) ownExport = trim(Value(file_.Child(head, "SOUR"))) == "KYNVW";
    if (ownExport && lines[0] == "Unknown" && lines[1].empty() && lines[2].empty() && lines[3].empty() &&
        lines[4].empty())
        lines[0].clear();
    for (int k = 0; k < 5; ++k) image_->SetSubmitterLine(k + 1, Encode(lines[k], kSubmitterLength[k]));
}

// An unused line counts once and its children are not visited, so an unknown structure is one
// skipped tag, however much it holds. Below a used line the search goes on.
void Importer::CountSkipped(int line, bool parentUsed) {
    const bool used = used_[static_cast<std::size_t>(line)] != 0;
    if (!used && parentUsed) {
        ++summary_.tagsSkipped;
        ++summary_.skippedTags[std::string(file_[line].tag)];
        return;
    }
    if (!used) return;
    for (int c = file_.FirstChild(line); c >= 0; c = file_.Next(c)) CountSkipped(c, true);
}

// The order of the steps matters: all records get their numbers before a link is resolved, as
// links point forwards too; the families are settled before the chains are written; and skipped
// lines are counted when everything has been read.
std::string Importer::Run(std::unique_ptr<DatabaseImage>* result) {
    std::vector<int> indis, fams;
    for (int r : file_.Records()) {
        const std::string_view tag = file_[r].tag;
        if (tag == "INDI")
            indis.push_back(r);
        else if (tag == "FAM")
            fams.push_back(r);
        else if (tag == "HEAD" || tag == "TRLR")
            UseAll(r);
    }
    std::string error;
    std::vector<WORD> rins, mrins;
    if (!Number(indis, rins, &summary_.individualsById, "individuals", &error)) return error;
    if (!Number(fams, mrins, &summary_.familiesById, "families", &error)) return error;
    // If two records have the same id, emplace keeps the first, and links go to that one. Records
    // without an id cannot be linked to.
    std::unordered_map<std::string_view, WORD> rinOf, mrinOf;
    rinOf.reserve(indis.size());
    mrinOf.reserve(fams.size());
    for (std::size_t k = 0; k < indis.size(); ++k)
        if (!file_[indis[k]].xref.empty()) rinOf.emplace(file_[indis[k]].xref, rins[k]);
    for (std::size_t k = 0; k < fams.size(); ++k)
        if (!file_[fams[k]].xref.empty()) mrinOf.emplace(file_[fams[k]].xref, mrins[k]);
    const WORD highestRIN = rins.empty() ? 0 : *std::max_element(rins.begin(), rins.end());
    const WORD highestMRIN = mrins.empty() ? 0 : *std::max_element(mrins.begin(), mrins.end());

    // Indexed by number, not by order, with slot 0 unused. The ids I1, I2 and I5 need six entries,
    // of which 3 and 4 stay without a record.
    std::vector<Person> people(static_cast<std::size_t>(highestRIN) + 1);
    std::vector<Family> families(static_cast<std::size_t>(highestMRIN) + 1);
    for (std::size_t k = 0; k < indis.size(); ++k) {
        Person& p = people[rins[k]];
        p.line = indis[k];
        p.rin = rins[k];
        Use(p.line);
        const int sex = Child(p.line, "SEX");
        if (sex >= 0) {
            const std::string s = upper(trim(Value(sex)));
            // An unreadable SEX value becomes 'U', which differs from 0: only a person without any
            // SEX line gets a sex from the role in a marriage later.
            p.sex = s == "M" || s == "MALE" ? 'M' : s == "F" || s == "FEMALE" ? 'F' : 'U';
        }
        for (int c = file_.FirstChild(p.line); c >= 0; c = file_.Next(c)) {
            const std::string_view tag = file_[c].tag;
            if (!HasTag(file_[c], "FAMC", TagKey("FAMC")) && !HasTag(file_[c], "FAMS", TagKey("FAMS"))) continue;
            Use(c);
            const WORD m = Resolve(mrinOf, Value(c));
            if (m != 0) (tag == "FAMC" ? p.famc : p.fams).push_back(m);
        }
    }
    for (std::size_t k = 0; k < fams.size(); ++k) {
        Family& f = families[mrins[k]];
        f.line = fams[k];
        f.mrin = mrins[k];
        Use(f.line);
        std::unordered_set<WORD> listed;
        for (int c = file_.FirstChild(f.line); c >= 0; c = file_.Next(c)) {
            const std::string_view tag = file_[c].tag;
            if (!HasTag(file_[c], "HUSB", TagKey("HUSB")) && !HasTag(file_[c], "WIFE", TagKey("WIFE")) &&
                !HasTag(file_[c], "CHIL", TagKey("CHIL")))
                continue;
            Use(c);
            const WORD rin = Resolve(rinOf, Value(c));
            if (rin == 0) continue;
            if (tag == "CHIL") {
                // A child listed twice in one family is kept once and not counted as a problem,
                // since nothing is lost.
                if (listed.insert(rin).second) f.children.push_back(rin);
                continue;
            }
            WORD& slot = tag == "HUSB" ? f.husband : f.wife;
            // The first HUSB and the first WIFE win. A person already entered as husband is not
            // made wife of the same family, which would put one record into both of its marriage
            // chains.
            if (slot != 0 || (tag == "WIFE" && f.husband == rin))
                ++summary_.linksDropped;
            else
                slot = rin;
        }
    }
    // What the individuals' own lines add where the family is silent.
    for (Person& p : people) {
        if (p.line < 0) continue;
        for (WORD m : p.fams) {
            Family& f = families[m];
            // The usual case, where both sides agree. Otherwise the person takes a free place that
            // the sex allows: someone of unknown sex becomes the husband if there is none, else
            // the wife, and if no place is left the link is dropped.
            if (f.husband == p.rin || f.wife == p.rin) continue;
            if (f.husband == 0 && p.sex != 'F')
                f.husband = p.rin;
            else if (f.wife == 0 && p.sex != 'M')
                f.wife = p.rin;
            else
                ++summary_.linksDropped;
        }
        for (WORD m : p.famc) {
            Family& f = families[m];
            // The individual's FAMC adds the child behind those the family lists itself.
            if (std::find(f.children.begin(), f.children.end(), p.rin) == f.children.end()) f.children.push_back(p.rin);
        }
    }
    // A person has one parents' marriage: the first its FAMC lines name, else the first family listing it.
    std::vector<WORD> parentsOf(people.size(), 0);
    // Counts how many families list each person, to tell children without parents from those in
    // more than one family.
    std::vector<unsigned> listings(people.size(), 0);
    for (const Family& f : families)
        for (WORD child : f.children) ++listings[child];
    for (Person& p : people) {
        if (p.line < 0 || listings[p.rin] == 0) continue;
        if (!p.famc.empty()) parentsOf[p.rin] = p.famc.front();
        if (listings[p.rin] > 1) ++summary_.childrenInTwoFamilies;
    }
    for (Family& f : families) {
        if (f.line < 0) continue;
        std::vector<WORD> kept;
        for (WORD child : f.children) {
            // Families are visited in MRIN order, so a child without FAMC goes to the
            // lowest-numbered family listing it. The others lose the child: a record has a single
            // next-sibling link, and a second chain would overwrite it.
            if (parentsOf[child] == 0) parentsOf[child] = f.mrin;
            if (parentsOf[child] == f.mrin) kept.push_back(child);
        }
        f.children = std::move(kept);
    }
    // Sex from the role where the file gives none, so that the spouse lists work.
    for (const Family& f : families) {
        if (f.line < 0) continue;
        if (f.husband != 0 && people[f.husband].sex == 0) people[f.husband].sex = 'M';
        if (f.wife != 0 && people[f.wife].sex == 0) people[f.wife].sex = 'F';
    }
    // Reading has reported up to 70 percent by now; the end is reported by ImportGEDCOM.
    if (options_.progress) options_.progress(80);

    auto image = std::make_unique<DatabaseImage>(highestRIN, highestMRIN);
    image_ = image.get();
    using DI = DatabaseImage;
    // Marriages of each person: FAMS order first, then the other families naming them, in file order.
    std::vector<std::vector<WORD>> marriages(people.size());
    // A FAMS line counts only if the person ended up as a partner in that family, since the link
    // may have been dropped above, and a repeated one is taken once. A marriage occurring twice
    // would make the chain loop.
    for (Person& p : people)
        for (WORD m : p.fams)
            if ((families[m].husband == p.rin || families[m].wife == p.rin) &&
                std::find(marriages[p.rin].begin(), marriages[p.rin].end(), m) == marriages[p.rin].end())
                marriages[p.rin].push_back(m);
    // Adds the marriages that only the family records know, behind those in the person's own
    // order.
    for (std::size_t k = 0; k < fams.size(); ++k) {
        const Family& f = families[mrins[k]];
        for (WORD partner : {f.husband, f.wife})
            if (partner != 0 &&
                std::find(marriages[partner].begin(), marriages[partner].end(), f.mrin) == marriages[partner].end())
                marriages[partner].push_back(f.mrin);
    }
    for (const Person& p : people) {
        if (p.line < 0) continue;
        const WORD rin = p.rin;
        Name(p, p.line);
        if (p.sex != 0) image->SetByte(DI::Indiv, rin, indiv2::Sex, static_cast<BYTE>(p.sex));
        int christening = Child(p.line, "CHR");
        // BAPM serves as the christening only where there is no CHR; beside a CHR it stays
        // unmarked and is reported as skipped.
        if (christening < 0) christening = Child(p.line, "BAPM");
        Event(DI::Indiv, rin, Child(p.line, "BIRT"), indiv2::BirthDate, indiv2::BirthDualYear, indiv2::BirthPlace1);
        Event(DI::Indiv, rin, christening, indiv2::ChristeningDate, indiv2::ChristeningDualYear,
              indiv2::ChristeningPlace1);
        Event(DI::Indiv, rin, Child(p.line, "DEAT"), indiv2::DeathDate, indiv2::DeathDualYear, indiv2::DeathPlace1);
        Event(DI::Indiv, rin, Child(p.line, "BURI"), indiv2::BurialDate, indiv2::BurialDualYear, indiv2::BurialPlace1);
        Ordinance(DI::Indiv, rin, Child(p.line, "BAPL"), indiv2::BaptismDate, indiv2::BaptismTemple);
        Ordinance(DI::Indiv, rin, Child(p.line, "ENDL"), indiv2::EndowmentDate, indiv2::EndowmentTemple);
        Ordinance(DI::Indiv, rin, Child(p.line, "SLGC"), indiv2::SealingToParentDate, indiv2::SealingToParentTemple);
        image->SetWord(DI::Indiv, rin, indiv2::ParentsMRIN, parentsOf[rin]);
        const std::vector<WORD>& own = marriages[rin];
        if (!own.empty()) image->SetWord(DI::Indiv, rin, indiv2::OwnMRIN, own.front());
        // Each marriage record holds one next link per partner, and the role of this person picks
        // which to set. A husband in marriages 1 and 2 has 1 in his own record and 2 as the
        // husband's next in marriage 1; the last marriage gets no link, which ends the chain.
        for (std::size_t k = 0; k + 1 < own.size(); ++k) {
            const bool husband = families[own[k]].husband == rin;
            image->SetWord(DI::Marr, own[k], husband ? marr2::HusbandNextMRIN : marr2::WifeNextMRIN, own[k + 1]);
        }
        ++summary_.individuals;
    }
    for (const Family& f : families) {
        if (f.line < 0) continue;
        image->SetWord(DI::Marr, f.mrin, marr2::HusbandRIN, f.husband);
        image->SetWord(DI::Marr, f.mrin, marr2::WifeRIN, f.wife);
        // The chain runs from the last CHIL to the first: the viewer lists it reversed.
        WORD next = 0;
        // For the children a, b, c this sets the next sibling of a to 0, of b to a and of c to b,
        // and the family then starts at c.
        for (WORD child : f.children) {
            image->SetWord(DI::Indiv, child, indiv2::NextSiblingRIN, next);
            next = child;
        }
        image->SetWord(DI::Marr, f.mrin, marr2::FirstChildRIN, next);
        Event(DI::Marr, f.mrin, Child(f.line, "MARR"), marr2::MarriageDate, marr2::MarriageDualYear,
              marr2::MarriagePlace1);
        Ordinance(DI::Marr, f.mrin, Child(f.line, "SLGS"), marr2::SealingToSpouseDate, marr2::SealingToSpouseTemple);
        ++summary_.families;
    }
    Submitter();
    // Tested after the last text has been stored. Until then a full pool goes unnoticed and
    // indices may be wrong, so the image must not be handed over before this line.
    if (poolFull_) return "the file needs more than 65,535 different texts (names, places and temples)";
    for (int r : file_.Records()) CountSkipped(r, true);
    summary_.texts = static_cast<unsigned>(image->TextCount());
    *result = std::move(image);
    return std::string();
}

}  // namespace

// Errors in the reading come with a line number, those of the importer without one. The summary is
// filled as far as the work got, even when there is no image.
ImportResult ImportGEDCOM(std::string_view bytes, const ImportOptions& options) {
    ImportResult result;
    auto parseProgress = [&options](int percent) {
        // Reading takes the first 70 percent of the progress: 50 percent read is reported as 35.
        if (options.progress) options.progress(percent * 7 / 10);
    };
    const GEDCOMFile file = ReadGEDCOM(bytes, parseProgress);
    result.summary.charset = file.Charset();
    result.summary.levelJumps = file.LevelJumps();
    result.summary.noHeader = !file.HasHeader();
    if (!file.Error().empty()) {
        result.error = file.Error();
        result.errorLine = file.ErrorLine();
        return result;
    }
    Importer importer(file, options, result.summary);
    result.error = importer.Run(&result.image);
    if (!result.error.empty()) result.image.reset();
    if (options.progress) options.progress(100);
    return result;
}

// The first line is there for every import; the others appear only when there is something to
// report, so a short list means little was changed.
std::vector<std::string> SummaryLines(const ImportSummary& s) {
    std::vector<std::string> lines;
    auto plural = [](unsigned n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    lines.push_back(plural(s.individuals, "individual", "individuals") + " and " +
                    plural(s.families, "marriage", "marriages") + " read (" + CharsetName(s.charset) + ")");
    if (!s.individualsById)
        lines.push_back("RINs given in the order of the file (the INDI ids are not numbers from 1)");
    if (s.families > 0 && !s.familiesById)
        lines.push_back("MRINs given in the order of the file (the FAM ids are not numbers from 1)");
    if (s.noHeader) lines.push_back("the file has no HEAD record");
    if (s.textsCut)
        lines.push_back(
            plural(s.textsCut, "text cut to the length of its field", "texts cut to the length of their fields"));
    if (s.datesApproximated)
        lines.push_back(plural(s.datesApproximated, "date approximated", "dates approximated") +
                        " (ranges, periods, dual years that do not fit)");
    if (s.datesDropped) lines.push_back(plural(s.datesDropped, "date", "dates") + " not understood, left out");
    if (s.otherCalendars)
        lines.push_back(plural(s.otherCalendars, "date", "dates") + " of another calendar, taken as written");
    if (s.charactersReplaced)
        lines.push_back(plural(s.charactersReplaced, "character", "characters") + " not in the code page, replaced");
    if (s.tagsSkipped) {
        std::vector<std::pair<unsigned, std::string>> top;
        for (const auto& [tag, n] : s.skippedTags) top.push_back({n, tag});
        // Most frequent tags first, equal counts in alphabetical order, so that the same file
        // gives the same text each time.
        std::sort(top.begin(), top.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        std::string most;
        // Names five tags at most and shows the rest as dots. The tag names come from the imported
        // file, so they go through SanitizeText before they enter a message.
        for (std::size_t k = 0; k < top.size() && k < 5; ++k)
            most += (k ? ", " : "") + kyn::SanitizeText(top[k].second, kyn::kMessageTextLength) + " " +
                    std::to_string(top[k].first);
        if (top.size() > 5) most += ", ...";
        lines.push_back(plural(s.tagsSkipped, "tag", "tags") + " skipped (" + most + ")");
    }
    if (s.linksDropped)
        lines.push_back(plural(s.linksDropped, "link", "links") +
                        " to records that do not exist or that contradict the family, left out");
    if (s.childrenInTwoFamilies)
        lines.push_back(plural(s.childrenInTwoFamilies, "child", "children") + " in two families, kept in the first");
    if (s.levelJumps)
        lines.push_back(plural(s.levelJumps, "line", "lines") +
                        " with a level more than one deeper than the line before");
    return lines;
}

namespace {

// The file read and imported, then written by `write`.
template <typename Write>
bool ImportAndWrite(const std::string& gedcomPath, kyn::InputRule rule, const ImportOptions& options,
                    ImportResult* result, Write write) {
    *result = ImportResult();
    {
        // The input lives only in this block and is freed before the database is written, so
        // nothing in the result may point into it.
        std::string bytes, reason;
        if (!kyn::ReadWholeInput(gedcomPath, &bytes, &reason, rule)) {
            result->error = "cannot be read (" + reason + ")";
            return false;
        }
        *result = ImportGEDCOM(bytes, options);
    }
    // Returns before write is called, so a file that fails to import leaves the target untouched,
    // and write can rely on there being an image.
    if (!result->error.empty()) return false;
    std::string reason;
    if (!write(&reason)) {
        result->error = "cannot be written (" + reason + ")";
        return false;
    }
    return true;
}

}  // namespace

// Writes to a directory given by path and accepts any kind of input file, where the overload
// below, which writes to an open folder, accepts regular files only.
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
