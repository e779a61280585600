/*
 * Turns dates and name parts into display text. DateText joins the recorded parts of a date or
 * gives a status word instead, and PersonNameForm builds progressively shorter names that
 * FittedPersonName offers to the caller's measuring function in turn. Nothing here keeps state
 * between calls.
 */
#include "database/field_text.h"

#include <cstdio>

#include "platform/kernel/kernel.h"

namespace {
const char* const kStatusWords[12] = {"SEE NOTES", "SUBMITTED", "CLEARED", "UNCLEARED", "COMPLETED", "CANCELLED",
                                      "STILLBORN", "INFANT",    "DNS/CAN", "DNS",       "BIC",       "CHILD"};

std::string WithSpace(const std::string& part) { return part.empty() ? part : part + " "; }

// First code point of a UTF-8 text followed by ". "; nothing for an empty text.
std::string InitialOf(const std::string& name) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so they are taken along: "Élise"
    // gives "É. " and not half a letter.
    if (name.empty()) return name;
    std::size_t length = 1;
    while (length < name.size() && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) ++length;
    return name.substr(0, length) + ". ";
}
}  // namespace

const char* MonthShortName(int month) {
    static const char* const kNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return (month >= 1 && month <= 12) ? kNames[month - 1] : "";
}

std::string TrimEnd(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

const char* OrdinanceStatusWord(unsigned month) { return (month >= 13 && month <= 24) ? kStatusWords[month - 13] : ""; }

std::string DateText(const KYNDATE& date) {
    if (date.Day == 0 && date.Month == 0 && date.Year == 0) return std::string();
    // A status month replaces the whole text, so day, year and modifier are not shown. Months 25
    // and above give an empty text.
    if (date.Month >= 13) return OrdinanceStatusWord(date.Month);
    static const char* const kQualifiers[4] = {"Bef ", "Abt ", "", "Aft "};
    // Modifier 2 is the plain date without a qualifier; the mask keeps the index inside the table.
    std::string text = kQualifiers[date.Modifier & 3];
    char number[16];
    if (date.Day != 0) {
        std::snprintf(number, sizeof number, "%u ", static_cast<unsigned>(date.Day));
        text += number;
    }
    // Day and month each bring their own trailing space, so a date without a year ends in one: "12
    // Jan ".
    if (date.Month >= 1 && date.Month <= 12) text += std::string(MonthShortName(date.Month)) + " ";
    if (date.Year != 0) {
        std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(date.Year));
        text += number;
    }
    // DualYear is a distance from the year, not a year: 1700 with 1 gives "1700/1701".
    if (date.DualYear != 0) {
        std::snprintf(number, sizeof number, "/%u", static_cast<unsigned>(date.Year) + date.DualYear);
        text += number;
    }
    return text;
}

std::string SurnameInCapitals(const std::string& surname) {
    return kyn::CapitalsInCodePage(surname, kyn::GetTextCodePage());
}

std::string NameBeforeRin(const std::string& name) { return TrimEnd(name); }

std::string NameWithRin(const std::string& name, const char* separator, WORD rin) {
    return NameBeforeRin(name) + separator + std::to_string(rin);
}

// For Mary Ann Ball, form 3 is "Mary Ann BALL", form 4 "Mary A. BALL", form 5 "Mary BALL" and form
// 6 "M. BALL". Missing parts bring no space, but form 1 without a title ends in one, which
// NameBeforeRin removes.
std::string PersonNameForm(int form, const std::string& Surname, const std::string& Given1, const std::string& Given2,
                           const std::string& Given3, const std::string& Title) {
    const std::string surname = SurnameInCapitals(Surname);
    switch (form) {
    case 1: return WithSpace(Given1) + WithSpace(Given2) + WithSpace(Given3) + WithSpace(surname) + Title;
    case 2: return WithSpace(Given1) + WithSpace(Given2) + WithSpace(Given3) + surname;
    case 3: return WithSpace(Given1) + WithSpace(Given2) + surname;
    case 4: return WithSpace(Given1) + InitialOf(Given2) + surname;
    case 5: return WithSpace(Given1) + surname;
    case 6: return InitialOf(Given1) + surname;
    default: return surname;
    }
}

// `fits` must hold a function, since calling an empty one throws; callers without a limit use
// PersonNameForm directly.
std::string FittedPersonName(const TextFits& fits, const std::string& Surname, const std::string& Given1,
                             const std::string& Given2, const std::string& Given3, const std::string& Title) {
    for (int form = 1; form < 7; ++form) {
        std::string text = PersonNameForm(form, Surname, Given1, Given2, Given3, Title);
        if (fits(text)) return text;
    }
    // The surname alone is returned unmeasured, so the result can still be wider than the room.
    return PersonNameForm(7, Surname, Given1, Given2, Given3, Title);
}
