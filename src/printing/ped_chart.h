// One pedigree chart's page, drawn on the church's form: the title, fifteen numbered positions with
// bracket lines, their data lines and ordinance letters, the spouse of number 1, the ordinance
// legend, the preparer block, the reproduction notice and, on cascading charts, the back reference
// and the continuation numbers.
//
// Coordinates are 0.1 mm with y upward (MM_LOMETRIC) from the top left corner of the printable area;
// every point of the form is its design point plus the form offset (-35, +45).
#pragma once
#include <functional>
#include <string>
#include "platform/windows.h"
#include "printing/cascade.h"
#include "printing/frame.h"

namespace ped {

constexpr int xoffset = -35;
constexpr int yoffset = 45;
constexpr int kRightMargin = xoffset + 2060;  // 2025: the right end of the fourth generation's lines

// The printed anchor of position i (1 to 15): the left end of the line on which the name stands.
POINT ChartCorner(int i);
// The room for the name of position i, measured from its anchor.
int ChartExtent(int i);
// The x that texts of position i must not pass: the next column's anchor, or the right margin.
int ChartTextLimit(int i);

// The fonts and pens of one chart, for PrintObjects.
PrintObjectSpec ChartObjects();

}  // namespace ped

struct PedigreeOptions;

// Where the names of a chart lead beside the chart's own references (in the family book): the
// anchor of the page that the name at `position` (1 to 15, 0 for the spouse of number 1) leads to,
// or "" for no link.
using ChartNameLinks = std::function<std::string(int position)>;

// Draws chart `chart` (its plan entry E) on a begun page of hdcPrn under `options`, with the record
// files of the database open and TafelRIN filled for E.RINOf1. NAMADD2.DAT of the current directory
// is read for the preparer block. With `nameLinks` (may be 0) every name drawn is a link as it says.
void DrawPedigreeChart(HDC hdcPrn, int chart, const CASCADE& E, const PedigreeOptions& options,
                       const PrintObjects& objects, const ChartNameLinks* nameLinks = nullptr);

// The marriage of number 1 that a chart shows beside its spouse: the one in number 1's chain whose
// partner is `spouse`, else (no spouse, or none of that partner) the first. The record files are open.
WORD NumberOneMarriage(WORD rin, WORD spouse);
