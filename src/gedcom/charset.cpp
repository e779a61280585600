/*
 * Works out the character set of GEDCOM bytes, turns them into UTF-8, and writes UTF-8 back out in
 * a single-byte code page. DecodeGEDCOM takes the set, which DetectCharset can supply, strips a
 * byte order mark and hands the rest to a UTF-16, ANSEL or single-byte decoder. Those decoders
 * feed an Output, so the joining of letters and combining marks lives in one place. EncodeCodePage
 * goes the other way through reverse maps that ToCodePage fills on first use, and falls back to
 * plain ASCII where the page has no byte.
 */
#include "gedcom/charset.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

#include "platform/kernel/kernel.h"

namespace {

// A precomposed Latin letter: its ASCII letter followed by one combining mark.
struct Composition {
    char base;
    // Sixteen bits hold every value that IsMark accepts, since its ranges end at 0xFE2F.
    std::uint16_t mark;
    std::uint16_t composed;
};
// A letter with diacritics and the ASCII letter it is made on.
struct BaseLetter {
    std::uint16_t letter;
    char base;
};

// Output::Add searches this table by bisection, so it must stay sorted by base and then by mark,
// with capitals before small letters as in ASCII. It ends at U+017E: a pair such as 'a' with
// 0x0323 has no entry and stays two code points in the output, even though kBaseLetters knows the
// joined letter 0x1EA1.
const Composition kCompositions[] = {
    {'A', 0x0300, 0x00C0}, {'A', 0x0301, 0x00C1}, {'A', 0x0302, 0x00C2}, {'A', 0x0303, 0x00C3}, {'A', 0x0304, 0x0100},
    {'A', 0x0306, 0x0102}, {'A', 0x0308, 0x00C4}, {'A', 0x030A, 0x00C5}, {'A', 0x0328, 0x0104}, {'C', 0x0301, 0x0106},
    {'C', 0x0302, 0x0108}, {'C', 0x0307, 0x010A}, {'C', 0x030C, 0x010C}, {'C', 0x0327, 0x00C7}, {'D', 0x030C, 0x010E},
    {'E', 0x0300, 0x00C8}, {'E', 0x0301, 0x00C9}, {'E', 0x0302, 0x00CA}, {'E', 0x0304, 0x0112}, {'E', 0x0306, 0x0114},
    {'E', 0x0307, 0x0116}, {'E', 0x0308, 0x00CB}, {'E', 0x030C, 0x011A}, {'E', 0x0328, 0x0118}, {'G', 0x0302, 0x011C},
    {'G', 0x0306, 0x011E}, {'G', 0x0307, 0x0120}, {'G', 0x0327, 0x0122}, {'H', 0x0302, 0x0124}, {'I', 0x0300, 0x00CC},
    {'I', 0x0301, 0x00CD}, {'I', 0x0302, 0x00CE}, {'I', 0x0303, 0x0128}, {'I', 0x0304, 0x012A}, {'I', 0x0306, 0x012C},
    {'I', 0x0307, 0x0130}, {'I', 0x0308, 0x00CF}, {'I', 0x0328, 0x012E}, {'J', 0x0302, 0x0134}, {'K', 0x0327, 0x0136},
    {'L', 0x0301, 0x0139}, {'L', 0x030C, 0x013D}, {'L', 0x0327, 0x013B}, {'N', 0x0301, 0x0143}, {'N', 0x0303, 0x00D1},
    {'N', 0x030C, 0x0147}, {'N', 0x0327, 0x0145}, {'O', 0x0300, 0x00D2}, {'O', 0x0301, 0x00D3}, {'O', 0x0302, 0x00D4},
    {'O', 0x0303, 0x00D5}, {'O', 0x0304, 0x014C}, {'O', 0x0306, 0x014E}, {'O', 0x0308, 0x00D6}, {'O', 0x030B, 0x0150},
    {'R', 0x0301, 0x0154}, {'R', 0x030C, 0x0158}, {'R', 0x0327, 0x0156}, {'S', 0x0301, 0x015A}, {'S', 0x0302, 0x015C},
    {'S', 0x030C, 0x0160}, {'S', 0x0327, 0x015E}, {'T', 0x030C, 0x0164}, {'T', 0x0327, 0x0162}, {'U', 0x0300, 0x00D9},
    {'U', 0x0301, 0x00DA}, {'U', 0x0302, 0x00DB}, {'U', 0x0303, 0x0168}, {'U', 0x0304, 0x016A}, {'U', 0x0306, 0x016C},
    {'U', 0x0308, 0x00DC}, {'U', 0x030A, 0x016E}, {'U', 0x030B, 0x0170}, {'U', 0x0328, 0x0172}, {'W', 0x0302, 0x0174},
    {'Y', 0x0301, 0x00DD}, {'Y', 0x0302, 0x0176}, {'Y', 0x0308, 0x0178}, {'Z', 0x0301, 0x0179}, {'Z', 0x0307, 0x017B},
    {'Z', 0x030C, 0x017D}, {'a', 0x0300, 0x00E0}, {'a', 0x0301, 0x00E1}, {'a', 0x0302, 0x00E2}, {'a', 0x0303, 0x00E3},
    {'a', 0x0304, 0x0101}, {'a', 0x0306, 0x0103}, {'a', 0x0308, 0x00E4}, {'a', 0x030A, 0x00E5}, {'a', 0x0328, 0x0105},
    {'c', 0x0301, 0x0107}, {'c', 0x0302, 0x0109}, {'c', 0x0307, 0x010B}, {'c', 0x030C, 0x010D}, {'c', 0x0327, 0x00E7},
    {'d', 0x030C, 0x010F}, {'e', 0x0300, 0x00E8}, {'e', 0x0301, 0x00E9}, {'e', 0x0302, 0x00EA}, {'e', 0x0304, 0x0113},
    {'e', 0x0306, 0x0115}, {'e', 0x0307, 0x0117}, {'e', 0x0308, 0x00EB}, {'e', 0x030C, 0x011B}, {'e', 0x0328, 0x0119},
    {'g', 0x0302, 0x011D}, {'g', 0x0306, 0x011F}, {'g', 0x0307, 0x0121}, {'g', 0x0327, 0x0123}, {'h', 0x0302, 0x0125},
    {'i', 0x0300, 0x00EC}, {'i', 0x0301, 0x00ED}, {'i', 0x0302, 0x00EE}, {'i', 0x0303, 0x0129}, {'i', 0x0304, 0x012B},
    {'i', 0x0306, 0x012D}, {'i', 0x0308, 0x00EF}, {'i', 0x0328, 0x012F}, {'j', 0x0302, 0x0135}, {'k', 0x0327, 0x0137},
    {'l', 0x0301, 0x013A}, {'l', 0x030C, 0x013E}, {'l', 0x0327, 0x013C}, {'n', 0x0301, 0x0144}, {'n', 0x0303, 0x00F1},
    {'n', 0x030C, 0x0148}, {'n', 0x0327, 0x0146}, {'o', 0x0300, 0x00F2}, {'o', 0x0301, 0x00F3}, {'o', 0x0302, 0x00F4},
    {'o', 0x0303, 0x00F5}, {'o', 0x0304, 0x014D}, {'o', 0x0306, 0x014F}, {'o', 0x0308, 0x00F6}, {'o', 0x030B, 0x0151},
    {'r', 0x0301, 0x0155}, {'r', 0x030C, 0x0159}, {'r', 0x0327, 0x0157}, {'s', 0x0301, 0x015B}, {'s', 0x0302, 0x015D},
    {'s', 0x030C, 0x0161}, {'s', 0x0327, 0x015F}, {'t', 0x030C, 0x0165}, {'t', 0x0327, 0x0163}, {'u', 0x0300, 0x00F9},
    {'u', 0x0301, 0x00FA}, {'u', 0x0302, 0x00FB}, {'u', 0x0303, 0x0169}, {'u', 0x0304, 0x016B}, {'u', 0x0306, 0x016D},
    {'u', 0x0308, 0x00FC}, {'u', 0x030A, 0x016F}, {'u', 0x030B, 0x0171}, {'u', 0x0328, 0x0173}, {'w', 0x0302, 0x0175},
    {'y', 0x0301, 0x00FD}, {'y', 0x0302, 0x0177}, {'y', 0x0308, 0x00FF}, {'z', 0x0301, 0x017A}, {'z', 0x0307, 0x017C},
    {'z', 0x030C, 0x017E},
};
// EncodeCodePage bisects this table, so it must stay sorted by letter. It reaches further than
// kCompositions and includes letters that carry two marks, such as 0x1EBF, which comes down to 'e'
// in one step.
const BaseLetter kBaseLetters[] = {
    {0x00C0, 'A'}, {0x00C1, 'A'}, {0x00C2, 'A'}, {0x00C3, 'A'}, {0x00C4, 'A'}, {0x00C5, 'A'}, {0x00C7, 'C'},
    {0x00C8, 'E'}, {0x00C9, 'E'}, {0x00CA, 'E'}, {0x00CB, 'E'}, {0x00CC, 'I'}, {0x00CD, 'I'}, {0x00CE, 'I'},
    {0x00CF, 'I'}, {0x00D1, 'N'}, {0x00D2, 'O'}, {0x00D3, 'O'}, {0x00D4, 'O'}, {0x00D5, 'O'}, {0x00D6, 'O'},
    {0x00D9, 'U'}, {0x00DA, 'U'}, {0x00DB, 'U'}, {0x00DC, 'U'}, {0x00DD, 'Y'}, {0x00E0, 'a'}, {0x00E1, 'a'},
    {0x00E2, 'a'}, {0x00E3, 'a'}, {0x00E4, 'a'}, {0x00E5, 'a'}, {0x00E7, 'c'}, {0x00E8, 'e'}, {0x00E9, 'e'},
    {0x00EA, 'e'}, {0x00EB, 'e'}, {0x00EC, 'i'}, {0x00ED, 'i'}, {0x00EE, 'i'}, {0x00EF, 'i'}, {0x00F1, 'n'},
    {0x00F2, 'o'}, {0x00F3, 'o'}, {0x00F4, 'o'}, {0x00F5, 'o'}, {0x00F6, 'o'}, {0x00F9, 'u'}, {0x00FA, 'u'},
    {0x00FB, 'u'}, {0x00FC, 'u'}, {0x00FD, 'y'}, {0x00FF, 'y'}, {0x0100, 'A'}, {0x0101, 'a'}, {0x0102, 'A'},
    {0x0103, 'a'}, {0x0104, 'A'}, {0x0105, 'a'}, {0x0106, 'C'}, {0x0107, 'c'}, {0x0108, 'C'}, {0x0109, 'c'},
    {0x010A, 'C'}, {0x010B, 'c'}, {0x010C, 'C'}, {0x010D, 'c'}, {0x010E, 'D'}, {0x010F, 'd'}, {0x0112, 'E'},
    {0x0113, 'e'}, {0x0114, 'E'}, {0x0115, 'e'}, {0x0116, 'E'}, {0x0117, 'e'}, {0x0118, 'E'}, {0x0119, 'e'},
    {0x011A, 'E'}, {0x011B, 'e'}, {0x011C, 'G'}, {0x011D, 'g'}, {0x011E, 'G'}, {0x011F, 'g'}, {0x0120, 'G'},
    {0x0121, 'g'}, {0x0122, 'G'}, {0x0123, 'g'}, {0x0124, 'H'}, {0x0125, 'h'}, {0x0128, 'I'}, {0x0129, 'i'},
    {0x012A, 'I'}, {0x012B, 'i'}, {0x012C, 'I'}, {0x012D, 'i'}, {0x012E, 'I'}, {0x012F, 'i'}, {0x0130, 'I'},
    {0x0134, 'J'}, {0x0135, 'j'}, {0x0136, 'K'}, {0x0137, 'k'}, {0x0139, 'L'}, {0x013A, 'l'}, {0x013B, 'L'},
    {0x013C, 'l'}, {0x013D, 'L'}, {0x013E, 'l'}, {0x0143, 'N'}, {0x0144, 'n'}, {0x0145, 'N'}, {0x0146, 'n'},
    {0x0147, 'N'}, {0x0148, 'n'}, {0x014C, 'O'}, {0x014D, 'o'}, {0x014E, 'O'}, {0x014F, 'o'}, {0x0150, 'O'},
    {0x0151, 'o'}, {0x0154, 'R'}, {0x0155, 'r'}, {0x0156, 'R'}, {0x0157, 'r'}, {0x0158, 'R'}, {0x0159, 'r'},
    {0x015A, 'S'}, {0x015B, 's'}, {0x015C, 'S'}, {0x015D, 's'}, {0x015E, 'S'}, {0x015F, 's'}, {0x0160, 'S'},
    {0x0161, 's'}, {0x0162, 'T'}, {0x0163, 't'}, {0x0164, 'T'}, {0x0165, 't'}, {0x0168, 'U'}, {0x0169, 'u'},
    {0x016A, 'U'}, {0x016B, 'u'}, {0x016C, 'U'}, {0x016D, 'u'}, {0x016E, 'U'}, {0x016F, 'u'}, {0x0170, 'U'},
    {0x0171, 'u'}, {0x0172, 'U'}, {0x0173, 'u'}, {0x0174, 'W'}, {0x0175, 'w'}, {0x0176, 'Y'}, {0x0177, 'y'},
    {0x0178, 'Y'}, {0x0179, 'Z'}, {0x017A, 'z'}, {0x017B, 'Z'}, {0x017C, 'z'}, {0x017D, 'Z'}, {0x017E, 'z'},
    {0x01A0, 'O'}, {0x01A1, 'o'}, {0x01AF, 'U'}, {0x01B0, 'u'}, {0x01CD, 'A'}, {0x01CE, 'a'}, {0x01CF, 'I'},
    {0x01D0, 'i'}, {0x01D1, 'O'}, {0x01D2, 'o'}, {0x01D3, 'U'}, {0x01D4, 'u'}, {0x01D5, 'U'}, {0x01D6, 'u'},
    {0x01D7, 'U'}, {0x01D8, 'u'}, {0x01D9, 'U'}, {0x01DA, 'u'}, {0x01DB, 'U'}, {0x01DC, 'u'}, {0x01DE, 'A'},
    {0x01DF, 'a'}, {0x01E0, 'A'}, {0x01E1, 'a'}, {0x01E6, 'G'}, {0x01E7, 'g'}, {0x01E8, 'K'}, {0x01E9, 'k'},
    {0x01EA, 'O'}, {0x01EB, 'o'}, {0x01EC, 'O'}, {0x01ED, 'o'}, {0x01F0, 'j'}, {0x01F4, 'G'}, {0x01F5, 'g'},
    {0x01F8, 'N'}, {0x01F9, 'n'}, {0x01FA, 'A'}, {0x01FB, 'a'}, {0x0200, 'A'}, {0x0201, 'a'}, {0x0202, 'A'},
    {0x0203, 'a'}, {0x0204, 'E'}, {0x0205, 'e'}, {0x0206, 'E'}, {0x0207, 'e'}, {0x0208, 'I'}, {0x0209, 'i'},
    {0x020A, 'I'}, {0x020B, 'i'}, {0x020C, 'O'}, {0x020D, 'o'}, {0x020E, 'O'}, {0x020F, 'o'}, {0x0210, 'R'},
    {0x0211, 'r'}, {0x0212, 'R'}, {0x0213, 'r'}, {0x0214, 'U'}, {0x0215, 'u'}, {0x0216, 'U'}, {0x0217, 'u'},
    {0x0218, 'S'}, {0x0219, 's'}, {0x021A, 'T'}, {0x021B, 't'}, {0x021E, 'H'}, {0x021F, 'h'}, {0x0226, 'A'},
    {0x0227, 'a'}, {0x0228, 'E'}, {0x0229, 'e'}, {0x022A, 'O'}, {0x022B, 'o'}, {0x022C, 'O'}, {0x022D, 'o'},
    {0x022E, 'O'}, {0x022F, 'o'}, {0x0230, 'O'}, {0x0231, 'o'}, {0x0232, 'Y'}, {0x0233, 'y'}, {0x1E00, 'A'},
    {0x1E01, 'a'}, {0x1E02, 'B'}, {0x1E03, 'b'}, {0x1E04, 'B'}, {0x1E05, 'b'}, {0x1E06, 'B'}, {0x1E07, 'b'},
    {0x1E08, 'C'}, {0x1E09, 'c'}, {0x1E0A, 'D'}, {0x1E0B, 'd'}, {0x1E0C, 'D'}, {0x1E0D, 'd'}, {0x1E0E, 'D'},
    {0x1E0F, 'd'}, {0x1E10, 'D'}, {0x1E11, 'd'}, {0x1E12, 'D'}, {0x1E13, 'd'}, {0x1E14, 'E'}, {0x1E15, 'e'},
    {0x1E16, 'E'}, {0x1E17, 'e'}, {0x1E18, 'E'}, {0x1E19, 'e'}, {0x1E1A, 'E'}, {0x1E1B, 'e'}, {0x1E1C, 'E'},
    {0x1E1D, 'e'}, {0x1E1E, 'F'}, {0x1E1F, 'f'}, {0x1E20, 'G'}, {0x1E21, 'g'}, {0x1E22, 'H'}, {0x1E23, 'h'},
    {0x1E24, 'H'}, {0x1E25, 'h'}, {0x1E26, 'H'}, {0x1E27, 'h'}, {0x1E28, 'H'}, {0x1E29, 'h'}, {0x1E2A, 'H'},
    {0x1E2B, 'h'}, {0x1E2C, 'I'}, {0x1E2D, 'i'}, {0x1E2E, 'I'}, {0x1E2F, 'i'}, {0x1E30, 'K'}, {0x1E31, 'k'},
    {0x1E32, 'K'}, {0x1E33, 'k'}, {0x1E34, 'K'}, {0x1E35, 'k'}, {0x1E36, 'L'}, {0x1E37, 'l'}, {0x1E38, 'L'},
    {0x1E39, 'l'}, {0x1E3A, 'L'}, {0x1E3B, 'l'}, {0x1E3C, 'L'}, {0x1E3D, 'l'}, {0x1E3E, 'M'}, {0x1E3F, 'm'},
    {0x1E40, 'M'}, {0x1E41, 'm'}, {0x1E42, 'M'}, {0x1E43, 'm'}, {0x1E44, 'N'}, {0x1E45, 'n'}, {0x1E46, 'N'},
    {0x1E47, 'n'}, {0x1E48, 'N'}, {0x1E49, 'n'}, {0x1E4A, 'N'}, {0x1E4B, 'n'}, {0x1E4C, 'O'}, {0x1E4D, 'o'},
    {0x1E4E, 'O'}, {0x1E4F, 'o'}, {0x1E50, 'O'}, {0x1E51, 'o'}, {0x1E52, 'O'}, {0x1E53, 'o'}, {0x1E54, 'P'},
    {0x1E55, 'p'}, {0x1E56, 'P'}, {0x1E57, 'p'}, {0x1E58, 'R'}, {0x1E59, 'r'}, {0x1E5A, 'R'}, {0x1E5B, 'r'},
    {0x1E5C, 'R'}, {0x1E5D, 'r'}, {0x1E5E, 'R'}, {0x1E5F, 'r'}, {0x1E60, 'S'}, {0x1E61, 's'}, {0x1E62, 'S'},
    {0x1E63, 's'}, {0x1E64, 'S'}, {0x1E65, 's'}, {0x1E66, 'S'}, {0x1E67, 's'}, {0x1E68, 'S'}, {0x1E69, 's'},
    {0x1E6A, 'T'}, {0x1E6B, 't'}, {0x1E6C, 'T'}, {0x1E6D, 't'}, {0x1E6E, 'T'}, {0x1E6F, 't'}, {0x1E70, 'T'},
    {0x1E71, 't'}, {0x1E72, 'U'}, {0x1E73, 'u'}, {0x1E74, 'U'}, {0x1E75, 'u'}, {0x1E76, 'U'}, {0x1E77, 'u'},
    {0x1E78, 'U'}, {0x1E79, 'u'}, {0x1E7A, 'U'}, {0x1E7B, 'u'}, {0x1E7C, 'V'}, {0x1E7D, 'v'}, {0x1E7E, 'V'},
    {0x1E7F, 'v'}, {0x1E80, 'W'}, {0x1E81, 'w'}, {0x1E82, 'W'}, {0x1E83, 'w'}, {0x1E84, 'W'}, {0x1E85, 'w'},
    {0x1E86, 'W'}, {0x1E87, 'w'}, {0x1E88, 'W'}, {0x1E89, 'w'}, {0x1E8A, 'X'}, {0x1E8B, 'x'}, {0x1E8C, 'X'},
    {0x1E8D, 'x'}, {0x1E8E, 'Y'}, {0x1E8F, 'y'}, {0x1E90, 'Z'}, {0x1E91, 'z'}, {0x1E92, 'Z'}, {0x1E93, 'z'},
    {0x1E94, 'Z'}, {0x1E95, 'z'}, {0x1E96, 'h'}, {0x1E97, 't'}, {0x1E98, 'w'}, {0x1E99, 'y'}, {0x1EA0, 'A'},
    {0x1EA1, 'a'}, {0x1EA2, 'A'}, {0x1EA3, 'a'}, {0x1EA4, 'A'}, {0x1EA5, 'a'}, {0x1EA6, 'A'}, {0x1EA7, 'a'},
    {0x1EA8, 'A'}, {0x1EA9, 'a'}, {0x1EAA, 'A'}, {0x1EAB, 'a'}, {0x1EAC, 'A'}, {0x1EAD, 'a'}, {0x1EAE, 'A'},
    {0x1EAF, 'a'}, {0x1EB0, 'A'}, {0x1EB1, 'a'}, {0x1EB2, 'A'}, {0x1EB3, 'a'}, {0x1EB4, 'A'}, {0x1EB5, 'a'},
    {0x1EB6, 'A'}, {0x1EB7, 'a'}, {0x1EB8, 'E'}, {0x1EB9, 'e'}, {0x1EBA, 'E'}, {0x1EBB, 'e'}, {0x1EBC, 'E'},
    {0x1EBD, 'e'}, {0x1EBE, 'E'}, {0x1EBF, 'e'}, {0x1EC0, 'E'}, {0x1EC1, 'e'}, {0x1EC2, 'E'}, {0x1EC3, 'e'},
    {0x1EC4, 'E'}, {0x1EC5, 'e'}, {0x1EC6, 'E'}, {0x1EC7, 'e'}, {0x1EC8, 'I'}, {0x1EC9, 'i'}, {0x1ECA, 'I'},
    {0x1ECB, 'i'}, {0x1ECC, 'O'}, {0x1ECD, 'o'}, {0x1ECE, 'O'}, {0x1ECF, 'o'}, {0x1ED0, 'O'}, {0x1ED1, 'o'},
    {0x1ED2, 'O'}, {0x1ED3, 'o'}, {0x1ED4, 'O'}, {0x1ED5, 'o'}, {0x1ED6, 'O'}, {0x1ED7, 'o'}, {0x1ED8, 'O'},
    {0x1ED9, 'o'}, {0x1EDA, 'O'}, {0x1EDB, 'o'}, {0x1EDC, 'O'}, {0x1EDD, 'o'}, {0x1EDE, 'O'}, {0x1EDF, 'o'},
    {0x1EE0, 'O'}, {0x1EE1, 'o'}, {0x1EE2, 'O'}, {0x1EE3, 'o'}, {0x1EE4, 'U'}, {0x1EE5, 'u'}, {0x1EE6, 'U'},
    {0x1EE7, 'u'}, {0x1EE8, 'U'}, {0x1EE9, 'u'}, {0x1EEA, 'U'}, {0x1EEB, 'u'}, {0x1EEC, 'U'}, {0x1EED, 'u'},
    {0x1EEE, 'U'}, {0x1EEF, 'u'}, {0x1EF0, 'U'}, {0x1EF1, 'u'}, {0x1EF2, 'Y'}, {0x1EF3, 'y'}, {0x1EF4, 'Y'},
    {0x1EF5, 'y'}, {0x1EF6, 'Y'}, {0x1EF7, 'y'}, {0x1EF8, 'Y'}, {0x1EF9, 'y'},
};

// Letters and signs with no decomposition, and the ASCII text that stands for them.
struct Fallback {
    // Compared in full with the code point being encoded; it is not used for ordering.
    std::uint32_t cp;
    // A string and not a single char, because some characters need several letters, as 0x00DF
    // becomes "ss".
    const char* text;
};
// EncodeCodePage scans this table from end to end, so new rows can go anywhere. A row matters only
// for a character that has no byte in the target page and no row in kBaseLetters.
const Fallback kFallbacks[] = {
    {0x00C6, "AE"},  {0x00E6, "ae"}, {0x00D8, "O"},  {0x00F8, "o"},  {0x0110, "D"},  {0x0111, "d"},
    {0x0126, "H"},   {0x0127, "h"},  {0x0131, "i"},  {0x013F, "L"},  {0x0140, "l"},  {0x0141, "L"},
    {0x0142, "l"},   {0x0152, "OE"}, {0x0153, "oe"}, {0x0166, "T"},  {0x0167, "t"},  {0x00DF, "ss"},
    {0x00D0, "D"},   {0x00F0, "d"},  {0x00DE, "Th"}, {0x00FE, "th"}, {0x2018, "'"},  {0x2019, "'"},
    {0x201A, "'"},   {0x201C, "\""}, {0x201D, "\""}, {0x201E, "\""}, {0x2013, "-"},  {0x2014, "-"},
    {0x2026, "..."}, {0x02BC, "'"},  {0x02BB, "'"},  {0x02B9, "'"},  {0x02BA, "\""}, {0x00A0, " "},
};

// ANSEL (ANSI Z39.47 with the GEDCOM additions), 0xA1 to 0xCF; 0 where no character is assigned.
const std::uint16_t kAnselSpacing[0xD0 - 0xA1] = {
    0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9, 0x00B7, 0x266D, 0x00AE, 0x00B1, 0x01A0,
    0x01AF, 0x02BC, 0,      0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE, 0x00E6, 0x0153, 0x02BA, 0x0131,
    0x00A3, 0x00F0, 0,      0x01A1, 0x01B0, 0x25A1, 0x25A0, 0x00B0, 0x2113, 0x2117, 0x00A9, 0x266F,
    0x00BF, 0x00A1, 0x00DF, 0x20AC, 0,      0,      0,      0,      0x0065, 0x006F, 0x00DF,
};
// ANSEL's combining marks, 0xE0 to 0xFE; they precede the letter they go with.
const std::uint16_t kAnselMarks[0xFF - 0xE0] = {
    0x0309, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307, 0x0308, 0x030C, 0x030A,
    0xFE20, 0xFE21, 0x0315, 0x030B, 0x0310, 0x0327, 0x0328, 0x0323, 0x0324, 0x0325, 0x0333,
    0x0332, 0x0326, 0x031C, 0x032E, 0xFE22, 0xFE23, 0,      0,      0x0313,
};

// Covers the combining diacritical marks and the combining half marks. Each mark assigned in
// kAnselMarks falls in one of the two ranges, which Output::Add relies on to recognise it.
bool IsMark(std::uint32_t cp) { return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0xFE20 && cp <= 0xFE2F); }

