#include "gedcom/export.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

#include "database/KYN2STR.h"
#include "database/every_record.h"
#include "database/field_text.h"
#include "database/readers.h"
#include "database/record_files.h"
#include "database/records.h"
#include "platform/kernel/kernel.h"

namespace {

// GEDCOM's month: the short name in capitals ("JAN").
std::string GedcomMonth(int month) {
    std::string name = MonthShortName(month);
    for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return name;
}

std::string Phrase(const std::string& text) { return "(" + TrimEnd(text) + ")"; }

std::string Xref(char kind, unsigned number) { return "@" + std::string(1, kind) + std::to_string(number) + "@"; }

// The GEDCOM lines of one file. A value's control characters become spaces (a text never breaks
// a line) and "@" is doubled, as GEDCOM asks of every value that is not a pointer.
class Lines {
public:
    void Value(int level, const char* tag, const std::string& value) {
        std::string line = std::to_string(level) + " " + tag;
        if (!value.empty()) {
            line += ' ';
            for (char c : value) {
                const auto b = static_cast<unsigned char>(c);
                if (b < 0x20 || b == 0x7F)
                    line += ' ';
                else if (c == '@')
                    line += "@@";
                else
                    line += c;
            }
        }
        text_ += line + "\n";
    }
    void Pointer(int level, const char* tag, const std::string& xref) {
        text_ += std::to_string(level) + " " + tag + " " + xref + "\n";
    }
    void Record(const std::string& xref, const char* tag) { text_ += "0 " + xref + " " + tag + "\n"; }
    std::string& Text() { return text_; }

private:
    std::string text_;
};

// The four place levels in their positions, joined by ", ": an empty level before a filled one is
// an empty jurisdiction (", Middlesex, VA"), empty levels at the end are left off.
std::string Place(const ::Record& record, unsigned offset) {
    const PlaceLevels place = ReadPlace(record, offset);
    const std::string* levels[4] = {&place.Level1, &place.Level2, &place.Level3, &place.Level4};
    int filled = 0;  // the levels up to the last filled one
    for (int k = 0; k < 4; ++k)
        if (!levels[k]->empty()) filled = k + 1;
    std::string text;
    for (int k = 0; k < filled; ++k) text += (k == 0 ? "" : ", ") + *levels[k];
    return text;
}

void Event(Lines& out, const char* tag, const KYNDATE& date, const std::string& place) {
    const std::string when = GEDCOMDate(date);
    if (when.empty() && place.empty()) return;
    out.Value(1, tag, "");
    if (!when.empty()) out.Value(2, "DATE", when);
    if (!place.empty()) out.Value(2, "PLAC", place);
}

// An LDS ordinance: its date, or its status as STAT where the list has the word and as a NOTE where
// it does not; the temple; and for the sealing to parents the family it was done in.
void Ordinance(Lines& out, const char* tag, const KYNDATE& date, const std::string& temple,
               const std::string& family = "") {
    std::string when, status, note;
    if (date.Month >= 13) {
        const std::string word = OrdinanceStatusWord(date.Month);
        status = GEDCOMStatus(tag, word);
        if (status.empty()) note = word;
    } else {
        when = GEDCOMDate(date);
    }
    if (when.empty() && status.empty() && note.empty() && temple.empty()) return;
    out.Value(1, tag, "");
    if (!when.empty()) out.Value(2, "DATE", when);
    if (!temple.empty()) out.Value(2, "TEMP", temple);
    if (!family.empty()) out.Pointer(2, "FAMC", family);
    if (!status.empty()) out.Value(2, "STAT", status);
    if (!note.empty()) out.Value(2, "NOTE", note);
}

// The links of every individual, gathered from the families so that each end of a link is written.
struct Links {
    std::vector<std::vector<WORD>> childOf;   // by RIN: the families whose child chain holds the person
    std::vector<std::vector<WORD>> spouseIn;  // by RIN: the families naming the person as husband or wife
    std::vector<std::vector<WORD>> children;  // by MRIN: the child chain, present individuals only
};

// `first` (those the list holds) followed by the rest of the list in its order, each once.
std::vector<WORD> FirstThenRest(const std::vector<WORD>& list, const std::vector<WORD>& first) {
    const std::set<WORD> members(list.begin(), list.end());
    std::set<WORD> placed;
    std::vector<WORD> ordered;
    for (WORD m : first)
        if (members.count(m) && placed.insert(m).second) ordered.push_back(m);
    for (WORD m : list)
        if (placed.insert(m).second) ordered.push_back(m);
    return ordered;
}

// The person's own chain of marriages from OwnMRIN, following the next-marriage field of the role
// the person has in each; it ends at a marriage that does not name the person, or at a repeat.
std::vector<WORD> OwnMarriageChain(WORD rin, const std::vector<WORD>& spouseIn) {
    const std::set<WORD> members(spouseIn.begin(), spouseIn.end());
    std::set<WORD> seen;
    std::vector<WORD> chain;
    WORD m = IndivRecord(rin).Word(indiv2::OwnMRIN);
    while (m != 0 && members.count(m) && seen.insert(m).second) {
        chain.push_back(m);
        const ::Record marriage = MarrRecord(m);
        m = NextMarriage(rin, SexOf(IndivRecord(rin).Byte(indiv2::Sex)), marriage);
    }
    return chain;
}

void Header(Lines& out) {
    date today{};
    getdate(&today);
    char when[32];
    std::snprintf(when, sizeof when, "%d %s %d", static_cast<int>(today.da_day),
                  today.da_mon >= 1 && today.da_mon <= 12 ? GedcomMonth(today.da_mon).c_str() : "JAN", today.da_year);
    out.Value(0, "HEAD", "");
    out.Value(1, "SOUR", "KYNVW");
    out.Value(2, "NAME", "KYN Viewer");
    out.Value(2, "VERS", kProgramVersion);
    out.Value(1, "DATE", when);
    out.Pointer(1, "SUBM", "@SUBM1@");
    out.Value(1, "GEDC", "");
    out.Value(2, "VERS", "5.5.1");
    out.Value(2, "FORM", "LINEAGE-LINKED");
    out.Value(1, "CHAR", "UTF-8");
}

// The submitter of NAMADD2.DAT; GEDCOM requires a name, so a missing one is written "Unknown".
void Submitter(Lines& out) {
    SubmitterLines lines;
    if (const std::optional<SubmitterLines> read = ReadSubmitter())
        for (std::size_t k = 0; k < lines.size(); ++k) lines[k] = TrimEnd((*read)[k]);
    out.Record("@SUBM1@", "SUBM");
    out.Value(1, "NAME", lines[0].empty() ? "Unknown" : lines[0]);
    // One free-form address: its lines as ADDR and CONT up to the last filled one, an empty line
    // before a filled one kept so each line reads back in its place (the lines carry no street, city
    // or postal code of their own that ADR1, CITY and the like could name).
    int last = 3;
    while (last >= 1 && lines[last].empty()) --last;
    for (int k = 1; k <= last; ++k) out.Value(k == 1 ? 1 : 2, k == 1 ? "ADDR" : "CONT", lines[k]);
    if (!lines[4].empty()) out.Value(1, "PHON", lines[4]);
}

void Individual(Lines& out, WORD rin, const Links& links, const std::vector<bool>& families) {
    const ::Record person = IndivRecord(rin);
    out.Record(Xref('I', rin), "INDI");

    const PersonName parts = ReadPersonName(rin);
    const std::string &surname = parts.surname, &given = parts.given, &title = parts.title;
    if (!surname.empty() || !given.empty() || !title.empty()) {
        // The slashes delimit the surname, so the name line leaves out any slash in the texts.
        auto noSlash = [](std::string text) {
            text.erase(std::remove(text.begin(), text.end(), '/'), text.end());
            return text;
        };
        // A title with a slash is left to NSFX alone: written without its slash it would reach an
        // importer twice, once from the name line and once, different, from NSFX. So is the title of
        // a person without given names, which other programs would read as the given names.
        std::string name = given.empty() ? "" : noSlash(given) + " ";
        name += "/" + noSlash(surname) + "/";
        if (!title.empty() && !given.empty() && title.find('/') == std::string::npos) name += " " + title;
        out.Value(1, "NAME", name);
        if (!given.empty()) out.Value(2, "GIVN", given);
        // SURN is a list separated by commas: a surname holding one is left to the name line.
        if (!surname.empty() && surname.find(',') == std::string::npos) out.Value(2, "SURN", surname);
        if (!title.empty()) out.Value(2, "NSFX", title);
    }
    const short sex = SexOf(person.Byte(indiv2::Sex));
    out.Value(1, "SEX", sex == 1 ? "M" : sex == 2 ? "F" : "U");

    Event(out, "BIRT", person.Date(indiv2::BirthDate, indiv2::BirthDualYear), Place(person, indiv2::BirthPlace1));
    Event(out, "CHR", person.Date(indiv2::ChristeningDate, indiv2::ChristeningDualYear),
          Place(person, indiv2::ChristeningPlace1));
    Event(out, "DEAT", person.Date(indiv2::DeathDate, indiv2::DeathDualYear), Place(person, indiv2::DeathPlace1));
    Event(out, "BURI", person.Date(indiv2::BurialDate, indiv2::BurialDualYear), Place(person, indiv2::BurialPlace1));

    const WORD parents = person.Word(indiv2::ParentsMRIN);
    const std::vector<WORD> famc = FirstThenRest(links.childOf[rin], {parents});
    Ordinance(out, "BAPL", person.Date(indiv2::BaptismDate), GetName(person.Word(indiv2::BaptismTemple)));
    Ordinance(out, "ENDL", person.Date(indiv2::EndowmentDate), GetName(person.Word(indiv2::EndowmentTemple)));
    const WORD sealedIn = parents != 0 && parents < families.size() && families[parents] ? parents
                          : famc.empty()                                                 ? 0
                                                                                         : famc.front();
    Ordinance(out, "SLGC", person.Date(indiv2::SealingToParentDate),
              GetName(person.Word(indiv2::SealingToParentTemple)), sealedIn != 0 ? Xref('F', sealedIn) : "");

    for (WORD m : famc) out.Pointer(1, "FAMC", Xref('F', m));
    for (WORD m : FirstThenRest(links.spouseIn[rin], OwnMarriageChain(rin, links.spouseIn[rin])))
        out.Pointer(1, "FAMS", Xref('F', m));
}

void Family(Lines& out, WORD mrin, const Links& links, const std::vector<bool>& individuals) {
    const ::Record marriage = MarrRecord(mrin);
    out.Record(Xref('F', mrin), "FAM");
    auto present = [&individuals](WORD rin) { return rin != 0 && rin < individuals.size() && individuals[rin]; };
    const WORD husband = marriage.Word(marr2::HusbandRIN), wife = marriage.Word(marr2::WifeRIN);
    if (present(husband)) out.Pointer(1, "HUSB", Xref('I', husband));
    if (present(wife)) out.Pointer(1, "WIFE", Xref('I', wife));
    // CHIL in the order the family's lists show the children (the chain read from its end), so an
    // importer lists them as this program does.
    const std::vector<WORD>& chain = links.children[mrin];
    for (auto child = chain.rbegin(); child != chain.rend(); ++child) out.Pointer(1, "CHIL", Xref('I', *child));
    Event(out, "MARR", marriage.Date(marr2::MarriageDate, marr2::MarriageDualYear),
          Place(marriage, marr2::MarriagePlace1));
    Ordinance(out, "SLGS", marriage.Date(marr2::SealingToSpouseDate),
              GetName(marriage.Word(marr2::SealingToSpouseTemple)));
}

}  // namespace

