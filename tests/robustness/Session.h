// A whole viewer session on a database, as a user would run it: open, paint, walk the family by
// clicks and commands, every dialog, every code page, a GEDCOM export, both reports (the cascading pedigree set and the
// family group sheet) printed to PDF, and the settings written at the end. Message boxes are answered OK, dialogs are
// driven by scripts, so nothing waits for a user.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/commdlg/commdlg.h"
#include "platform/gdi/recording.h"
#include "platform/user/script.h"
#include "platform/windows.h"
#include "support/TestSupport.h"
#include "viewer/ViewerFixture.h"  // tests/viewer: the platform started once, the globals reset
#include "viewer/WINMAIN.h"
#include "viewer/commands.h"
#include "viewer/dialogs.h"
#include "viewer/pedigree_screen.h"
#include "viewer/viewer_state.h"

namespace robustness {

using viewertest::ResetViewerState;
using viewertest::StartPlatform;

// Whether the session's family group sheet is in `output` (its file is named by its family).
inline bool HasSheetFile(const std::string& output) {
    for (const auto& entry : std::filesystem::directory_iterator(output))
        if (entry.path().filename().string().rfind("Family group sheet", 0) == 0) return true;
    return false;
}

// Answers for the message boxes an action may show (a person without family, a print that fails).
inline void AnswerBoxes(int count = 4) {
    for (int i = 0; i < count; ++i) kyn::PushMessageBoxAnswer(IDOK);
}

// Every spouse of the family dialog in turn, with its first child selected, then Cancel.
inline void BrowseFamily(HWND hdlg) {
    const LRESULT spouses = SendDlgItemMessage(hdlg, 102, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < spouses; ++i) {
        SendDlgItemMessage(hdlg, 102, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
        SendMessage(hdlg, WM_COMMAND, 102, MAKELPARAM(0, CBN_SELCHANGE));
        SendDlgItemMessage(hdlg, 105, LB_SETCURSEL, 0, 0);
        SendMessage(hdlg, WM_COMMAND, 105, MAKELPARAM(0, LBN_SELCHANGE));
    }
    SendMessage(hdlg, WM_COMMAND, IDCANCEL, 0);
}

// The viewer as the program starts it: the platform up, the globals and scripts reset, `boxes`
// message boxes to be answered OK (a greeting, a failed open), the main window made (opening
// `openDirectory`, or null).
inline HWND StartViewer(const char* openDirectory = nullptr, int boxes = 0) {
    const HINSTANCE hInst = StartPlatform();
    kyn::ResetScripting();
    ResetViewerState();
    AnswerBoxes(boxes);
    RegisterMainWindowClass(hInst);  // 0 once the class exists (an earlier viewer of this process)
    return CreateMainWindow(hInst, openDirectory);
}

// Runs the session on `database`; the profile directory is `config` (KYNVW_CONFIG_DIR is set to it)
// and the PDF printer writes into `output`. `shown` (if given) receives the dialogs that were shown.
inline void RunViewerSession(const std::string& database, const std::string& config, const std::string& output,
                             std::vector<std::string>* shown = nullptr) {
    setenv("KYNVW_CONFIG_DIR", config.c_str(), 1);
    kyntest::WriteFile(config + "/KYNVW.INI", "[KYNVW]\nVersion=1.2\n[PrintPedigree]\nCascading=1\n");
    kyntest::WriteFile(config + "/WIN.INI", "[windows]\ndevice=PDF,pdf," + output + "\n");
    const std::string startDir = getcwd();
    const HWND hwnd = StartViewer(database.c_str(), 4);
    ASSERT_NE(hwnd, nullptr);

    auto paint = [&](int w, int h) {
        HDC dc = kyn::CreateRecordingDC(w, h);
        PaintPedigree(hwnd, dc, RECT{0, 0, w, h});
        DeleteDC(dc);
    };
    auto click = [&](int position, bool right) {
        const POINT p{ptCorner[position].x + 10, ptCorner[position].y - 2};
        AnswerBoxes(1);
        if (right) kyn::PushDialogScript(BrowseFamily);
        SendMessage(hwnd, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, 0,
                    MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
        kyn::ClearDialogScripts();
    };

    SendMessage(hwnd, WM_COMMAND, CMD_GENERATIONS_6, 0);
    Repaint(hwnd);  // the real paint, on the window's image
    paint(200, 120);
    paint(1024, 768);  // the clicks below use the places of this paint
    click(0, true);    // the spouse's family
    click(2, true);    // the father's family
    click(2, false);   // the father becomes position 1
    paint(640, 400);
    click(3, false);
    SendMessage(hwnd, WM_COMMAND, CMD_PRIMARY, 0);

    kyn::PushDialogScript([](HWND hdlg) {
        SetDlgItemText(hdlg, 101, "2");
        SendMessage(hdlg, WM_COMMAND, 101, MAKELPARAM(0, EN_CHANGE));
        SendMessage(hdlg, WM_COMMAND, IDOK, 0);
    });
    SendMessage(hwnd, WM_COMMAND, CMD_RIN, 0);
    AnswerBoxes(1);
    kyn::PushDialogScript(BrowseFamily);
    SendMessage(hwnd, WM_COMMAND, CMD_CHILDREN, 0);
    kyn::ClearDialogScripts();
    SendMessage(hwnd, WM_COMMAND, CMD_PRIMARY, 0);
    kyn::PushDialogScript([](HWND hdlg) { SendMessage(hdlg, WM_COMMAND, IDOK, 0); });
    SendMessage(hwnd, WM_COMMAND, CMD_ABOUT, 0);
    kyn::PushDialogScript([](HWND hdlg) { SendMessage(hdlg, WM_COMMAND, IDCANCEL, 0); });
    SendMessage(hwnd, WM_COMMAND, CMD_OPEN, 0);
    kyn::PushDialogScript([](HWND hdlg) { SendMessage(hdlg, WM_COMMAND, IDCANCEL, 0); });
    SendMessage(hwnd, WM_COMMAND, CMD_NAME, 0);
    SendMessage(hwnd, WM_COMMAND, CMD_BACK, 0);
    SendMessage(hwnd, WM_COMMAND, CMD_BACK, 0);
    for (UINT codePage : {CMD_CODEPAGE_437, CMD_CODEPAGE_850, CMD_CODEPAGE_1252}) {
        SendMessage(hwnd, WM_COMMAND, codePage, 0);
        paint(640, 400);
    }
    AnswerBoxes();
    kyn::PushFileChoice({true, output + "/family.ged"});
    SendMessage(hwnd, WM_COMMAND, CMD_EXPORT_GEDCOM, 0);
    kyn::PushFontChoice({});  // the font chooser, cancelled
    SendMessage(hwnd, WM_COMMAND, CMD_FONT_NAMES, 0);
    SendMessage(hwnd, WM_COMMAND, CMD_SHOW_RINS, 0);
    SendMessage(hwnd, WM_COMMAND, CMD_GENERATIONS_2, 0);
    paint(640, 400);

    for (UINT report : {CMD_PRINT_FGS, CMD_PRINT_PEDIGREE, CMD_PRINT_BOOK}) {
        AnswerBoxes();
        kyn::PushDialogScript([](HWND hdlg) { SendMessage(hdlg, WM_COMMAND, IDOK, 0); });
        SendMessage(hwnd, WM_COMMAND, report, 0);
        kyn::ClearDialogScripts();
        EXPECT_TRUE(IsWindowEnabled(hwnd));
    }
    DestroyWindow(hwnd);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {}
    chdir(startDir);
    if (shown != nullptr)
        for (const kyn::ShownDialog& dialog : kyn::ShownDialogs()) shown->push_back(dialog.templateName);
    kyn::ResetScripting();
}

}  // namespace robustness