// The next code point of UTF-8 text at `pos` (advanced past it); -1 for a byte that starts no valid
// sequence (pos then moves by one byte).
long NextUtf8(std::string_view text, std::size_t& pos) {
    // The byte at pos is read without a check, so callers must make sure that pos is below
    // text.size().
    const auto b0 = static_cast<unsigned char>(text[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    unsigned length = b0 >= 0xF0 && b0 <= 0xF4 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 < 0xE0 ? 2 : 0;
    // A sequence cut off by the end of the text is rejected here, before the loop below would read
    // past the end.
    if (length == 0 || pos + length > text.size()) {
        ++pos;
        return -1;
    }
    // The lead byte of a longer sequence has fewer payload bits: five for two bytes, four for
    // three, three for four.
    std::uint32_t cp = b0 & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (unsigned k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[pos + k]);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is given up, not the bytes after it. In E9 61 62 the E9 fails
            // because 61 is no continuation byte, and the next call still returns the 'a'.
            ++pos;
            return -1;
        }
        // Each continuation byte adds six bits. For C3 A9 the lead leaves 3, and (3 << 6) | 0x29
        // gives 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    // The smallest value that needs this many bytes. E0 80 AF adds up to 0x2F, which is below
    // 0x800, so this overlong spelling of '/' is refused.
    const std::uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    // Surrogates are refused as well: they are halves of UTF-16 pairs and not characters, so ED A0
    // 80, which gives 0xD800, counts as invalid.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return -1;
    }
    pos += length;
    return static_cast<long>(cp);
}

