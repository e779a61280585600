// The Open, Go-to-RIN, About and family dialogs: scripted for their rules, and once each as a real
// modal dialog driven by posted keys and clicks, with the built controls held against the template.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "pedigree/UPDATETAFEL.h"
#include "platform/commdlg/commdlg.h"
#include "platform/user/inspect.h"
#include "support/gui/ScriptedDialog.h"
#include "viewer/ViewerFixture.h"
#include "viewer/dialogs.h"
#include "viewer/resources.h"

using namespace viewertest;

namespace {

// Fixture for the dialog tests. Scripted tests go through RunScripted, while the tests at the end
// use RunReal; both start the dialog by template name with DialogBox.
class DialogTest : public ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        // Comes after the base set-up and before any test body, because the tests pass template
        // names such as "OPEN" or "FAMILY" to DialogBox.
        RegisterViewerResources();
    }

    // Runs `tmpl` with `proc`, handing the dialog to `script` (which ends it or leaves it to be cancelled).
    int RunScripted(const char* tmpl, DLGPROC proc, const std::function<void(HWND)>& script) {
        // The result is DialogBox's own: these tests expect 1 when the dialog was accepted and 0
        // when it was cancelled. The dialog is modal, so a script may capture the test's locals by
        // reference; it has finished before this returns.
        return kyntest::RunScriptedDialog(script, [&] { return DialogBox(hInst, tmpl, nullptr, proc); });
    }

    // Fills the pedigree table from `directory` for `rin`, as the main window does.
    void ShowInPedigree(const std::string& directory, WORD rin) {
        // UPDATETAFEL gets a RIN but no path, so the change of directory has to come first.
        chdir(directory);
        // Set by hand because these tests create no main window that would open the database.
        AreFilesOpened = 1;
        // Positions count 1 for the person and 2 and 3 for the generation before, so 3 stands for
        // two full generations.
        iMaxShownTafel = 3;
        UPDATETAFEL(rin);
    }
};

// The grey state of OK is how these dialogs show whether the present input can be accepted, so
// most tests check it after each change.
bool OkEnabled(HWND hdlg) { return IsWindowEnabled(GetDlgItem(hdlg, IDOK)) != 0; }
// Sends a control notification in the 16-bit layout: the id alone in wParam, the code in the high
// word of lParam and 0 where the control's handle would be. LBN_DBLCLK (2) from control 105
// arrives as wParam 105, lParam 0x20000.
void Notify(HWND hdlg, int id, WORD code) {
    SendMessage(hdlg, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(0, code));
}
// Replaces the whole text and sends EN_CHANGE itself, so the dialog's check of its input runs
// before this returns and OK can be tested on the next line.
void TypeInto(HWND hdlg, int id, const std::string& text) {
    SetDlgItemText(hdlg, id, text.c_str());
    Notify(hdlg, id, EN_CHANGE);
}
// Returns the entries in the order the control holds them, so tests can check sorting as well as
// content. List boxes and combo boxes use different message numbers; `combo` must match the
// control. A count of 0 or an error (-1) gives an empty vector.
std::vector<std::string> ListItems(HWND hdlg, int id, bool combo = false) {
    std::vector<std::string> items;
    LRESULT count = SendDlgItemMessage(hdlg, id, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // LB_GETTEXT and CB_GETLBTEXT are told no buffer size, so entries in these tests must fit
        // in 199 bytes and the terminator.
        char buffer[200] = {};
        SendDlgItemMessage(hdlg, id, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(buffer));
        items.push_back(buffer);
    }
    return items;
}
// The files hold a single "x" and are no readable database. That is enough for the Open dialog
// tests, where the names decide whether OK is enabled.
void TouchFiles(const std::string& directory, std::initializer_list<const char*> names) {
    for (const char* name : names) kyntest::WriteFile(directory + "/" + name, "x");
}

}  // namespace

// ---- Open ------------------------------------------------------------------------------------------

