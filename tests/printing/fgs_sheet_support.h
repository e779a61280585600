// Shared by the family group sheet tests: a family database, the sheet's options, a run of the sheet
// on the recording printer, and queries over what it recorded.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "database/readers.h"
#include "database/record_files.h"
#include "platform/gdi/recording.h"
#include "printing/PRINTFGS.h"
#include "printing/fgs_options.h"
#include "printing/fgs_pagecount.h"
#include "support/DatabaseBuilder.h"
#include "support/TestSupport.h"

namespace fgstest {

// A family: husband (with parents) and wife, `kids` children; the first child is married. In a
// database of one family the husband is RIN 1 and the marriage MRIN 1.
struct Family {
    WORD husband = 0, wife = 0, mrin = 0, firstChild = 0, childSpouse = 0;
    std::vector<WORD> children;
};

inline Family AddFamily(kyntest::DatabaseBuilder& db, int kids) {
    using kyntest::Day;
    Family f;
    f.husband = db.AddPerson({.surname = "Smith",
                              .given1 = "John",
                              .sex = 'M',
                              .birth = Day(12, 1, 1890),
                              .birthPlace = {"Springfield", "", "", "USA"},
                              .death = Day(3, 5, 1960),
                              .baptism = Day(1, 2, 1899),
                              .baptismTemple = "slake",
                              .endowment = kyntest::Status(17),
                              .endowmentTemple = "Manti"});
    f.wife = db.AddPerson({.surname = "Jones", .given1 = "Mary", .sex = 'F', .birth = Day(4, 7, 1893)});
    const WORD grandpa = db.AddPerson({.surname = "Smith", .given1 = "Walter", .sex = 'M'});
    const WORD grandma = db.AddPerson({.surname = "Brown", .given1 = "Edith", .sex = 'F'});
    for (int k = 1; k <= kids; ++k)
        f.children.push_back(db.AddPerson({.surname = "Smith",
                                           .given1 = "Kid" + std::to_string(k),
                                           .sex = k % 2 ? 'm' : 'F',
                                           .birth = Day(1, 1, static_cast<WORD>(1915 + k))}));
    if (kids > 0) {
        f.firstChild = f.children.front();
        f.childSpouse = db.AddPerson({.surname = "Green", .given1 = "Ruth", .sex = 'F'});
    }
    f.mrin = db.AddMarriage({.husband = f.husband,
                             .wife = f.wife,
                             .children = f.children,
                             .date = Day(3, 4, 1915),
                             .place = {"Boston", "", "", ""},
                             .sealing = Day(9, 9, 1920),
                             .sealingTemple = "logan"});
    db.AddMarriage({.husband = grandpa, .wife = grandma, .children = {f.husband}});
    if (kids > 0)
        db.AddMarriage(
            {.husband = f.firstChild, .wife = f.childSpouse, .date = Day(6, 6, 1940), .sealingTemple = "mesa"});
    return f;
}

// The name of the family's sheet in a folder, and of the next one beside it ("... (2)").
inline std::string SheetFileName(const Family& f, const std::string& number = "") {
    return "Family group sheet " + std::to_string(f.mrin) + " - SMITH and JONES" + number + ".pdf";
}

// Every option of the sheet on (1) or off (0).
inline FGSOptions AllOptions(int value) {
    FGSOptions options;
    for (const FGSOption& option : FGS_OPTIONS) options.*option.member = value;
    return options;
}

// The sheet of `mrin` from the current directory on a recording printer.
inline std::vector<DrawRecord> PrintSheet(WORD mrin, const FGSOptions& options, PrintResult* result = nullptr) {
    HDC dc = kyn::CreateRecordingPrinterDC();
    const PrintResult printed = PrintFGSDocument(dc, mrin, options, nullptr);
    if (result) *result = printed;
    std::vector<DrawRecord> records = kyn::Recorded(dc);
    DeleteDC(dc);
    return records;
}

inline std::vector<DrawRecord> Texts(const std::vector<DrawRecord>& records, int page = 0) {
    std::vector<DrawRecord> out;
    for (const DrawRecord& r : records)
        if (r.kind == RecordKind::Text && (page == 0 || r.page == page)) out.push_back(r);
    return out;
}

inline std::vector<DrawRecord> TextsNamed(const std::vector<DrawRecord>& records, const std::string& text,
                                          int page = 0) {
    std::vector<DrawRecord> out;
    for (const DrawRecord& r : Texts(records, page))
        if (r.text == text) out.push_back(r);
    return out;
}

inline bool HasText(const std::vector<DrawRecord>& records, const std::string& text, int page = 0) {
    return !TextsNamed(records, text, page).empty();
}

// The rows topped by a thick rule (the rule is a rectangle 2 above and 2 below the row's top).
inline std::vector<int> ThickRuleTops(const std::vector<DrawRecord>& records, int page) {
    std::vector<int> tops;
    for (const DrawRecord& r : records)
        if (r.kind == RecordKind::Rectangle && r.page == page && r.penWidth == 3) {
            const int top = (r.logical.y + r.logicalEnd.y) / 2;
            if (tops.empty() || tops.back() != top) tops.push_back(top);
        }
    return tops;
}

inline int Pages(const std::vector<DrawRecord>& records) {
    return static_cast<int>(std::count_if(records.begin(), records.end(),
                                          [](const DrawRecord& r) { return r.kind == RecordKind::StartPage; }));
}

// The slot numbers printed left of the form on a page.
inline std::vector<std::string> SlotNumbers(const std::vector<DrawRecord>& records, int page) {
    std::vector<std::string> out;
    for (const DrawRecord& r : Texts(records, page))
        if (r.logical.x == 203 && r.align == (TA_RIGHT | TA_TOP)) out.push_back(r.text);
    return out;
}

// Rectangles (outlines and fills) whose left edge is x, on a page.
inline int RectanglesAt(const std::vector<DrawRecord>& records, int x, int page = 0) {
    return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const DrawRecord& r) {
        return r.kind == RecordKind::Rectangle && r.logical.x == x && (page == 0 || r.page == page);
    }));
}

}  // namespace fgstest