// Builds UTF-8 text, joining a combining mark with the ASCII letter just before it where a
// precomposed letter exists.
class Output {
public:
    // The reserve is a size hint in bytes; the text grows past it when the UTF-8 form turns out
    // longer.
    explicit Output(std::size_t reserve) { text_.reserve(reserve); }
    // Appends one code point, or replaces the last letter with its precomposed form when cp is a
    // mark that fits it. Only the first mark after a letter can join: once a mark has been joined
    // or appended, lastAscii_ is false and later marks are appended as they are. So 'e', 0x0301
    // gives 0x00E9, and a further 0x0323 follows it as a separate code point.
    void Add(std::uint32_t cp) {
        // The early return leaves lastAscii_ as it was, so a dropped character between a letter
        // and its mark does not keep them from joining.
        if (cp == 0xFEFF || cp == 0) return;  // a mark inside the text, or a zero byte
        if (IsMark(cp) && lastAscii_) {
            // lastAscii_ guarantees that the text is not empty and that its last byte is a whole
            // character, so back() here and pop_back() below cannot cut a multi-byte sequence.
            const char base = text_.back();
            const auto* end = std::end(kCompositions);
            const auto* it =
                std::lower_bound(std::begin(kCompositions), end, Composition{base, static_cast<std::uint16_t>(cp), 0},
                                 [](const Composition& a, const Composition& b) {
                                     // This must be the same order as that of kCompositions, or
                                     // the bisection misses entries.
                                     return a.base != b.base ? a.base < b.base : a.mark < b.mark;
                                 });
            // lower_bound gives the first entry that is not less than the key, which may be a
            // different pair or the end of the table, so both fields are compared again.
            if (it != end && it->base == base && it->mark == cp) {
                text_.pop_back();
                kyn::AppendUtf8(text_, it->composed);
                lastAscii_ = false;
                return;
            }
        }
        // Setting bit 0x20 folds capitals onto small letters, so one range test serves both: 'E'
        // is 0x45 and becomes 0x65. The neighbours '@' and '[' become 0x60 and 0x7B, just outside
        // the range.
        lastAscii_ = cp < 0x80 && ((cp | 0x20) >= 'a' && (cp | 0x20) <= 'z');
        kyn::AppendUtf8(text_, cp);
    }
    // A run of ASCII bytes without zero bytes, as it is.
    void AddAscii(std::string_view run) {
        // An empty run has no last byte to look at and leaves the state alone.
        if (run.empty()) return;
        text_.append(run.data(), run.size());
        const char last = run.back();
        lastAscii_ = (last | 0x20) >= 'a' && (last | 0x20) <= 'z';
    }
    // Moves the text out, so the Output is finished after this call.
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
    // True while the last byte of text_ is an ASCII letter that a following mark may still join.
    bool lastAscii_ = false;
};

