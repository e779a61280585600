// The record files of a KYN database: record sizes, field offsets, the packed date, and reading a
// record's fields. Record n of a file starts at byte n * size; 16-bit numbers are little-endian,
// packed dates big-endian. A record is taken whole with one read (ReadFileBytes) into its own
// bytes, so a field costs no system call and a record stays sound after its file is closed; a number or date not wholly
// inside the file reads 0, and a file that is not open reads as all zeros.
#pragma once
#include <string>
#include <string_view>
#include "database/KYNVW.h"
#include "platform/kernel/kernel.h"

constexpr unsigned INDIV2_SIZE = 92;
constexpr unsigned MARR2_SIZE = 28;
constexpr unsigned NAME2_SIZE = 21;

// One interpreted field of a record: its first byte and its width.
struct FieldSpan {
    unsigned offset, width;
};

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
// The fields in record order (a place is its four name indices, a date its three packed bytes).
constexpr FieldSpan Fields[] = {
    {Surname, 2},
    {Given1, 2},
    {Given2, 2},
    {Given3, 2},
    {Title, 2},
    {Sex, 1},
    {BirthDate, 3},
    {BirthDualYear, 1},
    {BirthPlace1, 8},
    {ChristeningDate, 3},
    {ChristeningDualYear, 1},
    {ChristeningPlace1, 8},
    {DeathDate, 3},
    {DeathDualYear, 1},
    {DeathPlace1, 8},
    {BurialDate, 3},
    {BurialDualYear, 1},
    {BurialPlace1, 8},
    {BaptismDate, 3},
    {BaptismTemple, 2},
    {EndowmentDate, 3},
    {EndowmentTemple, 2},
    {SealingToParentDate, 3},
    {SealingToParentTemple, 2},
    {NextSiblingRIN, 2},
    {OwnMRIN, 2},
    {ParentsMRIN, 2},
};
constexpr unsigned Uninterpreted = 12;  // the bytes after the fields
}  // namespace indiv2

// MARR2.DAT field offsets
namespace marr2 {
constexpr unsigned HusbandRIN = 0, WifeRIN = 2, FirstChildRIN = 4;
constexpr unsigned MarriageDate = 6, MarriageDualYear = 9, MarriagePlace1 = 10;
constexpr unsigned SealingToSpouseDate = 18, SealingToSpouseTemple = 21;
constexpr unsigned HusbandNextMRIN = 23, WifeNextMRIN = 25;
constexpr FieldSpan Fields[] = {
    {HusbandRIN, 2},       {WifeRIN, 2},        {FirstChildRIN, 2},       {MarriageDate, 3},
    {MarriageDualYear, 1}, {MarriagePlace1, 8}, {SealingToSpouseDate, 3}, {SealingToSpouseTemple, 2},
    {HusbandNextMRIN, 2},  {WifeNextMRIN, 2},
};
constexpr unsigned Uninterpreted = 1;  // the byte after the fields
}  // namespace marr2

// NAME2.DAT
namespace name2 {
constexpr unsigned NameText = 2, NameTextLength = 16;
constexpr FieldSpan Fields[] = {{NameText, NameTextLength}};
constexpr unsigned UninterpretedBefore = 2, UninterpretedAfter = 3;
}  // namespace name2

// The end of a run of fields that follow one another from `start` without a gap or an overlap;
// 0 when they do not.
template <unsigned N>
constexpr unsigned FieldsEnd(const FieldSpan (&fields)[N], unsigned start) {
    unsigned end = start;
    for (const FieldSpan& field : fields) {
        if (field.offset != end || field.width == 0) return 0;
        end += field.width;
    }
    return end;
}

// The interpreted bytes: an all-zero run of them is an empty record.
constexpr unsigned INDIV2_INTERPRETED = FieldsEnd(indiv2::Fields, 0);
constexpr unsigned MARR2_INTERPRETED = FieldsEnd(marr2::Fields, 0);

static_assert(INDIV2_INTERPRETED == 80, "INDIV2 fields cover bytes 0 to 79, one after another");
static_assert(MARR2_INTERPRETED == 27, "MARR2 fields cover bytes 0 to 26, one after another");
static_assert(FieldsEnd(name2::Fields, name2::UninterpretedBefore) == 18, "the NAME2 text covers bytes 2 to 17");
static_assert(INDIV2_INTERPRETED + indiv2::Uninterpreted == INDIV2_SIZE);
static_assert(MARR2_INTERPRETED + marr2::Uninterpreted == MARR2_SIZE);
static_assert(name2::UninterpretedBefore + name2::NameTextLength + name2::UninterpretedAfter == NAME2_SIZE);

// A copy of the bytes of one record that lie inside its file (fewer than the record size at the end
// of the file, none past it or when the file is not open).
class Record {
public:
    static constexpr unsigned kMaxSize = INDIV2_SIZE;  // the largest record of the three files

    Record() = default;
    Record(HFILE file, WORD number, unsigned size);
    // Record `number` of a run of records already read (a whole file, or a part of one read at once).
    Record(std::string_view fileBytes, WORD number, unsigned size);

    WORD Word(unsigned offset) const;  // 0 unless both bytes are present
    BYTE Byte(unsigned offset) const;  // 0 when absent
    // The packed date at `offset`, with the dual-year byte at `dualOffset` (none when negative).
    KYNDATE Date(unsigned offset, int dualOffset = -1) const;
    std::string_view Bytes(unsigned offset,
                           unsigned length) const;  // the part present, maybe short; a view of this record

private:
    std::string_view Bytes() const { return {bytes_, size_}; }
    char bytes_[kMaxSize] = {};
    unsigned size_ = 0;  // the bytes present
};

// Records of the files a RecordFiles scope holds (hINDIV2, hMARR2, hNAME2). Within one scope a
// record is read once: an operation asks for the same person, marriage or text again and again (a
// child and then its parents' lookup, every place level of a town). Nothing is kept once the scope
// closes (record_files.cpp).
Record IndivRecord(WORD rin);
Record MarrRecord(WORD mrin);
Record NameRecord(WORD index);

// Unpacks the big-endian 24-bit packed date b0 b1 b2 with its dual-year offset.
KYNDATE UnpackDate(BYTE b0, BYTE b1, BYTE b2, BYTE dualYear);

// Highest record number of an open file: length / size - 1 (-1 for less than one record or a file
// that is not open).
LONG HighestRecord(HFILE file, unsigned size);

// Sex byte: "M"/"m" 1, "F"/"f" 2, anything else 0.
short SexOf(BYTE sexByte);