std::string GEDCOMDate(const KYNDATE& date) {
    if (date.Day == 0 && date.Month == 0 && date.Year == 0) return std::string();
    if (date.Month >= 13) {
        const std::string word = OrdinanceStatusWord(date.Month);
        return word.empty() ? word : Phrase(word);
    }
    if (date.Year == 0 || (date.Day != 0 && date.Month == 0)) return Phrase(DateText(date));
    static const char* const kQualifiers[4] = {"BEF ", "ABT ", "", "AFT "};
    std::string text = kQualifiers[date.Modifier & 3];
    if (date.Day != 0) text += std::to_string(date.Day) + " ";
    if (date.Month != 0) text += GedcomMonth(date.Month) + " ";
    text += std::to_string(date.Year);
    if (date.DualYear == 1) {
        char dual[8];
        std::snprintf(dual, sizeof dual, "/%02u", (static_cast<unsigned>(date.Year) + 1) % 100);
        text += dual;
    } else if (date.DualYear != 0) {
        // A dual date of GEDCOM is one year apart; a wider one is the first year interpreted from
        // the stored text.
        text = "INT " + text + " " + Phrase(DateText(date));
    }
    return text;
}

std::string GEDCOMStatus(const std::string& tag, const std::string& word) {
    struct List {
        const char* tag;
        std::vector<std::string> values;
    };
    static const List kLists[] = {
        {"BAPL", {"CHILD", "COMPLETED", "EXCLUDED", "PRE-1970", "STILLBORN", "SUBMITTED", "UNCLEARED"}},
        {"ENDL", {"CHILD", "COMPLETED", "EXCLUDED", "INFANT", "PRE-1970", "STILLBORN", "SUBMITTED", "UNCLEARED"}},
        {"SLGC", {"BIC", "COMPLETED", "EXCLUDED", "DNS", "PRE-1970", "STILLBORN", "SUBMITTED", "UNCLEARED"}},
        {"SLGS", {"CANCELED", "COMPLETED", "DNS", "DNS/CAN", "EXCLUDED", "PRE-1970", "SUBMITTED", "UNCLEARED"}},
    };
    const std::string value = word == "CANCELLED" ? "CANCELED" : word;
    for (const List& list : kLists)
        if (tag == list.tag && std::find(list.values.begin(), list.values.end(), value) != list.values.end())
            return value;
    return std::string();
}

