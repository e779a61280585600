// The family group sheet and the pedigree charts (one chart, or the cascading set) drawn on the
// recording printer over arbitrary file contents, with the options taken from the input.
#include <cstdint>

#include "FuzzDatabase.h"
#include "database/KYNVW.h"
#include "database/RIN2String.h"
#include "database/RecordFiles.h"
#include "platform/gdi/recording.h"
#include "printing/PRINTFGS.h"
#include "printing/PRINTPED.h"
#include "printing/cascade.h"
#include "printing/fgs_options.h"
#include "printing/ped_options.h"

namespace {

using kynfuzz::Check;

constexpr WORD kMaxChartsDrawn = 24;


void PrintSheet(const kynfuzz::Database& db, WORD mrin) {
    int bit = 0;
    for (const FGSOption& option : FGSOptions) *option.global = (db.params[4] >> (bit++ % 8)) & 1;
    iShowRINs = db.params[6] & 1;
    fgs::GlobalMRIN = mrin;
    CountFGSKidsAndPages(mrin);
    HDC dc = CreateRecordingPrinterDC();
    const FGSOutcome outcome = PrintFGSDocument(dc, mrin, nullptr);
    const bool allFiles = db.present[0] && db.present[1] && db.present[2];
    Check(outcome == (allFiles ? FGSOutcome::Printed : FGSOutcome::FilesNotOpened));
    DeleteDC(dc);
}

void PrintCharts(const kynfuzz::Database& db, WORD rin, WORD spouse) {
    int bit = 0;
    for (const PedigreeOption& option : PEDIGREE_OPTIONS) *option.global = (db.params[5] >> (bit++ % 8)) & 1;
    ped::iCascading = db.params[6] >> 7;
    if (ped::iCascading) {
        // A loop in the parent links plans 499 charts, each drawn alike: fuzz_cascade covers the
        // plan, so drawing stays with the sets that keep a run fast.
        CascadePlan plan;
        if (CREATECASCADE(rin) > kMaxChartsDrawn) ped::iCascading = 0;
    }
    ped::GlobalRIN = rin;
    ped::GlobalSpouseRIN = spouse;
    {
        RecordFiles files;
        ped::GlobalNumberOneName = RIN2String(rin, 2, nullptr, 0);
    }
    HDC dc = CreateRecordingPrinterDC();
    const PedigreeResult result = PrintPedigreeCharts(dc, spouse, nullptr);
    Check(result.chartsPlanned >= 0 && result.chartsPlanned <= 499 && result.chartsEnded <= result.chartsPlanned);
    DeleteDC(dc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kynfuzz::Database db = kynfuzz::Unpack(data, size);
    const kynfuzz::DatabaseScope scope(db);
    AreFilesOpened = 1;
    PrintSheet(db, db.Word(2));
    PrintCharts(db, db.Word(0), db.Word(2));
    AreFilesOpened = 0;
    return 0;
}
