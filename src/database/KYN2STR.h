// The submitter lines of NAMADD2.DAT and today's date as text, for the preparer block of the
// printed reports.
#pragma once
#include <array>
#include <optional>
#include <string>
#include "database/KYNVW.h"

// Offset of each submitter field in NAMADD2.DAT and the bytes read for it (its text is at most one
// byte fewer: a field with no zero byte is cut there).
struct SubmitterField {
    unsigned offset;
    unsigned length;
};
constexpr SubmitterField kSubmitterFields[5] = {{224, 41}, {265, 41}, {306, 41}, {347, 41}, {388, 26}};
// The one record of NAMADD2.DAT: no more of the file is read.
constexpr unsigned NAMADD2_SIZE = 388 + 26;

// The five submitter lines of NAMADD2.DAT of the current directory (found in any case): line 1 the
// name, 2 to 4 the address, 5 the telephone; a field past the end of the file is empty. Nothing
// when the file cannot be opened.
using SubmitterLines = std::array<std::string, 5>;
std::optional<SubmitterLines> ReadSubmitter();

// Line Offset (1 to 5) of ReadSubmitter. "File Error" when the file cannot be opened; empty for any
// other Offset. hdcTemp and TextLength are not used.
std::string Name2String(WORD Offset, HDC hdcTemp, WORD TextLength);

// Today's date: "5 Jan 1993".
std::string Date2String();
