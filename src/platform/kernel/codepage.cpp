// Decoding of database texts: single bytes of code page 1252, 437 or 850 to UTF-8.
// Bytes below 0x80 are ASCII in all three; the tables give the code points of 0x80 to 0xFF.
#include "platform/kernel/kernel.h"

#include <algorithm>
#include <cstdint>

namespace {

// Converts code page bytes to UTF-8, and capitalises or cleans text that is UTF-8 already.
// DecodeText indexes a table with the byte less 0x80, while InCodePage searches the same table for
// a code point, so both the order and the content of the tables matter. NextCodePoint splits UTF-8
// for CapitalsInCodePage and SanitizeText, and AppendUtf8 writes code points back. The current
// code page is one shared setting, used when DecodeText is called without a page.
const std::uint16_t kCodePage1252[128] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0,
    0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD,
    0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA,
    0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4,
    0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

const std::uint16_t kCodePage437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

const std::uint16_t kCodePage850[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
    0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Holds only 1252, 437 or 850, as the setter ignores other values.
int gTextCodePage = 1252;

const std::uint16_t* TableOf(int codePage) {
    switch (codePage) {
    case 437: return kCodePage437;
    case 850: return kCodePage850;
    // Any other number is read as 1252, so the result is never null.
    default: return kCodePage1252;
    }
}

}  // namespace

void kyn::SetTextCodePage(int codePage) {
    // An unknown page leaves the earlier choice in force.
    if (codePage == 1252 || codePage == 437 || codePage == 850) gTextCodePage = codePage;
}

int kyn::GetTextCodePage() { return gTextCodePage; }

namespace {

// The simple capital of a small letter that occurs in one of the three code pages; 0 for none.
std::uint32_t CapitalOf(std::uint32_t cp) {
    if (cp >= 'a' && cp <= 'z') return cp - 0x20;
    // Small letters here lie 0x20 above their capitals. 0xF7 is the division sign, and 0xDF (ß)
    // stays below the range because it has no single capital among these letters.
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;  // à .. þ
    switch (cp) {
    // Taking 0x20 off would give 0xDF, which is ß.
    case 0xFF: return 0x178;  // ÿ
    case 0x153:
    case 0x161:
    case 0x17E: return cp - 1;  // œ š ž
    case 0x131: return 'I';     // dotless ı
    // Must come before the Greek range below, where it would become 0x3A2, a code point with no
    // character.
    case 0x3C2: return 0x3A3;   // final ς
    default: break;
    }
    if (cp >= 0x3B1 && cp <= 0x3C9) return cp - 0x20;  // Greek α .. ω
    return 0;
}

bool InCodePage(std::uint32_t cp, int codePage) {
    // ASCII is in all three pages but not in the tables, which start at 0x80.
    if (cp < 0x80) return true;
    const std::uint16_t* table = TableOf(codePage);
    for (int i = 0; i < 128; ++i)
        if (table[i] == cp) return true;
    return false;
}

}  // namespace

std::uint32_t kyn::CapitalInCodePage(std::uint32_t codePoint, int codePage) {
    const std::uint32_t capital = CapitalOf(codePoint);
    // A capital the page lacks is not used: ÿ becomes Ÿ (0x178) in 1252 but stays ÿ in 437. A code
    // point without a capital also comes back unchanged.
    return capital != 0 && InCodePage(capital, codePage) ? capital : codePoint;
}

namespace {

// The UTF-8 sequence at `i`: its length, with its code point in `cp`; 0 for a byte that starts none.
std::size_t NextCodePoint(std::string_view utf8, std::size_t i, std::uint32_t* cp) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The leading one bits of the first byte give the length, and 0x7F >> n masks them off. For
    // 0xC3 0xA9, n is 2 and the mask 0x1F leaves 3; the loop then makes (3 << 6) | 0x29 = 0xE9.
    std::size_t n = lead < 0x80             ? 1
                    : (lead & 0xE0) == 0xC0 ? 2
                    : (lead & 0xF0) == 0xE0 ? 3
                    : (lead & 0xF8) == 0xF0 ? 4
                                            : 0;
    *cp = n <= 1 ? lead : lead & (0x7Fu >> n);
    for (std::size_t k = 1; n > 1 && k < n; ++k) {
        // Past the end of the text a 0 stands in, which fails the continuation test, so a cut-off
        // sequence gives 0 like a broken one. Setting n to 0 also ends the loop; cp is then only
        // partly built and must not be used.
        const auto b = i + k < utf8.size() ? static_cast<unsigned char>(utf8[i + k]) : 0;
        if ((b & 0xC0) != 0x80)
            n = 0;
        else
            *cp = (*cp << 6) | (b & 0x3F);
    }
    return n;
}

bool IsControl(std::uint32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

}  // namespace

std::string kyn::CapitalsInCodePage(std::string_view utf8, int codePage) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        std::uint32_t cp = 0;
        const std::size_t n = NextCodePoint(utf8, i, &cp);
        if (n == 0) {  // not UTF-8: the byte as it is
            out += utf8[i++];
            continue;
        }
        const std::uint32_t capital = kyn::CapitalInCodePage(cp, codePage);
        if (capital == cp)
            out.append(utf8.substr(i, n));
        else
            kyn::AppendUtf8(out, capital);
        i += n;
    }
    return out;
}

