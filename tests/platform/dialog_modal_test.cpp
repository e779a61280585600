// Modal and modeless runs: a modal dialog driven by key and mouse events posted once it is up, scripted
// dialogs and message boxes with their records, real message boxes, a watchdog that ends a dialog
// nobody answers, and a click on a modeless dialog's button taken by a PeekMessage loop as printing's
// abort procedure runs it.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/user/script.h"
#include "platform/windows.h"
#include "user_test_window.h"

namespace {

HWND g_dialog = nullptr;
std::string g_typed;

BOOL EntryDlgProc(HWND hdlg, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        g_dialog = hdlg;
        SetDlgItemText(hdlg, 101, "1");
        SendDlgItemMessage(hdlg, 101, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
        SetFocus(GetDlgItem(hdlg, 101));
        return FALSE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            g_typed = kyn::GetWindowTextString(GetDlgItem(hdlg, 101));
            EndDialog(hdlg, 1);
        } else if (wParam == IDCANCEL) {
            SetWindowText(hdlg, "cancelled");
            EndDialog(hdlg, 0);
        }
        return TRUE;
    default: return FALSE;
    }
}

// Like an About box: only OK ends it.
BOOL OkOnlyDlgProc(HWND hdlg, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        g_dialog = hdlg;
        return TRUE;
    }
    if (message == WM_COMMAND && wParam == IDOK) {
        EndDialog(hdlg, 1);
        return TRUE;
    }
    return FALSE;
}

// Acts once the dialog of the running DialogBox holds the keyboard.
void WhenDialogUp(std::function<void()> act) {
    kyn::WhenReady(
        "the modal dialog", [] { return kyn::HasKeyboard(g_dialog); }, std::move(act));
}

int g_stops = 0;
BOOL PrintingDlgProc(HWND hdlg, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) {
        EnableMenuItem(GetSystemMenu(hdlg, FALSE), SC_CLOSE, MF_GRAYED);
        return TRUE;
    }
    if (message == WM_COMMAND) {
        ++g_stops;
        DestroyWindow(hdlg);
        return TRUE;
    }
    return FALSE;
}

class ModalTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        DLGTEMPLATEDEF entry;
        entry.x = 10, entry.y = 10, entry.cx = 190, entry.cy = 43;
        entry.caption = "Go to any RIN:";
        entry.items = {
            {ControlKind::Edit, ES_CENTER | WS_BORDER | WS_TABSTOP, 101, "EDIT", 51, 21, 34, 11},
            {ControlKind::Button, BS_DEFPUSHBUTTON | WS_TABSTOP, 1, "&OK", 142, 4, 40, 15},
            {ControlKind::Button, BS_PUSHBUTTON | WS_TABSTOP, 2, "&Cancel", 142, 24, 40, 15},
        };
        kyn::RegisterDialogResource("ENTRY", entry);
        kyn::RegisterDialogResource(4, entry);
        DLGTEMPLATEDEF printing;
        printing.x = 26, printing.y = 26, printing.cx = 275, printing.cy = 45;
        printing.caption = "Now printing";
        printing.items = {
            {ControlKind::Static, SS_CENTER, 100, "Now Printing...", 17, 8, 245, 10},
            {ControlKind::Button, BS_DEFPUSHBUTTON, 2, "&Stop Printing", 96, 26, 83, 15},
        };
        kyn::RegisterDialogResource(6, printing);
    }
    void SetUp() override {
        kyn::ResetScripting();
        g_dialog = nullptr;
        g_typed.clear();
    }
};

