// GEDCOM files read back with a parser written elsewhere (Gedcom.pm, through gedcom_readback.pl),
// and what was read compared with the database it was written from.
//
//   kyntest::GedcomRead read = kyntest::ReadBackGedcom(path);  // status 0: no warning of the parser
//   std::vector<std::string> differences = kyntest::CompareWithDatabase(read);  // current directory
//
// The comparison reads the database through the system's own readers and field texts (RIN2String):
// every individual and family present once (empty records absent), names, sex, events and LDS
// ordinances turned back into the system's date texts, places as the field texts show them
// (empty levels left out), temples, and links both ways.
#pragma once
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "database/RIN2String.h"
#include "database/every_record.h"
#include "database/field_text.h"
#include "database/record_files.h"
#include "database/records.h"
#include "support/TestSupport.h"

namespace kyntest {

struct GedcomItem {
    std::string path;   // "BIRT.DATE"
    std::string value;  // a pointer as the bare xref
};

struct GedcomRead {
    int status = -1;                                         // 0: read without a warning
    std::string errors;                                      // the parser's warnings
    std::vector<std::string> order;                          // records in file order: "HEAD", "SUBM1", "I1", ...
    std::map<std::string, std::vector<GedcomItem>> records;  // by record

    std::vector<std::string> Values(const std::string& record, const std::string& path) const {
        std::vector<std::string> values;
        auto it = records.find(record);
        if (it == records.end()) return values;
        for (const GedcomItem& item : it->second)
            if (item.path == path) values.push_back(item.value);
        return values;
    }
    std::string Value(const std::string& record, const std::string& path) const {
        std::vector<std::string> values = Values(record, path);
        return values.empty() ? std::string() : values.front();
    }
    bool Has(const std::string& record, const std::string& path) const { return !Values(record, path).empty(); }
};

inline std::string ShellQuote(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline GedcomRead ReadBackGedcom(const std::string& gedPath) {
    const char* source = KYN_SOURCE_DIR;
    const std::string script = std::string(source) + "/tests/support/gedcom_readback.pl";
    TempDir work;
    const std::string command = "perl " + ShellQuote(script) + " " + ShellQuote(gedPath) + " > " +
                                ShellQuote(work.File("out")) + " 2> " + ShellQuote(work.File("err")) + "; echo $? > " +
                                ShellQuote(work.File("rc"));
    std::system(("sh -c " + ShellQuote(command)).c_str());
    GedcomRead read;
    read.status = std::atoi(ReadFile(work.File("rc")).c_str());
    read.errors = ReadFile(work.File("err"));
    std::istringstream lines(ReadFile(work.File("out")));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
        if (tab1 == std::string::npos || tab2 == std::string::npos) continue;
        const std::string record = line.substr(0, tab1);
        if (!read.records.count(record)) read.order.push_back(record);
        read.records[record].push_back({line.substr(tab1 + 1, tab2 - tab1 - 1), line.substr(tab2 + 1)});
    }
    return read;
}

namespace readback {

inline std::string Clean(std::string text) {  // as a GEDCOM value holds a text, trailing spaces aside
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// A GEDCOM date back in the system's date text: "BEF 11 FEB 1700/01" is "Bef 11 Feb 1700/1701",
// a date phrase "(3 Apr)" and an interpreted date "INT 1056 (1056/1060)" are their texts.
inline std::string DateTextOf(const std::string& gedcom) {
    if (gedcom.empty()) return gedcom;
    const std::size_t open = gedcom.find('(');
    if (gedcom.back() == ')' && (open == 0 || (gedcom.rfind("INT ", 0) == 0 && open != std::string::npos)))
        return gedcom.substr(open + 1, gedcom.size() - open - 2);
    static const char* const months[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                           "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    static const char* const monthText[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::istringstream words(gedcom);
    std::vector<std::string> parts;
    for (std::string w; words >> w;) parts.push_back(w);
    std::string text;
    if (!parts.empty() && (parts[0] == "BEF" || parts[0] == "ABT" || parts[0] == "AFT")) {
        text = parts[0] == "BEF" ? "Bef " : parts[0] == "ABT" ? "Abt " : "Aft ";
        parts.erase(parts.begin());
    }
    if (parts.empty()) return "?" + gedcom;
    const std::string year = parts.back();
    parts.pop_back();
    if (parts.size() == 2) text += parts[0] + " ";
    if (!parts.empty()) {
        auto m = std::find(months, months + 12, parts.back());
        if (m == months + 12) return "?" + gedcom;
        text += std::string(monthText[m - months]) + " ";
    }
    const std::size_t slash = year.find('/');
    if (slash == std::string::npos) return text + year;
    const unsigned y = static_cast<unsigned>(std::stoul(year.substr(0, slash)));
    const std::string dual = year.substr(slash + 1);
    unsigned alternative = static_cast<unsigned>(std::stoul(dual));
    if (dual.size() == 2) alternative = y + (alternative + 100 - y % 100) % 100;
    return text + std::to_string(y) + "/" + std::to_string(alternative);
}

// A PLAC value as the field text shows the place: the empty jurisdictions left out.
inline std::string PlaceTextOf(const std::string& gedcom) {
    std::string text;
    for (std::size_t start = 0; start <= gedcom.size();) {
        std::size_t comma = gedcom.find(", ", start);
        if (comma == std::string::npos) comma = gedcom.size();
        const std::string level = gedcom.substr(start, comma - start);
        if (!level.empty()) text += (text.empty() ? "" : ", ") + level;
        start = comma + 2;
    }
    return text;
}

// The ordinance text as RIN2String gives it: the date's text or the status word.
inline std::string OrdinanceTextOf(const GedcomRead& read, const std::string& record, const std::string& tag) {
    if (read.Has(record, tag + ".DATE")) return DateTextOf(read.Value(record, tag + ".DATE"));
    std::string status = read.Value(record, tag + ".STAT");
    if (status == "CANCELED") status = "CANCELLED";
    return status.empty() ? read.Value(record, tag + ".NOTE") : status;
}

}  // namespace readback

// Differences between what was read and the database of the current directory; empty when equal.
inline std::vector<std::string> CompareWithDatabase(const GedcomRead& read) {
    using namespace readback;
    std::vector<std::string> differences;
    auto expect = [&differences](bool same, const std::string& what) {
        if (!same) differences.push_back(what);
    };
    auto same = [&expect](const std::string& record, const std::string& field, const std::string& found,
                          const std::string& database) {
        expect(Clean(found) == Clean(database),
               record + " " + field + ": read '" + found + "', database '" + database + "'");
    };
    RecordFiles files;
    const WORD highestRIN = HighestRIN(), highestMRIN = HighestMRIN();
    auto present = [&](WORD rin) { return rin != 0 && rin <= highestRIN && !IsEmptyIndividual(rin); };
    auto family = [&](WORD mrin) { return mrin != 0 && mrin <= highestMRIN && !IsEmptyMarriage(mrin); };

    std::set<std::string> expected = {"HEAD", "SUBM1"};
    std::map<WORD, std::vector<WORD>> chains;  // MRIN: the child chain
    for (unsigned m = 1; m <= highestMRIN; ++m) {
        const WORD mrin = static_cast<WORD>(m);
        if (!family(mrin)) continue;
        const std::string r = "F" + std::to_string(m);
        expected.insert(r);
        const Record marriage = MarrRecord(mrin);
        const WORD husband = marriage.Word(marr2::HusbandRIN), wife = marriage.Word(marr2::WifeRIN);
        same(r, "HUSB", read.Value(r, "HUSB"), present(husband) ? "I" + std::to_string(husband) : "");
        same(r, "WIFE", read.Value(r, "WIFE"), present(wife) ? "I" + std::to_string(wife) : "");
        std::vector<std::string> children;
        std::set<WORD> seen;
        for (WORD c = marriage.Word(marr2::FirstChildRIN); present(c) && seen.insert(c).second;
             c = IndivRecord(c).Word(indiv2::NextSiblingRIN)) {
            chains[mrin].push_back(c);
            children.push_back("I" + std::to_string(c));
        }
        std::reverse(children.begin(), children.end());  // CHIL lists them as the family's lists show them
        expect(read.Values(r, "CHIL") == children, r + " CHIL: not the child chain from its end");
        same(r, "MARR.DATE", DateTextOf(read.Value(r, "MARR.DATE")), RIN2String(mrin, 88));
        same(r, "MARR.PLAC", PlaceTextOf(read.Value(r, "MARR.PLAC")), RIN2String(mrin, 89));
        same(r, "SLGS", OrdinanceTextOf(read, r, "SLGS"), RIN2String(mrin, 90));
        same(r, "SLGS.TEMP", read.Value(r, "SLGS.TEMP"), RIN2String(mrin, 91));
    }

    for (unsigned n = 1; n <= highestRIN; ++n) {
        const WORD rin = static_cast<WORD>(n);
        if (!present(rin)) continue;
        const std::string r = "I" + std::to_string(n);
        expected.insert(r);
        const std::string given = read.Value(r, "NAME.GIVN"), surname = read.Value(r, "NAME.SURN");
        const std::string title = read.Value(r, "NAME.NSFX");
        const std::string form1 =
            (given.empty() ? "" : given + " ") + SurnameInCapitals(surname) + (surname.empty() ? "" : " ") + title;
        same(r, "NAME", Clean(form1), RIN2String(rin, 2));
        const std::string sex = RIN2String(rin, 3);
        same(r, "SEX", read.Value(r, "SEX"), sex.empty() ? "U" : sex);
        const struct {
            const char* tag;
            WORD date;
            WORD place;
        } events[] = {{"BIRT", 4, 5}, {"CHR", 6, 7}, {"DEAT", 10, 11}, {"BURI", 12, 13}};
        for (const auto& e : events) {
            same(r, std::string(e.tag) + ".DATE", DateTextOf(read.Value(r, std::string(e.tag) + ".DATE")),
                 RIN2String(rin, e.date));
            same(r, std::string(e.tag) + ".PLAC", PlaceTextOf(read.Value(r, std::string(e.tag) + ".PLAC")),
                 RIN2String(rin, e.place));
        }
        const struct {
            const char* tag;
            WORD date;
            WORD temple;
        } ordinances[] = {{"BAPL", 14, 15}, {"ENDL", 16, 17}, {"SLGC", 18, 19}};
        for (const auto& o : ordinances) {
            same(r, o.tag, OrdinanceTextOf(read, r, o.tag), RIN2String(rin, o.date));
            same(r, std::string(o.tag) + ".TEMP", read.Value(r, std::string(o.tag) + ".TEMP"),
                 RIN2String(rin, o.temple));
        }
        // Links: the recorded parents first, every family whose chain holds the person, and the
        // families naming the person as a partner, the first marriage first.
        const Record person = IndivRecord(rin);
        std::vector<std::string> famc;
        const WORD parents = person.Word(indiv2::ParentsMRIN);
        if (family(parents)) famc.push_back("F" + std::to_string(parents));
        for (const auto& chain : chains)
            if (chain.first != parents && std::count(chain.second.begin(), chain.second.end(), rin))
                famc.push_back("F" + std::to_string(chain.first));
        expect(read.Values(r, "FAMC") == famc, r + " FAMC: not the parents' family and the chains holding the person");
        std::set<std::string> fams;
        for (unsigned m = 1; m <= highestMRIN; ++m) {
            const Record marriage = MarrRecord(static_cast<WORD>(m));
            if (family(static_cast<WORD>(m)) &&
                (marriage.Word(marr2::HusbandRIN) == rin || marriage.Word(marr2::WifeRIN) == rin))
                fams.insert("F" + std::to_string(m));
        }
        const std::vector<std::string> readFams = read.Values(r, "FAMS");
        expect(std::set<std::string>(readFams.begin(), readFams.end()) == fams && readFams.size() == fams.size(),
               r + " FAMS: not the families naming the person");
        const WORD own = person.Word(indiv2::OwnMRIN);
        if (fams.count("F" + std::to_string(own)))
            expect(readFams.front() == "F" + std::to_string(own), r + " FAMS: the first marriage is not first");
    }
    expect(
        std::set<std::string>(read.order.begin(), read.order.end()) == expected && read.order.size() == expected.size(),
        "the records read are not those of the database");
    return differences;
}

}  // namespace kyntest
