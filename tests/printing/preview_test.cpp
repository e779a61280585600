// The print preview from both options dialogs: it shows as many pages as the job prints, in order,
// with the dialog's current marks, writes no file and no setting, and its Print acts as OK.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "fgs_sheet_support.h"
#include "frame_support.h"
#include "ped_databases.h"
#include "platform/gdi_test_util.h"
#include "printing/PRINTBOOK.h"
#include "printing/PRINTFGS.h"
#include "printing/PRINTPED.h"
#include "printing/book_options.h"
#include "printing/fgs_options.h"
#include "printing/ped_options.h"
#include "printing/preview.h"

using namespace frametest;
namespace fs = std::filesystem;

namespace {

std::string Text(HWND dlg, int id) { return kyn::GetWindowTextString(GetDlgItem(dlg, id)); }
void Command(HWND dlg, int id) { SendMessage(dlg, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(0, BN_CLICKED)); }
// Gives -1 for a key that was never written, which is how the tests see that a preview stored
// nothing.
int Key(const char* section, const char* key) { return GetPrivateProfileInt(section, key, -1, "KYNVW.INI"); }

// What the preview showed: its page line, and the pages reached with Next until it greys.
struct Seen {
    std::string first;
    int pages = 0;
    bool previousGreyAtFirst = false;
};

// The preview is resizable: 100 x 80 pixels more give the page that much more room, and the buttons
// keep to the right edge.
void ExpectResizable(HWND dlg) {
    RECT client, page, print;
    GetClientRect(dlg, &client);
    GetWindowRect(GetDlgItem(dlg, IDC_PREVIEW_PAGE), &page);
    GetWindowRect(GetDlgItem(dlg, IDOK), &print);
    RECT frame;
    GetWindowRect(dlg, &frame);
    MoveWindow(dlg, frame.left, frame.top, client.right + 100, client.bottom + 80, TRUE);
    RECT grown;
    EXPECT_TRUE(kyn::WaitUntil("the page grown with the window", [&] {
        GetWindowRect(GetDlgItem(dlg, IDC_PREVIEW_PAGE), &grown);
        return grown.right - grown.left == page.right - page.left + 100;
    }));
    EXPECT_EQ(grown.bottom - grown.top, page.bottom - page.top + 80);
    RECT moved;
    GetWindowRect(GetDlgItem(dlg, IDOK), &moved);
    EXPECT_EQ(moved.left - grown.left, print.left - page.left + 100);
}

// Walks the preview with Next, then ends it with `end` (IDOK: Print, IDCANCEL: Close).
kyn::DialogScript Walk(Seen& seen, int end) {
    return [&seen, end](HWND dlg) {
        seen.first = Text(dlg, IDC_PREVIEW_NUMBER);
        seen.previousGreyAtFirst = !IsWindowEnabled(GetDlgItem(dlg, IDC_PREVIEW_PREVIOUS));
        seen.pages = 1;
        while (IsWindowEnabled(GetDlgItem(dlg, IDC_PREVIEW_NEXT)) && seen.pages < 1000) {
            Command(dlg, IDC_PREVIEW_NEXT);
            ++seen.pages;
        }
        EXPECT_EQ(SendDlgItemMessage(dlg, IDC_PREVIEW_PAGE, PVM_GETPAGE, 0, 0), seen.pages - 1);
        EXPECT_EQ(Text(dlg, IDC_PREVIEW_NUMBER), PreviewPageText(seen.pages - 1, seen.pages));
        Command(dlg, IDC_PREVIEW_ZOOM);
        EXPECT_EQ(Text(dlg, IDC_PREVIEW_ZOOM), "Zoom to &fit");
        ExpectResizable(dlg);
        Command(dlg, end);
    };
}

// Jobs print into a folder created for the test. Its contents show whether a preview wrote a file
// and how many files a real job left.
class Preview : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(out);
        profile.SetDevice("PDF,pdf," + out);
    }
    // The order of directory entries is unspecified, so the tests use only the number of names.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(out)) names.push_back(e.path().filename().string());
        return names;
    }
    Profile profile;
    MainWindow main;
    // Built from profile.Path(), so profile has to stay declared before it.
    const std::string out = profile.Path() + "/out";
    std::unique_ptr<kyntest::TestDatabase> database;
};

