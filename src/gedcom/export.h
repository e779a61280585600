// The database as a GEDCOM 5.5.1 file in UTF-8, for today's genealogy programs.
//
// HEAD names this program as the source; SUBM is the submitter of NAMADD2.DAT, its address lines
// one ADDR with CONT lines. Every individual (@I<RIN>@) and family (@F<MRIN>@) from 1 to the highest
// is written, empty records skipped: NAME ("Given names /Surname/ Title", with GIVN, SURN and NSFX;
// a title holding "/", or of a person without given names, only in NSFX; a surname holding a comma
// only in NAME), SEX (M, F or U), BIRT, CHR, DEAT and BURI with DATE and PLAC
// (the four place levels in their positions, "Sp Prob Infant, , , England", trailing empty levels
// left off), the LDS ordinances BAPL, ENDL, SLGC (and SLGS of a family) with DATE or STAT and TEMP,
// FAMC and FAMS; a family has HUSB, WIFE, CHIL in the order of its child chain and MARR. Links point
// only at records that are written, and both ends of a link are always written. Texts are decoded
// with the current code page.
#pragma once
#include <string>

#include "database/KYNVW.h"

// The GEDCOM form of a date: "12 JAN 1890", "ABT 1850", "BEF 11 FEB 1700/01". A dual year that is
// not one year on is an interpreted date keeping the stored text: "INT ABT 3 MAR 1056 (Abt 3 Mar
// 1056/1060)". What GEDCOM cannot hold as a date (no year, a day without a month, a status word)
// becomes a date phrase: the date's text in parentheses, "(3 Apr)". Empty for an empty date.
std::string GEDCOMDate(const KYNDATE& date);

// The STAT value of an ordinance status word where the ordinance's list in GEDCOM 5.5.1 has it
// (CANCELLED is written CANCELED), else the empty text. `tag` is BAPL, ENDL, SLGC or SLGS.
std::string GEDCOMStatus(const std::string& tag, const std::string& word);

struct GEDCOMCounts {
    unsigned individuals = 0;
    unsigned families = 0;
};

// The whole database of the current directory (the record files are opened for the call). Empty
// when the record files cannot be opened.
std::string GEDCOMText(GEDCOMCounts* counts = nullptr);

// GEDCOMText written to `path`, an existing file replaced only once the new one is whole. False with
// the reason when the record files cannot be opened or the file cannot be written.
[[nodiscard]] bool ExportGEDCOM(const std::string& path, GEDCOMCounts* counts, std::string* reason);
