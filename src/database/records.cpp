/*
 * Copies one record into a fixed buffer and decodes numbers, dates and byte ranges from it. Both
 * constructors store in size_ how many bytes really arrived, and the accessors check against it,
 * which is how a cut-off record yields zeros.
 */
#include "database/records.h"

#include <algorithm>

#include "platform/kernel/kernel.h"

Record::Record(HFILE file, WORD number, unsigned size) {
    // Keeps the copy within bytes_; the capped size is also the one that sets the start position.
    size = std::min(size, kMaxSize);
    size_ = static_cast<unsigned>(kyn::ReadFileBytes(file, static_cast<std::size_t>(number) * size, bytes_, size));
}

Record::Record(std::string_view fileBytes, WORD number, unsigned size) {
    size = std::min(size, kMaxSize);
    const std::size_t start = static_cast<std::size_t>(number) * size;
    // substr throws when its start lies beyond the end, so this test must come first.
    if (start >= fileBytes.size()) return;
    const std::string_view part = fileBytes.substr(start, size);
    std::copy(part.begin(), part.end(), bytes_);
    size_ = static_cast<unsigned>(part.size());
}

WORD Record::Word(unsigned offset) const {
    if (offset + 2 > size_) return 0;
    // The unsigned casts stop bytes from 0x80 up from sign-extending; 0x34, 0x12 gives 0x1234.
    return static_cast<WORD>(static_cast<unsigned char>(bytes_[offset]) |
                             (static_cast<unsigned char>(bytes_[offset + 1]) << 8));
}

BYTE Record::Byte(unsigned offset) const { return offset < size_ ? static_cast<BYTE>(bytes_[offset]) : 0; }

KYNDATE Record::Date(unsigned offset, int dualOffset) const {
    if (offset + 3 > size_) return KYNDATE{};
    const BYTE dual = dualOffset >= 0 ? Byte(static_cast<unsigned>(dualOffset)) : 0;
    return UnpackDate(Byte(offset), Byte(offset + 1), Byte(offset + 2), dual);
}

std::string_view Record::Bytes(unsigned offset, unsigned length) const {
    if (offset >= size_) return {};
    return Bytes().substr(offset, length);
}

KYNDATE UnpackDate(BYTE b0, BYTE b1, BYTE b2, BYTE dualYear) {
    // From the top: 12 bits year, 5 month, 5 day, 2 modifier. Bytes 0x73 0xA1 0xB8 give year 1850,
    // month 3, day 14, modifier 0.
    const unsigned d = (static_cast<unsigned>(b0) << 16) | (static_cast<unsigned>(b1) << 8) | b2;
    KYNDATE date;
    date.Year = static_cast<WORD>((d >> 12) & 0xFFF);
    date.Month = static_cast<WORD>((d >> 7) & 0x1F);
    date.Day = static_cast<WORD>((d >> 2) & 0x1F);
    date.Modifier = static_cast<WORD>(d & 0x3);
    date.DualYear = dualYear;
    return date;
}

LONG HighestRecord(HFILE file, unsigned size) {
    const long length = filelength(file);
    if (length < 0) return -1;
    // The division drops a partial last record: 200 bytes at size 92 hold records 0 and 1, so the
    // result is 1.
    return static_cast<LONG>(length / static_cast<long>(size)) - 1;
}

short SexOf(BYTE sexByte) {
    if (sexByte == 'M' || sexByte == 'm') return 1;
    if (sexByte == 'F' || sexByte == 'f') return 2;
    return 0;
}
