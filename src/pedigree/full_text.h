// The whole texts of a pedigree position, which its box shows fitted to the column: what the box's
// tooltip shows and what a screen reader reads of it.
#pragma once
#include <string>

struct PositionTexts {
    std::string name;     // "Victoria HANOVER, RIN 1": the full name, and the RIN when `withRin`
    std::string details;  // "Born 24 May 1819, Kensington Palace, London; died 22 Jan 1901, Osborne"
};

// The texts of TafelIndividual[position]: for positions 1 up every date and place the box shows
// (birth, then death, each date then its place, empty parts left out); for position 0, the spouse of
// position 1, its label "Spouse". Both empty for an empty position.
PositionTexts FullPositionTexts(int position, bool withRin);
