// The descendants job as the main window runs it: the options dialog (scripted), the printing
// dialog with its progress text, the PDF printer of WIN.INI, and Stop clicked for real.
#include <gtest/gtest.h>

#include <filesystem>

#include "frame_support.h"
#include "printing/PRINTDESC.h"
#include "printing/desc_large_family.h"

using namespace frametest;
namespace fs = std::filesystem;

namespace {

class DescendantsJob : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(out);
        profile.SetDevice("PDF,pdf," + out);
        database = std::make_unique<kyntest::TestDatabase>(desctest::LargeFamily().Build());
        desc::ResetGlobals();
    }
    void TearDown() override { desc::ResetGlobals(); }
    int Print() {
        kyn::PushDialogScript([](HWND dlg) { SendMessage(dlg, WM_COMMAND, IDOK, 0); });
        return PrintDescendantsMain(main.HInst(), main.Hwnd(), 1, &saved);
    }
    std::size_t Files() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(out), fs::directory_iterator()));
    }

    Profile profile;
    MainWindow main;
    const std::string out = profile.Path() + "/out";
    std::unique_ptr<kyntest::TestDatabase> database;
    std::string saved;
};

TEST_F(DescendantsJob, PrintsWithItsProgressText) {
    std::string progress;
    kyn::WhenReady(
        "the printing dialog", [] { return desc::frame.hDlgPrint != nullptr; },
        [&] { progress = kyn::GetWindowTextString(GetDlgItem(desc::frame.hDlgPrint, IDC_PRINTING_TEXT)); });
    EXPECT_EQ(Print(), 0);
    EXPECT_TRUE(fs::exists(out + "/Descendants of Root BIG.pdf"));
    EXPECT_EQ(progress.rfind("Descendants of Root BIG", 0), 0u) << progress;
    EXPECT_NE(saved.find(" pages saved to \xE2\x80\xA6/Descendants of Root BIG.pdf"), std::string::npos) << saved;
    EXPECT_TRUE(kyn::ShownMessageBoxes().empty());
}

// Stop clicked while the first page is spooled: the document is abandoned, no file is left, the
// result is 1.
TEST_F(DescendantsJob, StopLeavesNoFile) {
    bool clicked = false;
    kyn::WhenReady(
        "the printing dialog", [] { return desc::frame.hDlgPrint != nullptr; },
        [&] {
            const HWND stop = GetDlgItem(desc::frame.hDlgPrint, IDCANCEL);
            const POINT p = Centre(stop);
            kyn::PostClick(stop, p.x, p.y);
            clicked = true;
        });
    EXPECT_EQ(Print(), 1);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(Files(), 0u);
    EXPECT_TRUE(kyn::ShownMessageBoxes().empty());
    EXPECT_EQ(saved, "Stopped: nothing printed");  // the status line tells the job was cut short
}

}  // namespace
