// Finding a person by name: the folding that ignores case and accents, the list lines and their
// order, and the GoTo Name dialog that puts the chosen person at position 1.
#include "database/name_index.h"
#include "viewer/FeaturesFixture.h"

using namespace viewertest;

namespace {

// Checks the search for a person by name from the bottom up: the folding of text, the form of one
// list line, the order and search of the index, and then the dialog that uses them. Index tests
// build a database and read it directly. Dialog tests queue a script before sending the command;
// it works the controls while the dialog is open and copies what it sees into the test's locals,
// which are compared after the dialog has closed.
TEST(FoldForSearch, CaseAndAccentsAreIgnored) {
    // Folding may lengthen a text: ß becomes ss, Œ becomes oe and Þ becomes th. Signs and the
    // Greek letter come back as they were.
    const std::pair<const char*, const char*> cases[] = {
        {"Brontë", "bronte"},
        {"ÉLISE", "elise"},
        {"Straße", "strasse"},
        {"Ærø", "aero"},
        {"Œuvre", "oeuvre"},
        {"Łódź", "lodz"},
        {"Þór", "thor"},
        {"Çağrı", "cagri"},
        {"O'Brien-Smith", "o'brien-smith"},
        {"α × 2", "α × 2"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FoldForSearch(c.first), c.second) << c.first;
}

// A missing part takes its punctuation with it: no surname means no comma, no date means no
// parentheses, and only the number is always there. The blank at the end of "3 Apr " is dropped
// too.
TEST(NameListText, Forms) {
    EXPECT_EQ(NameListText(12, "Smith", "John William", "12 Jan 1890"), "SMITH, John William (12 Jan 1890) - 12");
    EXPECT_EQ(NameListText(3, "Brontë", "Anne", ""), "BRONTË, Anne - 3");  // a to z upper-cased, as on screen
    EXPECT_EQ(NameListText(4, "", "Anne", "3 Apr "), "Anne (3 Apr) - 4");
    EXPECT_EQ(NameListText(5, "Doe", "", "Abt 1850"), "DOE (Abt 1850) - 5");
    EXPECT_EQ(NameListText(6, "", "", ""), " - 6");
}

class NameIndexTest : public ::testing::Test {
protected:
    // The code page is a setting shared by the whole process, so it is put back after each test to
    // 1252, the page the accented name below is encoded in.
    void TearDown() override { kyn::SetTextCodePage(1252); }
};

// Surnames compare folded, so "smith" mixes with "Smith", and Éclair stands between Abbot and
// Smith although its first byte in code page 1252 is higher than S. The year decides only between
// equal names: John of 1850 (2) precedes John of 1900 (1), and John without a year (3) follows
// both.
TEST_F(NameIndexTest, OrderedBySurnameGivenNamesAndBirthYear) {
    kyntest::DatabaseBuilder b;
    b.AddPerson({.surname = "smith", .given1 = "John", .birth = kyntest::Day(0, 0, 1900)});         // 1
    b.AddPerson({.surname = "Smith", .given1 = "John", .birth = kyntest::Day(5, 5, 1850)});         // 2
    b.AddPerson({.surname = "Smith", .given1 = "John"});                                            // 3: no year, last
    b.AddPerson({.surname = "Abbot", .given1 = "Zoe", .title = "Dame"});                            // 4
    // The skipped record still uses up number 5, so the next person is 6.
    b.AddPerson({.sex = '\0'});                                                                     // 5: empty, skipped
    b.AddPerson({.surname = kyntest::EncodeCp1252("Éclair"), .given1 = "Ann", .given2 = "Marie"});  // 6
    b.AddPerson({.surname = "Smith", .given1 = "Adam", .birth = kyntest::Day(0, 0, 1990)});         // 7
    b.AddEmptyPeople(1);
    b.SetNoise(3);
    kyntest::TestDatabase db(b.Build());
    const NameIndex index = NameIndex::Read();
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < index.size(); ++i) lines.push_back(index[i].text);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"ABBOT, Zoe - 4", "ÉCLAIR, Ann Marie - 6", "SMITH, Adam (1990) - 7",
                                        "SMITH, John (5 May 1850) - 2", "SMITH, John (1900) - 1", "SMITH, John - 3"}));

    struct Case {
        const char* query;
        std::vector<WORD> rins;
    };
    // Each word of the query must be found in the name, in any order, and part of a word is
    // enough. "john adam" finds nobody because no single person has both. Blanks and commas only
    // separate words, so a query of nothing else lists everyone. Results keep the index order, not
    // the order of RINs.
    const Case cases[] = {
        {"", {4, 6, 7, 2, 1, 3}},
        {"smi", {7, 2, 1, 3}},
        {"JOHN smith", {2, 1, 3}},
        {"eclair", {6}},
        {"ÉCLAIR, marie", {6}},
        {"ann mar", {6}},
        {"dame", {4}},  // the title is part of the name
        {"1850", {}},   // a date is not
        {"john adam", {}},
        {"  ,  ", {4, 6, 7, 2, 1, 3}},
    };
    for (const Case& c : cases) {
        std::vector<WORD> rins;
        // Find gives positions in the index, which have to be turned into RINs.
        for (std::size_t i : index.Find(c.query)) rins.push_back(index[i].RIN);
        EXPECT_EQ(rins, c.rins) << "query '" << c.query << "'";
    }
}

