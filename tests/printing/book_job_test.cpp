// The family book's options dialog PRINT_BOOK driven by scripts (what it shows, the counts as the
// boxes change them, what OK keeps in [PrintBook]) and the whole job through PrintBookMain on the
// PDF printer into a folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "database/KYNVW.h"
#include "frame_support.h"
#include "ped_databases.h"
#include "platform/gdi_test_util.h"
#include "printing/PRINTBOOK.h"
#include "printing/book_options.h"
#include "printing/ped_options.h"
#include "support/DatabaseBuilder.h"

using namespace frametest;

namespace {

std::string Text(HWND dlg, int id) { return kyn::GetWindowTextString(GetDlgItem(dlg, id)); }
void Command(HWND dlg, int id) { SendMessage(dlg, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(0, BN_CLICKED)); }
int Key(const char* section, const char* key) { return GetPrivateProfileInt(section, key, -1, "KYNVW.INI"); }

class BookJob : public ::testing::Test {
protected:
    void SetUp() override {
        // Four generations from P1 (one chart, seven couples) and P1's wife, with a child.
        kyntest::DatabaseBuilder db = pedtest::FullAncestry(4);
        wife = db.AddPerson({.surname = "Wed", .given1 = "Wendy", .sex = 'F'});
        const WORD child = db.AddPerson({.surname = "Line", .given1 = "Kid", .sex = 'M'});
        db.AddMarriage({.husband = 1, .wife = wife, .children = {child}});
        database = std::make_unique<kyntest::TestDatabase>(db.Build());
        iShowRINs = 1;
    }
    void TearDown() override { book::ResetGlobals(); }
    int RunDialog(const std::function<void(HWND)>& script) {
        RegisterPrintBookTemplate();
        kyn::PushDialogScript(script);
        data = BookDialogData{1, wife, {}};
        return DialogBoxParam(main.HInst(), MAKEINTRESOURCE(PRINT_BOOK), main.Hwnd(), PRINTBOOKDLGPROC,
                              reinterpret_cast<LPARAM>(&data));
    }
    Profile profile;
    MainWindow main;
    BookDialogData data;
    WORD wife = 0;
    kyntest::TempDir out;
    std::unique_ptr<kyntest::TestDatabase> database;
};

TEST_F(BookJob, DialogShowsBothFormsOptionsAndCountsAndKeepsThemInItsSection) {
    profile.SetDevice("PDF,pdf," + out.Path());
    const int result = RunDialog([&](HWND dlg) {
        EXPECT_EQ(kyn::GetWindowTextString(dlg), "Print Family Book");
        EXPECT_EQ(Text(dlg, IDC_BOOK_FOR), "P1 LINE - 1");
        EXPECT_EQ(Text(dlg, IDC_BOOK_PRINTER), "PDF on " + out.Path());
        // 15 on the chart and Wendy; the sheets of the seven couples and of P1 with Wendy, whose
        // child is named on it.
        EXPECT_EQ(Text(dlg, IDC_BOOK_COUNTS), "1 chart, 8 family group sheets, 17 names");
        BookOptions scratch;
        for (const PrintOption& option : BindBookOptions(scratch).options)
            EXPECT_EQ(IsDlgButtonChecked(dlg, option.control), BST_CHECKED) << option.key;
        // No spouse of number 1: Wendy's sheet and its child go; she is still named as P1's spouse on
        // the sheet of P1's parents.
        Command(dlg, IDC_PED_SPOUSE_OF_1);
        EXPECT_EQ(Text(dlg, IDC_BOOK_COUNTS), "1 chart, 7 family group sheets, 16 names");
        Command(dlg, IDC_PRINT_NONE);
        Command(dlg, IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(data.options.chart.iSpouseOf1, 0);
    EXPECT_EQ(data.options.sheet.iBaptism, 0);  // a key of both forms reaches the sheet too
    EXPECT_EQ(data.options.chart.iCascading, 1);
    EXPECT_EQ(Key("PrintBook", "SpouseOf1"), 0);
    EXPECT_EQ(Key("PrintBook", "ChildrensSpouses"), 1);
    EXPECT_EQ(Key("PrintBook", "SealingToSpouse"), 0);
    EXPECT_EQ(Key("PrintBook", "Cascading"), -1);
    EXPECT_EQ(Key("PrintPedigree", "SpouseOf1"), -1);  // the forms' own sections are not touched
    EXPECT_EQ(Key("PrintFGS", "Baptism"), -1);

    // The next time the dialog shows what was kept.
    RunDialog([&](HWND dlg) {
        EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_PED_SPOUSE_OF_1), BST_UNCHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_PRINT_NONE), BST_CHECKED);
        Command(dlg, IDCANCEL);
    });
}

TEST_F(BookJob, PrintsOneFileIntoTheFolderAndSaysWhere) {
    profile.SetDevice("PDF,pdf," + out.Path());
    kyn::PushMessageBoxAnswer(IDOK);  // an unexpected message box must not wait for a user
    kyn::PushDialogScript([](HWND dlg) { SendMessage(dlg, WM_COMMAND, IDOK, 0); });
    std::string saved;
    EXPECT_EQ(PrintBookMain(main.HInst(), main.Hwnd(), 1, wife, "family", &saved), 0);
    const std::string file = out.File("Family book - P1 LINE.pdf");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.Path()), std::filesystem::directory_iterator()), 1);
    // Title, contents, one chart, eight one-page sheets, the index.
    EXPECT_EQ(testutil::PdfPages(file), 12);
    EXPECT_EQ(saved, "12 pages saved to \xE2\x80\xA6/Family book - P1 LINE.pdf");
    EXPECT_NE(testutil::Run("pdftotext -f 1 -l 1 " + testutil::Quote(file) + " -").find("family"), std::string::npos);
    EXPECT_TRUE(kyn::ShownMessageBoxes().empty());
}