TEST_F(Preview, SheetShowsThePagesTheJobPrintsAndWritesNothing) {
    kyntest::DatabaseBuilder db;
    const fgstest::Family family = fgstest::AddFamily(db, 16);
    database = std::make_unique<kyntest::TestDatabase>(db.Build());

    Seen seen;
    std::string pagesShown;
    kyn::PushDialogScript([&](HWND dlg) {
        Command(dlg, IDC_FGS_SPOUSES);  // off: fewer rows per child, fewer pages
        pagesShown = Text(dlg, IDC_FGS_PAGES);
        Command(dlg, IDC_PRINT_PREVIEW);
        EXPECT_FALSE(IsDlgButtonChecked(dlg, IDC_FGS_SPOUSES));  // the dialog is as it was
        Command(dlg, IDCANCEL);
    });
    kyn::PushDialogScript(Walk(seen, IDCANCEL));
    EXPECT_EQ(PrintFGSMain(main.HInst(), main.Hwnd(), family.mrin), 1);
    EXPECT_EQ(seen.first, "Page 1 of " + pagesShown);
    EXPECT_EQ(std::to_string(seen.pages), pagesShown);
    EXPECT_TRUE(seen.previousGreyAtFirst);
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(Key("PrintFGS", "ChildrensSpouses"), -1);  // nothing written

    // Print in the preview is the dialog's OK: the marks are kept and the sheet printed.
    kyn::PushDialogScript([&](HWND dlg) {
        Command(dlg, IDC_FGS_SPOUSES);
        Command(dlg, IDC_PRINT_PREVIEW);
    });
    Seen printed;
    kyn::PushDialogScript(Walk(printed, IDOK));
    EXPECT_EQ(PrintFGSMain(main.HInst(), main.Hwnd(), family.mrin), 0);
    EXPECT_EQ(Key("PrintFGS", "ChildrensSpouses"), 0);
    EXPECT_EQ(testutil::PdfPages(out + "/" + fgstest::SheetFileName(family)), seen.pages);
}

TEST_F(Preview, CascadeShowsThePlannedChartsInOrder) {
    database = std::make_unique<kyntest::TestDatabase>(pedtest::FullAncestry(5, "Deep").Build());
    Seen seen;
    std::vector<std::string> names;
    kyn::PushDialogScript([&](HWND dlg) {
        Command(dlg, IDC_PED_CASCADING);
        Command(dlg, IDC_PRINT_PREVIEW);
        Command(dlg, IDCANCEL);
    });
    kyn::PushDialogScript(Walk(seen, IDCANCEL));
    PrintPedigreeMain(main.HInst(), main.Hwnd(), 1, 0);
    EXPECT_EQ(seen.first, "Page 1 of 9");
    EXPECT_EQ(seen.pages, 9);
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(Key("PrintPedigree", "Cascading"), -1);

    kyn::PushDialogScript([&](HWND dlg) {
        Command(dlg, IDC_PED_CASCADING);
        Command(dlg, IDOK);
    });
    PrintPedigreeMain(main.HInst(), main.Hwnd(), 1, 0);
    EXPECT_EQ(static_cast<int>(Files().size()), seen.pages);
}

TEST_F(Preview, BookShowsAllItsPagesAndPrintIsOK) {
    database = std::make_unique<kyntest::TestDatabase>(pedtest::FullAncestry(4, "Deep").Build());
    Seen seen;
    kyn::PushDialogScript([&](HWND dlg) { Command(dlg, IDC_PRINT_PREVIEW); });
    kyn::PushDialogScript(Walk(seen, IDOK));
    EXPECT_EQ(PrintBookMain(main.HInst(), main.Hwnd(), 1, 0, "deep"), 0);
    // Title, contents, one chart, seven one-page sheets, the index.
    EXPECT_EQ(seen.pages, 11);
    EXPECT_EQ(testutil::PdfPages(out + "/Family book - P1 DEEP.pdf"), seen.pages);
    EXPECT_EQ(Key("PrintBook", "SpouseOf1"), 1);  // Print kept the marks as OK does
}

TEST_F(Preview, PagesOnA4AndAJobWithoutPages) {
    HDC preview = nullptr;
    DEVMODE a4;
    a4.dmPaperSize = DMPAPER_A4;
    preview = kyn::CreatePreviewDC(&a4);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(kyn::PreviewPageCount(preview), 0);
    EXPECT_EQ(PreviewPageText(0, 0), "No pages");
    Seen seen;
    kyn::PushDialogScript([&](HWND dlg) {
        seen.first = Text(dlg, IDC_PREVIEW_NUMBER);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDOK)));  // nothing to print
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDC_PREVIEW_NEXT)));
        Command(dlg, IDCANCEL);
    });
    RegisterPrintPreviewTemplate();
    EXPECT_EQ(DialogBoxParam(main.HInst(), MAKEINTRESOURCE(PRINT_PREVIEW), main.Hwnd(), PRINTPREVIEWDLGPROC,
                             reinterpret_cast<LPARAM>(preview)),
              0);
    EXPECT_EQ(seen.first, "No pages");
    DOCINFO di{10, "Doc", nullptr};
    ASSERT_GT(StartDoc(preview, &di), 0);
    StartPage(preview);
    EndPage(preview);
    ASSERT_GT(EndDoc(preview), 0);
    EXPECT_EQ(kyn::PreviewPageCount(preview), 1);
    EXPECT_TRUE(kyn::TakePrintedFiles(preview).empty());
    DeleteDC(preview);
}

}  // namespace