TEST_F(NameIndexTest, NoRecordFilesNoEntries) {
    kyntest::TempDir empty;
    // Read takes no path and looks in the current directory, so the empty folder is made current
    // first.
    kyntest::CurrentDirectory here(empty.Path());
    EXPECT_EQ(NameIndex::Read().size(), 0u);
}

// Control 101 is the edit box, 102 the list and 103 the count line. The helpers need a live
// dialog, so they are called from within a script.
class NameDialogTest : public FeaturesTest {
protected:
    std::string CountText(HWND hdlg) { return kyn::GetWindowTextString(GetDlgItem(hdlg, 103)); }
    std::vector<std::string> Listed(HWND hdlg) {
        std::vector<std::string> items;
        LRESULT count = SendDlgItemMessage(hdlg, 102, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // LB_GETTEXT is given no buffer size, so the buffer must hold the longest line and its
            // closing zero.
            char buffer[200] = {};
            SendDlgItemMessage(hdlg, 102, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
            items.push_back(buffer);
        }
        return items;
    }
    bool OkEnabled(HWND hdlg) { return IsWindowEnabled(GetDlgItem(hdlg, IDOK)) != 0; }
};

TEST_F(NameDialogTest, TypingNarrowsTheListAndOkShowsTheChosenPerson) {
    OpenViewer(SmallFamily(), "CodePage=437\n");
    std::vector<std::string> first, narrowed;
    std::string firstCount, noneCount, caption;
    bool okWithNone = true;
    kyn::PushDialogScript([&](HWND hdlg) {
        caption = kyn::GetWindowTextString(hdlg);
        first = Listed(hdlg);
        firstCount = CountText(hdlg);
        // Setting the text narrows the list at once, as typing does, so the count and the OK
        // button can be read straight away.
        SetDlgItemText(hdlg, 101, "xyz");
        noneCount = CountText(hdlg);
        okWithNone = OkEnabled(hdlg);
        SendMessage(hdlg, WM_COMMAND, IDOK, 0);  // Enter with nothing listed: the dialog stays
        SetDlgItemText(hdlg, 101, "cafe p");
        narrowed = Listed(hdlg);
        SendMessage(hdlg, WM_COMMAND, IDOK, 0);
    });
    Command(CMD_NAME);
    ASSERT_EQ(kyn::ShownDialogs().size(), 1u);
    EXPECT_EQ(kyn::ShownDialogs()[0].templateName, "GOTO_NAME");
    EXPECT_EQ(kyn::ShownDialogs()[0].result, 1);
    EXPECT_EQ(caption, "Goto Name:");
    EXPECT_EQ(first,
              (std::vector<std::string>{
                  "BLANC, Anne (1 Jan 1842) - 5", "CAFÉ, Jean (1 Jan 1870) - 2", "CAFÉ, Luc (1 Jan 1900) - 1",
                  "CAFÉ, Pierre (1 Jan 1840) - 4", "NOIR, Claire (1 Jan 1847) - 7", "ROUX, Marie (1 Jan 1872) - 3",
                  "ROUX, Paul (1 Jan 1845) - 6", "SEUL, Yves (1 Jan 1950) - 9", "VERT, Rose (1 Jan 1902) - 8"}));
    EXPECT_EQ(firstCount, "9 of 9 individuals");
    EXPECT_EQ(noneCount, "No one of 9 individuals has that name");
    EXPECT_FALSE(okWithNone);
    EXPECT_EQ(narrowed, std::vector<std::string>{"CAFÉ, Pierre (1 Jan 1840) - 4"});
    // The script selected nothing itself: OK took the one entry left after narrowing.
    EXPECT_EQ(Position1(), 4);
    EXPECT_EQ(TafelIndividual[1].Given1, "Pierre");
    // Choosing by name counts as a step, so Back returns to the person shown before.
    Command(CMD_BACK);
    EXPECT_EQ(Position1(), 1);
}

TEST_F(NameDialogTest, DoubleClickChoosesCancelDoesNot) {
    OpenViewer(SmallFamily());
    kyn::PushDialogScript([&](HWND hdlg) {
        SetDlgItemText(hdlg, 101, "roux");
        // List positions count from 0, so 1 is the second of the two people named Roux.
        SendDlgItemMessage(hdlg, 102, LB_SETCURSEL, 1, 0);
        // The notification code travels in the upper half of the last argument, and the control's
        // number in the one before.
        SendMessage(hdlg, WM_COMMAND, 102, MAKELPARAM(0, LBN_DBLCLK));
    });
    Command(CMD_NAME);
    EXPECT_EQ(Position1(), 6);  // ROUX, Paul, the second entry

    kyn::PushDialogScript([&](HWND hdlg) {
        SetDlgItemText(hdlg, 101, "seul");
        SendMessage(hdlg, WM_COMMAND, IDCANCEL, 0);
    });
    Command(CMD_NAME);
    EXPECT_EQ(Position1(), 6);
    EXPECT_EQ(kyn::ShownDialogs().back().result, 0);
}

// Up and Down typed in the edit box move the list's selection; Enter takes the selected entry.
TEST_F(NameDialogTest, ArrowsInTheEditBoxMoveTheListAndEnterTakesTheEntry) {
    OpenViewer(SmallFamily());
    std::vector<LRESULT> selections;
    kyn::PushDialogScript([&](HWND hdlg) {
        HWND edit = GetDlgItem(hdlg, 101);
        // The keys below are posted to the edit box, so the dialog must first be visible and have
        // the focus there.
        kyn::PumpEvents(5000, [&] { return IsWindowVisible(hdlg) && GetFocus() == edit; });
        ASSERT_EQ(GetFocus(), edit);
        SetDlgItemText(hdlg, 101, "roux");  // ROUX, Marie; ROUX, Paul
        auto selected = [&] { return SendDlgItemMessage(hdlg, 102, LB_GETCURSEL, 0, 0); };
        for (UINT key : {VK_DOWN, VK_DOWN, VK_UP, VK_DOWN}) {
            LRESULT before = selected();
            kyn::PostKey(edit, key);
            // A posted key takes effect only when events are pumped, so this waits for the
            // selection to change. Down on the last entry, position 1, changes nothing, so that
            // case is let through without a change.
            kyn::PumpEvents(5000, [&] { return selected() != before || (key == VK_DOWN && before == 1); });
            selections.push_back(selected());
        }
        kyn::PostKey(edit, VK_RETURN);
        kyn::PumpEvents(5000, [] { return TafelOneRIN == 6; });
    });
    Command(CMD_NAME);
    // The selection starts at 0: Down gives 1, the second Down stays at the end, Up gives 0 and
    // Down gives 1 again.
    EXPECT_EQ(selections, (std::vector<LRESULT>{1, 1, 0, 1}));
    EXPECT_EQ(kyn::ShownDialogs().back().result, 1);
    EXPECT_EQ(Position1(), 6);  // ROUX, Paul
}

TEST_F(NameDialogTest, GreyWithoutADatabase) {
    OpenViewer(SmallFamily());
    EXPECT_FALSE(Grey(CMD_NAME));
    Command(CMD_CLEAR);
    EXPECT_TRUE(Grey(CMD_NAME));
    Command(CMD_NAME);
    EXPECT_TRUE(kyn::ShownDialogs().empty());
}

TEST_F(NameDialogTest, AVeryLongListShowsItsFirstPart) {
    kyntest::DatabaseBuilder b;
    // Adding 10000 gives every name five digits, so text order equals number order: P10000 is RIN
    // 1 and P12099 is RIN 2100.
    for (int i = 0; i < 2100; ++i) b.AddPerson({.surname = "Many", .given1 = "P" + std::to_string(10000 + i)});
    OpenViewer(b);
    std::size_t listed = 0;
    std::string count, last;
    kyn::PushDialogScript([&](HWND hdlg) {
        listed = Listed(hdlg).size();
        count = CountText(hdlg);
        last = Listed(hdlg).back();
        // Matches P12090 to P12099, ten people with RINs 2091 to 2100. All lie beyond the 2000
        // lines listed before, so the search must cover the whole index and not just the visible
        // part.
        SetDlgItemText(hdlg, 101, "p1209");
        count += " / " + CountText(hdlg);
    });
    Command(CMD_NAME);
    EXPECT_EQ(listed, 2000u);
    EXPECT_EQ(last, "MANY, P11999 - 2000");
    EXPECT_EQ(count, "2100 of 2100 individuals: the first 2000 are listed / 10 of 2100 individuals");
}

}  // namespace
