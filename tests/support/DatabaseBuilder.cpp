/*
 * Turns people, marriages, texts and a submitter held in memory into the bytes of the four record
 * files, and writes them to a directory. DatabaseBuilder collects the input and hands out record
 * numbers from 1, so that 0 can mean "none". Build() then derives the family links, lays out the
 * fixed-size records and pools the texts, and returns a DatabaseFiles. A test can patch or shorten
 * those bytes with SetByte, SetWord and Truncate before Write puts them on disk. EncodeCp1252
 * stands apart and makes single-byte texts out of UTF-8.
 */
#include "support/DatabaseBuilder.h"

#include <fstream>
#include <stdexcept>

#include "database/KYN2STR.h"
#include "database/records.h"

namespace kyntest {

namespace {

constexpr std::size_t kNamaddSize = 512;

// A small deterministic generator (xorshift), so that noisy files are the same on every run.
class Noise {
public:
    // An xorshift state of zero yields zeros for ever; the added constant keeps seed 0 from
    // starting there.
    explicit Noise(unsigned seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    std::uint8_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<std::uint8_t>(state_ >> 7);
    }
    // A byte that is never zero, so a text's terminator stays the first zero.
    std::uint8_t NextNonZero() {
        std::uint8_t b = Next();
        return b ? b : 0xA5;
    }

private:
    std::uint32_t state_;
};

// Low byte first: 0x1234 is stored as 34 12. The caller must have sized the buffer to hold both
// bytes, since nothing is checked or grown here.
void PutWord(std::vector<std::uint8_t>& bytes, std::size_t at, WORD value) {
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Packs a date into 24 bits: 12 of year, 5 of month, 5 of day, 2 of modifier. They are stored high
// byte first, the opposite of PutWord. Day 5, month 3, year 1850, modifier 0 gives 0x73A000 +
// 0x180 + 0x14 = 0x73A194, stored as 73 A1 94. Larger values are masked, so year 4096 becomes 0.
// dualAt is an index into the whole buffer, not into the record; a negative one means the date has
// no such byte.
void PutDate(std::vector<std::uint8_t>& bytes, std::size_t at, const KYNDATE& date, int dualAt) {
    const unsigned d =
        ((date.Year & 0xFFFu) << 12) | ((date.Month & 0x1Fu) << 7) | ((date.Day & 0x1Fu) << 2) | (date.Modifier & 3u);
    bytes[at] = static_cast<std::uint8_t>(d >> 16);
    bytes[at + 1] = static_cast<std::uint8_t>(d >> 8);
    bytes[at + 2] = static_cast<std::uint8_t>(d);
    if (dualAt >= 0) bytes[static_cast<std::size_t>(dualAt)] = static_cast<std::uint8_t>(date.DualYear);
}

void WriteRecordFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened leaves the stream failed too, so this one check covers both
    // the opening and the write call.
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

KYNDATE Day(WORD day, WORD month, WORD year, WORD modifier, WORD dualYear) {
    KYNDATE date;
    date.Day = day;
    date.Month = month;
    date.Year = year;
    date.Modifier = modifier;
    date.DualYear = dualYear;
    return date;
}

// A date without day or year whose month field carries the status, marked by modifier 2. Status(3)
// is packed as 0x000182.
KYNDATE Status(WORD month) { return Day(0, month, 0, 2, 0); }

std::vector<std::uint8_t>& DatabaseFiles::Bytes(FileKind kind) {
    switch (kind) {
    case Indiv: return indiv;
    case Marr: return marr;
    case Name: return name;
    default: return namadd;
    }
}

// NAMADD2.DAT is not divided into records here: with a size of 1, record and offset simply add up
// to a byte position, so record 3 with offset 10 means byte 13.
unsigned DatabaseFiles::RecordSize(FileKind kind) {
    switch (kind) {
    case Indiv: return INDIV2_SIZE;
    case Marr: return MARR2_SIZE;
    case Name: return NAME2_SIZE;
    default: return 1;
    }
}

// Keeps the byte order of PutWord, but goes through SetByte and so may lengthen the file.
void DatabaseFiles::SetWord(FileKind kind, WORD record, unsigned offset, WORD value) {
    SetByte(kind, record, offset, static_cast<std::uint8_t>(value & 0xFF));
    SetByte(kind, record, offset + 1, static_cast<std::uint8_t>(value >> 8));
}

void DatabaseFiles::SetByte(FileKind kind, WORD record, unsigned offset, std::uint8_t value) {
    std::vector<std::uint8_t>& bytes = Bytes(kind);
    const std::size_t at = static_cast<std::size_t>(record) * RecordSize(kind) + offset;
    // Writing past the end fills the gap with zeros and ends the file at this very byte, so the
    // last record may be left incomplete.
    if (at >= bytes.size()) bytes.resize(at + 1, 0);
    bytes[at] = value;
    // Without the flag Write would leave the patched file out.
    if (kind == Namadd) hasNamadd = true;
}

// Only shortens; a length beyond the end changes nothing. Length 0 leaves an empty file, which
// Write still creates.
void DatabaseFiles::Truncate(FileKind kind, std::size_t length) {
    std::vector<std::uint8_t>& bytes = Bytes(kind);
    if (length < bytes.size()) bytes.resize(length);
}

void DatabaseFiles::Write(const std::string& directory) const {
    WriteRecordFile(directory + "/INDIV2.DAT", indiv);
    WriteRecordFile(directory + "/MARR2.DAT", marr);
    WriteRecordFile(directory + "/NAME2.DAT", name);
    // The other three files are written even when empty. A NAMADD2.DAT already in the directory is
    // not removed when the flag is off.
    if (hasNamadd) WriteRecordFile(directory + "/NAMADD2.DAT", namadd);
}

WORD DatabaseBuilder::AddPerson(const Person& person) {
    // Record numbers are 16 bits wide, so 65535 is the last one. The number returned is the count
    // after adding: the first person is 1 and sits at index 0.
    if (people_.size() >= 65535) throw std::length_error("too many people");
    people_.push_back(person);
    emptyPeople_.push_back(false);
    return static_cast<WORD>(people_.size());
}

WORD DatabaseBuilder::AddMarriage(const Marriage& marriage) {
    if (marriages_.size() >= 65535) throw std::length_error("too many marriages");
    marriages_.push_back(marriage);
    emptyMarriages_.push_back(false);
    return static_cast<WORD>(marriages_.size());
}

// Uses up record numbers without giving them content. Build() skips these records whole, so
// neither fields set later through PersonAt nor links from a marriage reach the file.
void DatabaseBuilder::AddEmptyPeople(int count) {
    for (int i = 0; i < count; ++i) {
        people_.push_back(Person{});
        emptyPeople_.push_back(true);
    }
}

void DatabaseBuilder::AddEmptyMarriages(int count) {
    for (int i = 0; i < count; ++i) {
        marriages_.push_back(Marriage{});
        emptyMarriages_.push_back(true);
    }
}

// Number 0 wraps round to a huge index, so at() throws for it just as it does for a number not yet
// given out.
Person& DatabaseBuilder::PersonAt(WORD rin) { return people_.at(static_cast<std::size_t>(rin) - 1); }
Marriage& DatabaseBuilder::MarriageAt(WORD mrin) { return marriages_.at(static_cast<std::size_t>(mrin) - 1); }

// Returns the index of the text's record in NAME2.DAT, storing each distinct text once. An empty
// text takes no record and gives 0. The cut comes before the lookup, so two long texts that agree
// in their first NameTextLength characters share one record.
WORD DatabaseBuilder::Text(const std::string& text) {
    if (text.empty()) return 0;
    const std::string stored = text.substr(0, name2::NameTextLength);
    const auto found = textIndex_.find(stored);
    if (found != textIndex_.end()) return found->second;
    // One more than the limit for people, because the index is the position itself: the 65536th
    // entry gets 65535, the highest a WORD holds.
    if (texts_.size() >= 65536) throw std::length_error("too many texts");
    texts_.push_back(stored);
    const WORD index = static_cast<WORD>(texts_.size() - 1);
    textIndex_.emplace(stored, index);
    return index;
}

void DatabaseBuilder::SetSubmitter(const Submitter& submitter) {
    submitter_ = submitter;
    hasSubmitter_ = true;
}

void DatabaseBuilder::SetNoise(unsigned seed) {
    noise_ = true;
    seed_ = seed;
}

// Works in an order that matters: links from the marriages, then the person and marriage records,
// which collect the texts, then NAME2.DAT, whose size depends on those texts, and noise last. The
// builder itself stays unchanged, so it can be extended and built again.
DatabaseFiles DatabaseBuilder::Build() const {
    // Texts first: Text() is not const, so collect them in a copy of the builder's pool.
    DatabaseBuilder pool = *this;
    auto text = [&pool](const std::string& t) { return pool.Text(t); };

    // One extra for record 0, so that a record number serves directly as the index in the link
    // tables and the files.
    const std::size_t personCount = people_.size() + 1, marriageCount = marriages_.size() + 1;
    std::vector<WORD> ownMRIN(personCount, 0), parentsMRIN(personCount, 0), nextSibling(personCount, 0);
    std::vector<WORD> husbandNext(marriageCount, 0), wifeNext(marriageCount, 0);
    std::vector<WORD> lastAsHusband(personCount, 0), lastAsWife(personCount, 0);
    for (std::size_t m = 1; m < marriageCount; ++m) {
        const Marriage& marriage = marriages_[m - 1];
        const WORD mrin = static_cast<WORD>(m);
        // The range check protects the link tables only. A number without a person behind it still
        // goes into the marriage record below, which lets a test build a dangling reference.
        if (marriage.husband && marriage.husband < personCount) {
            if (!ownMRIN[marriage.husband]) ownMRIN[marriage.husband] = mrin;
            // Chains the marriages of one husband in the order they were added. If person 1 is the
            // husband in marriages 1 and 3, ownMRIN[1] is 1, husbandNext[1] becomes 3 and
            // husbandNext[3] stays 0. Wives have a chain of their own.
            if (WORD prev = lastAsHusband[marriage.husband]) husbandNext[prev] = mrin;
            lastAsHusband[marriage.husband] = mrin;
        }
        if (marriage.wife && marriage.wife < personCount) {
            if (!ownMRIN[marriage.wife]) ownMRIN[marriage.wife] = mrin;
            if (WORD prev = lastAsWife[marriage.wife]) wifeNext[prev] = mrin;
            lastAsWife[marriage.wife] = mrin;
        }
        for (std::size_t c = 0; c < marriage.children.size(); ++c) {
            const WORD child = marriage.children[c];
            if (!child || child >= personCount) continue;
            // A child listed in several marriages keeps the parents and the next sibling of the
            // last one.
            parentsMRIN[child] = mrin;
            nextSibling[child] = c + 1 < marriage.children.size() ? marriage.children[c + 1] : 0;
        }
    }

    DatabaseFiles files;
    // Zeros mean that record 0, empty records and fields left out all read as "none".
    files.indiv.assign(personCount * INDIV2_SIZE, 0);
    files.marr.assign(marriageCount * MARR2_SIZE, 0);

    for (std::size_t r = 1; r < personCount; ++r) {
        if (emptyPeople_[r - 1]) continue;
        const Person& p = people_[r - 1];
        std::vector<std::uint8_t>& b = files.indiv;
        const std::size_t at = r * INDIV2_SIZE;
        auto word = [&](unsigned offset, WORD value) { PutWord(b, at + offset, value); };
        auto place = [&](unsigned offset, const Place& levels) {
            for (int i = 0; i < 4; ++i)
                word(offset + 2 * static_cast<unsigned>(i), text(levels[static_cast<std::size_t>(i)]));
        };
        // Here dual is relative to the record, while PutDate wants a position in the file. The -1
        // has to pass through unchanged: added to the record's start it would point at the last
        // byte of the record before.
        auto dateAt = [&](unsigned offset, const KYNDATE& d, int dual) {
            PutDate(b, at + offset, d, dual < 0 ? -1 : static_cast<int>(at) + dual);
        };
        // Texts are numbered in the order of these calls, so moving a line renumbers the records
        // of NAME2.DAT.
        word(indiv2::Surname, text(p.surname));
        word(indiv2::Given1, text(p.given1));
        word(indiv2::Given2, text(p.given2));
        word(indiv2::Given3, text(p.given3));
        word(indiv2::Title, text(p.title));
        b[at + indiv2::Sex] = static_cast<std::uint8_t>(p.sex);
        dateAt(indiv2::BirthDate, p.birth, indiv2::BirthDualYear);
        place(indiv2::BirthPlace1, p.birthPlace);
        dateAt(indiv2::ChristeningDate, p.christening, indiv2::ChristeningDualYear);
        place(indiv2::ChristeningPlace1, p.christeningPlace);
        dateAt(indiv2::DeathDate, p.death, indiv2::DeathDualYear);
        place(indiv2::DeathPlace1, p.deathPlace);
        dateAt(indiv2::BurialDate, p.burial, indiv2::BurialDualYear);
        place(indiv2::BurialPlace1, p.burialPlace);
        dateAt(indiv2::BaptismDate, p.baptism, -1);
        word(indiv2::BaptismTemple, text(p.baptismTemple));
        dateAt(indiv2::EndowmentDate, p.endowment, -1);
        word(indiv2::EndowmentTemple, text(p.endowmentTemple));
        dateAt(indiv2::SealingToParentDate, p.sealingToParents, -1);
        word(indiv2::SealingToParentTemple, text(p.sealingToParentsTemple));
        word(indiv2::NextSiblingRIN, nextSibling[r]);
        word(indiv2::OwnMRIN, ownMRIN[r]);
        word(indiv2::ParentsMRIN, parentsMRIN[r]);
    }

    for (std::size_t m = 1; m < marriageCount; ++m) {
        if (emptyMarriages_[m - 1]) continue;
        const Marriage& marriage = marriages_[m - 1];
        std::vector<std::uint8_t>& b = files.marr;
        const std::size_t at = m * MARR2_SIZE;
        PutWord(b, at + marr2::HusbandRIN, marriage.husband);
        PutWord(b, at + marr2::WifeRIN, marriage.wife);
        // Only the first child is stored with the marriage; the others are reached through each
        // child's NextSiblingRIN.
        PutWord(b, at + marr2::FirstChildRIN, marriage.children.empty() ? 0 : marriage.children.front());
        PutDate(b, at + marr2::MarriageDate, marriage.date, static_cast<int>(at + marr2::MarriageDualYear));
        for (unsigned i = 0; i < 4; ++i) PutWord(b, at + marr2::MarriagePlace1 + 2 * i, text(marriage.place[i]));
        PutDate(b, at + marr2::SealingToSpouseDate, marriage.sealing, -1);
        PutWord(b, at + marr2::SealingToSpouseTemple, text(marriage.sealingTemple));
        PutWord(b, at + marr2::HusbandNextMRIN, husbandNext[m]);
        PutWord(b, at + marr2::WifeNextMRIN, wifeNext[m]);
    }

    Noise noise(seed_);
    const std::vector<std::string>& texts = pool.texts_;
    // Must follow both record loops, since a text collected later would have no record here.
    files.name.assign(texts.size() * NAME2_SIZE, 0);
    for (std::size_t i = 1; i < texts.size(); ++i) {
        const std::size_t at = i * NAME2_SIZE + name2::NameText;
        for (std::size_t k = 0; k < texts[i].size(); ++k) files.name[at + k] = static_cast<std::uint8_t>(texts[i][k]);
    }

    if (hasSubmitter_) {
        files.hasNamadd = true;
        files.namadd.assign(kNamaddSize, 0);
        const std::string* lines[5] = {&submitter_.name, &submitter_.address1, &submitter_.address2,
                                       &submitter_.address3, &submitter_.telephone};
        for (int i = 0; i < 5; ++i) {
            const SubmitterField& field = kSubmitterFields[i];
            const std::string& line = *lines[i];
            // A line longer than its field is cut, and one that fills it has no terminating zero
            // inside it.
            for (std::size_t k = 0; k < line.size() && k < field.length; ++k)
                files.namadd[field.offset + k] = static_cast<std::uint8_t>(line[k]);
        }
    }

    if (noise_) {
        // Record 0 of each file and every byte the system does not interpret; after a text's
        // terminator too, so that a reader that looks past it is caught.
        for (unsigned k = 0; k < INDIV2_SIZE; ++k) files.indiv[k] = noise.Next();
        // All noise comes from one sequence, so adding, dropping or moving a draw changes the
        // bytes that follow for the same seed.
        for (unsigned k = 0; k < MARR2_SIZE; ++k) files.marr[k] = noise.Next();
        for (unsigned k = 0; k < NAME2_SIZE && k < files.name.size(); ++k) files.name[k] = noise.Next();
        for (std::size_t r = 1; r < personCount; ++r)
            for (unsigned k = 80; k < INDIV2_SIZE; ++k) files.indiv[r * INDIV2_SIZE + k] = noise.Next();
        for (std::size_t m = 1; m < marriageCount; ++m) files.marr[m * MARR2_SIZE + 27] = noise.Next();
        for (std::size_t i = 1; i < texts.size(); ++i) {
            const std::size_t at = i * NAME2_SIZE;
            files.name[at] = noise.Next();
            files.name[at + 1] = noise.Next();
            // Starts one past the terminator: for a text of 5 characters, byte 5 stays zero and
            // the noise begins at byte 6.
            for (std::size_t k = texts[i].size() + 1; k < name2::NameTextLength; ++k)
                files.name[at + name2::NameText + k] = noise.NextNonZero();
            for (unsigned k = 18; k < NAME2_SIZE; ++k) files.name[at + k] = noise.Next();
        }
        if (files.hasNamadd) {
            // Marks the bytes that belong to a submitter field, so that noise falls only between
            // and after the fields.
            std::vector<bool> inField(kNamaddSize, false);
            for (const SubmitterField& field : kSubmitterFields)
                for (unsigned k = 0; k < field.length; ++k) inField[field.offset + k] = true;
            for (std::size_t k = 0; k < kNamaddSize; ++k)
                if (!inField[k]) files.namadd[k] = noise.Next();
            const std::string* lines[5] = {&submitter_.name, &submitter_.address1, &submitter_.address2,
                                           &submitter_.address3, &submitter_.telephone};
            for (int i = 0; i < 5; ++i) {
                const SubmitterField& field = kSubmitterFields[i];
                // The terminator is kept as in the names; a line that fills its field leaves
                // nothing to overwrite.
                for (std::size_t k = lines[i]->size() + 1; k < field.length; ++k)
                    files.namadd[field.offset + k] = noise.NextNonZero();
            }
        }
    }
    return files;
}

// Decodes each UTF-8 sequence to a code point and writes one byte for it, or '?' when the code
// page has none. C3 AB decodes to 0xEB and comes out as that byte; E2 82 AC decodes to 0x20AC, the
// first entry of the table, and comes out as 0x80.
std::string EncodeCp1252(const std::string& utf8) {
    // Code points of 0x80 to 0x9F in code page 1252; the rest of 0xA0 to 0xFF is Latin-1.
    static const unsigned kHigh[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                       0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        unsigned cp;
        std::size_t length;
        if (c < 0x80) {
            cp = c;
            length = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            length = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            length = 3;
        } else {
            cp = c & 0x07;
            length = 4;
        }
        // The second condition keeps a sequence cut off by the end of the string from being read
        // past it.
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        char byte = '?';
        // Code points 0x80 to 0x9F are left to the table, where only the five that list
        // themselves, such as 0x81, keep their value; 0x80 itself ends as '?'.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
            byte = static_cast<char>(cp);
        else
            for (unsigned k = 0; k < 32; ++k)
                if (kHigh[k] == cp) byte = static_cast<char>(0x80 + k);
        out += byte;
    }
    return out;
}

}  // namespace kyntest
