// What a screen reader reads of the viewer, through Qt's accessibility API as its AT-SPI bridge reads
// it: the main window and its pedigree (a box per filled position with its full texts, the default
// action, the events of a keyboard move, the focus frame, the tooltip), the status bar, the menu
// items, and the labels and roles of every dialog's controls.
#include <functional>

#include "platform/user/inspect.h"
#include "viewer/ViewerFixture.h"
#include "viewer/commands.h"

using namespace viewertest;

namespace {

const char kVictoriaDetails[] =
    "Born 24 May 1819, Kensington, London, England; died 22 Jan 1901, Osborne House, Isle of Wight";

// Victoria (RIN 1) and her husband Albert (3); her father Edward (2), no mother on record; his father
// George (4), of whom only the death is known.
kyntest::DatabaseBuilder Victoria() {
    kyntest::DatabaseBuilder db;
    WORD victoria = db.AddPerson({.surname = "Hanover",
                                  .given1 = "Victoria",
                                  .sex = 'F',
                                  .birth = kyntest::Day(24, 5, 1819),
                                  .birthPlace = {"Kensington", "London", "", "England"},
                                  .death = kyntest::Day(22, 1, 1901),
                                  .deathPlace = {"Osborne House", "", "", "Isle of Wight"}});
    WORD edward = db.AddPerson({.surname = "Hanover", .given1 = "Edward", .birth = kyntest::Day(2, 11, 1767)});
    WORD albert = db.AddPerson({.surname = "Saxe-Coburg", .given1 = "Albert"});
    WORD george = db.AddPerson({.surname = "Hanover", .given1 = "George", .death = kyntest::Day(25, 10, 1760)});
    db.AddMarriage({.husband = edward, .children = {victoria}});
    db.AddMarriage({.husband = albert, .wife = victoria});
    db.AddMarriage({.husband = george, .children = {edward}});
    return db;
}

const kyn::AccessibleNode* Find(const kyn::AccessibleNode& root, const std::string& role, const std::string& name) {
    for (const kyn::AccessibleNode* node : kyn::AccessibleNodes(root))
        if (node->role == role && node->name == name) return node;
    return nullptr;
}

std::vector<std::string> Names(const std::vector<kyn::AccessibleNode>& nodes) {
    std::vector<std::string> names;
    for (const kyn::AccessibleNode& node : nodes) names.push_back(node.role + ": " + node.name);
    return names;
}

POINT Middle(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class AccessibilityTest : public ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        kyn::RecordAccessibleEvents();
    }
    void OpenVictoria() {
        Victoria().Write(database.Path());
        WriteAutoOpenIni(database.Path(), 1, "Generations=3\n");
        ASSERT_NE(CreateViewer(), nullptr);
        ShowWindow(hwnd, SW_SHOW);
        UpdateWindow(hwnd);
    }
    kyn::AccessibleNode Pedigree() {
        const kyn::AccessibleNode tree = kyn::AccessibleTree(hwnd);
        const kyn::AccessibleNode* pane = Find(tree, "Pane", "Pedigree");
        return pane ? *pane : kyn::AccessibleNode{};
    }
    bool EventSeen(const std::vector<kyn::AccessibleEventRecord>& events, const std::string& type,
                   const std::string& role, const std::string& name) {
        return std::any_of(events.begin(), events.end(), [&](const kyn::AccessibleEventRecord& e) {
            return e.type == type && e.role == role && e.name == name;
        });
    }
};

