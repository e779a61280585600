// The pages of a family group sheet: header, the husband's and the wife's blocks, the children's
// title and child slots (blank slots fill page 1), further pages with "(Continued)", the preparer's
// block on page 1 and the reproduction footer.
#pragma once
#include <string>
#include "platform/windows.h"
#include "printing/frame.h"

struct FGSOptions;
struct FGSPlan;

// Draws every page on hdcPrn under `options` and `plan` (PlanFGS), whose document has started and
// whose first page has begun (BeginPage with the sheet's module). Ends each page with EndPage, the
// last one included; further pages begin with BeginPage. Reads the children itself (READCHILDREN
// again), so the record files must be open. `dlg` (may be 0) receives the progress text of each
// further page. Returns the number of pages drawn.
unsigned DrawFamilyGroupSheet(HDC hdcPrn, const PrintObjects& objects, WORD IncomingMRIN, const FGSOptions& options,
                              const FGSPlan& plan, PrintingDialog* dlg);

// Upper case of a temple code, Latin letters with their accents included.
std::string TempleText(const std::string& text);