TEST_F(ModalTest, RealInputDrivesTheModalLoop) {
    // Keys: type over the selected "1" and press Enter.
    WhenDialogUp([] {
        kyn::PostChar(GetDlgItem(g_dialog, 101), "42");
        kyn::PostKey(g_dialog, VK_RETURN);
    });
    EXPECT_EQ(DialogBox(nullptr, "ENTRY", nullptr, EntryDlgProc), 1);
    EXPECT_EQ(g_typed, "42");
    EXPECT_FALSE(IsWindow(g_dialog));

    // The mouse: a click on Cancel.
    g_dialog = nullptr;
    WhenDialogUp([] { kyn::PostClick(GetDlgItem(g_dialog, IDCANCEL), 10, 8); });
    EXPECT_EQ(DialogBox(nullptr, MAKEINTRESOURCE(4), nullptr, EntryDlgProc), 0);
    ASSERT_EQ(kyn::ShownDialogs().size(), 2u);
    EXPECT_EQ(kyn::ShownDialogs()[0].templateName, "ENTRY");
    EXPECT_EQ(kyn::ShownDialogs()[0].result, 1);
    EXPECT_EQ(kyn::ShownDialogs()[1].templateName, "#4");
    EXPECT_EQ(kyn::ShownDialogs()[1].caption, "cancelled");

    // Esc on a dialog that ignores IDCANCEL leaves it open (the key is handled before PostKey
    // returns); OK ends it.
    g_dialog = nullptr;
    WhenDialogUp([] {
        kyn::PostKey(g_dialog, VK_ESCAPE);
        EXPECT_TRUE(IsWindowVisible(g_dialog));
        kyn::PostKey(g_dialog, VK_RETURN);
    });
    EXPECT_EQ(DialogBox(nullptr, "ENTRY", nullptr, OkOnlyDlgProc), 1);
}

// A wait for a window that never comes: its watchdog reports what it waited for and ends the modal
// loop running then, so the dialog returns as cancelled instead of waiting for ever; a dialog nothing
// waits for is ended by the modal loop's own watchdog.
TEST_F(ModalTest, AWatchdogEndsADialogThatNothingAnswers) {
    const char* before = std::getenv("KYN_SCRIPT_WATCHDOG_SECONDS");
    std::string saved = before ? before : "";
    ::setenv("KYN_SCRIPT_WATCHDOG_SECONDS", "1", 1);
    std::vector<std::string> reports;
    kyn::SetScriptFailureHandler([&reports](const std::string& message) { reports.push_back(message); });
    kyn::SetModalLoopWatchdog(false);  // first the waits' own watchdogs
    kyn::WhenActive("No such window", [] { ADD_FAILURE() << "acted on a window that is not there"; });
    EXPECT_EQ(DialogBox(nullptr, "ENTRY", nullptr, OkOnlyDlgProc), IDCANCEL);
    // A box nobody answers gets the answer of its Esc; a blocking wait returns false.
    kyn::WhenActive("Still no such window", [] {});
    EXPECT_EQ(MessageBox(nullptr, "Nobody answers", "KYN", MB_OKCANCEL), IDCANCEL);
    EXPECT_FALSE(kyn::WaitUntil("a condition that never holds", [] { return false; }));
    // A dialog that nothing waits for at all: the modal loop's own watchdog ends it.
    kyn::SetModalLoopWatchdog(true);
    EXPECT_EQ(DialogBox(nullptr, "ENTRY", nullptr, OkOnlyDlgProc), IDCANCEL);
    if (before)
        ::setenv("KYN_SCRIPT_WATCHDOG_SECONDS", saved.c_str(), 1);
    else
        ::unsetenv("KYN_SCRIPT_WATCHDOG_SECONDS");
    kyn::SetScriptFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_NE(reports[0].find("No such window"), std::string::npos) << reports[0];
    EXPECT_NE(reports[1].find("Still no such window"), std::string::npos) << reports[1];
    EXPECT_NE(reports[2].find("a condition that never holds"), std::string::npos) << reports[2];
    EXPECT_NE(reports[3].find("modal watchdog"), std::string::npos) << reports[3];
    EXPECT_FALSE(IsWindow(g_dialog));
}