TEST_F(AccessibilityTest, PedigreeShowsABoxPerFilledPositionWithItsFullTexts) {
    OpenVictoria();
    const kyn::AccessibleNode tree = kyn::AccessibleTree(hwnd);
    EXPECT_EQ(tree.role, "Window");
    EXPECT_EQ(tree.name, "KYN Viewer - [" + database.Path() + "]");

    kyn::AccessibleNode pane = Pedigree();
    // Position 3 (no mother) and the deeper empty positions are not there.
    EXPECT_EQ(Names(pane.children),
              (std::vector<std::string>{"Button: Victoria HANOVER, RIN 1", "Button: Albert SAXE-COBURG, RIN 3",
                                        "Button: Edward HANOVER, RIN 2", "Button: George HANOVER, RIN 4",
                                        "StatusBar: " + std::string(DefaultStatusLine)}));
    ASSERT_EQ(pane.children.size(), 5u);
    EXPECT_EQ(pane.children[0].description, kVictoriaDetails);
    EXPECT_EQ(pane.children[1].description, "Spouse");
    EXPECT_EQ(pane.children[2].description, "Born 2 Nov 1767");
    EXPECT_EQ(pane.children[3].description, "Died 25 Oct 1760");
    EXPECT_EQ(pane.children[0].actions, (std::vector<std::string>{"Press", "ShowMenu"}));

    // The tooltip over a box is the same full text; an empty position has none.
    const POINT one = Middle(rectHitArea[1]);
    EXPECT_EQ(kyn::ToolTipAt(hwnd, one.x, one.y), std::string("Victoria HANOVER, RIN 1\n") + kVictoriaDetails);
    const POINT three = Middle(rectHitArea[3]);
    EXPECT_EQ(kyn::ToolTipAt(hwnd, three.x, three.y), "");

    // RINs hidden: the names as the boxes show them, without their RIN.
    Command(CMD_SHOW_RINS);
    pane = Pedigree();
    ASSERT_FALSE(pane.children.empty());
    EXPECT_EQ(pane.children[0].name, "Victoria HANOVER");
    EXPECT_EQ(kyn::ToolTipAt(hwnd, one.x, one.y), std::string("Victoria HANOVER\n") + kVictoriaDetails);
}

// Texts from a database are data: a name or place that looks like markup shows as it is written.
TEST_F(AccessibilityTest, TooltipShowsMarkupInTheTextsAsWritten) {
    kyntest::DatabaseBuilder db;
    db.AddPerson({.surname = "<i>X</i>",
                  .given1 = "<h1>Big",
                  .birth = kyntest::Day(1, 2, 1900),
                  .birthPlace = {"<b>Bold</b>", "", "", "A&amp;B"}});
    db.Write(database.Path());
    WriteAutoOpenIni(database.Path(), 1, "Generations=2\n");
    ASSERT_NE(CreateViewer(), nullptr);
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    const POINT one = Middle(rectHitArea[1]);
    EXPECT_EQ(kyn::ToolTipAt(hwnd, one.x, one.y), "<h1>Big <I>X</I>, RIN 1\nBorn 1 Feb 1900, <b>Bold</b>, A&amp;B");
}

TEST_F(AccessibilityTest, DefaultActionIsTheClickAndShowMenuTheRightClick) {
    OpenVictoria();
    ASSERT_TRUE(kyn::DoAccessibleAction(hwnd, {0, 2}, "Press"));  // Edward's box in the pedigree pane
    ASSERT_TRUE(kyn::WaitUntil("Edward at position 1", [] { return TafelIndividual[1].RIN == 2; }));
    EXPECT_EQ(TafelIndividual[2].RIN, 4);

    // Show menu on Edward (now at position 1) is the right click: his family.
    kyn::PushDialogScript([](HWND hdlg) { EndDialog(hdlg, 0); });
    ASSERT_TRUE(kyn::DoAccessibleAction(hwnd, {0, 0}, "ShowMenu"));
    ASSERT_TRUE(kyn::WaitUntil("the family dialog", [] { return !kyn::ShownDialogs().empty(); }));
    EXPECT_EQ(kyn::ShownDialogs()[0].templateName, "FAMILY");
}

