// The options dialog PRINT_FGS driven by scripts: what it shows, the page count and what OK and Cancel
// leave in [PrintFGS] (the ordinance buttons, shared with PRINT_PEDIGREE, are tested in
// ordinance_options_test).
#include <gtest/gtest.h>

#include <functional>

#include "database/KYNVW.h"
#include "fgs_sheet_support.h"
#include "frame_support.h"
#include "printing/fgs_options.h"
#include "support/gui/ScriptedDialog.h"

using namespace fgstest;
using namespace frametest;

namespace {

// Returns the text of one control by its id, so a script can compare what the user would read.
std::string Text(HWND dlg, int id) { return kyn::GetWindowTextString(GetDlgItem(dlg, id)); }
// Acts as a click on the control: the id goes in wParam and BN_CLICKED in the high word of lParam.
// SendMessage returns only after the dialog procedure has handled it, so the next line of a script
// can already read the result.
void Command(HWND dlg, int id) { SendMessage(dlg, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(0, BN_CLICKED)); }
// The default of -1 tells a key that was never written from a stored 0, which is how a test sees
// that nothing was saved.
int Key(const char* key) { return GetPrivateProfileInt("PrintFGS", key, -1, "KYNVW.INI"); }

class OptionsDialog : public ::testing::Test {
protected:
    void SetUp() override { RegisterPrintFGSTemplate(); }
    // Builds a family of `kids` children and runs the dialog for it with the script.
    int Run(int kids, const std::function<void(HWND)>& script, bool married = true) {
        kyntest::DatabaseBuilder db;
        family = AddFamily(db, kids);
        // An all-zero date stands for no marriage date. It has to be cleared before Build, which
        // makes the database the dialog reads.
        if (!married) db.MarriageAt(family.mrin).date = KYNDATE{};
        database.reset();  // back to the previous directory before the next one becomes current
        database = std::make_unique<kyntest::TestDatabase>(db.Build());
        // This global outlives a test, so every run sets it from the fixture's own member, which
        // starts at 1.
        iShowRINs = showRINs;
        // Filled afresh for each run, so a second run in one test doesn't inherit what the first
        // left. The dialog gets its address through lParam.
        data = FGSDialogData{family.mrin, {}};
        return kyntest::RunScriptedDialog(script, [&] {
            return DialogBoxParam(main.HInst(), MAKEINTRESOURCE(PRINT_FGS), main.Hwnd(), PRINTFGSDLGPROC,
                                  reinterpret_cast<LPARAM>(&data));
        });
    }
    // Members are built from here downwards and destroyed in reverse, so the profile is there
    // before the window and outlasts both window and database.
    Profile profile;
    MainWindow main;
    Family family;
    FGSDialogData data;
    std::unique_ptr<kyntest::TestDatabase> database;
    int showRINs = 1;
};

TEST_F(OptionsDialog, FreshProfileShowsTheFamily) {
    profile.SetDevice("PDF,pdf," + profile.Path());
    const int result = Run(2, [&](HWND dlg) {
        // With no [PrintFGS] keys stored, each option in the table comes up ticked.
        for (const FGSOption& option : FGS_OPTIONS)
            EXPECT_EQ(IsDlgButtonChecked(dlg, option.control), BST_CHECKED) << option.key;
        EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_FGS_ALL), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_FGS_SOME), BST_UNCHECKED);
        // The single ordinance boxes are greyed while the button for all of them is chosen.
        for (int id : kOrdinanceBoxes) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, id))) << id;
        const std::string husband = Text(dlg, IDC_FGS_HUSBAND);
        EXPECT_EQ(husband.rfind("John SMITH", 0), 0u) << husband;
        // The last four characters are " - 1", as the husband is RIN 1 in a one-family database.
        // The 4 holds only for a one-digit RIN.
        EXPECT_EQ(husband.substr(husband.size() - 4), " - " + std::to_string(family.husband));
        EXPECT_EQ(Text(dlg, IDC_FGS_MARRIED), "3 Apr 1915  MRIN:" + std::to_string(family.mrin));
        EXPECT_EQ(Text(dlg, IDC_FGS_CHILDREN), "2");
        EXPECT_EQ(Text(dlg, IDC_FGS_PAGES), "1");
        EXPECT_EQ(Text(dlg, IDC_FGS_PRINTER), "PDF on " + profile.Path());
        EXPECT_EQ(kyn::GetWindowTextString(dlg), "Print Family Group Sheet");
        Command(dlg, IDC_FGS_RINS);  // toggled, then cancelled: nothing is kept
        Command(dlg, IDCANCEL);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Key("RINsAndMRINs"), -1);  // Cancel writes nothing
}

TEST_F(OptionsDialog, WithoutShowRINsAndWithoutMarriageDate) {
    showRINs = 0;
    Run(0, [&](HWND dlg) {
        EXPECT_EQ(Text(dlg, IDC_FGS_HUSBAND).find(" - "), std::string::npos);
        // With iShowRINs at 0 the MRIN and the two spaces before it go as well, leaving the bare
        // date.
        EXPECT_EQ(Text(dlg, IDC_FGS_MARRIED), "3 Apr 1915");
        Command(dlg, IDCANCEL);
    });
    showRINs = 1;
    Run(
        0,
        [&](HWND dlg) {
            // Without a date the line starts at the MRIN, with no leading spaces.
            EXPECT_EQ(Text(dlg, IDC_FGS_MARRIED), "MRIN:" + std::to_string(family.mrin));
            EXPECT_EQ(Text(dlg, IDC_FGS_CHILDREN), "0");
            // A family without children still takes one page.
            EXPECT_EQ(Text(dlg, IDC_FGS_PAGES), "1");
            Command(dlg, IDCANCEL);
        },
        false);
}

TEST_F(OptionsDialog, NoPrinterShowsAnEmptyLine) {
    profile.SetDevice("");
    Run(0, [&](HWND dlg) {
        EXPECT_EQ(Text(dlg, IDC_FGS_PRINTER), " on ");
        Command(dlg, IDCANCEL);
    });
}

TEST_F(OptionsDialog, PageCountFollowsTheBoxes) {
    Run(4, [&](HWND dlg) {
        EXPECT_EQ(Text(dlg, IDC_FGS_PAGES), "2");  // 3 on page 1 with spouses and preparer
        // Each click toggles the box, and the count is worked out again at once. Unticking the
        // spouses makes room for the fourth child, so 2 pages become 1; the second click brings
        // back 2.
        Command(dlg, IDC_FGS_SPOUSES);
        EXPECT_EQ(Text(dlg, IDC_FGS_PAGES), "1");  // 4 on page 1
        Command(dlg, IDC_FGS_SPOUSES);
        EXPECT_EQ(Text(dlg, IDC_FGS_PAGES), "2");
        // The preparer is tried with the spouses ticked again, so this shows that either box alone
        // frees the place the fourth child needs.
        Command(dlg, IDC_FGS_PREPARER);
        EXPECT_EQ(Text(dlg, IDC_FGS_PAGES), "1");
        Command(dlg, IDC_FGS_PREPARER);
        EXPECT_EQ(Text(dlg, IDC_FGS_PAGES), "2");
        Command(dlg, IDOK);
    });
}

}  // namespace