TEST_F(ModalTest, TheOwnerIsDisabledWhileTheDialogRuns) {
    HWND owner = MakeTestWindow("Owner");
    static BOOL enabledDuring;
    kyn::PushDialogScript([owner](HWND hdlg) {
        enabledDuring = IsWindowEnabled(owner);
        EXPECT_EQ(GetParent(hdlg), owner);
        SendMessage(hdlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(DialogBox(nullptr, "ENTRY", owner, EntryDlgProc), 1);
    EXPECT_FALSE(enabledDuring);
    EXPECT_TRUE(IsWindowEnabled(owner));
    // An owner the caller disabled stays disabled (printing disables the main window itself).
    EnableWindow(owner, FALSE);
    kyn::PushDialogScript([](HWND hdlg) { SendMessage(hdlg, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(DialogBox(nullptr, "ENTRY", owner, EntryDlgProc), 0);
    EXPECT_FALSE(IsWindowEnabled(owner));
    DestroyWindow(owner);
}

// As on Windows, the owner is the active window with the keyboard focus again when a modal run over it
// ends, so the user can go on with the keyboard (Alt+G) without a click; an owner the caller keeps
// disabled (printing) takes the activation back when the caller enables it.
TEST_F(ModalTest, TheOwnerIsActiveWithTheFocusAgainWhenAModalRunEnds) {
    HWND owner = MakeTestWindow("FocusOwner");
    SetFocus(owner);
    auto ownerActive = [owner] { return GetActiveWindow() == owner && GetFocus() == owner; };
    ASSERT_TRUE(kyn::WaitUntil("the owner active with the focus", ownerActive));

    WhenDialogUp([] { kyn::PostKey(g_dialog, VK_RETURN); });
    EXPECT_EQ(DialogBox(nullptr, "ENTRY", owner, EntryDlgProc), 1);
    EXPECT_TRUE(kyn::WaitUntil("the owner active with the focus after DialogBox", ownerActive));

    kyn::WhenActive("KYN", [] { kyn::PostKey(nullptr, VK_RETURN); });  // the box, not disabled with its owner, takes it
    EXPECT_EQ(MessageBox(owner, "Exit?", "KYN", MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_TRUE(kyn::WaitUntil("the owner active with the focus after MessageBox", ownerActive));

    // The print job's way: the caller disables the owner, shows a modeless dialog, destroys it, enables.
    EnableWindow(owner, FALSE);
    HWND hDlgPrint = CreateDialog(nullptr, MAKEINTRESOURCE(6), owner, PrintingDlgProc);
    ASSERT_TRUE(kyn::WaitUntil("the printing dialog active", [hDlgPrint] { return GetActiveWindow() == hDlgPrint; }));
    DestroyWindow(hDlgPrint);
    EnableWindow(owner, TRUE);
    EXPECT_TRUE(kyn::WaitUntil("the owner active with the focus after the modeless dialog", ownerActive));
    DestroyWindow(owner);
}

TEST_F(ModalTest, ScriptedDialogsReturnWhatTheScriptDoes) {
    kyn::PushDialogScript([](HWND hdlg) {
        EXPECT_EQ(kyn::GetWindowTextString(GetDlgItem(hdlg, 101)), "1");  // after WM_INITDIALOG
        SetDlgItemText(hdlg, 101, "499");
        PostMessage(hdlg, WM_COMMAND, IDOK, 0);  // posted messages are delivered before the end
    });
    kyn::PushDialogScript([](HWND) {});  // leaves it up: cancelled through WM_COMMAND
    kyn::PushDialogScript([](HWND) {});  // a procedure that ignores IDCANCEL is still ended
    EXPECT_EQ(DialogBox(nullptr, "ENTRY", nullptr, EntryDlgProc), 1);
    EXPECT_EQ(g_typed, "499");
    EXPECT_EQ(DialogBox(nullptr, "ENTRY", nullptr, EntryDlgProc), 0);
    EXPECT_EQ(DialogBox(nullptr, "ENTRY", nullptr, OkOnlyDlgProc), IDCANCEL);
    EXPECT_EQ(DialogBox(nullptr, "NO_SUCH", nullptr, EntryDlgProc), -1);
    ASSERT_EQ(kyn::ShownDialogs().size(), 3u);
    EXPECT_EQ(kyn::ShownDialogs()[1].caption, "cancelled");
}

TEST_F(ModalTest, MessageBoxesAnswerFromTheScriptOrFromKeys) {
    kyn::PushMessageBoxAnswer(IDNO);
    EXPECT_EQ(MessageBox(nullptr, "Exit the KYN Viewer?", "KYN Viewer", MB_YESNO | MB_ICONQUESTION), IDNO);
    // Real boxes: Enter takes the default button, Esc the cancel button.
    struct Case {
        UINT type;
        UINT key;
        int answer;
    };
    for (const Case& c :
         {Case{MB_YESNO | MB_ICONQUESTION, VK_RETURN, IDYES}, Case{MB_YESNO | MB_DEFBUTTON2, VK_RETURN, IDNO},
          Case{MB_OKCANCEL, VK_ESCAPE, IDCANCEL}, Case{MB_OK | MB_ICONINFORMATION, VK_ESCAPE, IDOK}}) {
        UINT key = c.key;
        kyn::WhenActive("Error", [key] { kyn::PostKey(nullptr, key); });
        EXPECT_EQ(MessageBox(nullptr, "<b>%1</b>", nullptr, c.type), c.answer) << c.type;
    }
    const auto& shown = kyn::ShownMessageBoxes();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].text, "Exit the KYN Viewer?");
    EXPECT_EQ(shown[0].caption, "KYN Viewer");
    EXPECT_EQ(shown[0].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(shown[0].answer, IDNO);
    EXPECT_EQ(shown[1].text, "<b>%1</b>");
    EXPECT_EQ(shown[1].caption, "Error");
}

// Alt+Space opens the system menu of a dialog, never pressing the focused button; a message box,
// which has no system menu here, takes it as nothing (it used to answer with its focused button).
TEST_F(ModalTest, AltSpaceOpensTheSystemMenuAndPressesNoButton) {
    WhenDialogUp([] {
        SetFocus(GetDlgItem(g_dialog, IDCANCEL));
        kyn::PostKey(nullptr, VK_SPACE, true);
        EXPECT_TRUE(kyn::MenuPopupOpen());
        EXPECT_EQ(kyn::ActivePopupMenu(), GetSystemMenu(g_dialog, FALSE));
        kyn::PostKey(nullptr, VK_ESCAPE);  // closes the menu, not the dialog
        EXPECT_FALSE(kyn::MenuPopupOpen());
        EXPECT_TRUE(IsWindowVisible(g_dialog));
        kyn::PostClick(GetDlgItem(g_dialog, IDOK), 10, 8);
    });
    EXPECT_EQ(DialogBox(nullptr, "ENTRY", nullptr, EntryDlgProc), 1);

    kyn::WhenActive("Error", [] {
        kyn::PostKey(nullptr, VK_SPACE, true);  // on the focused default button, Yes
        kyn::PostKey(nullptr, VK_TAB);
        kyn::PostKey(nullptr, VK_SPACE);  // No
    });
    EXPECT_EQ(MessageBox(nullptr, "Exit the KYN Viewer?", nullptr, MB_YESNO | MB_ICONQUESTION), IDNO);
}

TEST_F(ModalTest, AClickOnAModelessDialogReachesItInsideAPeekMessageLoop) {
    g_stops = 0;
    HWND hDlgPrint = CreateDialog(nullptr, MAKEINTRESOURCE(6), nullptr, PrintingDlgProc);
    ASSERT_NE(hDlgPrint, nullptr);
    EXPECT_TRUE(IsWindowVisible(hDlgPrint));
    kyn::PostCloseRequest(hDlgPrint);  // Close is greyed: nothing happens
    EXPECT_EQ(g_stops, 0);
    kyn::WhenReady(
        "the printing dialog", [hDlgPrint] { return kyn::HasKeyboard(hDlgPrint); },
        [hDlgPrint] { kyn::PostClick(GetDlgItem(hDlgPrint, 2), 20, 8); });
    // The abort procedure's loop, as printing runs it between pages, until the click arrives (or as
    // long as a scripted wait's watchdog would wait).
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(kyn::ScriptWatchdogSeconds());
    while (g_stops == 0 && std::chrono::steady_clock::now() < giveUp) {
        MSG msg;
        while (g_stops == 0 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!IsWindow(hDlgPrint) || !IsDialogMessage(hDlgPrint, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
        kyn::PumpEvents(5);
    }
    EXPECT_EQ(g_stops, 1);
    EXPECT_FALSE(IsWindow(hDlgPrint));
}

}  // namespace
