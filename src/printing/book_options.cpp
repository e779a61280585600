/*
 * Joins the options of the pedigree chart and the family group sheet into one set for the family
 * book, and runs the dialog that edits them. An option both reports know by the same key appears
 * once, bound to the chart's member, and ShareBookOptions then copies it to the sheet. That copy
 * has to follow each change made through the bound set, or the sheets would print under older
 * choices. The counts and the preview work on copies of the options, so the dialog's own data
 * changes only through its commands.
 */
#include "printing/book_options.h"

#include <algorithm>
#include <cstring>

#include "database/RIN2String.h"
#include "database/record_files.h"
#include "printing/PRINTBOOK.h"
#include "printing/fgs_options.h"
#include "printing/ped_options.h"
#include "printing/preview.h"

namespace {

bool ChartHasKey(const char* key) {
    return std::any_of(std::begin(PEDIGREE_OPTIONS), std::end(PEDIGREE_OPTIONS),
                       [key](const PedigreeOption& f) { return std::strcmp(f.key, key) == 0; });
}

}  // namespace

// The set holds pointers into values, so it must not outlive them. The chart's options come first,
// without cascading, which the user cannot choose for a book; then come the options that only the
// sheet has.
PrintOptionSet BindBookOptions(BookOptions& values) {
    PrintOptionSet set{BOOK_SECTION, {}};
    for (const PedigreeOption& field : PEDIGREE_OPTIONS)
        if (field.member != &PedigreeOptions::iCascading)
            set.options.push_back({field.key, &(values.chart.*field.member), field.control, field.defaultValue});
    int nextControl = IDC_BOOK_MORE_OPTIONS;
    for (const FGSOption& field : FGS_OPTIONS) {
        if (ChartHasKey(field.key)) continue;
        // The two reports have separate dialogs, so their control numbers may clash here. A sheet
        // option whose number is already in the set gets the next one from IDC_BOOK_MORE_OPTIONS
        // on; the template has a box for the first of these only.
        const bool taken = std::any_of(set.options.begin(), set.options.end(),
                                       [&field](const PrintOption& o) { return o.control == field.control; });
        set.options.push_back(
            {field.key, &(values.sheet.*field.member), taken ? nextControl++ : field.control, field.defaultValue});
    }
    return set;
}

// Copies from chart to sheet only, matching by key, and leaves options known to the sheet alone as
// they are. Running it twice changes nothing more.
void ShareBookOptions(BookOptions& values) {
    values.chart.iCascading = 1;
    for (const FGSOption& sheetField : FGS_OPTIONS)
        for (const PedigreeOption& chartField : PEDIGREE_OPTIONS)
            if (std::strcmp(sheetField.key, chartField.key) == 0)
                values.sheet.*sheetField.member = values.chart.*chartField.member;
}

std::vector<std::string> BookOptionKeys() {
    // Needed only because binding takes an object; the keys do not depend on its values.
    BookOptions scratch;
    std::vector<std::string> keys;
    for (const PrintOption& option : BindBookOptions(scratch).options) keys.push_back(option.key);
    return keys;
}

BookOptions BookOptionsWithout(const std::vector<std::string>& off) {
    BookOptions options;
    // Sets each bound option outright, ignoring its default: 0 if its key is listed, else 1. Keys
    // that match no option are passed over. Listing a shared key turns it off on the charts and,
    // through the sharing below, on the sheets.
    for (const PrintOption& option : BindBookOptions(options).options)
        *option.value = std::find(off.begin(), off.end(), option.key) == off.end() ? 1 : 0;
    ShareBookOptions(options);
    return options;
}

