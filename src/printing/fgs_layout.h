// The pages of a family group sheet: header, the husband's and the wife's blocks, the children's
// title and child slots (blank slots fill page 1), further pages with "(Continued)", the preparer's
// block on page 1 and the reproduction footer.
#pragma once
#include <functional>
#include <string>
#include "platform/windows.h"
#include "printing/frame.h"

struct FGSOptions;
struct FGSPlan;

// A sheet printed inside a larger document (the family book): `markPage` marks each page begun
// (1 to the sheet's pages) instead of the sheet's own bookmarks; `partnerLink` names the page that
// the husband's or the wife's name leads to, `childLink` that of a child's name ("" for no link).
struct SheetNavigation {
    std::function<void(unsigned page)> markPage;
    std::function<std::string(WORD rin)> partnerLink;
    std::function<std::string(WORD rin)> childLink;
};

// Draws the pages on hdcPrn, whose document has started, under `options` and `plan` (PlanFGS), each
// page a PrintPage of the sheet's module, with the sheet's fonts and pens made once for all of them.
// Reads the children itself (READCHILDREN again), so the record files must be open. `dlg` (may be 0)
// receives the progress text of each further page. A page end that abandons the document (the
// user's Stop) ends the layout there. Returns the number of pages begun. `navigation` (may be 0)
// places the sheet in a larger document.
unsigned DrawFamilyGroupSheet(HDC hdcPrn, WORD IncomingMRIN, const FGSOptions& options, const FGSPlan& plan,
                              PrintingDialog* dlg, const SheetNavigation* navigation = nullptr);

// Upper case of a temple code, Latin letters with their accents included.
std::string TempleText(const std::string& text);
