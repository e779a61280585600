// The family group sheet's geometry, in 0.1 mm with y upward (every y on the page is negative). The
// layout draws with these figures and the page count is computed from them, so the two agree.
#pragma once

namespace fgs {

constexpr int iLineHeight = 63;        // one row, 6.3 mm
constexpr int iBottomOfPage = -2650;   // the lowest y a child block may reach
constexpr int kHeaderBaseline = -130;  // the page header's bottom edge, and the top of the first row

// Rows above the first child row: page 1 holds the husband's block (name, born, christened, died,
// buried, married, father, mother), the wife's (the same without married) and the children's title;
// a further page holds the two name rows and the continued title.
constexpr int kHusbandRows = 8;
constexpr int kWifeRows = 7;
constexpr int kTitleRows = 1;
constexpr int kFurtherPageNameRows = 2;
constexpr int kPreparerRows = 6;
constexpr int kChildRows = 4;             // sex and name, born, christened, died
constexpr int kChildRowsWithSpouses = 6;  // and spouse, married

constexpr int kFirstSlotTop = kHeaderBaseline - (kHusbandRows + kWifeRows + kTitleRows) * iLineHeight;  // -1138
constexpr int kFurtherSlotTop = kHeaderBaseline - (kFurtherPageNameRows + kTitleRows) * iLineHeight;    // -319
constexpr int kPreparerDepth = kPreparerRows * iLineHeight;                                             // 378

// Vertical edges of the form.
constexpr int kXFormLeft = 213;        // left edge of the form
constexpr int kXColumnRight = 273;     // right edge of the narrow left column
constexpr int kXDateRight = 594;       // right edge of the date cells, left edge of the place cells
constexpr int kXTitleCentre = 1149;    // centre line of the title
constexpr int kXPreparerLeft = 1175;   // left edge of the preparer's cells
constexpr int kXOrdinanceLeft = 1635;  // left edge of the ordinance cells
constexpr int kXTempleLeft = 1935;     // left edge of the temple cells
constexpr int kXFormRight = 2085;      // right edge of the form

// The viewport origin of every page, in device units.
constexpr int kXViewportOrigin = -105;
constexpr int kYViewportOrigin = -65;

}  // namespace fgs
