// Print, Descendants...: the options dialog (its generation count checked, its choices kept in
// [PrintDescendants]) and the report printed by the PDF printer, as kyntool prints it.
#include <filesystem>

#include "pedigree/descendants_family.h"
#include "platform/gdi_test_util.h"
#include "printing/desc_options.h"
#include "viewer/FeaturesFixture.h"

using namespace viewertest;

namespace {

// Prints a descendants report from the viewer's menu to a PDF in a temporary folder, then reads it
// back as text. The printer is set in WIN.INI before the viewer opens, and the script changes the
// options and presses OK. The same choices are then looked for in three places: the PDF, the ini
// file and the dialog when opened again.
class DescendantsPrintTest : public FeaturesTest {};

TEST_F(DescendantsPrintTest, TheDialogsChoicesPrintAndStay) {
    desctest::Family family;
    const std::string out = config.File("out");
    std::filesystem::create_directory(out);
    kyntest::WriteFile(config.File("WIN.INI"), "[windows]\ndevice=PDF,pdf," + out + "\n");
    OpenViewer(family.b);

    std::string forLine, generations;
    std::size_t boxesBefore = 0;
    // Queued ahead, because the message box comes up inside the script's first OK and needs its
    // answer there.
    kyn::PushMessageBoxAnswer(IDOK);
    kyn::PushDialogScript([&](HWND dlg) {
        forLine = kyn::GetWindowTextString(GetDlgItem(dlg, IDC_DESC_FOR));
        generations = kyn::GetWindowTextString(GetDlgItem(dlg, IDC_DESC_GENERATIONS_EDIT));
        // One below the lowest count accepted, so the first OK is refused.
        SetDlgItemText(dlg, IDC_DESC_GENERATIONS_EDIT, "0");
        boxesBefore = kyn::ShownMessageBoxes().size();
        SendMessage(dlg, WM_COMMAND, IDOK, 0);  // told, and the dialog stays
        SetDlgItemText(dlg, IDC_DESC_GENERATIONS_EDIT, "2");
        // The click toggles the box, which starts checked; a single one leaves it off, kept as 0
        // below.
        SendMessage(dlg, WM_COMMAND, IDC_DESC_PREPARER, 0);  // off
        SendMessage(dlg, WM_COMMAND, IDOK, 0);
    });
    Command(CMD_PRINT_DESCENDANTS);
    EXPECT_TRUE(IsWindowEnabled(hwnd));
    EXPECT_EQ(forLine, "John ROOT - 1");
    EXPECT_EQ(generations, "4");
    EXPECT_EQ(boxesBefore, 0u);
    ASSERT_EQ(kyn::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(kyn::ShownMessageBoxes()[0].text, "Type a number of generations from 1 to 20.");
    // Two OKs but one dialog: the refused one did not close and reopen it.
    ASSERT_EQ(kyn::ShownDialogs().size(), 1u);
    EXPECT_EQ(kyn::ShownDialogs()[0].templateName, "#12");
    EXPECT_EQ(kyn::ShownDialogs()[0].result, 1);

    const std::string pdf = out + "/Descendants of John ROOT.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string text = testutil::Run("pdftotext " + testutil::Quote(pdf) + " -");
    EXPECT_NE(text.find("Carl ROOT"), std::string::npos) << text;
    // A number with three parts, such as 1.1.1, belongs to the third generation; Carl, in the
    // second, is still printed.
    EXPECT_EQ(text.find("1.1.1"), std::string::npos);  // two generations
    EXPECT_EQ(text.find("Prepared by"), std::string::npos);
    EXPECT_EQ(IniValue("PrintDescendants", "Generations"), "2");
    EXPECT_EQ(IniValue("PrintDescendants", "PreparersInfo"), "0");
    // Not touched by the script, so this is the dialog's starting choice, written along with the
    // changed ones.
    EXPECT_EQ(IniValue("PrintDescendants", "RINsAndMRINs"), "1");

    // The next time the dialog starts from what was kept.
    kyn::PushDialogScript([&](HWND dlg) {
        generations = kyn::GetWindowTextString(GetDlgItem(dlg, IDC_DESC_GENERATIONS_EDIT));
        SendMessage(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    Command(CMD_PRINT_DESCENDANTS);
    // The first opening showed 4, so 2 can only come from the kept choice.
    EXPECT_EQ(generations, "2");
    EXPECT_EQ(kyn::ShownDialogs().back().result, 0);
}

}  // namespace
