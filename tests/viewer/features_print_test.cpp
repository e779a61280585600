// The Print menu of the main window: grey without a database, Print Setup, and the status line
// telling where the PDF files of a job went.
#include <gtest/gtest.h>

#include <filesystem>

#include "FeaturesFixture.h"
#include "platform/gdi_test_util.h"
#include "printing/fgs_options.h"
#include "printing/ped_options.h"
#include "printing/print_setup.h"
#include "viewer/commands.h"

namespace viewertest {
namespace {

class PrintMenuTest : public FeaturesTest {
protected:
    void UsePdfFolder() {
        kyntest::WriteFile(config.File("WIN.INI"), "[windows]\ndevice=PDF,pdf," + out.Path() + "\n");
    }
    bool StatusLineShows(const std::string& text) { return Contains(Texts(PaintOn(640, 400)), text); }
    int Charts() const {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(out.Path()))
            n += entry.path().filename().string().rfind("Cascading pedigree chart", 0) == 0 ? 1 : 0;
        return n;
    }
    kyntest::TempDir out;
};

TEST_F(PrintMenuTest, PrintItemsAreGreyWithoutADatabase) {
    OpenViewer(SmallFamily());
    EXPECT_FALSE(Grey(CMD_PRINT_PEDIGREE));
    EXPECT_FALSE(Grey(CMD_PRINT_FGS));
    EXPECT_FALSE(Grey(CMD_PRINT_BOOK));
    Command(CMD_CLEAR);
    EXPECT_TRUE(Grey(CMD_PRINT_PEDIGREE));
    EXPECT_TRUE(Grey(CMD_PRINT_FGS));
    EXPECT_TRUE(Grey(CMD_PRINT_BOOK));
    EXPECT_FALSE(Grey(CMD_PRINT_SETUP));  // the printer can be chosen at any time
    Command(CMD_PRINT_FGS);
    Command(CMD_PRINT_PEDIGREE);
    Command(CMD_PRINT_BOOK);
    EXPECT_TRUE(kyn::ShownDialogs().empty());

    // Print Setup is there all the same.
    kyn::PushDialogScript([](HWND dlg) { SendMessage(dlg, WM_COMMAND, IDCANCEL, 0); });
    Command(CMD_PRINT_SETUP);
    ASSERT_EQ(kyn::ShownDialogs().size(), 1u);
    EXPECT_EQ(kyn::ShownDialogs()[0].caption, "Print Setup");
}

TEST_F(PrintMenuTest, TheStatusLineTellsWhereTheFilesWent) {
    UsePdfFolder();
    OpenViewer(FullPedigree());
    kyn::PushDialogScript([](HWND dlg) { SendMessage(dlg, WM_COMMAND, IDOK, 0); });
    Command(CMD_PRINT_FGS);
    const std::string sheet = "1 page saved to \xE2\x80\xA6/Family group sheet 1 - S1 and WIFE.pdf";  // by the family
    EXPECT_EQ(StatusMessage(), sheet);
    EXPECT_TRUE(StatusLineShows(sheet));

    kyn::PushDialogScript([](HWND dlg) {
        SendMessage(dlg, WM_COMMAND, IDC_PED_CASCADING, 0);
        SendMessage(dlg, WM_COMMAND, IDOK, 0);
    });
    Command(CMD_PRINT_PEDIGREE);
    ASSERT_GT(Charts(), 1);
    const std::string charts = std::to_string(Charts()) + " charts saved in \xE2\x80\xA6/" +
                               std::filesystem::path(out.Path()).filename().string();
    EXPECT_EQ(StatusMessage(), charts);

    // The book is one file named after number 1; its title page names the database as the
    // caption does, by its folder.
    kyn::PushDialogScript([](HWND dlg) { SendMessage(dlg, WM_COMMAND, IDOK, 0); });
    Command(CMD_PRINT_BOOK);
    const std::string book = out.File("Family book - G1 S1.pdf");
    ASSERT_TRUE(std::filesystem::exists(book)) << StatusMessage();
    EXPECT_NE(StatusMessage().find(" pages saved to \xE2\x80\xA6/Family book - G1 S1.pdf"), std::string::npos);
    const std::string title = testutil::Run("pdftotext -f 1 -l 1 " + testutil::Quote(book) + " -");
    EXPECT_NE(title.find(std::filesystem::path(database.Path()).filename().string()), std::string::npos) << title;

    Command(CMD_PRIMARY);  // the next command: the status line is the program's own again
    EXPECT_TRUE(StatusMessage().empty());
    EXPECT_TRUE(StatusLineShows(DefaultStatusLine));
}

}  // namespace
}  // namespace viewertest
