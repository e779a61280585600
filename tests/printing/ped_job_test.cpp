// Whole pedigree jobs through PrintPedigreeMain on the PDF printer: one document per chart, the
// 499-chart limit printed to its end, Cancel, and Stop in the middle of a long job.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "frame_support.h"
#include "ped_databases.h"
#include "platform/gdi_test_util.h"
#include "printing/PRINTPED.h"
#include "printing/ped_options.h"
#include "support/DatabaseBuilder.h"

using namespace frametest;

namespace {

kyntest::DatabaseFiles FiveGenerations() { return pedtest::FullAncestry(5, "Deep").Build(); }

std::vector<std::string> FileNames(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The chart the printing dialog says is being printed (the ones before it have ended); 0 without it.
int ChartBeingPrinted() {
    if (!ped::frame.hDlgPrint) return 0;
    char text[128] = {};
    GetDlgItemText(ped::frame.hDlgPrint, IDC_PRINTING_TEXT, text, sizeof text);
    int chart = 0;
    return std::sscanf(text, "Cascading pedigree chart %d of", &chart) == 1 ? chart : 0;
}

std::string ChartFile(int n, int of) {
    return "Cascading pedigree chart " + std::to_string(n) + " of " + std::to_string(of) + ".pdf";
}

class PedigreeJob : public ::testing::Test {
protected:
    // Runs the job on `files` with the options dialog answered by OK after `options`.
    int Print(const kyntest::DatabaseFiles& files, WORD rin, WORD spouse, const std::function<void(HWND)>& options) {
        kyn::PushMessageBoxAnswer(IDOK);  // an unexpected message box must not wait for a user
        database.reset();
        database = std::make_unique<kyntest::TestDatabase>(files);
        kyn::PushDialogScript([options](HWND dlg) {
            if (options) options(dlg);
            SendMessage(dlg, WM_COMMAND, IDOK, 0);
        });
        return PrintPedigreeMain(main.HInst(), main.Hwnd(), rin, spouse);
    }
    static void Cascading(HWND dlg) { SendMessage(dlg, WM_COMMAND, IDC_PED_CASCADING, 0); }

    Profile profile;
    MainWindow main;
    kyntest::TempDir out;
    std::unique_ptr<kyntest::TestDatabase> database;
};

TEST_F(PedigreeJob, OneDocumentPerChart) {
    profile.SetDevice("PDF,pdf," + out.Path());
    EXPECT_EQ(Print(FiveGenerations(), 1, 0, Cascading), 1);
    std::vector<std::string> want;
    for (int n = 1; n <= 9; ++n) want.push_back(ChartFile(n, 9));
    std::sort(want.begin(), want.end());
    ASSERT_EQ(FileNames(out.Path()), want);
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(testutil::PdfPages(out.File(ChartFile(n, 9))), 1) << n;
    const std::string chart3 = testutil::Run("pdftotext -raw " + testutil::Quote(out.File(ChartFile(3, 9))) + " -");
    EXPECT_NE(chart3.find("Pedigree Chart 3"), std::string::npos) << chart3;
    EXPECT_NE(chart3.find("Number 1 on this chart is the same as number 9 on chart number 1"), std::string::npos);
    EXPECT_NE(chart3.find("P9 DEEP"), std::string::npos);
    EXPECT_TRUE(kyn::ShownMessageBoxes().empty());
    EXPECT_FALSE(IsWindowEnabled(main.Hwnd()));  // the caller enables it again

    // A single chart is named after number 1; a second one in the same place never overwrites it.
    Print(FiveGenerations(), 1, 0, Cascading);  // the box was stored checked: now cleared
    Print(FiveGenerations(), 1, 0, nullptr);
    const std::vector<std::string> names = FileNames(out.Path());
    EXPECT_EQ(std::count(names.begin(), names.end(), "Pedigree chart for P1 DEEP.pdf"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Pedigree chart for P1 DEEP (2).pdf"), 1);
}

TEST_F(PedigreeJob, CancelPrintsNothing) {
    profile.SetDevice("PDF,pdf," + out.Path());
    database = std::make_unique<kyntest::TestDatabase>(FiveGenerations());
    kyn::PushDialogScript([](HWND dlg) { SendMessage(dlg, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(PrintPedigreeMain(main.HInst(), main.Hwnd(), 1, 0), 1);
    EXPECT_TRUE(FileNames(out.Path()).empty());
    ASSERT_EQ(kyn::ShownDialogs().size(), 1u);  // no printing dialog
    EXPECT_EQ(kyn::ShownDialogs()[0].result, 0);
}

TEST_F(PedigreeJob, LoopingLinksPrint499Charts) {
    const std::string pdf = out.File("all.pdf");
    profile.SetDevice("PDF,pdf," + pdf);
    Print(pedtest::LoopingAncestry(), 1, 2, Cascading);
    EXPECT_EQ(testutil::PdfPages(pdf), 499);
    // The job ends by saying that the plan was full and how many lines it leaves.
    ASSERT_EQ(kyn::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(kyn::ShownMessageBoxes()[0].text, CascadeLimitText(6 + 436 * 8));
    EXPECT_EQ(kyn::ShownMessageBoxes()[0].text,
              "The linked charts reached their limit of 499 charts: 3494 lines of ancestors are not continued.");
    EXPECT_EQ(kyn::ShownMessageBoxes()[0].type, MB_OK | MB_ICONINFORMATION);
}

// Stop pressed while chart k is printing: chart k is abandoned at its page end, no later chart is
// started, and the charts before it stay (the folder's files are placed when the job ends).
TEST_F(PedigreeJob, StopKeepsOnlyTheChartsAlreadyEnded) {
    profile.SetDevice("PDF,pdf," + out.Path());
    kyn::WhenReady(
        "the sixth chart in the printing dialog", [&] { return ChartBeingPrinted() >= 6; },
        [] {
            const HWND stop = GetDlgItem(ped::frame.hDlgPrint, IDCANCEL);
            const POINT p = Centre(stop);
            kyn::PostClick(stop, p.x, p.y);
        });
    Print(pedtest::LoopingAncestry(), 1, 2, Cascading);
    EXPECT_EQ(ped::frame.bUserPrintAbort, 1);
    EXPECT_EQ(ped::frame.hDlgPrint, nullptr);
    EXPECT_TRUE(IsWindowEnabled(main.Hwnd()));  // Stop enables the main window at once

    const std::vector<std::string> names = FileNames(out.Path());
    ASSERT_GE(names.size(), 5u);
    ASSERT_LT(names.size(), 499u);
    std::vector<std::string> want;
    for (int n = 1; n <= static_cast<int>(names.size()); ++n) want.push_back(ChartFile(n, 499));
    std::sort(want.begin(), want.end());
    EXPECT_EQ(names, want);
    EXPECT_TRUE(kyn::ShownMessageBoxes().empty());
}

// The record files vanish after some charts of a long job: the charts already ended stay, and the
// message tells how many were printed rather than "Nothing was printed.".
TEST_F(PedigreeJob, LaterChartFailingTellsWhatWasPrinted) {
    profile.SetDevice("PDF,pdf," + out.Path());
    kyn::WhenReady(
        "the fourth chart in the printing dialog", [&] { return ChartBeingPrinted() >= 4; },
        [&] { std::filesystem::rename(database->Path() + "/INDIV2.DAT", database->Path() + "/INDIV2.OLD"); });
    Print(pedtest::LoopingAncestry(), 1, 2, Cascading);

    const std::size_t printed = FileNames(out.Path()).size();
    ASSERT_GE(printed, 3u);
    ASSERT_LT(printed, 499u);
    ASSERT_EQ(kyn::ShownMessageBoxes().size(), 1u);
    const std::string& text = kyn::ShownMessageBoxes()[0].text;
    EXPECT_EQ(text.rfind("Only the first " + std::to_string(printed) + " of the 499 documents were printed.\n", 0), 0u)
        << text;
    EXPECT_NE(text.find("The database file INDIV2.DAT could not be opened"), std::string::npos) << text;
}

TEST_F(PedigreeJob, RefusedDocumentIsTold) {
    std::filesystem::create_directory(out.File("gone"));
    profile.SetDevice("PDF,pdf," + out.File("gone"));
    // The folder goes while the options dialog is open, after the printer was made.
    Print(FiveGenerations(), 1, 0, [this](HWND) { std::filesystem::remove(out.File("gone")); });
    ASSERT_EQ(kyn::ShownMessageBoxes().size(), 1u);
    EXPECT_NE(kyn::ShownMessageBoxes()[0].text.find("Pedigree chart for P1 DEEP"), std::string::npos)
        << kyn::ShownMessageBoxes()[0].text;
    EXPECT_EQ(kyn::ShownMessageBoxes()[0].text.rfind("Nothing was printed.\n", 0), 0u);  // the first chart failed
}

}  // namespace
