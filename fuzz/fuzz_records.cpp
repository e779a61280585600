// The record readers, RIN2String and the submitter lines over arbitrary file contents. Besides
// crashes it checks what callers rely on: list lengths, the zero entries that end the lists.
#include <cstdint>
#include <set>
#include <vector>

#include "database/KYN2STR.h"
#include "database/KYNVW.h"
#include "database/RIN2String.h"
#include "database/readers.h"
#include "database/record_files.h"
#include "database/records.h"
#include "fuzz_database.h"
#include "pedigree/descendants.h"
#include "pedigree/display_text.h"
#include "platform/gdi/recording.h"
#include "platform/kernel/kernel.h"

using kynfuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kynfuzz::Database db = kynfuzz::Unpack(data, size);
    const kynfuzz::DatabaseScope scope(db);
    static const int codePages[] = {1252, 437, 850};
    kyn::SetTextCodePage(codePages[db.params[6] % 3]);

    const WORD rin = db.Word(0);
    const WORD mrin = db.Word(2);
    const WORD nameIndex = db.Word(4);
    RecordFiles files;
    MaxRINNumber = HighestRecord(hINDIV2, INDIV2_SIZE);
    Check(MaxRINNumber >= -1);

    Check(GetName(0).empty());
    (void)GetName(nameIndex);
    (void)PlaceText(PlaceLevels{GetName(nameIndex), GetName(0), GetName(static_cast<WORD>(nameIndex + 1)), GetName(1)});
    (void)GETMOTHERSRIN(rin);
    (void)GETFATHERSRIN(rin, static_cast<int>(db.params[7]) - 1);  // positions outside the table too

    const WORD children = READCHILDREN(mrin);
    Check(children <= 19 && ChildRIN[0] == 0 && ChildRIN[children + 1] == 0);
    for (WORD i = 1; i <= children; ++i) Check(ChildRIN[i] != 0);
    const WORD marriages = READSPOUSES(mrin, db.params[7] % 4);
    Check(marriages <= 20 && SpouseMRIN[marriages == 0 ? 1 : marriages] == 0);
    for (int flag = 0; flag <= 5; ++flag) Check(ISORDINANCE(rin, flag) <= 1);

    // Every child of a chain once (READCHILDREN's among them), and a walk of descendants that ends
    // whatever the links: each person listed in full once, every entry under an earlier one, within
    // the generations asked.
    const std::vector<WORD> all = ReadAllChildren(mrin);
    const std::set<WORD> distinct(all.begin(), all.end());
    Check(distinct.size() == all.size());
    for (WORD i = 1; i <= children; ++i) Check(distinct.count(ChildRIN[i]) == 1);
    const int generations = 1 + db.params[7] % kDescendantGenerationsMax;
    const std::vector<DescendantEntry> entries = ListDescendants(rin, generations);
    Check(rin == 0 ? entries.empty() : !entries.empty() && entries[0].RIN == rin);
    std::set<WORD> listed;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const DescendantEntry& e = entries[i];
        Check(e.Generation >= 1 && e.Generation <= generations && e.Parent < static_cast<int>(i));
        Check(e.Repeat() ? e.SeeEntry < static_cast<int>(i) && e.Marriages.empty() : listed.insert(e.RIN).second);
    }

    // Every field code of the person and of RIN 1, whole and fitted to a width.
    HDC dc = kyn::CreateRecordingDC();
    HFONT font =
        CreateFont(-static_cast<int>(db.params[6] % 40), 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 18, "Times New Roman");
    HFONT old = SelectObject(dc, font);
    for (WORD who : {rin, WORD(1)}) {
        for (WORD code = 0; code <= kFieldCodes; ++code) {
            (void)RIN2String(who, code);
            if (code % 22 == 2) (void)RIN2String(who, code, FitsIn(dc, static_cast<WORD>(db.params[7] * 4)));
        }
    }
    (void)RIN2String(mrin, 65535);
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);

    for (WORD line = 0; line <= 6; ++line) (void)Name2String(line, nullptr, 0);
    return 0;
}
