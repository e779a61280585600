// The options dialog PRINT_PEDIGREE driven by scripts: what it shows and what OK and Cancel leave in
// [PrintPedigree] (the ordinance buttons, shared with PRINT_FGS, are tested in ordinance_options_test).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "database/KYNVW.h"
#include "frame_support.h"
#include "printing/PRINTPED.h"
#include "printing/ped_options.h"
#include "support/DatabaseBuilder.h"
#include "support/gui/ScriptedDialog.h"

using namespace frametest;

namespace {

std::string Text(HWND dlg, int id) { return kyn::GetWindowTextString(GetDlgItem(dlg, id)); }
// SendMessage returns only after the dialog procedure has handled the click, so a test can check
// the new state on its next line.
void Command(HWND dlg, int id) { SendMessage(dlg, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(0, BN_CLICKED)); }
// The default of -1 tells a key that was never written from one stored as 0 or 1.
int Key(const char* key) { return GetPrivateProfileInt("PrintPedigree", key, -1, "KYNVW.INI"); }
void SetKey(const char* key, int value) {
    WritePrivateProfileString("PrintPedigree", key, std::to_string(value).c_str(), "KYNVW.INI");
}

// Each test opens the real dialog through Run on a database of two people. The profile is set
// before Run, and stored keys and returned options are checked after it.
class PedOptionsDialog : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPrintPedigreeTemplate();
        kyntest::DatabaseBuilder db;
        // The order matters: John becomes RIN 1 and Mary RIN 2, the numbers Run hands to the
        // dialog as person and spouse.
        db.AddPerson({.surname = "Smith", .given1 = "John", .sex = 'M'});
        db.AddPerson({.surname = "Jones", .given1 = "Mary", .sex = 'F'});
        database = std::make_unique<kyntest::TestDatabase>(db.Build());
        iShowRINs = 1;
    }
    // iShowRINs is a global that outlives the fixture, so a test that clears it must not pass the
    // 0 on to later tests.
    void TearDown() override { iShowRINs = 1; }
    int Run(const std::function<void(HWND)>& script) {
        // The data is made anew for each run, so options read afterwards come from this dialog. It
        // is a member because the dialog gets its address and the tests read it after Run has
        // returned.
        data = PedigreeDialogData{1, 2, {}};
        return kyntest::RunScriptedDialog(script, [&] {
            return DialogBoxParam(main.HInst(), MAKEINTRESOURCE(PRINT_PEDIGREE), main.Hwnd(), PRINTPEDIGREEDLGPROC,
                                  reinterpret_cast<LPARAM>(&data));
        });
    }
    Profile profile;
    MainWindow main;
    PedigreeDialogData data;
    std::unique_ptr<kyntest::TestDatabase> database;
};

TEST_F(PedOptionsDialog, FreshProfileShowsPersonSpouseAndPrinter) {
    profile.SetDevice("PDF,pdf," + profile.Path());
    const int result = Run([&](HWND dlg) {
        EXPECT_EQ(kyn::GetWindowTextString(dlg), "Print Pedigree");
        // With no stored keys the defaults show: Cascading is the one box of the table that starts
        // cleared.
        for (const PedigreeOption& option : PEDIGREE_OPTIONS)
            EXPECT_EQ(IsDlgButtonChecked(dlg, option.control),
                      option.member == &PedigreeOptions::iCascading ? BST_UNCHECKED : BST_CHECKED)
                << option.key;
        EXPECT_EQ(Checks(dlg, kOrdinanceRadios), (std::vector<UINT>{1, 0, 0}));
        EXPECT_EQ(BoxesEnabled(dlg), std::vector<bool>(4, false));
        EXPECT_EQ(Text(dlg, IDC_PED_FOR), "John SMITH - 1");
        EXPECT_EQ(Text(dlg, IDC_PED_SPOUSE), "Mary JONES - 2");
        // The device entry holds name, driver and port; the text joins the first and last with "
        // on " and drops the driver.
        EXPECT_EQ(Text(dlg, IDC_PED_PRINTER), "PDF on " + profile.Path());
        Command(dlg, IDC_PED_RINS);  // toggled, then cancelled: nothing is kept
        EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_PED_RINS), BST_UNCHECKED);
        Command(dlg, IDCANCEL);
    });
    EXPECT_EQ(result, 0);
    // Still -1: Cancel left the key unwritten rather than storing the old value.
    EXPECT_EQ(Key("RINsAndMRINs"), -1);
}

TEST_F(PedOptionsDialog, WithoutShowRinsAndWithoutPrinter) {
    iShowRINs = 0;
    profile.SetDevice("");
    Run([&](HWND dlg) {
        // Only the "- 1" goes; the space after the surname stays, so the comparison needs it.
        EXPECT_EQ(Text(dlg, IDC_PED_FOR), "John SMITH ");
        EXPECT_EQ(Text(dlg, IDC_PED_PRINTER), " on ");
        Command(dlg, IDCANCEL);
    });
}

TEST_F(PedOptionsDialog, OkWritesTheTenBoxes) {
    const int result = Run([&](HWND dlg) {
        // Each command toggles a box from its default: Cascading goes from 0 to 1, the other two
        // from 1 to 0.
        Command(dlg, IDC_PED_CASCADING);
        Command(dlg, IDC_PED_SPOUSE_OF_1);
        Command(dlg, IDC_PED_COPYRIGHT);
        Command(dlg, IDOK);
    });
    EXPECT_EQ(result, 1);
    for (const PedigreeOption& option : PEDIGREE_OPTIONS) {
        const int want =
            (option.member == &PedigreeOptions::iSpouseOf1 || option.member == &PedigreeOptions::iCopyrightMessage) ? 0
                                                                                                                    : 1;
        EXPECT_EQ(Key(option.key), want) << option.key;
        // The member pointer of the same table row checks that OK gave the caller the value it
        // stored in the profile.
        EXPECT_EQ(data.options.*option.member, want) << option.key;
    }
}

// Without the record files the names stay as the template has them, but the boxes show what the
// profile holds, so that OK keeps it.
TEST_F(PedOptionsDialog, RecordFilesMissingKeepTheStoredOptions) {
    SetKey("RINsAndMRINs", 0);
    SetKey("Cascading", 1);
    database.reset();  // the current directory is no database now
    kyntest::TempDir empty;
    kyntest::CurrentDirectory here(empty.Path());
    Run([&](HWND dlg) {
        EXPECT_EQ(Text(dlg, IDC_PED_FOR), "Text");
        EXPECT_EQ(Text(dlg, IDC_PED_SPOUSE), "Text");
        EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_PED_RINS), BST_UNCHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_PED_CASCADING), BST_CHECKED);
        // PreparersInfo was not stored beforehand, so its box shows the default, and OK then
        // writes that 1 beside the two stored values.
        EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_PED_PREPARER), BST_CHECKED);
        Command(dlg, IDOK);
    });
    EXPECT_EQ(Key("RINsAndMRINs"), 0);
    EXPECT_EQ(Key("Cascading"), 1);
    EXPECT_EQ(Key("PreparersInfo"), 1);
}

}  // namespace
