// The date as shown in a pedigree box: a title word ("Born", "Married", "Died") before the date
// text, shortened to its initial or dropped when the box is too narrow.
#pragma once
#include <string>
#include "database/field_text.h"
#include "pedigree/display_text.h"

// Title2 empty: the date text, unmeasured. Otherwise "Title2: date" when it fits iTempWidth in
// hdc's font, else "T: date" when that fits, else the date text alone. Widths compare as unsigned
// 16-bit numbers, so a negative width lets everything fit.
std::string GetDisplayDate(HDC hdc, int iTempWidth, KYNDATE KynDate, const std::string& Title2);