TEST_F(AccessibilityTest, KeyboardMovesTheFocusAndSaysWhoIsAtPositionOne) {
    OpenVictoria();
    SetFocus(hwnd);
    ASSERT_TRUE(kyn::WaitUntil("the main window with the keyboard", [this] { return kyn::HasKeyboard(hwnd); }));
    kyn::PumpEvents(20);
    kyn::TakeAccessibleEvents();

    kyn::PostKey(hwnd, VK_RIGHT);  // the father to position 1
    ASSERT_TRUE(kyn::WaitUntil("Edward at position 1", [] { return TafelIndividual[1].RIN == 2; }));
    std::vector<kyn::AccessibleEventRecord> events = kyn::TakeAccessibleEvents();
    EXPECT_TRUE(EventSeen(events, "NameChanged", "Button", "Edward HANOVER, RIN 2"));
    EXPECT_TRUE(EventSeen(events, "Focus", "Button", "Edward HANOVER, RIN 2"));
    EXPECT_EQ(kyn::GetAccessibleFocus(hwnd), 1);
    kyn::AccessibleNode pane = Pedigree();
    ASSERT_FALSE(pane.children.empty());
    EXPECT_TRUE(pane.children[0].focused);

    // Tab goes on to the next box (George, his father) and shows the focus frame there: over the
    // window's image, which stays as the paint left it.
    kyn::PostKey(hwnd, VK_TAB);
    ASSERT_TRUE(kyn::WaitUntil("the focus on position 2", [this] { return kyn::GetAccessibleFocus(hwnd) == 2; }));
    events = kyn::TakeAccessibleEvents();
    EXPECT_TRUE(EventSeen(events, "Focus", "Button", "George HANOVER, RIN 4"));
    const RECT frame = rectHitArea[2];
    auto blackOnTop = [&](bool grab) {
        int black = 0;
        for (int x = frame.left; x < frame.right; ++x)
            black += (grab ? kyn::GetGrabPixel(hwnd, x, frame.top) : kyn::GetBackingPixel(hwnd, x, frame.top)) == 0;
        return black;
    };
    EXPECT_GT(blackOnTop(true), (frame.right - frame.left) / 3);
    EXPECT_EQ(blackOnTop(false), 0);

    // Enter on it is its click.
    kyn::PostKey(hwnd, VK_RETURN);
    ASSERT_TRUE(kyn::WaitUntil("George at position 1", [] { return TafelIndividual[1].RIN == 4; }));
    EXPECT_TRUE(EventSeen(kyn::TakeAccessibleEvents(), "Focus", "Button", "George HANOVER, RIN 4"));
}

TEST_F(AccessibilityTest, StatusBarTextChangesAreAnnounced) {
    OpenVictoria();
    kyn::TakeAccessibleEvents();
    SendMessage(hwnd, WM_MENUSELECT, CMD_PRIMARY, MAKELPARAM(MF_HILITE, 0));
    const std::string help = "Puts the primary person in the first position of the pedigree";
    EXPECT_TRUE(EventSeen(kyn::TakeAccessibleEvents(), "NameChanged", "StatusBar", help));
    EXPECT_NE(Find(kyn::AccessibleTree(hwnd), "StatusBar", help), nullptr);

    Command(CMD_STATUS_BAR);  // off: no status bar to read
    EXPECT_EQ(Pedigree().children.back().role, "Button");
}

TEST_F(AccessibilityTest, MenuItemsAreNamedWithoutTheirKeys) {
    OpenVictoria();
    const kyn::AccessibleNode tree = kyn::AccessibleTree(hwnd);
    EXPECT_NE(Find(tree, "MenuItem", "Open..."), nullptr);
    EXPECT_NE(Find(tree, "MenuItem", "Exit"), nullptr);
    for (const kyn::AccessibleNode* node : kyn::AccessibleNodes(tree))
        EXPECT_EQ(node->name.find('\t'), std::string::npos) << node->name;
}