std::string GEDCOMText(GEDCOMCounts* counts) {
    RecordFiles files;
    if (!files.AllOpen()) return std::string();
    const WORD highestRIN = HighestRIN(), highestMRIN = HighestMRIN();
    std::vector<bool> individuals(static_cast<std::size_t>(highestRIN) + 1, false);
    std::vector<bool> families(static_cast<std::size_t>(highestMRIN) + 1, false);
    for (unsigned rin = 1; rin <= highestRIN; ++rin) individuals[rin] = !IsEmptyIndividual(static_cast<WORD>(rin));
    for (unsigned mrin = 1; mrin <= highestMRIN; ++mrin) families[mrin] = !IsEmptyMarriage(static_cast<WORD>(mrin));
    auto present = [&individuals](WORD rin) { return rin != 0 && rin < individuals.size() && individuals[rin]; };

    Links links;
    links.childOf.resize(individuals.size());
    links.spouseIn.resize(individuals.size());
    links.children.resize(families.size());
    for (unsigned m = 1; m <= highestMRIN; ++m) {
        if (!families[m]) continue;
        const WORD mrin = static_cast<WORD>(m);
        const ::Record marriage = MarrRecord(mrin);
        for (WORD partner : {marriage.Word(marr2::HusbandRIN), marriage.Word(marr2::WifeRIN)})
            // In MRIN order, so a repeat is only a person who is both husband and wife of this marriage.
            if (present(partner) && (links.spouseIn[partner].empty() || links.spouseIn[partner].back() != mrin))
                links.spouseIn[partner].push_back(mrin);
        // The whole chain (not only the first 19 children), to its end, a missing person or a repeat.
        std::set<WORD> seen;
        for (WORD child = marriage.Word(marr2::FirstChildRIN); present(child) && seen.insert(child).second;
             child = IndivRecord(child).Word(indiv2::NextSiblingRIN)) {
            links.children[mrin].push_back(child);
            links.childOf[child].push_back(mrin);
        }
    }

    Lines out;
    Header(out);
    Submitter(out);
    GEDCOMCounts counted;
    for (unsigned rin = 1; rin <= highestRIN; ++rin) {
        if (!individuals[rin]) continue;
        Individual(out, static_cast<WORD>(rin), links, families);
        ++counted.individuals;
    }
    for (unsigned mrin = 1; mrin <= highestMRIN; ++mrin) {
        if (!families[mrin]) continue;
        Family(out, static_cast<WORD>(mrin), links, individuals);
        ++counted.families;
    }
    out.Value(0, "TRLR", "");
    if (counts) *counts = counted;
    return std::move(out.Text());
}

bool ExportGEDCOM(const std::string& path, GEDCOMCounts* counts, std::string* reason) {
    const std::string text = GEDCOMText(counts);
    if (text.empty()) {  // a written file always has its header
        if (reason) *reason = "the record files of the database could not be opened";
        return false;
    }
    return kyn::WriteWholeFile(path, text, reason);
}
