// Builds KYN databases for tests and for the demo: people, marriages and texts described in code are
// written as INDIV2.DAT, MARR2.DAT, NAME2.DAT and NAMADD2.DAT.
//
//   kyntest::DatabaseBuilder db;
//   WORD john = db.AddPerson({.surname = "Smith", .given1 = "John", .sex = 'M',
//                             .birth = kyntest::Day(12, 1, 1890), .birthPlace = {"Springfield", "", "", "USA"}});
//   WORD mary = db.AddPerson({.surname = "Jones", .given1 = "Mary", .sex = 'F'});
//   WORD kid  = db.AddPerson({.surname = "Smith", .given1 = "Ann", .sex = 'f'});
//   db.AddMarriage({.husband = john, .wife = mary, .children = {kid}, .date = kyntest::Day(3, 4, 1915)});
//   db.SetNoise(7);                            // noise in every byte the system does not interpret
//   kyntest::DatabaseFiles files = db.Build();  // the four files as bytes
//   files.SetWord(kyntest::Indiv, kid, 74, kid); // damage: a child chain that loops
//   files.Truncate(kyntest::Name, 100);
//   files.Write(dir);                           // into a directory
//
// Links are made by the builder: a marriage's children get its MRIN as ParentsMRIN and are chained
// by NextSiblingRIN in the order given (FirstChildRIN the first); each partner's OwnMRIN is the first
// marriage he or she appears in, and HusbandNextMRIN / WifeNextMRIN chain the later ones in the order
// of AddMarriage. RINs and MRINs are given out from 1 in the order of the Add calls; record 0 stays
// empty (or noise). Texts are stored as given (bytes of the code page, at most 16: longer texts are
// cut), and equal texts share one NAME2 record.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "database/KYNVW.h"

namespace kyntest {

// Event or ordinance dates. Modifier 2 is exact; the others are 0 before, 1 about, 3 after.
KYNDATE Day(WORD day, WORD month, WORD year, WORD modifier = 2, WORD dualYear = 0);
KYNDATE Status(WORD month);  // an ordinance status: month 13 ("SEE NOTES") to 24 ("CHILD")

using Place = std::array<std::string, 4>;

struct Person {
    std::string surname, given1, given2, given3, title;
    char sex = 'M';  // the stored byte: 'M', 'm', 'F', 'f', or anything else for not recorded
    KYNDATE birth{};
    Place birthPlace{};
    KYNDATE christening{};
    Place christeningPlace{};
    KYNDATE death{};
    Place deathPlace{};
    KYNDATE burial{};
    Place burialPlace{};
    KYNDATE baptism{};
    std::string baptismTemple;
    KYNDATE endowment{};
    std::string endowmentTemple;
    KYNDATE sealingToParents{};
    std::string sealingToParentsTemple;
};

struct Marriage {
    WORD husband = 0;
    WORD wife = 0;
    std::vector<WORD> children;
    KYNDATE date{};
    Place place{};
    KYNDATE sealing{};
    std::string sealingTemple;
};

struct Submitter {
    std::string name, address1, address2, address3, telephone;
};

enum FileKind { Indiv, Marr, Name, Namadd };

// The bytes of the four files, ready to be damaged and written.
struct DatabaseFiles {
    std::vector<std::uint8_t> indiv, marr, name, namadd;
    bool hasNamadd = false;

    std::vector<std::uint8_t>& Bytes(FileKind kind);
    static unsigned RecordSize(FileKind kind);  // 92, 28, 21 (1 for NAMADD2: offsets are bytes)
    void SetWord(FileKind kind, WORD record, unsigned offset, WORD value);  // little-endian
    void SetByte(FileKind kind, WORD record, unsigned offset, std::uint8_t value);
    void Truncate(FileKind kind, std::size_t length);  // cut the file to this many bytes
    void Write(const std::string& directory) const;    // writes every file (throws on failure)
};

class DatabaseBuilder {
public:
    WORD AddPerson(const Person& person);        // its RIN
    WORD AddMarriage(const Marriage& marriage);  // its MRIN
    WORD Text(const std::string& text);          // name index of a text (0 for the empty text)
    void SetSubmitter(const Submitter& submitter);
    void SetNoise(unsigned seed);  // fill the uninterpreted bytes from this seed
    // Empty records at the end, so that the highest RIN or MRIN lies beyond the last one added.
    void AddEmptyPeople(int count);
    void AddEmptyMarriages(int count);

    Person& PersonAt(WORD rin);  // change a person before Build
    Marriage& MarriageAt(WORD mrin);

    DatabaseFiles Build() const;
    void Write(const std::string& directory) const { Build().Write(directory); }

private:
    std::vector<Person> people_;  // index RIN - 1
    std::vector<bool> emptyPeople_;
    std::vector<Marriage> marriages_;  // index MRIN - 1
    std::vector<bool> emptyMarriages_;
    std::vector<std::string> texts_{std::string()};
    std::unordered_map<std::string, WORD> textIndex_;  // text -> its index in texts_
    bool hasSubmitter_ = false;
    Submitter submitter_;
    bool noise_ = false;
    unsigned seed_ = 0;
};

// Code page 1252 bytes of a UTF-8 text (characters outside the code page become '?').
std::string EncodeCp1252(const std::string& utf8);

}  // namespace kyntest
