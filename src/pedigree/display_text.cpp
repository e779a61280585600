/*
 * Fits names, places and dates to a box by trying ever shorter texts against the device context.
 * FitsWidth is the measure behind all of them and depends on the font selected in hdc at that
 * moment, so the font has to be selected before a text is fitted. UPDATEDISPLAYVARS does this for
 * one table position, reading the fields filled from the database and storing the results beside
 * them.
 */
#include "pedigree/display_text.h"

#include "pedigree/display_date.h"
#include "platform/gdi/gdi.h"

bool FitsWidth(HDC hdc, const std::string& text, int width) {
    // GetTextExtent packs the width into the low word and the height into the high word.
    const WORD extent = LOWORD(GetTextExtent(hdc, text.c_str(), static_cast<int>(text.size())));
    // A width of -1 becomes 65535 here, which no 16-bit extent exceeds.
    return extent <= static_cast<WORD>(width & 0xFFFF);
}

TextFits FitsIn(HDC hdc, int width) {
    // Captures hdc and width by value; the font is the one selected when the test is called, not
    // when it is made.
    return [hdc, width](const std::string& text) { return FitsWidth(hdc, text, width); };
}

std::string CutWithEllipsis(HDC hdc, const std::string& text, int width) {
    // The sign is tested first because FitsWidth lets a negative width pass; here such a width
    // gives an empty text.
    if (width >= 0 && FitsWidth(hdc, text, width)) return text;
    const std::string ellipsis = "\xE2\x80\xA6";
    std::string best;
    for (std::size_t end = 0; end < text.size() && width >= 0;) {
        // Continuation bytes have the form 10xxxxxx; stopping on one would split a character.
        do ++end;  // the next character boundary of the UTF-8 text
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80);
        const std::string candidate = TrimEnd(text.substr(0, end)) + ellipsis;
        // Stops at the first beginning that is too wide, so best holds the last one that fitted.
        if (!FitsWidth(hdc, candidate, width)) break;
        best = candidate;
    }
    if (best.empty() && width >= 0 && FitsWidth(hdc, ellipsis, width)) best = ellipsis;
    return best;
}

std::string GetDisplayPersonName(HDC hdc, int iTempWidth, const std::string& Surname, const std::string& Given1,
                                 const std::string& Given2, const std::string& Given3, const std::string& Title) {
    return FittedPersonName(FitsIn(hdc, iTempWidth), Surname, Given1, Given2, Given3, Title);
}

std::string GetDisplayPlaceName(HDC hdc, int iTempWidth, const std::string& Level1, const std::string& Level2,
                                const std::string& Level3, const std::string& Level4) {
    const std::string* levels[4] = {&Level1, &Level2, &Level3, &Level4};
    std::string full;
    const std::string* first = nullptr;
    int last = -1;
    for (int i = 0; i < 4; ++i) {
        if (levels[i]->empty()) continue;
        if (!first) first = levels[i];
        last = i;
        if (!full.empty()) full += ", ";
        full += *levels[i];
    }
    // Returning on an empty text also guarantees that first is set and last is at least 0 below.
    if (full.empty() || FitsWidth(hdc, full, iTempWidth)) return full;
    std::string twoLevel = *first;
    // Compares addresses, not texts: a single filled level is not doubled, yet two levels with
    // equal text both appear. "Kensington", "London", "England" shrinks to "Kensington, England",
    // then to "England".
    if (levels[last] != first) twoLevel += ", " + *levels[last];
    if (FitsWidth(hdc, twoLevel, iTempWidth)) return twoLevel;
    return *levels[last];
}

void UPDATEDISPLAYVARS(HDC hdc, int iTempWidth, int iTitles, int j) {
    // j indexes the table directly, so a position outside it is ignored.
    if (j < 0 || j >= kTafelEntries) return;
    TAFEL_INDIVIDUAL& entry = TafelIndividual[j];
    if (entry.RIN == 0) {
        for (std::string* text :
             {&entry.DisplayName, &entry.DisplayBirthDate, &entry.DisplayBirthPlace, &entry.DisplayMarriageDate,
              &entry.DisplayMarriagePlace, &entry.DisplayDeathDate, &entry.DisplayDeathPlace})
            text->clear();
        return;
    }
    // Names are measured in their own font; the data font must replace it before the dates and
    // places are fitted.
    SelectObject(hdc, hDisplayFontName);
    entry.DisplayName =
        GetDisplayPersonName(hdc, iTempWidth, entry.Surname, entry.Given1, entry.Given2, entry.Given3, entry.Title);

    SelectObject(hdc, hDisplayFontData);
    entry.DisplayBirthDate = GetDisplayDate(hdc, iTempWidth, entry.BirthDate, iTitles ? "Born" : "");
    entry.DisplayBirthPlace = GetDisplayPlaceName(hdc, iTempWidth, entry.BirthPlace1, entry.BirthPlace2,
                                                  entry.BirthPlace3, entry.BirthPlace4);
    // Even positions are the fathers, who carry the couple's marriage; 0 counts as even too. The
    // other branch clears the texts so that none remain from an earlier fill.
    if (j % 2 == 0 || j == 1) {
        entry.DisplayMarriageDate = GetDisplayDate(hdc, iTempWidth, entry.MarriageDate, iTitles ? "Married" : "");
        entry.DisplayMarriagePlace = GetDisplayPlaceName(hdc, iTempWidth, entry.MarriagePlace1, entry.MarriagePlace2,
                                                         entry.MarriagePlace3, entry.MarriagePlace4);
    } else {
        entry.DisplayMarriageDate.clear();
        entry.DisplayMarriagePlace.clear();
    }
    entry.DisplayDeathDate = GetDisplayDate(hdc, iTempWidth, entry.DeathDate, iTitles ? "Died" : "");
    entry.DisplayDeathPlace = GetDisplayPlaceName(hdc, iTempWidth, entry.DeathPlace1, entry.DeathPlace2,
                                                  entry.DeathPlace3, entry.DeathPlace4);
}
