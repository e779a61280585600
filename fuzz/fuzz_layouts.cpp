// The family group sheet, the pedigree charts (one chart, or the cascading set) and the descendants
// report drawn on the recording printer over arbitrary file contents, with the options taken from
// the input.
#include <cstdint>

#include "database/KYNVW.h"
#include "database/RIN2String.h"
#include "database/record_files.h"
#include "fuzz_database.h"
#include "platform/gdi/recording.h"
#include "printing/PRINTDESC.h"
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
    FGSOptions options;
    for (const FGSOption& option : FGS_OPTIONS) options.*option.member = (db.params[4] >> (bit++ % 8)) & 1;
    HDC dc = kyn::CreateRecordingPrinterDC();
    const PrintResult result = PrintFGSDocument(dc, mrin, options, nullptr);
    const bool allFiles = db.present[0] && db.present[1] && db.present[2];
    Check(result.outcome == (allFiles ? PrintOutcome::Printed : PrintOutcome::FilesNotOpened));
    DeleteDC(dc);
}

void PrintCharts(const kynfuzz::Database& db, WORD rin, WORD spouse) {
    int bit = 0;
    PedigreeOptions options;
    for (const PedigreeOption& option : PEDIGREE_OPTIONS) options.*option.member = (db.params[5] >> (bit++ % 8)) & 1;
    options.iCascading = db.params[6] >> 7;
    if (options.iCascading) {
        // A loop in the parent links plans 499 charts, each drawn alike: fuzz_cascade covers the
        // plan, so drawing stays with the sets that keep a run fast.
        CascadePlan plan;
        if (CREATECASCADE(rin) > kMaxChartsDrawn) options.iCascading = 0;
    }
    HDC dc = kyn::CreateRecordingPrinterDC();
    const PrintResult result = PrintPedigreeCharts(dc, rin, spouse, options, nullptr);
    Check(result.documentsPlanned >= 0 && result.documentsPlanned <= 499 &&
          result.documentsKept <= result.documentsPlanned);
    DeleteDC(dc);
}

// The descendants report of a few generations: a loop or a long chain of children in the links
// gives many pages, each drawn alike.
void PrintDescendants(const kynfuzz::Database& db, WORD rin) {
    DescendantsOptions options;
    options.iGenerations = 1 + db.params[4] % 4;
    options.iRINsAndMRINs = db.params[5] & 1;
    options.iPreparersInfo = (db.params[5] >> 1) & 1;
    HDC dc = kyn::CreateRecordingPrinterDC();
    const PrintResult result = PrintDescendantsDocument(dc, rin, options, nullptr);
    Check(result.documentsKept <= result.documentsPlanned && result.documentsPlanned <= 1);
    DeleteDC(dc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kynfuzz::Database db = kynfuzz::Unpack(data, size);
    const kynfuzz::DatabaseScope scope(db);
    AreFilesOpened = 1;
    PrintSheet(db, db.Word(2));
    PrintCharts(db, db.Word(0), db.Word(2));
    PrintDescendants(db, db.Word(0));
    AreFilesOpened = 0;
    return 0;
}
