// Display texts of the pedigree table fitted to a box width: names shortened form by form
// (GetDisplayPersonName, FieldText.h), places by dropping middle levels, dates by their title.
#pragma once
#include <string>
#include "database/FieldText.h"

// The non-empty levels joined by ", " when that fits; else the first and the last non-empty level;
// else the last non-empty level whatever its width.
std::string GetDisplayPlaceName(HDC hdc, int iTempWidth, const std::string& Level1, const std::string& Level2,
                                const std::string& Level3, const std::string& Level4);

// Fills the seven display texts of TafelIndividual[j] for a box of iTempWidth: the name in
// hDisplayFontName, the dates and places in hDisplayFontData (left selected in hdc). iTitles
// non-zero puts "Born", "Married" and "Died" before the dates. Marriage texts only for j = 1 and
// even j; an empty position gets seven empty texts.
void UPDATEDISPLAYVARS(HDC hdc, int iTempWidth, int iTitles, int j);
