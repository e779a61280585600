// Texts made from record fields, shared by the field text (RIN2String) and the pedigree display:
// the date text of a KYNDATE and the name forms with the choice of the first that fits. Measuring
// is the caller's (pedigree/display_text.h measures in a device context's font).
#pragma once
#include <functional>
#include <string>
#include "database/KYNVW.h"

// Short English month name, "Jan" to "Dec"; empty outside 1 to 12.
const char* MonthShortName(int month);

// The text without its trailing spaces (the padding of fixed-length fields).
std::string TrimEnd(std::string text);

// "12 Jan 1890", "Abt 1850", "Bef 11 Feb 1700/1701", "COMPLETED"; empty for an empty date.
std::string DateText(const KYNDATE& date);

// Status word of a month value 13 to 24 ("SEE NOTES" .. "CHILD"); empty for any other value.
const char* OrdinanceStatusWord(unsigned month);

// Whether a text fits the room the caller has for it.
using TextFits = std::function<bool(const std::string&)>;

// A surname as the name forms show it: every letter whose capital the database's code page has is
// capitalised (é -> É; ß stays). The GEDCOM export and the name search keep the stored text.
std::string SurnameInCapitals(const std::string& surname);

// A name text followed by `separator` and its RIN ("Margaret BEAUFORT 4", "Mary BALL - 3"): the
// trailing space a name form leaves is not doubled. NameBeforeRin is the name part of it.
std::string NameWithRin(const std::string& name, const char* separator, WORD rin);
std::string NameBeforeRin(const std::string& name);

// Name form 1 to 7 (1: given names, SURNAME, title; 7: SURNAME alone).
std::string PersonNameForm(int form, const std::string& Surname, const std::string& Given1, const std::string& Given2,
                           const std::string& Given3, const std::string& Title);

// The first name form, from 1 on, that `fits` takes; form 7 whatever its width.
std::string FittedPersonName(const TextFits& fits, const std::string& Surname, const std::string& Given1,
                             const std::string& Given2, const std::string& Given3, const std::string& Title);