// Every dialog of the viewer and the print commands: each edit box, list and combo box has a name or
// a label, the ordinance and output choices are radio buttons, and a group box holds its controls.
TEST_F(AccessibilityTest, DialogControlsAreLabelledAndRadioButtonsAreRadioButtons) {
    OpenVictoria();
    struct Case {
        UINT command;
        const char* dialog;
        std::vector<std::pair<std::string, std::string>> labelled;  // control role, its label
    };
    const Case cases[] = {
        {CMD_OPEN, "OPEN", {{"EditableText", "New Directory:"}, {"List", "Directories:"}, {"List", "Data Files:"}}},
        {CMD_RIN, "GOTO_RIN", {{"EditableText", "Enter a RIN between 1 and 4"}}},  // as the dialog words it
        {CMD_NAME, "GOTO_NAME", {{"EditableText", "Type any part of a name:"}}},
        {CMD_CHILDREN, "FAMILY", {{"List", "No Children"}}},  // the label counts them
        {CMD_ABOUT, "ABOUT", {}},
        {CMD_PRINT_SETUP, "#", {{"List", "Printer:"}, {"ComboBox", "Paper:"}}},
        {CMD_PRINT_FGS, "#", {}},
        {CMD_PRINT_PEDIGREE, "#", {}},
        {CMD_DESCENDANTS, "DESCENDANTS", {{"EditableText", "Generations:"}, {"List", "Descendants:"}}},
        {CMD_PRINT_DESCENDANTS, "#", {}},
        {CMD_PRINT_BOOK, "#", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        kyn::ResetScripting();
        kyn::AccessibleNode dialog;
        kyn::PushDialogScript([&dialog](HWND hdlg) {
            dialog = kyn::AccessibleTree(hdlg);
            SendMessage(hdlg, WM_COMMAND, IDCANCEL, 0);
        });
        Command(c.command);
        ASSERT_FALSE(kyn::ShownDialogs().empty());
        EXPECT_EQ(kyn::ShownDialogs()[0].templateName.substr(0, std::string(c.dialog).size()), c.dialog);
        EXPECT_EQ(dialog.role, "Dialog");
        // (A combo box's own drop-down list is its child, not a control of the dialog.)
        std::function<void(const kyn::AccessibleNode&)> check = [&](const kyn::AccessibleNode& node) {
            if (node.role == "EditableText" || node.role == "List" || node.role == "ComboBox") {
                EXPECT_TRUE(!node.name.empty() || !node.labelledBy.empty()) << node.role << " without a name";
            }
            if (node.role != "ComboBox")
                for (const kyn::AccessibleNode& child : node.children) check(child);
        };
        check(dialog);
        const std::vector<const kyn::AccessibleNode*> nodes = kyn::AccessibleNodes(dialog);
        for (const auto& [role, label] : c.labelled) {
            const bool found = std::any_of(nodes.begin(), nodes.end(), [&](const kyn::AccessibleNode* n) {
                // Qt's lists have a name but no relations; on this
                // desktop a combo box's name is its choice.
                const bool named = n->name == label || role == "ComboBox";
                const bool related = n->labelledBy == std::vector<std::string>{label};
                return n->role == role && named && (role == "List" || related);
            });
            EXPECT_TRUE(found) << role << " labelled " << label;
        }
        if (c.command == CMD_NAME) {
            EXPECT_NE(Find(dialog, "List", "Names found"), nullptr);
        }
        if (c.command == CMD_PRINT_FGS || c.command == CMD_PRINT_PEDIGREE) {
            const kyn::AccessibleNode* group = Find(dialog, "Grouping", "LDS Ordinance Information");
            ASSERT_NE(group, nullptr);
            std::vector<std::string> radios;
            for (const kyn::AccessibleNode& child : group->children)
                if (child.role == "RadioButton" && child.checkable) radios.push_back(child.name);
            EXPECT_EQ(radios, (std::vector<std::string>{"Print ALL ordinances", "Print NO ordinances",
                                                        "Print SOME ordinances"}));
            EXPECT_EQ(Find(dialog, "CheckBox", "Print ALL ordinances"), nullptr);
        }
        if (c.command == CMD_PRINT_SETUP) {
            const kyn::AccessibleNode* group = Find(dialog, "Grouping", "Where the PDF printer saves");
            ASSERT_NE(group, nullptr);
            EXPECT_NE(Find(*group, "RadioButton", "One file per document in a folder"), nullptr);
            EXPECT_NE(Find(*group, "Button", "Browse..."), nullptr);
        }
    }
}

}  // namespace