TEST_F(DialogTest, OpenAcceptsADatabaseDirectoryAtOnce) {
    struct Case {
        std::vector<const char*> files;
        // Whether OK is enabled as soon as the dialog opens.
        bool ok;
    };
    // The last case has the person and marriage files, but NAMADD2.DAT does not begin with
    // "name2", so one missing file is enough to grey OK.
    const Case cases[] = {
        {{"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"}, true},
        {{"Indiv2.dat", "marr2.DAT", "NAME2X.DAT"}, true},  // any case; NAME2X also begins with "name2"
        {{"INDIV2.DAT", "MARR2.DAT", "NAMADD2.DAT"}, false},
    };
    for (const Case& c : cases) {
        // A new directory for each case keeps the files of one case from counting in the next.
        kyntest::TempDir dir;
        // TouchFiles takes an initializer_list, which cannot be made from a vector, so the names
        // go in one at a time.
        for (const char* f : c.files) TouchFiles(dir.Path(), {f});
        chdir(dir.Path());
        bool enabled = false;
        std::string shown;
        int result = RunScripted("OPEN", OPENDLGPROC, [&](HWND hdlg) {
            // Read before IDOK is sent: that ends the dialog, and its controls go with it.
            enabled = OkEnabled(hdlg);
            shown = DlgItemString(hdlg, 201);
            SendMessage(hdlg, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(enabled, c.ok);
        EXPECT_EQ(shown, dir.Path());
        EXPECT_EQ(result, 1);  // the current directory, typed as shown, is always accepted
        EXPECT_EQ(getcwd(), dir.Path());
        // `dir` goes out of scope here, so the process leaves that directory first.
        chdir(startDir);
    }
}

// OK has two meanings in this dialog. When the edit box names another place, OK goes there and the
// dialog stays open; when it names the current directory, OK accepts it and ends the dialog with
// 1.
TEST_F(DialogTest, OpenVisitsATypedPlaceBeforeAcceptingIt) {
    kyntest::TempDir start;
    TouchFiles(database.Path(), {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"});
    chdir(start.Path());
    kyn::PushMessageBoxAnswer(IDOK);  // the message naming the missing place
    int result = RunScripted("OPEN", OPENDLGPROC, [&](HWND hdlg) {
        EXPECT_FALSE(OkEnabled(hdlg));
        // Typing does not look at the path: a place that does not exist still enables OK, and is
        // found missing when OK is sent.
        TypeInto(hdlg, 201, start.Path() + "/missing");
        EXPECT_TRUE(OkEnabled(hdlg));
        SendMessage(hdlg, WM_COMMAND, IDOK, 0);  // no such place: nothing moves
        EXPECT_EQ(getcwd(), start.Path());
        // After the failed visit the edit box is back at the current directory. That holds no
        // database, so OK turns grey again.
        EXPECT_EQ(DlgItemString(hdlg, 201), start.Path());
        EXPECT_FALSE(OkEnabled(hdlg));

        TypeInto(hdlg, 201, database.Path());
        SendMessage(hdlg, WM_COMMAND, IDOK, 0);  // visited, still open
        EXPECT_EQ(getcwd(), database.Path());
        EXPECT_EQ(DlgItemString(hdlg, 220), database.Path());
        EXPECT_EQ(DlgItemString(hdlg, 201), database.Path());
        // The text again equals the current directory, but this time the three files are there, so
        // OK stays enabled and the next IDOK accepts.
        EXPECT_TRUE(OkEnabled(hdlg));
        SendMessage(hdlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(getcwd(), database.Path());
}

// Browse... enters the folder chosen in the desktop's chooser as a typed one is: visited, and OK
// then opens it; a cancelled chooser changes nothing.
TEST_F(DialogTest, OpenBrowseEntersTheChosenFolder) {
    kyntest::TempDir start;
    TouchFiles(database.Path(), {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"});
    chdir(start.Path());
    // The choices are used in the order they are pushed: the first press of Browse... gets the
    // cancelled one, the second the database directory.
    kyn::PushFileChoice({false, ""});
    kyn::PushFileChoice({true, database.Path()});
    int result = RunScripted("OPEN", OPENDLGPROC, [&](HWND hdlg) {
        // A failing ASSERT leaves just this lambda, not the test; the dialog is then left to be
        // cancelled and the checks after RunScripted still run.
        ASSERT_NE(GetDlgItem(hdlg, 203), nullptr);
        EXPECT_EQ(kyn::GetWindowTextString(GetDlgItem(hdlg, 203)), "&Browse...");
        SendMessage(hdlg, WM_COMMAND, 203, 0);  // cancelled
        EXPECT_EQ(getcwd(), start.Path());
        SendMessage(hdlg, WM_COMMAND, 203, 0);
        EXPECT_EQ(getcwd(), database.Path());
        EXPECT_EQ(DlgItemString(hdlg, 220), database.Path());
        EXPECT_TRUE(OkEnabled(hdlg));
        SendMessage(hdlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(result, 1);
}

// A place that cannot be listed is named in a message; "~" and "~/x" are the home directory.
TEST_F(DialogTest, OpenNamesAMissingPlaceAndKnowsTheHomeDirectory) {
    kyntest::TempDir home;
    std::filesystem::create_directory(home.Path() + "/kyn");
    TouchFiles(home.Path() + "/kyn", {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"});
    const char* savedHome = std::getenv("HOME");
    // Copied before setenv, which may change or free the text getenv pointed to. A HOME that was
    // not set is kept as an empty string.
    const std::string previousHome = savedHome ? savedHome : "";
    setenv("HOME", home.Path().c_str(), 1);
    chdir(database.Path());
    kyn::PushMessageBoxAnswer(IDOK);
    RunScripted("OPEN", OPENDLGPROC, [&](HWND hdlg) {
        TypeInto(hdlg, 201, "/no/such/place");
        SendMessage(hdlg, WM_COMMAND, IDOK, 0);
        // The box is answered from the queue inside SendMessage, so it is already recorded here.
        // The count is checked before element 0 is read.
        ASSERT_EQ(kyn::ShownMessageBoxes().size(), 1u);
        EXPECT_NE(kyn::ShownMessageBoxes()[0].text.find("/no/such/place"), std::string::npos);
        EXPECT_EQ(getcwd(), database.Path());

        TypeInto(hdlg, 201, "~");
        SendMessage(hdlg, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(getcwd(), home.Path());
        TypeInto(hdlg, 201, "~/kyn");
        SendMessage(hdlg, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(getcwd(), home.Path() + "/kyn");
        EXPECT_TRUE(OkEnabled(hdlg));
        // Still the one message from the missing place: neither "~" nor "~/kyn" raised another.
        EXPECT_EQ(kyn::ShownMessageBoxes().size(), 1u);
        SendMessage(hdlg, WM_COMMAND, IDCANCEL, 0);
    });
    setenv("HOME", previousHome.c_str(), 1);
}

// 24,000 entries come sorted as one list (a bench figure tells how long it takes).
TEST_F(DialogTest, OpenListsAVeryLargeDirectorySorted) {
    // 7919 is a prime that does not divide 24000, so the product modulo 24000 takes each value
    // from 0 to 23999 once: 24,000 different names, created out of order (f0, f7919, f15838,
    // f23757, f7676, ...). The largest product, about 190 million, fits an int.
    for (int i = 0; i < 24000; ++i)
        kyntest::WriteFile(database.Path() + "/f" + std::to_string((i * 7919) % 24000) + ".dat", "");
    TouchFiles(database.Path(), {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"});
    chdir(database.Path());
    RunScripted("OPEN", OPENDLGPROC, [&](HWND hdlg) {
        std::vector<std::string> files = ListItems(hdlg, 200);
        // The 24,000 numbered files and the three database files.
        ASSERT_EQ(files.size(), 24003u);
        // The expected order compares character by character without regard to case, not by
        // number: f10.dat comes before f2.dat, and INDIV2.DAT after all the f names.
        EXPECT_TRUE(std::is_sorted(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
            return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                // The casts matter because tolower is undefined for negative values, which a plain
                // char can hold for bytes above 127.
                return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
            });
        }));
        EXPECT_TRUE(OkEnabled(hdlg));
        SendMessage(hdlg, WM_COMMAND, IDCANCEL, 0);
    });
}

// Without a database OK is grey and the typing starts in the edit box; Enter there visits the place.
TEST_F(DialogTest, OpenStartsInTheEditBoxWhenOkIsGrey) {
    TouchFiles(database.Path(), {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"});
    kyntest::TempDir start;
    chdir(start.Path());
    const std::string target = database.Path();
    int result = RunScripted("OPEN", OPENDLGPROC, [&](HWND hdlg) {
        HWND edit = GetDlgItem(hdlg, 201);
        // The focus is settled while events are handled, so the test waits for it; the ASSERT
        // below reports a wait that ran out.
        kyn::PumpEvents(5000, [&] { return IsWindowVisible(hdlg) && GetFocus() == edit; });
        ASSERT_EQ(GetFocus(), edit);
        EXPECT_FALSE(OkEnabled(hdlg));
        SetDlgItemText(hdlg, 201, target.c_str());
        // The key is posted, not sent: nothing happens until PumpEvents runs, and the wait ends as
        // soon as the directory has changed.
        kyn::PostKey(edit, VK_RETURN);
        kyn::PumpEvents(5000, [&] { return getcwd() == target; });
        EXPECT_EQ(getcwd(), target);
        EXPECT_TRUE(IsWindow(hdlg));  // visited, not yet accepted
        SendMessage(hdlg, WM_COMMAND, IDCANCEL, 0);
    });
    // Visiting the database did not count as accepting it: the cancel still gives 0.
    EXPECT_EQ(result, 0);
}

// In the directory list a selection only writes the name into the edit box, while a double click
// enters the directory. The names stand in brackets in the list but not in the edit box.
TEST_F(DialogTest, OpenWalksTheDirectoryList) {
    kyntest::TempDir top;
    std::string inner = top.Path() + "/family";
    std::filesystem::create_directories(inner);
    // Names that begin with a dot are left out of the list, except "..", the way up.
    std::filesystem::create_directories(top.Path() + "/.hidden");
    // The file list must stay empty although this file exists: a .txt file is not shown there.
    kyntest::WriteFile(top.File("note.txt"), "");
    kyntest::DatabaseBuilder db;
    db.AddPerson({.surname = "X"});
    db.Write(inner);
    ASSERT_EQ(chdir(top.Path()), 0);

    int result = RunScripted("OPEN", OPENDLGPROC, [&](HWND hdlg) {
        std::vector<std::string> dirs = ListItems(hdlg, 202);
        EXPECT_TRUE(Contains(dirs, "[family]"));
        EXPECT_TRUE(Contains(dirs, "[..]"));
        EXPECT_FALSE(Contains(dirs, "[.hidden]"));
        EXPECT_TRUE(ListItems(hdlg, 200).empty());

        // LB_FINDSTRING looks for a prefix, and -1 starts the search at the top. The closing
        // bracket in the text keeps "[family]" from matching a longer name.
        LRESULT index =
            SendDlgItemMessage(hdlg, 202, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("[family]"));
        // LB_SETCURSEL does not notify the dialog, so the selection change has to be sent
        // separately.
        SendDlgItemMessage(hdlg, 202, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        Notify(hdlg, 202, LBN_SELCHANGE);
        EXPECT_EQ(DlgItemString(hdlg, 201), "family/");
        Notify(hdlg, 202, LBN_DBLCLK);
        EXPECT_EQ(getcwd(), inner);
        EXPECT_TRUE(OkEnabled(hdlg));
        EXPECT_EQ(DlgItemString(hdlg, 201), inner);

        // The list now shows the entries of `inner`, so the index found earlier no longer applies.
        index = SendDlgItemMessage(hdlg, 202, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("[..]"));
        SendDlgItemMessage(hdlg, 202, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        Notify(hdlg, 202, LBN_DBLCLK);
        EXPECT_EQ(getcwd(), top.Path());
        EXPECT_FALSE(OkEnabled(hdlg));
        SendMessage(hdlg, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(result, 0);
}

// ---- Go to RIN ---------------------------------------------------------------------------------------

TEST_F(DialogTest, GoToRinEnablesOkOnlyInRange) {
    struct Case {
        // Goes into MaxRINNumber before the dialog opens; the prompt and the accepted range follow
        // from it.
        LONG highest;
        const char* prompt;
        std::vector<std::pair<const char*, bool>> texts;
    };
    // The first case tests both ends of the range and texts that are no number. In the second the
    // highest RIN exceeds what a 16-bit WORD holds, so the limit is 65535. Cut to 16 bits, 70000
    // would become 4464 (70000 - 65536), which is itself valid, so 70000 must be refused before it
    // is narrowed.
    const Case cases[] = {
        {499,
         "Enter a RIN between 1 and 499",
         {{"499", true}, {"500", false}, {"1", true}, {"0", false}, {"", false}, {"abc", false}, {"-5", false}}},
        {70000, "Enter a RIN between 1 and 65535", {{"65535", true}, {"70000", false}, {"4464", true}}},
    };
    for (const Case& c : cases) {
        MaxRINNumber = c.highest;
        // 9 differs from the "1" the edit box starts with and from the 42 typed later, so a write
        // that comes too early shows up.
        TafelOneRIN = 9;
        int result = RunScripted("GOTO_RIN", GOTORINDLGPROC, [&](HWND hdlg) {
            EXPECT_EQ(kyn::GetWindowTextString(hdlg), "Goto RIN:");
            EXPECT_EQ(DlgItemString(hdlg, 120), c.prompt);
            EXPECT_EQ(DlgItemString(hdlg, 101), "1");
            EXPECT_TRUE(OkEnabled(hdlg));
            // Close in the system menu is grey, yet IDCANCEL still ends the dialog with 0, as the
            // last run of this test shows.
            EXPECT_EQ(GetMenuState(GetSystemMenu(hdlg, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
            for (const auto& [text, ok] : c.texts) {
                SCOPED_TRACE(text);
                TypeInto(hdlg, 101, text);
                EXPECT_EQ(OkEnabled(hdlg), ok);
            }
            // Out of range in both cases. The message reaches the dialog procedure without passing
            // through the button, so the grey state alone does not stop it; the procedure has to
            // refuse by itself.
            TypeInto(hdlg, 101, "70000");
            SendMessage(hdlg, WM_COMMAND, IDOK, 0);  // Enter on a grey OK: nothing happens
            EXPECT_EQ(TafelOneRIN, 9);
            TypeInto(hdlg, 101, "42");
            SendMessage(hdlg, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(result, 1);
        EXPECT_EQ(TafelOneRIN, 42);
    }
    // MaxRINNumber is still 70000 here. Cancelling leaves the 42 of the last accepted run in
    // place.
    EXPECT_EQ(RunScripted("GOTO_RIN", GOTORINDLGPROC, [](HWND hdlg) { SendMessage(hdlg, WM_COMMAND, IDCANCEL, 0); }),
              0);
    EXPECT_EQ(TafelOneRIN, 42);
}

// ---- About ---------------------------------------------------------------------------------------------

TEST_F(DialogTest, AboutClosesOnlyWithOk) {
    // Answers the box that button 100 opens. It is queued beforehand because the box is shown
    // inside SendMessage.
    kyn::PushMessageBoxAnswer(IDOK);
    int result = RunScripted("ABOUT", ABOUTDLGPROC, [](HWND hdlg) {
        SendMessage(hdlg, WM_COMMAND, IDCANCEL, 0);  // Esc
        EXPECT_TRUE(IsWindowVisible(hdlg));
        SendMessage(hdlg, WM_COMMAND, 100, 0);
        ASSERT_EQ(kyn::ShownMessageBoxes().size(), 1u);
        EXPECT_EQ(kyn::ShownMessageBoxes()[0].caption, "My thanks to...");
        // MB_OK is 0, so equality also means that no icon or other flag was given.
        EXPECT_EQ(kyn::ShownMessageBoxes()[0].type, MB_OK);
        SendMessage(hdlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(result, 1);
}

// ---- Family ----------------------------------------------------------------------------------------------

TEST_F(DialogTest, FamilyWithSeveralSpouses) {
    kyntest::DatabaseBuilder db;
    // RINs are given in the order of the AddPerson calls: the man is 1, the wives 2, 3 and 4, the
    // children 5 and 6. The expected texts below rely on this.
    WORD man = db.AddPerson({.surname = "Hart", .given1 = "Hal", .sex = 'M'});
    WORD w1 = db.AddPerson({.surname = "Ash", .given1 = "Ada", .sex = 'F'});
    WORD w2 = db.AddPerson({.surname = "Birch", .given1 = "Bea", .sex = 'F'});
    WORD w4 = db.AddPerson({.surname = "Dunn", .given1 = "Dot", .sex = 'F'});
    WORD c1 = db.AddPerson({.surname = "Hart", .given1 = "Cy", .sex = 'M'});
    WORD c2 = db.AddPerson({.surname = "Hart", .given1 = "Di", .sex = 'F'});
    db.AddMarriage({.husband = man,
                    .wife = w1,
                    .children = {c1, c2},
                    .date = kyntest::Day(1, 5, 1900),
                    .place = {"Leeds", "", "", "England"}});
    db.AddMarriage({.husband = man, .wife = w2, .date = kyntest::Day(2, 6, 1910)});
    db.AddMarriage({.husband = man, .wife = 0});  // spouse not recorded: ends the list
    db.AddMarriage({.husband = man, .wife = w4});
    db.Write(database.Path());
    ShowInPedigree(database.Path(), man);
    // The family shown is that of the person at this position of the pedigree table; position 1
    // holds the man.
    FamilyBoxTafel = 1;
    TafelOneRIN = man;

    int result = RunScripted("FAMILY", FAMILYDLGPROC, [&](HWND hdlg) {
        EXPECT_EQ(GetDlgItem(hdlg, 110), nullptr);
        EXPECT_EQ(DlgItemString(hdlg, 101), "Hal HART - 1  and");
        // Dot DUNN - 4 is missing, because her marriage was added after the one without a spouse.
        EXPECT_EQ(ListItems(hdlg, 102, true), (std::vector<std::string>{"Ada ASH - 2", "Bea BIRCH - 3"}));
        EXPECT_EQ(SendDlgItemMessage(hdlg, 102, CB_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(DlgItemString(hdlg, 103), "1 May 1900");
        // The two empty parts of the place leave no stray commas.
        EXPECT_EQ(DlgItemString(hdlg, 104), "Leeds, England");
        EXPECT_EQ(DlgItemString(hdlg, 107), "2 Children");
        // The children come in the reverse of the order recorded in the marriage (c1, c2), so
        // index 1 below is Cy, RIN 5.
        EXPECT_EQ(ListItems(hdlg, 105), (std::vector<std::string>{"Di HART - 6", "Cy HART - 5"}));
        EXPECT_FALSE(OkEnabled(hdlg));

        SendDlgItemMessage(hdlg, 105, LB_SETCURSEL, 1, 0);
        Notify(hdlg, 105, LBN_SELCHANGE);
        EXPECT_TRUE(OkEnabled(hdlg));

        SendDlgItemMessage(hdlg, 102, CB_SETCURSEL, 1, 0);  // the second wife: no children
        // The change of spouse refills the date, place and children, and the selected child is
        // dropped with the old list, so OK turns grey.
        Notify(hdlg, 102, CBN_SELCHANGE);
        EXPECT_FALSE(OkEnabled(hdlg));
        EXPECT_EQ(DlgItemString(hdlg, 103), "2 Jun 1910");
        EXPECT_EQ(DlgItemString(hdlg, 104), "");
        EXPECT_EQ(DlgItemString(hdlg, 107), "No Children");
        EXPECT_TRUE(ListItems(hdlg, 105).empty());
        // Unlike in the Go-to-RIN dialog, OK without a selection does end this dialog, but with 0
        // and without touching TafelOneRIN.
        SendMessage(hdlg, WM_COMMAND, IDOK, 0);  // no child selected
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(TafelOneRIN, man);

    // Choosing a child: OK with a selection, or a double click.
    for (bool doubleClick : {false, true}) {
        result = RunScripted("FAMILY", FAMILYDLGPROC, [&](HWND hdlg) {
            SendDlgItemMessage(hdlg, 105, LB_SETCURSEL, 1, 0);
            if (doubleClick) {
                Notify(hdlg, 105, LBN_DBLCLK);
            } else {
                Notify(hdlg, 105, LBN_SELCHANGE);
                SendMessage(hdlg, WM_COMMAND, IDOK, 0);
            }
        });
        EXPECT_EQ(result, 1);
        // Index 1 of the reversed list is c1, not c2.
        EXPECT_EQ(TafelOneRIN, c1);
        // Put back so that the second round cannot pass on the value left by the first.
        TafelOneRIN = man;
    }
}

// Down in the children list with nothing selected selects the first child, with one child too.
TEST_F(DialogTest, FamilyChildrenListDownSelectsTheFirstChild) {
    for (int children : {1, 2}) {
        kyntest::DatabaseBuilder db;
        WORD man = db.AddPerson({.surname = "Hart", .given1 = "Hal", .sex = 'M'});
        WORD wife = db.AddPerson({.surname = "Ash", .given1 = "Ada", .sex = 'F'});
        std::vector<WORD> kids;
        for (int i = 0; i < children; ++i)
            kids.push_back(db.AddPerson({.surname = "Hart", .given1 = "K" + std::to_string(i)}));
        db.AddMarriage({.husband = man, .wife = wife, .children = kids});
        db.Write(database.Path());
        ShowInPedigree(database.Path(), man);
        FamilyBoxTafel = 1;
        TafelOneRIN = man;
        // -2 is neither an index nor LB_ERR (-1), so a script that stops early is told apart from
        // a list with no selection.
        LRESULT selected = -2;
        RunScripted("FAMILY", FAMILYDLGPROC, [&](HWND hdlg) {
            HWND list = GetDlgItem(hdlg, 105);
            kyn::PumpEvents(5000, [&] { return IsWindowVisible(hdlg); });
            ASSERT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
            kyn::PostKey(list, VK_DOWN);
            // The posted key is handled while events are pumped; the wait ends once anything is
            // selected, and the test then checks that it is index 0.
            kyn::PumpEvents(5000, [&] { return SendMessage(list, LB_GETCURSEL, 0, 0) != LB_ERR; });
            selected = SendMessage(list, LB_GETCURSEL, 0, 0);
            SendMessage(hdlg, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(selected, 0) << children << " children";
    }
}

// A place too long for its line shows whole in a tooltip, as it is written (no markup read), and a
// screen reader reads it once: the tooltip is no description besides the name.
TEST_F(DialogTest, FamilyLongPlaceShowsWholeInItsTooltipAsWritten) {
    kyntest::DatabaseBuilder db;
    WORD man = db.AddPerson({.surname = "Hart", .given1 = "Hal", .sex = 'M'});
    WORD wife = db.AddPerson({.surname = "Ash", .given1 = "Ada", .sex = 'F'});
    db.AddMarriage({.husband = man,
                    .wife = wife,
                    .place = {"<b>Bold</b> Abby", "Westminster City", "Greater London", "United Kingdom"}});
    db.Write(database.Path());
    ShowInPedigree(database.Path(), man);
    FamilyBoxTafel = 1;
    const std::string place = "<b>Bold</b> Abby, Westminster City, Greater London, United Kingdom";
    std::string tip;
    kyn::AccessibleNode node;
    RunScripted("FAMILY", FAMILYDLGPROC, [&](HWND hdlg) {
        HWND line = GetDlgItem(hdlg, 104);
        // The tooltip is asked for at a point inside the line, so the dialog must be on screen
        // before the rectangle is read.
        kyn::PumpEvents(5000, [&] { return IsWindowVisible(hdlg); });
        RECT r;
        GetClientRect(line, &r);
        tip = kyn::ToolTipAt(line, r.right / 2, r.bottom / 2);
        node = kyn::AccessibleTree(line);
        SendMessage(hdlg, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(tip, place);
    EXPECT_EQ(node.name, place);
    EXPECT_EQ(node.description, "");
}

TEST_F(DialogTest, FamilySpouseLineCases) {
    struct Case {
        const char* what;
        char sex;        // the person's sex byte
        bool isHusband;  // recorded as husband (else as wife) of the first marriage
        // When false, the marriage records 0 in the spouse's place; Sam is in the database but not
        // in the marriage.
        bool spouseKnown;
        int showRins;
        // Expected texts of controls 101, 110 and 107.
        std::string person, spouse, count;
    };
    // With RINs off only the number goes, not the spaces around it: "Pat POE " and "  and" give
    // three spaces in a row. In the two cases without a recorded sex, the side of the marriage Pat
    // stands on tells which person is the spouse.
    const Case cases[] = {
        {"one marriage", 'M', true, true, 1, "Pat POE - 1  and", "Sam SOO - 2", "1 Child"},
        {"rins off", 'M', true, true, 0, "Pat POE   and", "Sam SOO ", "1 Child"},
        {"sex not recorded, husband", 'U', true, true, 1, "Pat POE - 1  and", "Sam SOO - 2", "1 Child"},
        {"sex not recorded, wife", ' ', false, true, 1, "Pat POE - 1  and", "Sam SOO - 2", "1 Child"},
        {"spouse unknown", 'F', false, false, 1, "Pat POE - 1  and", "(Spouse unknown)", "1 Child"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left behind, such as iShowRINs.
        ResetViewerState();
        kyntest::TempDir dir;
        kyntest::DatabaseBuilder db;
        WORD pat = db.AddPerson({.surname = "Poe", .given1 = "Pat", .sex = c.sex});
        WORD sam = db.AddPerson({.surname = "Soo", .given1 = "Sam", .sex = 'M'});
        WORD kid = db.AddPerson({.surname = "Poe", .given1 = "Kit", .sex = 'F'});
        WORD other = c.spouseKnown ? sam : 0;
        db.AddMarriage({.husband = c.isHusband ? pat : other,
                        .wife = c.isHusband ? other : pat,
                        .children = {kid},
                        .date = kyntest::Day(0, 0, 1950, 1)});
        db.Write(dir.Path());
        ShowInPedigree(dir.Path(), pat);
        iShowRINs = c.showRins;
        FamilyBoxTafel = 1;
        RunScripted("FAMILY", FAMILYDLGPROC, [&](HWND hdlg) {
            // With one marriage the combo box is the control that is gone, the reverse of the test
            // with several spouses.
            EXPECT_EQ(GetDlgItem(hdlg, 102), nullptr);
            EXPECT_EQ(DlgItemString(hdlg, 101), c.person);
            EXPECT_EQ(DlgItemString(hdlg, 110), c.spouse);
            // The date has neither day nor month, so just the year is shown; the last argument of
            // Day, 1, gives the "Abt".
            EXPECT_EQ(DlgItemString(hdlg, 103), "Abt 1950");
            EXPECT_EQ(DlgItemString(hdlg, 107), c.count);
            EXPECT_EQ(ListItems(hdlg, 105).size(), 1u);
        });
        chdir(startDir);
    }
}

// ---- Real modal dialogs ------------------------------------------------------------------------------------

namespace {

// A DLGPROC is a plain function pointer and cannot capture, so the handle and the wrapped
// procedure are kept at file scope. One real dialog can run at a time.
HWND g_dialog = nullptr;
DLGPROC g_realProc = nullptr;
BOOL RecordingProc(HWND hdlg, UINT messg, WPARAM wParam, LPARAM lParam) {
    // DialogBox does not return until the dialog has closed, so WM_INITDIALOG is where the steps
    // get the handle from. The message is still passed on, and the procedure's answer returned
    // unchanged, because it decides the initial focus.
    if (messg == WM_INITDIALOG) g_dialog = hdlg;
    return g_realProc(hdlg, messg, wParam, lParam);
}

using Steps = std::vector<std::function<void(HWND)>>;

// Schedules step `i` and, once it has run, the next: each acts when the dialog holds the keyboard.
void ScheduleStep(std::shared_ptr<const Steps> steps, std::size_t i) {
    if (i >= steps->size()) return;
    // The lambdas run after this call has returned, so they hold the shared pointer by value,
    // which keeps the list alive until the last step. The step number in the text counts from 1.
    kyn::WhenReady(
        "the dialog for step " + std::to_string(i + 1), [] { return kyn::HasKeyboard(g_dialog); },
        [steps, i] {
            (*steps)[i](g_dialog);
            // The next step is scheduled after this one has run, so input posted by one step can
            // be handled before the next one looks at the result.
            ScheduleStep(steps, i + 1);
        });
}

// Runs a real modal loop; `steps` run one after another from the event loop while the dialog is up.
int RunReal(HINSTANCE hInst, const char* tmpl, DLGPROC proc, Steps steps) {
    // Cleared so that the first step waits for the new dialog and not for the handle of an earlier
    // one.
    g_dialog = nullptr;
    g_realProc = proc;
    // Has to come before DialogBox, which blocks until the dialog ends.
    ScheduleStep(std::make_shared<const Steps>(std::move(steps)), 0);
    return DialogBox(hInst, tmpl, nullptr, RecordingProc);
}

// The built controls match the template: kind and rectangle of every addressed control, the text
// of those the dialog does not replace.
void ExpectMatchesTemplate(HWND hdlg, const DLGTEMPLATEDEF& tmpl, std::initializer_list<int> replaced) {
    for (const DLGITEMDEF& item : tmpl.items) {
        // Controls with id -1, such as fixed labels, share that id and cannot be looked up one by
        // one.
        if (item.id == -1) continue;
        HWND control = GetDlgItem(hdlg, item.id);
        if (!control) continue;  // destroyed by the dialog (the family dialog keeps one spouse control)
        SCOPED_TRACE(item.id);
        EXPECT_EQ(kyn::ControlKindOf(control), item.kind);
        // The low four bits of a static control's style give its type; the other bits are flags
        // and are masked off first.
        if (item.kind == ControlKind::Static && (item.style & 0xF) == SS_ICON) continue;  // sized by its icon
        // The template measures in dialog units, the built control in pixels, so the wanted
        // rectangle is converted before the edges are compared.
        RECT want = kyn::DialogUnitsToPixels(item.x, item.y, item.cx, item.cy);
        RECT got = kyn::ControlRect(control);
        EXPECT_EQ(got.left, want.left);
        EXPECT_EQ(got.top, want.top);
        EXPECT_EQ(got.right, want.right);
        EXPECT_EQ(got.bottom, want.bottom);
        bool isReplaced = std::find(replaced.begin(), replaced.end(), item.id) != replaced.end();
        // The content of list and combo boxes comes from data, not from the template's text.
        if (!isReplaced && item.kind != ControlKind::ListBox && item.kind != ControlKind::ComboBox) {
            EXPECT_EQ(kyn::GetWindowTextString(control), item.text);
        }
    }
}

}  // namespace

TEST_F(DialogTest, RealOpenDialog) {
    TouchFiles(database.Path(), {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"});
    chdir(database.Path());
    int result = RunReal(hInst, "OPEN", OPENDLGPROC,
                         {[](HWND hdlg) {
                              // 201 and 220 are filled with the current directory when the dialog
                              // opens.
                              ExpectMatchesTemplate(hdlg, OpenDialogTemplate(), {201, 220});
                          },
                          [](HWND hdlg) { kyn::PostClick(GetDlgItem(hdlg, IDOK), 5, 5); }});
    EXPECT_EQ(result, 1);
    EXPECT_EQ(getcwd(), database.Path());
}

TEST_F(DialogTest, RealGoToRinDialog) {
    // Puts the five digits typed below within the range, so that Enter is accepted.
    MaxRINNumber = 65535;
    std::string typed;
    int result =
        RunReal(hInst, "GOTO_RIN", GOTORINDLGPROC,
                {[](HWND hdlg) {
                     ExpectMatchesTemplate(hdlg, GotoRinDialogTemplate(), {101, 120});
                 },
                 [](HWND hdlg) { kyn::PostChar(GetDlgItem(hdlg, 101), "123456"); },  // the sixth digit does not go in
                 [&](HWND hdlg) { typed = DlgItemString(hdlg, 101); },
                 [](HWND hdlg) { kyn::PostKey(GetDlgItem(hdlg, 101), VK_RETURN); }});
    // The typed digits replace the "1" the box starts with; had they been added to it, the result
    // would be 11234.
    EXPECT_EQ(typed, "12345");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(TafelOneRIN, 12345);
}

TEST_F(DialogTest, RealAboutDialog) {
    // Read in a step of its own after the key was posted, so that the event loop can handle Esc
    // first.
    bool openAfterEsc = false;
    int result = RunReal(hInst, "ABOUT", ABOUTDLGPROC,
                         {[](HWND hdlg) { ExpectMatchesTemplate(hdlg, AboutDialogTemplate(), {}); },
                          [](HWND hdlg) { kyn::PostKey(hdlg, VK_ESCAPE); },
                          [&](HWND hdlg) { openAfterEsc = IsWindowVisible(hdlg) != 0; },
                          [](HWND hdlg) { kyn::PostClick(GetDlgItem(hdlg, IDOK), 5, 5); }});
    EXPECT_TRUE(openAfterEsc);
    EXPECT_EQ(result, 1);
}

TEST_F(DialogTest, RealFamilyDialog) {
    kyntest::DatabaseBuilder db;
    WORD pat = db.AddPerson({.surname = "Poe", .given1 = "Pat", .sex = 'M'});
    WORD sue = db.AddPerson({.surname = "Soo", .given1 = "Sue", .sex = 'F'});
    WORD kid = db.AddPerson({.surname = "Poe", .given1 = "Kit", .sex = 'F'});
    db.AddMarriage({.husband = pat, .wife = sue, .children = {kid}});
    db.Write(database.Path());
    ShowInPedigree(database.Path(), pat);
    FamilyBoxTafel = 1;
    bool okAfterClick = false;
    int result = RunReal(hInst, "FAMILY", FAMILYDLGPROC,
                         {[](HWND hdlg) {
                              // These texts come from the database. With a single marriage the
                              // combo box 102 no longer exists, and the comparison skips it.
                              ExpectMatchesTemplate(hdlg, FamilyDialogTemplate(), {101, 103, 104, 107, 110});
                          },
                          [](HWND hdlg) { kyn::PostClick(GetDlgItem(hdlg, 105), 8, 6); },
                          [&](HWND hdlg) { okAfterClick = OkEnabled(hdlg); },
                          [](HWND hdlg) { kyn::PostClick(GetDlgItem(hdlg, 105), 8, 6, false, true); }});
    // A single click on the child is enough to enable OK; the double click in the last step then
    // chooses the child and ends the dialog with 1.
    EXPECT_TRUE(okAfterClick);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(TafelOneRIN, kid);
}