// The page the printing dialog says is being printed; 0 without it.
int BookPageBeingPrinted() {
    if (!book::frame.hDlgPrint) return 0;
    char text[128] = {};
    GetDlgItemText(book::frame.hDlgPrint, IDC_PRINTING_TEXT, text, sizeof text);
    int page = 0;
    return std::sscanf(text, "Family book page %d of", &page) == 1 ? page : 0;
}

// Stop while the book's charts print: the one document is abandoned, so the folder stays empty.
TEST_F(BookJob, StopLeavesNoBook) {
    database.reset();
    database = std::make_unique<kyntest::TestDatabase>(pedtest::LoopingAncestry());  // 499 charts
    profile.SetDevice("PDF,pdf," + out.Path());
    kyn::WhenReady(
        "the sixth page in the printing dialog", [&] { return BookPageBeingPrinted() >= 6; },
        [] {
            const HWND stop = GetDlgItem(book::frame.hDlgPrint, IDCANCEL);
            const POINT p = Centre(stop);
            kyn::PostClick(stop, p.x, p.y);
        });
    kyn::PushMessageBoxAnswer(IDOK);
    kyn::PushDialogScript([](HWND dlg) { SendMessage(dlg, WM_COMMAND, IDOK, 0); });
    std::string saved;
    EXPECT_EQ(PrintBookMain(main.HInst(), main.Hwnd(), 1, 2, "loop", &saved), 1);
    EXPECT_EQ(book::frame.bUserPrintAbort, 1);
    EXPECT_TRUE(IsWindowEnabled(main.Hwnd()));
    EXPECT_TRUE(std::filesystem::is_empty(out.Path()));
    EXPECT_EQ(saved, "Stopped: nothing printed");  // the status line tells that the job was cut short
}

TEST_F(BookJob, CancelPrintsNothing) {
    profile.SetDevice("PDF,pdf," + out.Path());
    kyn::PushDialogScript([](HWND dlg) { SendMessage(dlg, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(PrintBookMain(main.HInst(), main.Hwnd(), 1, wife, "family"), 1);
    EXPECT_TRUE(std::filesystem::is_empty(out.Path()));
}

}  // namespace
