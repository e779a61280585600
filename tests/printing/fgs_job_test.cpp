// The family group sheet job as the main window runs it: options dialog (scripted), printing dialog,
// the PDF printer of WIN.INI, the progress texts, Stop clicked for real, and the failures it tells.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "fgs_sheet_support.h"
#include "frame_support.h"
#include "platform/gdi_test_util.h"
#include "printing/fgs_geometry.h"

using namespace fgstest;
using namespace frametest;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    return names;
}

void Command(HWND dlg, int id) { SendMessage(dlg, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(0, BN_CLICKED)); }

class SheetJob : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(out);
        profile.SetDevice("PDF,pdf," + out);
    }
    void Database(int kids) {
        kyntest::DatabaseBuilder db;
        family = AddFamily(db, kids);
        db.SetSubmitter({"Ann Preparer", "1 Main St", "", "", "555-0100"});
        database = std::make_unique<kyntest::TestDatabase>(db.Build());
    }
    // The job with the options dialog answered by `script` (OK when none is given).
    int Print(const std::function<void(HWND)>& script = {}) {
        kyn::PushDialogScript([script](HWND dlg) {
            if (script) script(dlg);
            Command(dlg, IDOK);
        });
        EXPECT_FALSE(IsWindowEnabled(main.Hwnd()));
        return PrintFGSMain(main.HInst(), main.Hwnd(), family.mrin);
    }

    Profile profile;
    MainWindow main;
    const std::string out = profile.Path() + "/out";
    Family family;
    std::unique_ptr<kyntest::TestDatabase> database;
};

TEST_F(SheetJob, PrintsToThePdfPrinter) {
    struct Case {
        int kids;
        std::vector<int> boxesOff;
        int pages;
    };
    const Case cases[] = {{2, {}, 1}, {5, {IDC_FGS_SPOUSES}, 2}, {19, {}, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kids);
        fs::remove(profile.Path() + "/KYNVW.INI");  // every box checked again
        database.reset();
        Database(c.kids);
        EXPECT_EQ(Print([&](HWND dlg) {
                      for (int id : c.boxesOff) Command(dlg, id);
                  }),
                  0);
        ASSERT_EQ(FilesIn(out), std::vector<std::string>{SheetFileName(family)});  // named by the family
        const std::string pdf = out + "/" + SheetFileName(family);
        EXPECT_EQ(testutil::PdfPages(pdf), c.pages);
        const std::string text = testutil::Run("pdftotext " + testutil::Quote(pdf) + " - 2>/dev/null");
        for (const std::string& expected :
             {std::string("Family Group Record"), std::string("Husband"), std::string("SMITH"), std::string("Mary"),
              std::string("Children"), std::string("Kid" + std::to_string(c.kids)), std::string("Born"),
              std::string("Prepared by"), std::string("Ann Preparer"),
              "Page " + std::to_string(c.pages) + " of " + std::to_string(c.pages),
              std::string("This is a reproduction of a form published by the Church of Jesus Christ"),
              std::string("31827"), std::string("KYN Viewer")})
            EXPECT_NE(text.find(expected), std::string::npos) << expected;
        fs::remove(pdf);
    }
    EXPECT_TRUE(kyn::ShownMessageBoxes().empty());
}

// The progress text of each page, read at its page end (when the abort procedure is called).
std::vector<std::string> g_progress;
BOOL CAPTUREPROC(HDC, int) {
    g_progress.push_back(kyn::GetWindowTextString(GetDlgItem(fgs::frame.hDlgPrint, IDC_PRINTING_TEXT)));
    return TRUE;
}

TEST_F(SheetJob, ProgressTextOfEveryPage) {
    Database(19);
    FGSOptions options;
    options.iChildrensSpouses = 0;
    options.iPreparersInfo = 0;  // 6, 9, 4 slots: three pages
    HDC dc = kyn::CreateRecordingPrinterDC();
    {
        PrintingDialog dlg(fgs::Module(), main.HInst(), main.Hwnd(), dc);
        SetAbortProc(dc, CAPTUREPROC);
        g_progress.clear();
        const PrintResult result = PrintFGSDocument(dc, family.mrin, options, &dlg);
        EXPECT_EQ(result.outcome, PrintOutcome::Printed);
        EXPECT_EQ(result.pages, 3);
    }
    // The bare names as the records hold them (the given names end in their separating space).
    EXPECT_EQ(g_progress,
              (std::vector<std::string>{"Family group sheet page 1 of 3\nfor\nJohn SMITH \nand\nMary JONES ",
                                        "Family group sheet page 2 of 3 for John SMITH  and Mary JONES ",
                                        "Family group sheet page 3 of 3 for John SMITH  and Mary JONES "}));
    // Every page is mapped anew: page 3's header in device units of the sheet's origin.
    for (const DrawRecord& r : TextsNamed(kyn::Recorded(dc), "Page 3 of 3", 3)) {
        EXPECT_EQ(r.device.x, 2085 + fgs::kXViewportOrigin);
        EXPECT_EQ(r.device.y, 130 + fgs::kYViewportOrigin);
    }
    EXPECT_EQ(kyn::RecordedDocuments(dc), std::vector<std::string>{"Family group sheet"});
    DeleteDC(dc);
}

// A page end that abandons the document ends the layout: no further page is begun.
BOOL STOPATFIRSTPAGEEND(HDC, int) { return FALSE; }

