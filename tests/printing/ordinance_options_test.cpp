// The ordinance buttons that both options dialogs share (ALL, NO, SOME and the four boxes), driven by
// scripts on each dialog in turn: what a profile shows, how the buttons change the boxes, and what OK
// writes to the dialog's own section.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/KYNVW.h"
#include "fgs_sheet_support.h"
#include "frame_support.h"
#include "printing/PRINTFGS.h"
#include "printing/PRINTPED.h"
#include "printing/fgs_options.h"
#include "printing/ped_options.h"
#include "support/DatabaseBuilder.h"

using namespace frametest;

namespace {

// Opens the dialog over its own data for the people `prepare` made; `endowment` receives the endowment
// flag the dialog left in its options.
using OpenDialog = int (*)(HINSTANCE inst, HWND owner, WORD record, int* endowment);

// One row for each dialog, so the same test body runs on both. The members are plain function
// pointers, so the lambdas in the table can capture nothing and get what they need as arguments.
struct OptionsDialog {
    const char* name;
    const char* section;
    void (*registerTemplate)();
    // The number returned is a RIN for the pedigree dialog and an MRIN for the family group sheet;
    // the fixture hands it back to `open` unchanged.
    WORD (*prepare)(kyntest::DatabaseBuilder& database);  // whom the dialog is for
    OpenDialog open;
};

const OptionsDialog kDialogs[] = {
    {"Pedigree", "PrintPedigree", RegisterPrintPedigreeTemplate,
     [](kyntest::DatabaseBuilder& db) -> WORD {
         const WORD rin = db.AddPerson({.surname = "Smith", .given1 = "John", .sex = 'M'});
         // Must directly follow John: `open` takes the second person to be the RIN after his.
         db.AddPerson({.surname = "Jones", .given1 = "Mary", .sex = 'F'});
         return rin;
     },
     [](HINSTANCE inst, HWND owner, WORD rin, int* endowment) {
         PedigreeDialogData data{rin, static_cast<WORD>(rin + 1), {}};
         const int result = DialogBoxParam(inst, MAKEINTRESOURCE(PRINT_PEDIGREE), owner, PRINTPEDIGREEDLGPROC,
                                           reinterpret_cast<LPARAM>(&data));
         *endowment = data.options.iEndowment;
         return result;
     }},
    {"FamilyGroupSheet", "PrintFGS", RegisterPrintFGSTemplate,
     [](kyntest::DatabaseBuilder& db) -> WORD { return fgstest::AddFamily(db, 1).mrin; },
     [](HINSTANCE inst, HWND owner, WORD mrin, int* endowment) {
         // The options start out zeroed; the endowment flag is copied out after the dialog returns
         // because `data` ends with this call.
         FGSDialogData data{mrin, {}};
         const int result =
             DialogBoxParam(inst, MAKEINTRESOURCE(PRINT_FGS), owner, PRINTFGSDLGPROC, reinterpret_cast<LPARAM>(&data));
         *endowment = data.options.iEndowment;
         return result;
     }},
};

// In the order of kOrdinanceBoxes, so {0, 1, 0, 0} means Endowment alone both in Checks() and in
// Stored().
const char* const kKeys[] = {"Baptism", "Endowment", "SealingToParent", "SealingToSpouse"};

// Sends the notification to the dialog without clicking the button, so a changed check mark is the
// work of the dialog procedure. SendMessage returns after the message is handled, so the script
// can test the result on its next line.
void Command(HWND dlg, int id) { SendMessage(dlg, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(0, BN_CLICKED)); }

class OrdinanceButtons : public ::testing::TestWithParam<OptionsDialog> {
protected:
    void SetUp() override {
        GetParam().registerTemplate();
        kyntest::DatabaseBuilder db;
        record_ = GetParam().prepare(db);
        database_ = std::make_unique<kyntest::TestDatabase>(db.Build());
    }
    // A missing key reads as -1, which differs from both stored flags, 0 and 1.
    int Key(const char* key) const { return GetPrivateProfileInt(GetParam().section, key, -1, "KYNVW.INI"); }
    void SetKey(const char* key, int value) const {
        WritePrivateProfileString(GetParam().section, key, std::to_string(value).c_str(), "KYNVW.INI");
    }
    // The script is queued first because DialogBoxParam returns only once the dialog has ended.
    // Scripts therefore finish with IDOK or IDCANCEL.
    int Run(const std::function<void(HWND)>& script) {
        kyn::PushDialogScript(script);
        return GetParam().open(main_.HInst(), main_.Hwnd(), record_, &endowment_);
    }
    std::vector<int> Stored() const {
        std::vector<int> stored;
        for (const char* key : kKeys) stored.push_back(Key(key));
        return stored;
    }
    // Declared first, so the temporary configuration directory is set before the window exists and
    // is removed only after the window and the database are gone.
    Profile profile_;
    MainWindow main_;
    std::unique_ptr<kyntest::TestDatabase> database_;
    WORD record_ = 0;
    // Neither 0 nor 1, so a flag never received would show.
    int endowment_ = -1;
};

TEST_P(OrdinanceButtons, NoneSomeAndAllSetTheBoxesAndOkStoresThem) {
    // Four zeros make the dialog open on NO, with its boxes clear and disabled.
    for (const char* key : kKeys) SetKey(key, 0);
    EXPECT_EQ(Run([&](HWND dlg) {
                  EXPECT_EQ(Checks(dlg, kOrdinanceRadios), (std::vector<UINT>{0, 1, 0}));
                  EXPECT_EQ(Checks(dlg, kOrdinanceBoxes), std::vector<UINT>(4, 0));
                  EXPECT_EQ(BoxesEnabled(dlg), std::vector<bool>(4, false));
                  Command(dlg, IDC_PRINT_SOME);  // enabled, still clear
                  EXPECT_EQ(Checks(dlg, kOrdinanceRadios), (std::vector<UINT>{0, 0, 1}));
                  EXPECT_EQ(BoxesEnabled(dlg), std::vector<bool>(4, true));
                  EXPECT_EQ(Checks(dlg, kOrdinanceBoxes), std::vector<UINT>(4, 0));
                  Command(dlg, IDC_PRINT_BAPTISM);
                  EXPECT_EQ(Checks(dlg, kOrdinanceBoxes), (std::vector<UINT>{1, 0, 0, 0}));
                  Command(dlg, IDC_PRINT_ALL);  // all checked and disabled; SOME keeps the checks
                  EXPECT_EQ(Checks(dlg, kOrdinanceBoxes), std::vector<UINT>(4, 1));
                  EXPECT_EQ(BoxesEnabled(dlg), std::vector<bool>(4, false));
                  Command(dlg, IDC_PRINT_SOME);
                  EXPECT_EQ(Checks(dlg, kOrdinanceBoxes), std::vector<UINT>(4, 1));
                  Command(dlg, IDC_PRINT_NONE);
                  EXPECT_EQ(Checks(dlg, kOrdinanceBoxes), std::vector<UINT>(4, 0));
                  Command(dlg, IDC_PRINT_SOME);
                  // NO has just cleared the boxes, so this click leaves Endowment as the only one
                  // checked when OK stores them.
                  Command(dlg, IDC_PRINT_ENDOWMENT);
                  Command(dlg, IDOK);
              }),
              1);
    EXPECT_EQ(Stored(), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(endowment_, 1);

    // One of four: SOME with that box; ALL and NO store four equal flags whatever the boxes held.
    struct Case {
        int button;
        int stored;
    };
    // Both cases need the mixed flags {0, 1, 0, 0} on opening: the first finds them stored by the
    // run above, the second gets them from the reset at the end of the loop body.
    for (const Case c : {Case{IDC_PRINT_ALL, 1}, Case{IDC_PRINT_NONE, 0}}) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(Run([&](HWND dlg) {
                      EXPECT_EQ(Checks(dlg, kOrdinanceRadios), (std::vector<UINT>{0, 0, 1}));
                      EXPECT_EQ(Checks(dlg, kOrdinanceBoxes), (std::vector<UINT>{0, 1, 0, 0}));
                      EXPECT_EQ(BoxesEnabled(dlg), std::vector<bool>(4, true));
                      Command(dlg, c.button);
                      EXPECT_EQ(BoxesEnabled(dlg), std::vector<bool>(4, false));
                      Command(dlg, IDOK);
                  }),
                  1);
        // ALL gives {1, 1, 1, 1} and NO gives {0, 0, 0, 0}.
        EXPECT_EQ(Stored(), std::vector<int>(4, c.stored));
        for (const char* key : kKeys) SetKey(key, 0);
        SetKey("Endowment", 1);  // mixed again
    }
    // Cancel keeps what was stored.
    Run([&](HWND dlg) {
        Command(dlg, IDC_PRINT_ALL);
        Command(dlg, IDCANCEL);
    });
    // The mixed flags come from the last reset in the loop; had Cancel written the boxes, all four
    // would read 1.
    EXPECT_EQ(Stored(), (std::vector<int>{0, 1, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(BothOptionsDialogs, OrdinanceButtons, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<OptionsDialog>& param) {
                             // Becomes part of the test's name, where GoogleTest accepts no spaces
                             // and needs each name to be unique.
                             return std::string(param.param.name);
                         });

}  // namespace