namespace {

// What the dialog runs over: DialogBoxParam's parameter, kept on the dialog.
BookDialogData* Data(HWND hDlg) { return reinterpret_cast<BookDialogData*>(GetWindowLongPtr(hDlg, DWLP_USER)); }

PrintOptionSet Options(HWND hDlg) { return BindBookOptions(Data(hDlg)->options); }

// The counts under the boxes as they are now checked.
void ShowCounts(HWND hDlg) {
    // A copy, so that counting does not store marks the user may still cancel. It is shared before
    // planning because the boxes reach only the chart's member of a shared option. If the files
    // cannot be opened the line is left blank.
    BookOptions marks = Data(hDlg)->options;
    TakeOptionMarks(hDlg, BindBookOptions(marks));
    ShareBookOptions(marks);
    const BookPlan plan = PlanBook(Data(hDlg)->rin, Data(hDlg)->spouse, marks);
    SetControlText(hDlg, IDC_BOOK_COUNTS, plan.filesOpened ? BookCountsText(plan) : std::string());
}

void ShowNames(HWND hDlg) {
    RecordFiles files;
    if (!files.AllOpen()) return;
    SetControlText(hDlg, IDC_BOOK_FOR, NameWithRIN(RIN2String(Data(hDlg)->rin, 2), Data(hDlg)->rin));
    SetControlText(hDlg, IDC_BOOK_SPOUSE, NameWithRIN(RIN2String(Data(hDlg)->spouse, 2), Data(hDlg)->spouse));
}

// The boxes whose marks change what the book holds.
bool ChangesCounts(int id) {
    // Gives the bound pointers something to point at, so that an option can be recognised by the
    // address of its member. An id that belongs to no option, such as IDOK, gives false.
    BookOptions scratch;
    for (const PrintOption& option : BindBookOptions(scratch).options)
        if (option.control == id)
            return option.value == &scratch.chart.iSpouseOf1 || option.value == &scratch.sheet.iChildrensSpouses;
    return false;
}

}  // namespace

BOOL PRINTBOOKDLGPROC(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam) {
    if (messg == WM_INITDIALOG) {
        // Must come first, since Data() and all the helpers below reach the caller's data through
        // this slot. The saved choices are then read before the boxes are marked, and the counts
        // come last because they are taken from the boxes.
        SetWindowLongPtr(hDlg, DWLP_USER, lParam);
        ReadPrintOptions(Options(hDlg));
        ShareBookOptions(Data(hDlg)->options);
        ShowNames(hDlg);
        ShowPrintOptions(hDlg, Options(hDlg));
        ShowPrinterLine(hDlg, IDC_BOOK_PRINTER);
        ShowCounts(hDlg);
        return 1;
    }
    // Messages can arrive before WM_INITDIALOG, while the slot is still null.
    if (messg != WM_COMMAND || !Data(hDlg)) return 0;
    // The whole wParam is compared: for a button click the notification code in its high word is
    // 0, which leaves the bare control id.
    int id = static_cast<int>(wParam);
    if (id == IDC_PRINT_PREVIEW) {
        // The preview prints the book under the marks as they stand, without storing them. Any
        // result but 1 leaves the dialog open with its data unchanged.
        BookOptions marks = Data(hDlg)->options;
        TakeOptionMarks(hDlg, BindBookOptions(marks));
        ShareBookOptions(marks);
        const WORD rin = Data(hDlg)->rin, spouse = Data(hDlg)->spouse;
        const std::string source = Data(hDlg)->source;
        if (RunPrintPreview(hDlg,
                            [&](HDC preview) { PrintFamilyBook(preview, rin, spouse, marks, source, nullptr); }) != 1)
            return 1;
        id = IDOK;  // Print in the preview is this dialog's OK
    }
    PrintOptionsCommand(hDlg, Options(hDlg), id);
    // OK stores through the bound set, which lacks the sheet's copies of shared options, so they
    // are brought up to date here for the caller.
    if (id == IDOK) ShareBookOptions(Data(hDlg)->options);
    // Comes after the command has been handled, so the counts follow the box's new state.
    if (ChangesCounts(id)) ShowCounts(hDlg);
    return 1;
}

// ---- The template -------------------------------------------------------------------------------------------

