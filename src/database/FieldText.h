// Texts made from record fields, shared by the field text (RIN2String) and the pedigree display:
// the date text of a KYNDATE and the name forms with their fitting into a width.
#pragma once
#include <string>
#include "database/KYNVW.h"

// "12 Jan 1890", "Abt 1850", "Bef 11 Feb 1700/1701", "COMPLETED"; empty for an empty date.
std::string DateText(const KYNDATE& date);

// Status word of a month value 13 to 24 ("SEE NOTES" .. "CHILD"); empty for any other value.
const char* OrdinanceStatusWord(unsigned month);

// Whether `text` is at most `width` wide in the font selected into hdc. Both are compared as
// unsigned 16-bit numbers, so a negative width lets every text pass.
bool FitsWidth(HDC hdc, const std::string& text, int width);

// A surname as the name forms show it: every letter whose capital the database's code page has is
// capitalised (é -> É; ß stays). The GEDCOM export and the name search keep the stored text.
std::string SurnameInCapitals(const std::string& surname);

// A name text followed by `separator` and its RIN ("Margaret BEAUFORT 4", "Mary BALL - 3"): the
// trailing space a name form leaves is not doubled. NameBeforeRin is the name part of it.
std::string NameWithRin(const std::string& name, const char* separator, WORD rin);
std::string NameBeforeRin(const std::string& name);

// Name form 1 to 7 (1: given names, SURNAME, title; 7: SURNAME alone).
std::string PersonNameForm(int form, const std::string& Surname, const std::string& Given1,
                           const std::string& Given2, const std::string& Given3, const std::string& Title);

// The first name form, from 1 on, that fits iTempWidth in hdc's font; form 7 whatever its width.
std::string GetDisplayPersonName(HDC hdc, int iTempWidth, const std::string& Surname,
                                 const std::string& Given1, const std::string& Given2,
                                 const std::string& Given3, const std::string& Title);