std::string kyn::SanitizeText(std::string_view text, std::size_t most) {
    std::string out;
    // A code point takes at most four bytes, and the ellipsis three.
    out.reserve(std::min(text.size(), most == 0 ? text.size() : most * 4 + 3));
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size(); ++shown) {
        // Tested only while text remains, so the ellipsis appears only when something is cut: with
        // a limit of 3, "abcd" becomes "abc…" and "abc" stays. A limit of 0 means none.
        if (most != 0 && shown == most) {
            out += "\xE2\x80\xA6";  // …
            break;
        }
        std::uint32_t cp = 0;
        std::size_t n = NextCodePoint(text, i, &cp);
        if (n == 0) {  // a byte that is no UTF-8 counts as a character of its own
            n = 1;
            // Replaces what NextCodePoint left half built. A stray byte from 0x80 to 0x9F then
            // counts as a control character and becomes a space; a higher one is copied as it is.
            cp = static_cast<unsigned char>(text[i]);
        }
        // Tabs and line breaks are control characters too. Each becomes one space, and runs are
        // not merged.
        if (IsControl(cp))
            out += ' ';
        else
            out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

std::string kyn::DecodeText(std::string_view bytes) { return kyn::DecodeText(bytes, gTextCodePage); }

std::string kyn::DecodeText(std::string_view bytes, int codePage) {
    std::size_t ascii = 0;
    while (ascii < bytes.size() && bytes[ascii] != 0 && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
    // Text that is ASCII up to its end or its first zero byte needs no table. A zero byte ends the
    // text: "AB", zero, "CD" gives "AB".
    if (ascii == bytes.size() || bytes[ascii] == 0) return std::string(bytes.substr(0, ascii));
    const std::uint16_t* table = TableOf(codePage);
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        // char may be signed, and a negative value would pass the test for ASCII and never reach
        // the table.
        const auto b = static_cast<unsigned char>(c);
        if (b == 0) break;
        if (b < 0x80) {
            out += c;
            continue;
        }
        // Bytes 0x80 to 0xFF give indexes 0 to 127, exactly the table's size.
        const std::uint16_t cp = table[b - 0x80];
        // A C1 control character would act on a terminal or break a line of a file: a space instead.
        if (cp >= 0x80 && cp <= 0x9F)
            out += ' ';
        else
            kyn::AppendUtf8(out, cp);
    }
    return out;
}

// The size of the code point picks the length, and each following byte carries six bits. 0x2026
// takes three bytes: 0xE0 | 2, 0x80 | 0 and 0x80 | 0x26, which is 0xE2 0x80 0xA6.
void kyn::AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
