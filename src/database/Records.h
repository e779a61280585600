// The record files of a KYN database: record sizes, field offsets, the packed date, and reading a
// record's fields. Record n of a file starts at byte n * size; 16-bit numbers are little-endian,
// packed dates big-endian. A record is taken whole with one read (FileBytes), so a field costs no
// system call; a number or date not wholly inside the file reads 0, and a file that is not open
// reads as all zeros.
#pragma once
#include <string>
#include <string_view>
#include "database/KYNVW.h"
#include "platform/kernel/kernel.h"

constexpr unsigned INDIV2_SIZE = 92;
constexpr unsigned MARR2_SIZE = 28;
constexpr unsigned NAME2_SIZE = 21;

// INDIV2.DAT field offsets
namespace indiv2 {
constexpr unsigned Surname = 0, Given1 = 2, Given2 = 4, Given3 = 6, Title = 8, Sex = 10;
constexpr unsigned BirthDate = 11, BirthDualYear = 14, BirthPlace1 = 15;
constexpr unsigned ChristeningDate = 23, ChristeningDualYear = 26, ChristeningPlace1 = 27;
constexpr unsigned DeathDate = 35, DeathDualYear = 38, DeathPlace1 = 39;
constexpr unsigned BurialDate = 47, BurialDualYear = 50, BurialPlace1 = 51;
constexpr unsigned BaptismDate = 59, BaptismTemple = 62;
constexpr unsigned EndowmentDate = 64, EndowmentTemple = 67;
constexpr unsigned SealingToParentDate = 69, SealingToParentTemple = 72;
constexpr unsigned NextSiblingRIN = 74, OwnMRIN = 76, ParentsMRIN = 78;
}  // namespace indiv2

// MARR2.DAT field offsets
namespace marr2 {
constexpr unsigned HusbandRIN = 0, WifeRIN = 2, FirstChildRIN = 4;
constexpr unsigned MarriageDate = 6, MarriageDualYear = 9, MarriagePlace1 = 10;
constexpr unsigned SealingToSpouseDate = 18, SealingToSpouseTemple = 21;
constexpr unsigned HusbandNextMRIN = 23, WifeNextMRIN = 25;
}  // namespace marr2

// NAME2.DAT
namespace name2 {
constexpr unsigned NameText = 2, NameTextLength = 16;
}

// The bytes of one record that lie inside its file (fewer than the record size at the end of the
// file, none past it or when the file is not open).
class Record {
public:
    Record() = default;
    Record(HFILE file, WORD number, unsigned size);
    // Record `number` of a file's whole contents (FileView), for files read densely.
    Record(std::string_view fileBytes, WORD number, unsigned size);

    WORD Word(unsigned offset) const;           // 0 unless both bytes are present
    BYTE Byte(unsigned offset) const;           // 0 when absent
    // The packed date at `offset`, with the dual-year byte at `dualOffset` (none when negative).
    KYNDATE Date(unsigned offset, int dualOffset = -1) const;
    std::string_view Bytes(unsigned offset, unsigned length) const;  // the part present, maybe short

private:
    std::string_view bytes_;
};

inline Record IndivRecord(WORD rin) { return Record(hINDIV2, rin, INDIV2_SIZE); }
inline Record MarrRecord(WORD mrin) { return Record(hMARR2, mrin, MARR2_SIZE); }
// Name texts are read by the thousand in one operation: NAME2.DAT is read whole.
// Only what a 16-bit name index reaches is read, however long the file.
inline Record NameRecord(WORD index) { return Record(FileView(hNAME2, 65536 * NAME2_SIZE), index, NAME2_SIZE); }

// Unpacks the big-endian 24-bit packed date b0 b1 b2 with its dual-year offset.
KYNDATE UnpackDate(BYTE b0, BYTE b1, BYTE b2, BYTE dualYear);

// Highest record number of an open file: length / size - 1 (-1 for less than one record or a file
// that is not open).
LONG HighestRecord(HFILE file, unsigned size);

// Sex byte: "M"/"m" 1, "F"/"f" 2, anything else 0.
short SexOf(BYTE sexByte);