// Gives the code points of bytes 0x80 to 0xFF, so callers index with b - 0x80. The table is built
// once, on the first call, by decoding each byte on its own; later calls cost only a lookup.
const std::uint16_t* Windows1252() {
    static std::array<std::uint16_t, 128> table = [] {
        std::array<std::uint16_t, 128> t{};
        for (int b = 0x80; b <= 0xFF; ++b) {
            const std::string one(1, static_cast<char>(b));
            const std::string utf8 = kyn::DecodeText(one, 1252);
            std::size_t pos = 0;
            const long cp = utf8.empty() ? -1 : NextUtf8(utf8, pos);
            // A byte that the decoder turns into nothing readable becomes U+FFFD, which ToCodePage
            // later leaves out of its reverse map.
            t[b - 0x80] = cp < 0 ? 0xFFFD : static_cast<std::uint16_t>(cp);
        }
        return t;
    }();
    return table.data();
}

// Mac OS Roman, 0x80 to 0xFF (0xDB the euro sign, as since Mac OS 8.5), for files whose CHAR is
// MACINTOSH.
constexpr std::uint16_t kMacRoman[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

// kMacCodePage stands for Mac OS Roman among the code pages of the decoder.
constexpr int kMacCodePage = 10000;

// Returns the code point of one byte, or U+FFFD when it cannot be decoded. ASCII is the same in
// all pages handled here. Mac OS Roman and 1252 come from tables, while other pages go through
// kyn::DecodeText for each byte, which is slower.
std::uint32_t FromCodePage(unsigned char b, int codePage) {
    if (b < 0x80) return b;
    // This has to come before the general path, so that Mac OS Roman is read from the table here
    // and not asked of kyn::DecodeText.
    if (codePage == kMacCodePage) return kMacRoman[b - 0x80];
    if (codePage == 1252) return Windows1252()[b - 0x80];
    const std::string utf8 = kyn::DecodeText(std::string(1, static_cast<char>(b)), codePage);
    std::size_t pos = 0;
    const long cp = utf8.empty() ? -1 : NextUtf8(utf8, pos);
    return cp < 0 ? 0xFFFD : static_cast<std::uint32_t>(cp);
}

bool StartsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.size() >= prefix.size() && bytes.substr(0, prefix.size()) == prefix;
}

