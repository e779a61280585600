// The program's icons: a small family tree (a crown of leaves over a trunk with roots).
#include "viewer/resources.h"

namespace {

// One character per pixel: '.' background, 'g' dark leaf, 'G' light leaf, 't' trunk, 'T' bark
// highlight, 'o' fruit (the people of the tree), 'r' root.
const char* const kTreePicture[kIconSize] = {
    "................................", "............gggggggg............", ".........gggGGGGGGGggggg........",
    ".......ggGGGGGGGGGGGGGGggg......", "......gGGGGGoGGGGGGGGoGGGGg.....", ".....gGGGGGGGGGGGGGGGGGGGGGg....",
    "....gGGGGGGGGGGGGGGGGGGGGGGGg...", "...gGGGGGGGGGGGGoGGGGGGGGGGGGg..", "...gGGGoGGGGGGGGGGGGGGGGGoGGGg..",
    "..gGGGGGGGGGGGGGGGGGGGGGGGGGGGg.", "..gGGGGGGGGGGGGGGGGGGGGGGGGGGGg.", "..gGGGGGGGGGoGGGGGGGGoGGGGGGGGg.",
    "..ggGGGGGGGGGGGGGGGGGGGGGGGGGgg.", "...gGGGGGGGGGGGGGGGGGGGGGGGGGg..", "...ggGGGoGGGGGgtTgGGGGGGoGGGgg..",
    "....ggGGGGGGGGgtTgGGGGGGGGGgg...", ".....gggGGGGGtgtTgtGGGGGGggg....", ".......ggggggttttTtgggggg.......",
    "..............ttTt..............", "..............ttTt..............", "..............ttTt..............",
    "..............ttTt..............", ".............tttTtt.............", ".............tttTtt.............",
    ".............tttTtt.............", "............ttttTttt............", "...........tttttTtttt...........",
    "..........rrtttrrtttrr..........", "........rrr..rrr..rrr.rr........", ".......rr...rr.....rr...rr......",
    "................................", "................................",
};

std::uint32_t Colour(char c, int variant) {
    switch (c) {
    case 'g': return variant == 2 ? 0xFF2F4F2F : 0xFF1E6B24;
    case 'G': return variant == 2 ? 0xFF6B8E6B : 0xFF3FA33F;
    case 't': return 0xFF6B4423;
    case 'T': return 0xFF9C6B3C;
    case 'o': return variant == 2 ? 0xFFB0B0B0 : 0xFFD23C2A;
    case 'r': return 0xFF4E321A;
    default:
        // The tile icon stands on a pale sky square; the others are transparent.
        return variant == 1 ? 0xFFDDEEFF : 0x00000000;
    }
}

}  // namespace

std::vector<std::uint32_t> TreeIconPixels(int variant) {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(kIconSize * kIconSize);
    for (const char* row : kTreePicture)
        for (int x = 0; x < kIconSize; ++x) pixels.push_back(Colour(row[x], variant));
    return pixels;
}
