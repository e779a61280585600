// Damaged databases made with the builder: each file truncated mid-record, empty or missing, loops
// in the child, marriage and parent links, links and name indices past the end, every month value
// and texts with every byte. All start from one family: RIN 1 (John) married to RIN 2 (Mary) in
// MRIN 1 with children RIN 4 and 5, and to RIN 3 in MRIN 2; his parents RIN 6 and 7 (MRIN 3); his
// father's parents RIN 8 and 9 (MRIN 4); a submitter.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "support/DatabaseBuilder.h"

namespace robustness {

using kyntest::DatabaseFiles;
using kyntest::FileKind;

struct DamagedDatabase {
    std::string name;
    DatabaseFiles files;
    std::vector<FileKind> missing;  // files removed after writing
    bool cascadeLoops = false;      // the cascading plan runs into the 499-chart limit
};

inline const char* FileName(FileKind kind) {
    static const char* const names[] = {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT", "NAMADD2.DAT"};
    return names[kind];
}

inline void WriteDatabase(const DamagedDatabase& db, const std::string& directory) {
    db.files.Write(directory);
    for (FileKind kind : db.missing) std::filesystem::remove(directory + "/" + FileName(kind));
}

// Every byte from 1 to 255 in texts of at most 16 bytes, and texts that would steer a format or
// a terminal.
inline std::vector<std::string> HostileTexts() {
    std::vector<std::string> texts = {"%s%n%s%n%x%p", "\x1b[31mred\x1b[0m", "line\r\nbreak\t", "<b>bold</b>&amp;"};
    for (int first = 1; first < 256; first += 16) {
        std::string text;
        for (int c = first; c < first + 16 && c < 256; ++c) text += static_cast<char>(c);
        texts.push_back(text);
    }
    return texts;
}

inline kyntest::DatabaseBuilder BaseFamily(bool hostileTexts = false) {
    using kyntest::Day;
    kyntest::DatabaseBuilder b;
    std::vector<std::string> t = HostileTexts();
    auto text = [&](std::size_t i, const char* plain) { return hostileTexts ? t[i % t.size()] : std::string(plain); };
    b.AddPerson({.surname = text(0, "Smith"),
                 .given1 = text(1, "John"),
                 .given2 = text(2, "Henry"),
                 .given3 = text(3, "Paul"),
                 .title = text(4, "Jr"),
                 .sex = 'M',
                 .birth = Day(12, 1, 1890),
                 .birthPlace = {text(5, "Springfield"), text(6, "Sangamon"), text(7, "Illinois"), text(8, "USA")},
                 .death = Day(11, 2, 1950, 0, 1),
                 .deathPlace = {text(9, "Boston"), text(10, ""), text(11, "Suffolk"), text(12, "USA")},
                 .baptism = kyntest::Status(17),
                 .baptismTemple = text(13, "SLAKE"),
                 .endowment = Day(3, 5, 1990),
                 .endowmentTemple = text(14, "LOGAN")});
    b.AddPerson({.surname = text(15, "Jones"),
                 .given1 = text(16, "Mary"),
                 .given2 = text(17, ""),
                 .given3 = text(18, ""),
                 .title = text(19, ""),
                 .sex = 'F',
                 .birth = Day(0, 0, 1893, 1)});
    b.AddPerson({.surname = "Brown", .given1 = "Ann", .sex = 'f'});
    b.AddPerson({.surname = "Smith", .given1 = "Cy", .sex = 'M', .birth = Day(5, 6, 1915)});
    b.AddPerson({.surname = "Smith", .given1 = "Di", .sex = ' '});
    b.AddPerson({.surname = "Smith", .given1 = "Adam", .sex = 'M'});
    b.AddPerson({.surname = "Clark", .given1 = "Eve", .sex = 'F'});
    b.AddPerson({.surname = "Smith", .given1 = "Abe", .sex = 'M'});
    b.AddPerson({.surname = "Ward", .given1 = "Ida", .sex = 'F'});
    b.AddMarriage({.husband = 1,
                   .wife = 2,
                   .children = {4, 5},
                   .date = Day(3, 4, 1914),
                   .place = {"Leeds", "", "", "England"},
                   .sealing = kyntest::Status(23),
                   .sealingTemple = "MESA"});
    b.AddMarriage({.husband = 1, .wife = 3});
    b.AddMarriage({.husband = 6, .wife = 7, .children = {1}});
    b.AddMarriage({.husband = 8, .wife = 9, .children = {6}});
    b.SetSubmitter({hostileTexts ? "%s%n%s%n" : "Ann Preparer", "\x1b[2J\r\n", "1 Main St", "Provo", "555-0100"});
    b.SetNoise(11);
    return b;
}

// A packed date with month `month` (0 to 31): 15 <month> 1900, exact.
inline void SetDateMonth(DatabaseFiles& files, FileKind kind, WORD record, unsigned offset, unsigned month) {
    const unsigned d = (1900u << 12) | (month << 7) | (15u << 2) | 2u;
    files.SetByte(kind, record, offset, static_cast<std::uint8_t>(d >> 16));
    files.SetByte(kind, record, offset + 1, static_cast<std::uint8_t>(d >> 8));
    files.SetByte(kind, record, offset + 2, static_cast<std::uint8_t>(d));
}

inline std::vector<DamagedDatabase> DamagedDatabases() {
    using kyntest::Indiv;
    using kyntest::Marr;
    using kyntest::Namadd;
    using kyntest::Name;
    const DatabaseFiles base = BaseFamily().Build();
    std::vector<DamagedDatabase> all;
    for (FileKind kind : {Indiv, Marr, Name, Namadd}) {
        const std::string file = FileName(kind);
        DatabaseFiles truncated = base;
        const std::size_t size = truncated.Bytes(kind).size();
        const unsigned record = DatabaseFiles::RecordSize(kind);
        // The last record cut in its middle; the submitter file in its first address line.
        truncated.Truncate(kind, kind == Namadd ? 280 : size - size % record - record / 2);
        all.push_back({"truncated_" + file, truncated});
        DatabaseFiles empty = base;
        empty.Truncate(kind, 0);
        all.push_back({"empty_" + file, empty});
        all.push_back({"missing_" + file, base, {kind}});
    }

    DatabaseFiles childLoop = base;
    childLoop.SetWord(Indiv, 5, 74, 4);  // 4 -> 5 -> 4 -> ...
    all.push_back({"child_chain_loop", childLoop});

    DatabaseFiles marriageLoop = base;
    marriageLoop.SetWord(Marr, 2, 23, 1);  // the husband's marriages: 1 -> 2 -> 1 -> ...
    marriageLoop.SetWord(Marr, 1, 25, 1);  // the wife's next marriage is the same one
    all.push_back({"marriage_chain_loop", marriageLoop});

    DatabaseFiles ownAncestor = base;
    ownAncestor.SetWord(Indiv, 8, 78, 3);  // Abe's parents are Adam and Eve, his son and daughter-in-law
    all.push_back({"own_ancestor", ownAncestor, {}, true});

    DatabaseFiles pastEnd = base;
    pastEnd.SetWord(Indiv, 4, 78, 0xFFFF);  // parents' marriage past the end
    pastEnd.SetWord(Indiv, 2, 76, 0xFFFE);  // own marriage past the end
    pastEnd.SetWord(Marr, 1, 4, 0xFFFF);    // first child past the end
    pastEnd.SetWord(Marr, 1, 23, 60000);    // next marriage past the end
    pastEnd.SetWord(Marr, 3, 2, 0xFFFF);    // mother past the end
    pastEnd.SetWord(Marr, 4, 0, 40000);     // father past the end
    all.push_back({"links_past_end", pastEnd});

    DatabaseFiles namesPastEnd = base;
    for (WORD rin = 1; rin <= 9; ++rin)
        for (unsigned offset : {0u, 2u, 4u, 6u, 8u, 15u, 17u, 39u, 41u, 62u, 67u})
            namesPastEnd.SetWord(Indiv, rin, offset, static_cast<WORD>(0xFFFF - rin));
    namesPastEnd.SetWord(Marr, 1, 10, 0xFFFF);
    namesPastEnd.SetWord(Marr, 1, 21, 0x8000);
    all.push_back({"name_indices_past_end", namesPastEnd});

    // Months 0 to 31 over the dates that RIN 1's fields, pedigree and forms show.
    DatabaseFiles months = base;
    unsigned month = 0;
    for (WORD rin : {WORD(1), WORD(2), WORD(6), WORD(7), WORD(4)})
        for (unsigned offset : {11u, 23u, 35u, 47u, 59u, 64u, 69u})
            SetDateMonth(months, Indiv, rin, offset, month++ % 32);
    for (WORD mrin : {WORD(1), WORD(3), WORD(4)})
        for (unsigned offset : {6u, 18u}) SetDateMonth(months, Marr, mrin, offset, month++ % 32);
    all.push_back({"every_month", months});

    all.push_back({"hostile_texts", BaseFamily(true).Build()});
    return all;
}

}  // namespace robustness
