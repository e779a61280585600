// Display texts of the pedigree table fitted to a box width in a device context's font: names
// shortened form by form, places by dropping middle levels, dates by their title (display_date.h).
#pragma once
#include <string>
#include "database/field_text.h"

// Whether `text` is at most `width` wide in the font selected into hdc. Both are compared as
// unsigned 16-bit numbers, so a negative width lets every text pass.
bool FitsWidth(HDC hdc, const std::string& text, int width);
// The same test as a TextFits, for RIN2String.
TextFits FitsIn(HDC hdc, int width);

// `text` when it fits `width` in hdc's font; else its longest beginning that fits with "…" after
// it (cut between characters, spaces before the cut dropped); empty when not even "…" fits.
std::string CutWithEllipsis(HDC hdc, const std::string& text, int width);

// The first name form, from 1 on, that fits iTempWidth in hdc's font; form 7 whatever its width.
std::string GetDisplayPersonName(HDC hdc, int iTempWidth, const std::string& Surname, const std::string& Given1,
                                 const std::string& Given2, const std::string& Given3, const std::string& Title);

// The non-empty levels joined by ", " when that fits; else the first and the last non-empty level;
// else the last non-empty level whatever its width.
std::string GetDisplayPlaceName(HDC hdc, int iTempWidth, const std::string& Level1, const std::string& Level2,
                                const std::string& Level3, const std::string& Level4);

// Fills the seven display texts of TafelIndividual[j] for a box of iTempWidth: the name in
// hDisplayFontName, the dates and places in hDisplayFontData (left selected in hdc). iTitles
// non-zero puts "Born", "Married" and "Died" before the dates. Marriage texts only for j = 1 and
// even j; an empty position gets seven empty texts.
void UPDATEDISPLAYVARS(HDC hdc, int iTempWidth, int iTitles, int j);
