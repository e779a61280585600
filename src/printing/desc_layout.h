// The pages of the descendants report: the title, the preparer and the date prepared on page 1, then
// the entries, each indented by its generation, its lines wrapped under their own indent and kept
// together on a page (a long entry never leaves its heading alone at the foot of one), and the
// footer with the page number and the program's credit line. Every entry is a bookmark nested
// under its parent's, and a repeat's "see 1.2.3" is a link to that entry.
//
// Coordinates are 0.1 mm with y upward (MM_LOMETRIC) from the top left corner of the printable area
// of a Letter page (the frame scales other paper).
#pragma once
#include <string>
#include <vector>
#include "pedigree/descendants.h"
#include "platform/windows.h"
#include "printing/frame.h"

struct DescendantsOptions;

namespace desc {

constexpr int kXLeft = 100;          // the first generation's indent
constexpr int kXRight = 1932;        // where every line ends
constexpr int kYTop = -100;          // the top of the title, and of the running head of later pages
constexpr int kYFooter = -2610;      // the baseline of the footer
constexpr int kYLowest = -2540;      // no line of an entry lies below this
constexpr int kGenerationStep = 60;  // the indent of each further generation
constexpr int kDetailIndent = 60;    // the lines of an entry after its heading, from its indent

}  // namespace desc

// The texts of an entry before they are wrapped: the heading ("1.2.3  John SMITH  (RIN 25)"), for a
// repeat the reference that ends it ("see 1.1"), then the birth and death line and one line per
// marriage (none for a repeat, nor for what is not recorded). RINs and MRINs only with iRINsAndMRINs.
struct DescendantEntryText {
    std::string heading;
    std::string see;
    std::vector<std::string> details;
};
DescendantEntryText DescendantEntryTexts(const std::vector<DescendantEntry>& entries, const DescendantEntry& entry,
                                         const DescendantsOptions& options);

// `text` broken at spaces into lines no wider than `width` in the font selected into hdc; a word
// wider than that is cut where it fills a line. At least one line.
std::vector<std::string> WrapText(HDC hdc, const std::string& text, int width);

// Draws the report of `entries` titled `title` on hdcPrn, whose document has started, each page a
// PrintPage of `module` with its fonts and pens made once for all of them; the record files and
// NAMADD2.DAT of the current directory are read for the preparer. `dlg` (may be 0) receives the
// progress text of each page. A page end that abandons the document (the
// user's Stop) ends the report there. Returns the number of pages begun.
unsigned DrawDescendantsReport(HDC hdcPrn, const PrintModule& module, const std::vector<DescendantEntry>& entries,
                               const std::string& title, const DescendantsOptions& options, PrintingDialog* dlg);

// The progress text and document page line: "Descendants of John SMITH\npage 2 of 9".
std::string DescendantsProgressText(const std::string& title, unsigned page, unsigned pages);