// Changes ASCII letters only and does not depend on the locale; other bytes pass through
// unchanged.
std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// The value of the header's "1 CHAR" line, in upper case; empty when the header has none.
std::string HeaderCharValue(std::string_view bytes) {
    // Only lines that start within the first 65536 bytes are looked at, which bounds the work on a
    // large file with no CHAR line. A line that starts before the limit is still read to its end.
    const std::size_t limit = std::min<std::size_t>(bytes.size(), 1 << 16);
    std::size_t pos = 0;
    bool first = true;
    while (pos < limit) {
        std::size_t end = pos;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
        std::string_view line = bytes.substr(pos, end - pos);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        // The first line is exempt because the header record itself starts with level 0; the next
        // level 0 line opens another record.
        if (!first && StartsWith(line, "0")) break;  // the header has ended
        first = false;
        if (StartsWith(line, "1 ") || StartsWith(line, "1\t")) {
            line.remove_prefix(2);
            while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
            // The tag must end after these four letters, so a longer tag that merely begins with
            // CHAR does not match. A line shorter than four characters is fine, as substr just
            // returns what there is.
            if (StartsWith(Upper(line.substr(0, 4)), "CHAR") &&
                (line.size() == 4 || line[4] == ' ' || line[4] == '\t')) {
                line.remove_prefix(4);
                while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
                while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
                return Upper(line);
            }
        }
        // Steps over one line-end character. With CR LF the next round sees an empty line between
        // the two, which matches nothing. After the last line pos lands past the end and the loop
        // stops.
        pos = end + 1;
    }
    return std::string();
}