DLGTEMPLATEDEF PrintBookTemplate() {
    using namespace optionsdlg;
    // The boxes must carry the control numbers that BindBookOptions gives out, because marks and
    // options are matched by them. The left column steps by 13 from 76 to 141, and its last box
    // ends at 153 inside a group that ends at 158; a seventh box would end at 166, below the
    // dialog's height of 164.
    DLGTEMPLATEDEF t = PrintDialogFrame(30, 24, 252, 164, "Print Family Book");
    using K = ControlKind;
    t.items = {
        {K::Button, BS_DEFPUSHBUTTON | kChild | WS_TABSTOP, IDOK, "&OK", 204, 6, 40, 15},
        {K::Button, BS_PUSHBUTTON | kChild | WS_TABSTOP, IDCANCEL, "&Cancel", 204, 27, 40, 15},
        {K::Button, BS_PUSHBUTTON | kChild | WS_TABSTOP, IDC_PRINT_PREVIEW, "Pre&view...", 204, 48, 40, 15},
        {K::Static, SS_BLACKFRAME | kChild, -1, "", 6, 6, 192, 52},
        {K::Static, kRight, -1, "For:", 8, 10, 34, 8},
        {K::Static, kLeft, IDC_BOOK_FOR, "Text", 47, 10, 147, 8},
        {K::Static, kRight, -1, "Spouse:", 8, 20, 34, 8},
        {K::Static, kLeft, IDC_BOOK_SPOUSE, "Text", 47, 20, 147, 8},
        {K::Static, kRight, -1, "Printer:", 8, 30, 34, 8},
        {K::Static, kPrinterLine, IDC_BOOK_PRINTER, "Text", 47, 30, 147, 8},
        {K::Static, kRight, -1, "Book:", 8, 42, 34, 8},
        {K::Static, kLeft, IDC_BOOK_COUNTS, "", 47, 42, 147, 12},
        {K::Button, BS_GROUPBOX | kChild, -1, "Options", 6, 64, 112, 94},
        {K::Button, kBox | WS_GROUP, IDC_PED_RINS, "Print &RINs and MRINs", 10, 76, 104, 12},
        {K::Button, kBox, IDC_PED_SPOUSE_OF_1, "Print &spouse of #1", 10, 89, 104, 12},
        {K::Button, kBox, IDC_BOOK_MORE_OPTIONS, "Print c&hildren's spouses", 10, 102, 104, 12},
        {K::Button, kBox, IDC_PED_PREPARER, "Print &preparer's info", 10, 115, 104, 12},
        {K::Button, kBox, IDC_PED_DATE, "Print &date prepared", 10, 128, 104, 12},
        {K::Button, kBox, IDC_PED_COPYRIGHT, "Print cop&yright message", 10, 141, 104, 12},
        {K::Button, BS_GROUPBOX | kChild, -1, "LDS Ordinance Information", 124, 64, 120, 94},
        {K::Button, kRadio | WS_GROUP | WS_TABSTOP, IDC_PRINT_ALL, "Print &ALL ordinances", 129, 76, 100, 11},
        {K::Button, kRadio, IDC_PRINT_NONE, "Print &NO ordinances", 129, 88, 100, 9},
        {K::Button, kRadio, IDC_PRINT_SOME, "Print SO&ME ordinances", 129, 99, 100, 9},
        {K::Button, kBox | WS_GROUP, IDC_PRINT_BAPTISM, "&Baptism", 139, 110, 72, 9},
        {K::Button, kBox, IDC_PRINT_ENDOWMENT, "&Endowment", 139, 119, 72, 9},
        {K::Button, kBox, IDC_PRINT_SEALING_PARENT, "Sealing to Paren&ts", 139, 128, 72, 9},
        {K::Button, kBox, IDC_PRINT_SEALING_SPOUSE, "Sealing to Spo&use", 139, 137, 73, 9},
    };
    return t;
}

void RegisterPrintBookTemplate() {
    // A function's static is initialised once, so later calls register nothing again; the comma
    // expression only gives it a value.
    static const bool registered = (RegisterPrintTemplate(PRINT_BOOK, "PRINT_BOOK", PrintBookTemplate()), true);
    (void)registered;
}
