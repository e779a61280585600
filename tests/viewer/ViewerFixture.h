// Shared set-up of the viewer tests: a private profile directory, a database directory, the
// platform started once, the viewer's globals as at program start, and the main window.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gdi/recording.h"
#include "platform/user/script.h"
#include "platform/windows.h"
#include "support/DatabaseBuilder.h"
#include "support/TestSupport.h"
#include "viewer/WINMAIN.h"
#include "viewer/pedigree_screen.h"
#include "viewer/viewer_state.h"

namespace viewertest {

inline HINSTANCE StartPlatform() {
    static int argc = 1;
    static char name[] = "viewer_test";
    static char* argv[] = {name, nullptr};
    static HINSTANCE instance = kyn::PlatformStartup(argc, argv);
    return instance;
}

// The globals as the program starts with them.
inline void ResetViewerState() {
    ResetDatabaseGlobals();
    ResetViewerGlobals();
    kyn::SetTextCodePage(1252);  // a test that opens with another leaves it behind
}

// A full pedigree: RIN p stands at Ahnentafel position p (1 to 63) of RIN 1's tree, named "Gp Sp";
// RIN 64 is RIN 1's wife and RINs 65 and 66 their children.
inline kyntest::DatabaseBuilder FullPedigree() {
    kyntest::DatabaseBuilder db;
    for (int p = 1; p <= 63; ++p) {
        kyntest::Person person;
        person.given1 = "G" + std::to_string(p);
        person.surname = "S" + std::to_string(p);
        person.sex = p == 1 || p % 2 == 0 ? 'M' : 'F';
        person.birth = kyntest::Day(1, 2, static_cast<WORD>(1900 - p));
        person.birthPlace = {"Town" + std::to_string(p), "", "", "Land"};
        person.death = kyntest::Day(3, 4, static_cast<WORD>(1980 - p));
        person.deathPlace = {"City" + std::to_string(p), "", "", "Land"};
        db.AddPerson(person);
    }
    WORD wife = db.AddPerson({.surname = "Wife", .given1 = "Ann", .sex = 'F'});
    WORD child1 = db.AddPerson({.surname = "S1", .given1 = "Kid", .sex = 'M'});
    WORD child2 = db.AddPerson({.surname = "S1", .given1 = "Lass", .sex = 'F'});
    db.AddMarriage({.husband = 1, .wife = wife, .children = {child1, child2}, .date = kyntest::Day(5, 6, 1920)});
    for (WORD p = 1; p <= 31; ++p)
        db.AddMarriage({.husband = static_cast<WORD>(2 * p), .wife = static_cast<WORD>(2 * p + 1), .children = {p}});
    return db;
}

class ViewerTest : public ::testing::Test {
protected:
    kyntest::TempDir config;
    kyntest::TempDir database;
    std::string startDir;
    HINSTANCE hInst = nullptr;
    HWND hwnd = nullptr;

    void SetUp() override {
        setenv("KYNVW_CONFIG_DIR", config.Path().c_str(), 1);
        hInst = StartPlatform();
        kyn::ResetScripting();
        ResetViewerState();
        startDir = getcwd();
    }

    void TearDown() override {
        if (hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {}
        chdir(startDir);
        kyn::ResetScripting();
        ResetViewerState();  // the next test, of whatever fixture, starts from the program's start values
    }

    void WriteIni(const std::string& text) { kyntest::WriteFile(config.File("KYNVW.INI"), text); }
    std::string ReadIni() const { return kyntest::ReadFile(config.File("KYNVW.INI")); }
    std::string IniValue(const char* section, const char* key) {
        char buffer[300];
        GetPrivateProfileString(section, key, "<missing>", buffer, sizeof buffer, "KYNVW.INI");
        return buffer;
    }

    // A profile that opens `directory` at `rin`, with no greeting.
    void WriteAutoOpenIni(const std::string& directory, int rin = 1, const std::string& more = "") {
        WriteIni("[KYNVW]\nVersion=1.2\n[Display]\nAutoOpenPath=" + directory +
                 "\nAutoOpenStartingRIN=" + std::to_string(rin) + "\n" + more);
    }

    HWND CreateViewer(const char* openDirectory = nullptr) {
        RegisterMainWindowClass(hInst);
        hwnd = CreateMainWindow(hInst, openDirectory);
        return hwnd;
    }

    // The paint on a recording screen of w x h pixels.
    std::vector<DrawRecord> PaintOn(int w, int h) {
        HDC dc = kyn::CreateRecordingDC(w, h);
        PaintPedigree(hwnd, dc, RECT{0, 0, w, h});
        std::vector<DrawRecord> records = kyn::Recorded(dc);
        DeleteDC(dc);
        return records;
    }

    // Sends a click a little inside the line of `position` as the last paint placed it.
    void ClickPosition(int position, bool right = false) {
        POINT p{ptCorner[position].x + 10, ptCorner[position].y - 2};
        SendMessage(hwnd, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, 0,
                    MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    }
    void Command(UINT id) { SendMessage(hwnd, WM_COMMAND, id, 0); }
    UINT MenuState(UINT id) { return GetMenuState(GetMenu(hwnd), id, MF_BYCOMMAND); }
};

// The texts drawn, in order.
inline std::vector<std::string> Texts(const std::vector<DrawRecord>& records) {
    std::vector<std::string> texts;
    for (const DrawRecord& r : records)
        if (r.kind == RecordKind::Text) texts.push_back(r.text);
    return texts;
}

inline bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace viewertest