// Stops at the first sequence that NextUtf8 rejects. Empty and pure ASCII input pass, so
// DetectCharset reports UTF8 for them when the header names no set.
bool ValidUtf8(std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size())
        if (NextUtf8(bytes, pos) < 0) return false;
    return true;
}

// Expects the byte order mark to have been dealt with by the caller. An odd byte at the end forms
// no unit and is ignored.
std::string DecodeUtf16(std::string_view bytes, bool littleEndian) {
    Output out(bytes.size());
    // Reads bytes i and i + 1, so the caller must make sure that both exist.
    auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<std::uint32_t>(littleEndian ? (a | (b << 8)) : ((a << 8) | b));
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::uint32_t cp = unit(i);
        // A high surrogate needs two more bytes pairs in range, hence the i + 3 check for the last
        // byte of the low one.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < bytes.size()) {
            const std::uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Each half supplies ten bits above 0x10000. D83D DE00 gives 0x10000 + (0x3D <<
                // 10) + 0x200 = 0x1F600.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        // Whatever is still in the surrogate range had no partner. The unit after a lone high
        // surrogate has not been consumed and is decoded in its own right in the next round.
        if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
        out.Add(cp);
    }
    return out.Take();
}

// ANSEL puts marks before their letter and Unicode after it, so marks wait in a small buffer until
// the next character has been written. The bytes E2 65 store 0x0301, then write 'e', then the
// mark, and Output joins the two into 0x00E9.
std::string DecodeAnsel(std::string_view bytes) {
    Output out(bytes.size());
    std::uint32_t marks[8];
    unsigned pending = 0;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0xE0 && b <= 0xFE) {
            const std::uint32_t mark = kAnselMarks[b - 0xE0];
            // Unassigned mark bytes are skipped without a replacement character, and marks beyond
            // the eighth in a row are dropped so that the buffer is not overrun.
            if (mark != 0 && pending < 8) marks[pending++] = mark;
            continue;
        }
        std::uint32_t cp = b < 0x80 ? b : (b >= 0xA1 && b < 0xD0) ? kAnselSpacing[b - 0xA1] : 0;
        // The test on b keeps a zero byte at 0, which Output drops; other bytes without an entry,
        // such as 0x80 or 0xD0, become U+FFFD.
        if (b >= 0x80 && cp == 0) cp = 0xFFFD;
        if (b == '\n' || b == '\r') {  // marks never cross a line end
            // Writing the marks before the line break leaves them at the end of the line they were
            // read on, where Output may join the first one to the letter before it.
            for (unsigned k = 0; k < pending; ++k) out.Add(marks[k]);
            pending = 0;
        }
        out.Add(cp);
        for (unsigned k = 0; k < pending; ++k) out.Add(marks[k]);
        pending = 0;
    }
    // Marks at the very end of the input have no letter to follow, but are still written.
    for (unsigned k = 0; k < pending; ++k) out.Add(marks[k]);
    return out.Take();
}

