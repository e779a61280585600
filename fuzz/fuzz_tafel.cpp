// UPDATETAFEL and UPDATEDISPLAYVARS over arbitrary file contents: the table filled for a RIN, grown
// by more generations, refilled for another RIN, and every position's texts fitted to a width on
// the recording back end.
#include <cstdint>

#include "database/KYNVW.h"
#include "fuzz_database.h"
#include "pedigree/UPDATETAFEL.h"
#include "pedigree/display_text.h"
#include "platform/gdi/recording.h"

namespace {

using kynfuzz::Check;

void FitAll(HDC dc, int width, int titles) {
    for (int j = 0; j <= iMaxShownTafel; ++j) UPDATEDISPLAYVARS(dc, width, titles, j);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kynfuzz::Database db = kynfuzz::Unpack(data, size);
    const kynfuzz::DatabaseScope scope(db);

    EmptyTafel();
    AreFilesOpened = 1;
    TafelOneRIN = db.Word(0);
    static const int depths[] = {3, 7, 15, 31, 63};
    iMaxShownTafel = depths[db.params[4] % 5];
    const int width = static_cast<std::int16_t>(db.Word(2));  // negative and zero widths too
    const int titles = db.params[5] & 1;

    HDC dc = kyn::CreateRecordingDC(640, 400);
    hDisplayFontName =
        CreateFont(-static_cast<int>(db.params[6] % 64), 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 18, "Times New Roman");
    hDisplayFontData =
        CreateFont(static_cast<int>(db.params[7] % 64), 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 18, "Times New Roman");
    HFONT old = SelectObject(dc, hDisplayFontName);

    Check(UPDATETAFEL(TafelOneRIN) == 1);
    FitAll(dc, width, titles);
    iMaxShownTafel = 63;  // more generations with the same person
    Check(UPDATETAFEL(TafelIndividual[1].RIN) == 1);
    FitAll(dc, width, titles);
    Check(UPDATETAFEL(TafelIndividual[db.params[5] % 64].RIN) == 1);  // an ancestor becomes position 1
    FitAll(dc, width / 2, !titles);
    for (int j = 64; j < kTafelEntries; ++j) Check(TafelIndividual[j].RIN == 0);

    SelectObject(dc, old);
    DeleteObject(hDisplayFontName);
    DeleteObject(hDisplayFontData);
    hDisplayFontName = hDisplayFontData = nullptr;
    DeleteDC(dc);
    AreFilesOpened = 0;
    return 0;
}