TEST_F(SheetJob, AbandonedPageEndsTheLayout) {
    Database(19);  // four pages
    HDC dc = kyn::CreateRecordingPrinterDC();
    SetAbortProc(dc, STOPATFIRSTPAGEEND);
    const PrintResult result = PrintFGSDocument(dc, family.mrin, FGSOptions{}, nullptr);
    EXPECT_NE(result.outcome, PrintOutcome::Printed);
    EXPECT_EQ(result.documentsKept, 0);
    int pagesBegun = 0, drawnAfterThePageEnd = 0;
    bool ended = false;
    for (const DrawRecord& r : kyn::Recorded(dc)) {
        pagesBegun += r.kind == RecordKind::StartPage;
        ended = ended || r.kind == RecordKind::EndPage;
        drawnAfterThePageEnd += ended && (r.kind == RecordKind::Text || r.kind == RecordKind::Line);
    }
    EXPECT_EQ(pagesBegun, 1);
    EXPECT_EQ(drawnAfterThePageEnd, 0);
    EXPECT_TRUE(kyn::RecordedDocuments(dc).empty());
    DeleteDC(dc);
}

TEST_F(SheetJob, CancelPrintsNothing) {
    Database(2);
    fgs::frame.bUserPrintAbort = 7;  // a job that starts resets it
    kyn::PushDialogScript([](HWND dlg) { Command(dlg, IDCANCEL); });
    EXPECT_EQ(PrintFGSMain(main.HInst(), main.Hwnd(), family.mrin), 1);
    EXPECT_EQ(fgs::frame.bUserPrintAbort, 7);  // no printing dialog, no abort procedure
    ASSERT_EQ(kyn::ShownDialogs().size(), 1u);
    EXPECT_TRUE(FilesIn(out).empty());
    EXPECT_TRUE(kyn::ShownMessageBoxes().empty());
    fgs::frame.bUserPrintAbort = 0;
}

// Stop clicked while the first page is spooled: the dialog goes and the main window is enabled at
// once, the document is abandoned at that page end, no file is left and the result is 1.
TEST_F(SheetJob, StopClickedDuringTheJob) {
    Database(19);
    HWND seenDialog = nullptr;
    bool enabledAfterStop = false;
    // The dialog is up before the first page ends, and the wait is checked at every look for
    // messages: the click comes at the abort procedure's first call, however fast the job.
    kyn::WhenReady(
        "the printing dialog", [] { return fgs::frame.hDlgPrint != nullptr; },
        [&] {
            seenDialog = fgs::frame.hDlgPrint;
            const HWND stop = GetDlgItem(seenDialog, IDCANCEL);
            const POINT p = Centre(stop);
            kyn::PostClick(stop, p.x, p.y);
            enabledAfterStop = IsWindowEnabled(main.Hwnd()) && !IsWindow(seenDialog);
            PostMessage(main.Hwnd(), WM_PROBE, 0, 0);
        });
    EXPECT_EQ(Print(), 1);
    EXPECT_NE(seenDialog, nullptr);
    EXPECT_TRUE(enabledAfterStop);
    EXPECT_TRUE(MainWindowMessages().empty());  // nothing reached the main window during the job
    EXPECT_TRUE(FilesIn(out).empty());
    EXPECT_TRUE(kyn::ShownMessageBoxes().empty());
    kyn::WaitUntil("the queued message", [] { return !MainWindowMessages().empty(); });
    EXPECT_EQ(MainWindowMessages(), std::vector<UINT>{WM_PROBE});
}

// A WIN.INI entry that lacks a part prints nothing and says nothing.
TEST_F(SheetJob, IncompletePrinterEntryStaysQuiet) {
    Database(1);
    for (const char* entry : {"", ",,,", "PDF,pdf"}) {
        profile.SetDevice(entry);
        EXPECT_EQ(Print(), 0) << entry;
    }
    EXPECT_TRUE(kyn::ShownMessageBoxes().empty());
    EXPECT_TRUE(FilesIn(out).empty());
}

// Failures that would lose the print quietly are told, and leave no document behind.
TEST_F(SheetJob, FailuresAreTold) {
    kyntest::WriteFile(out + "/a file", "x");
    struct Case {
        std::string entry;
        bool database;
        std::string told;
    };
    const Case cases[] = {
        {"PDF,pdf," + out + "/a file/sub", true,
         "The PDF printer cannot write to " + out + "/a file/sub: " + out + "/a file is a file, not a folder."},
        {"PDF,pdf," + out + "/typo", true, "the folder " + out + "/typo does not exist."},
        {"PDF,pdf,out/sheets", true, "\"out/sheets\" is not a whole path"},
        {"NoSuchQueue,cups,NoSuchQueue", true,
         "The printer NoSuchQueue (driver cups, port NoSuchQueue) could not be opened."},
        {"PDF,pdf," + out, false, "INDIV2.DAT, MARR2.DAT and NAME2.DAT could not be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        kyn::ResetScripting();
        profile.SetDevice(c.entry);
        database.reset();
        kyntest::TempDir empty;
        std::unique_ptr<kyntest::CurrentDirectory> cwd;
        if (c.database)
            Database(1);
        else
            cwd = std::make_unique<kyntest::CurrentDirectory>(empty.Path());
        kyn::PushMessageBoxAnswer(IDOK);
        EXPECT_EQ(Print(), 0);
        ASSERT_EQ(kyn::ShownMessageBoxes().size(), 1u);
        EXPECT_EQ(kyn::ShownMessageBoxes()[0].text.rfind("Nothing was printed.", 0), 0u);
        EXPECT_NE(kyn::ShownMessageBoxes()[0].text.find(c.told), std::string::npos) << kyn::ShownMessageBoxes()[0].text;
        EXPECT_EQ(FilesIn(out), std::vector<std::string>{"a file"});
        EXPECT_TRUE(FilesIn(empty.Path()).empty());
    }
}

}  // namespace
