/*
 * Tries the full title, then its initial, and falls back to the bare date, which is returned
 * without being measured.
 */
#include "pedigree/display_date.h"

std::string GetDisplayDate(HDC hdc, int iTempWidth, KYNDATE KynDate, const std::string& Title2) {
    const std::string date = DateText(KynDate);
    if (Title2.empty()) return date;
    std::string text = Title2 + ": " + date;
    if (FitsWidth(hdc, text, iTempWidth)) return text;
    // Steps over UTF-8 continuation bytes, so a multi-byte initial stays whole.
    std::size_t initial = 1;
    while (initial < Title2.size() && (static_cast<unsigned char>(Title2[initial]) & 0xC0) == 0x80) ++initial;
    text = Title2.substr(0, initial) + ": " + date;
    if (FitsWidth(hdc, text, iTempWidth)) return text;
    return date;
}
