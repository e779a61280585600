// Texts made from record fields, shared by the field text (RIN2String) and the pedigree display:
// the date text of a KYNDATE and the name forms with the choice of the first that fits. Measuring
// is the caller's (pedigree/DisplayText.h measures in a device context's font).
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

// Name form 1 to 7 (1: given names, SURNAME, title; 7: SURNAME alone).
std::string PersonNameForm(int form, const std::string& Surname, const std::string& Given1,
                           const std::string& Given2, const std::string& Given3, const std::string& Title);

// The first name form, from 1 on, that `fits` takes; form 7 whatever its width.
std::string FittedPersonName(const TextFits& fits, const std::string& Surname, const std::string& Given1,
                             const std::string& Given2, const std::string& Given3, const std::string& Title);
