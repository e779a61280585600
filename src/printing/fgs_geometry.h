// The family group sheet's geometry, in 0.1 mm with y upward (every y on the page is negative). The
// layout draws with these figures and the page count is computed from them, so the two agree.
#pragma once

namespace fgs {

constexpr int iLineHeight = 63;        // one row, 6.3 mm
constexpr int iBottomOfPage = -2650;   // the lowest y a child block may reach
constexpr int iHeaderBaseline = -130;  // the page header's bottom edge, and the top of the first row

// Rows above the first child row: page 1 holds the husband's block (name, born, christened, died,
// buried, married, father, mother), the wife's (the same without married) and the children's title;
// a further page holds the two name rows and the continued title.
constexpr int HusbandRows = 8;
constexpr int WifeRows = 7;
constexpr int TitleRows = 1;
constexpr int FurtherPageNameRows = 2;
constexpr int PreparerRows = 6;
constexpr int ChildRows = 4;             // sex and name, born, christened, died
constexpr int ChildRowsWithSpouses = 6;  // and spouse, married

constexpr int FirstSlotTop = iHeaderBaseline - (HusbandRows + WifeRows + TitleRows) * iLineHeight;  // -1138
constexpr int FurtherSlotTop = iHeaderBaseline - (FurtherPageNameRows + TitleRows) * iLineHeight;   // -319
constexpr int PreparerDepth = PreparerRows * iLineHeight;                                           // 378

// Vertical edges of the form.
constexpr int xFormLeft = 213;        // left edge of the form
constexpr int xColumnRight = 273;     // right edge of the narrow left column
constexpr int xDateRight = 594;       // right edge of the date cells, left edge of the place cells
constexpr int xTitleCentre = 1149;    // centre line of the title
constexpr int xPreparerLeft = 1175;   // left edge of the preparer's cells
constexpr int xOrdinanceLeft = 1635;  // left edge of the ordinance cells
constexpr int xTempleLeft = 1935;     // left edge of the temple cells
constexpr int xFormRight = 2085;      // right edge of the form

// The viewport origin of every page, in device units.
constexpr int xViewportOrigin = -105;
constexpr int yViewportOrigin = -65;

}  // namespace fgs