// Copies ASCII in whole runs and decodes the other bytes one character at a time. With utf8First
// set, valid UTF-8 sequences are kept, a byte that starts none is read as Windows-1252, and
// codePage is not used. So a lone E9 before a space in a UTF-8 file still comes out as 0x00E9.
std::string DecodeSingleByte(std::string_view bytes, int codePage, bool utf8First) {
    // The extra eighth leaves room for non-ASCII bytes, which take two or more bytes in UTF-8.
    Output out(bytes.size() + bytes.size() / 8);
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // A zero byte ends the run and goes through Output::Add below, which drops it; AddAscii
        // would copy it into the text.
        std::size_t run = pos;
        while (run < bytes.size() && static_cast<unsigned char>(bytes[run]) < 0x80 && bytes[run] != 0) ++run;
        if (run > pos) {
            out.AddAscii(bytes.substr(pos, run - pos));
            pos = run;
            continue;
        }
        if (utf8First) {
            // NextUtf8 moves pos even when it fails, so the place of the byte is kept for the
            // second reading.
            const std::size_t start = pos;
            const long cp = NextUtf8(bytes, pos);
            out.Add(cp >= 0 ? static_cast<std::uint32_t>(cp)
                            : FromCodePage(static_cast<unsigned char>(bytes[start]), 1252));
        } else {
            out.Add(FromCodePage(static_cast<unsigned char>(bytes[pos++]), codePage));
        }
    }
    return out.Take();
}

// The byte of `cp` in a code page, or -1.
int ToCodePage(std::uint32_t cp, int codePage) {
    static std::unordered_map<std::uint32_t, unsigned char> maps[3];
    // Pages other than 437 and 850 share slot 0, which holds Windows-1252.
    const int which = codePage == 437 ? 1 : codePage == 850 ? 2 : 0;
    std::unordered_map<std::uint32_t, unsigned char>& map = maps[which];
    if (map.empty()) {
        const int page = which == 1 ? 437 : which == 2 ? 850 : 1252;
        for (int b = 0x80; b <= 0xFF; ++b) {
            const std::uint32_t decoded = FromCodePage(static_cast<unsigned char>(b), page);
            // Undecodable bytes are left out, so U+FFFD has no byte in any map. If two bytes
            // decode to the same character, emplace keeps the lower one.
            if (decoded >= 0x80 && decoded != 0xFFFD) map.emplace(decoded, static_cast<unsigned char>(b));
        }
    }
    const auto it = map.find(cp);
    return it == map.end() ? -1 : it->second;
}

}  // namespace

// The tests run from the strongest evidence to the weakest: a byte order mark, then the zero-byte
// pattern of UTF-16, then the CHAR line, then the bytes as a whole. A mark therefore wins over a
// CHAR line that says something else, and a CHAR value not listed here is treated as if there were
// none.
GEDCOMCharset DetectCharset(std::string_view bytes) {
    if (StartsWith(bytes, "\xEF\xBB\xBF")) return GEDCOMCharset::UTF8;
    if (StartsWith(bytes, "\xFF\xFE")) return GEDCOMCharset::UTF16LE;
    if (StartsWith(bytes, "\xFE\xFF")) return GEDCOMCharset::UTF16BE;
    // UTF-16 without a mark shows itself by its first character: an ASCII '0' is 30 00 in
    // little-endian order and 00 30 in big-endian. This has to be settled before HeaderCharValue,
    // which compares single bytes and would not find the tag between zeros.
    if (bytes.size() >= 2 && bytes[0] != 0 && bytes[1] == 0) return GEDCOMCharset::UTF16LE;
    if (bytes.size() >= 2 && bytes[0] == 0 && bytes[1] != 0) return GEDCOMCharset::UTF16BE;
    const std::string value = HeaderCharValue(bytes);
    if (value == "UTF-8" || value == "UTF8") return GEDCOMCharset::UTF8;
    if (value == "ANSEL") return GEDCOMCharset::ANSEL;
    if (value == "IBMPC" || value == "IBM-PC" || value == "IBM PC" || value == "CP437" || value == "DOS")
        return GEDCOMCharset::IBMPC;
    if (value == "MACINTOSH" || value == "MACROMAN" || value == "MAC") return GEDCOMCharset::MACINTOSH;
    // ASCII and Latin-1 are read as Windows-1252, which agrees with them on all printable
    // characters.
    if (value == "ANSI" || value == "ASCII" || value == "WINDOWS" || value == "WINDOWS-1252" || value == "CP1252" ||
        value == "ISO-8859-1" || value == "ISO8859-1" || value == "LATIN1" || value == "IBM WINDOWS")
        return GEDCOMCharset::ANSI;
    // UNICODE without a mark, or no CHAR at all: the bytes decide.
    return ValidUtf8(bytes) ? GEDCOMCharset::UTF8 : GEDCOMCharset::ANSI;
}

// Returns string literals, so the caller must not free them; a value outside the enumeration gives
// an empty string.
const char* CharsetName(GEDCOMCharset set) {
    switch (set) {
    case GEDCOMCharset::UTF8: return "UTF-8";
    case GEDCOMCharset::UTF16LE: return "UTF-16LE";
    case GEDCOMCharset::UTF16BE: return "UTF-16BE";
    case GEDCOMCharset::ANSI: return "ANSI";
    case GEDCOMCharset::ANSEL: return "ANSEL";
    case GEDCOMCharset::IBMPC: return "IBMPC";
    case GEDCOMCharset::MACINTOSH: return "MACINTOSH";
    }
    return "";
}

// Trusts the given set and does not detect anything. The result holds no zero characters and no
// U+FEFF, since Output drops both, and line ends are kept as they stand in the input.
std::string DecodeGEDCOM(std::string_view bytes, GEDCOMCharset set) {
    switch (set) {
    case GEDCOMCharset::UTF8:
        if (StartsWith(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);
        return DecodeSingleByte(bytes, 1252, true);
    case GEDCOMCharset::UTF16LE:
    case GEDCOMCharset::UTF16BE: {
        const bool little = set == GEDCOMCharset::UTF16LE;
        // Only the mark of the chosen byte order is removed.
        if (StartsWith(bytes, little ? "\xFF\xFE" : "\xFE\xFF")) bytes.remove_prefix(2);
        return DecodeUtf16(bytes, little);
    }
    case GEDCOMCharset::ANSEL: return DecodeAnsel(bytes);
    case GEDCOMCharset::IBMPC: return DecodeSingleByte(bytes, 437, false);
    case GEDCOMCharset::MACINTOSH: return DecodeSingleByte(bytes, kMacCodePage, false);
    case GEDCOMCharset::ANSI: break;
    }
    // ANSI arrives here by its break, and so would a value outside the enumeration.
    return DecodeSingleByte(bytes, 1252, false);
}

// Each code point is tried as ASCII, then as a byte of the page, then as its base letter, then as
// a fallback text, and ends as "?" if all of these fail. For Windows-1252, 0x0151 becomes 'o' by
// way of kBaseLetters and 0x0141 becomes 'L' by way of kFallbacks. The first two steps lose
// nothing; whatever goes further is counted as replaced.
std::string EncodeCodePage(std::string_view utf8, int codePage, unsigned* replaced) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    unsigned count = 0;
    while (pos < utf8.size()) {
        const long read = NextUtf8(utf8, pos);
        // Invalid input is handled as U+FFFD, which is in none of the tables, so each rejected
        // byte becomes one "?" and counts once.
        const std::uint32_t cp = read < 0 ? 0xFFFD : static_cast<std::uint32_t>(read);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
            continue;
        }
        const int byte = ToCodePage(cp, codePage);
        if (byte >= 0) {
            out += static_cast<char>(byte);
            continue;
        }
        // Counts code points and not output bytes: an ellipsis written as "..." adds one.
        ++count;
        // A mark that the page lacks is dropped, and its letter has already been written. Letters
        // and marks are not joined here, so 'e' followed by 0x0301 gives a plain 'e' and a count
        // of one.
        if (IsMark(cp) || cp == 0xFEFF) continue;
        const auto* end = std::end(kBaseLetters);
        // Code points above 0xFFFF compare greater than all entries, so the search returns end,
        // which must be ruled out before the entry is read.
        const auto* letter = std::lower_bound(std::begin(kBaseLetters), end, cp,
                                              [](const BaseLetter& a, std::uint32_t b) { return a.letter < b; });
        if (letter != end && letter->letter == cp) {
            out += letter->base;
            continue;
        }
        const char* text = "?";
        for (const Fallback& f : kFallbacks)
            if (f.cp == cp) text = f.text;
        out += text;
    }
    // Adds to the caller's total, so one counter can gather several calls and must be initialised
    // beforehand. A null pointer means that the count is not wanted.
    if (replaced) *replaced += count;
    return out;
}
