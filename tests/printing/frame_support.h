// Shared by the print job tests: a main window that records the posted messages it handles, a profile
// directory of the test's own, and a WIN.INI printer entry.
#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/user/script.h"
#include "platform/windows.h"
#include "printing/PRINTFGS.h"
#include "printing/PRINTPED.h"
#include "printing/cascade.h"
#include "printing/print_options.h"
#include "support/TestSupport.h"

namespace frametest {

constexpr UINT WM_PROBE = WM_USER + 77;  // posted to the main window by tests

// The ordinance buttons both options dialogs share: the three radio buttons and the four boxes, with
// their marks and whether the boxes are enabled.
inline const std::vector<int> kOrdinanceRadios = {IDC_PRINT_ALL, IDC_PRINT_NONE, IDC_PRINT_SOME};
inline const std::vector<int> kOrdinanceBoxes = {IDC_PRINT_BAPTISM, IDC_PRINT_ENDOWMENT, IDC_PRINT_SEALING_PARENT,
                                                 IDC_PRINT_SEALING_SPOUSE};
inline std::vector<UINT> Checks(HWND dlg, const std::vector<int>& ids) {
    std::vector<UINT> checks;
    for (int id : ids) checks.push_back(IsDlgButtonChecked(dlg, id));
    return checks;
}
inline std::vector<bool> BoxesEnabled(HWND dlg) {
    std::vector<bool> enabled;
    for (int id : kOrdinanceBoxes) enabled.push_back(IsWindowEnabled(GetDlgItem(dlg, id)) != 0);
    return enabled;
}

inline std::vector<UINT>& MainWindowMessages() {
    static std::vector<UINT> messages;
    return messages;
}

inline LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PROBE || message == WM_LBUTTONDOWN) MainWindowMessages().push_back(message);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A shown, disabled main window (the caller of a print job disables it), destroyed at the end.
class MainWindow {
public:
    MainWindow() {
        static int argc = 1;
        static char name[] = "kyntest";
        static char* argv[] = {name, nullptr};
        hInst_ = kyn::PlatformStartup(argc, argv);
        static const bool registered = [this] {
            WNDCLASS wc;
            wc.lpfnWndProc = MainProc;
            wc.hInstance = hInst_;
            wc.lpszClassName = "KynPrintTestMain";
            return RegisterClass(&wc) != 0;
        }();
        (void)registered;
        hwnd_ = CreateWindow("KynPrintTestMain", "Main", WS_OVERLAPPEDWINDOW, 0, 0, 640, 400, nullptr, nullptr, hInst_,
                             nullptr);
        ShowWindow(hwnd_, SW_SHOW);
        EnableWindow(hwnd_, FALSE);
        MainWindowMessages().clear();
    }
    ~MainWindow() { DestroyWindow(hwnd_); }
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;
    HWND Hwnd() const { return hwnd_; }
    HINSTANCE HInst() const { return hInst_; }

private:
    HINSTANCE hInst_ = nullptr;
    HWND hwnd_ = nullptr;
};

// The globals of the print modules as the program starts with them.
inline void ResetPrintingGlobals() {
    ped::ResetGlobals();
    fgs::ResetGlobals();
    ResetCascadeGlobals();
    ForgetUnsavedSettingsTold();
}

// KYNVW_CONFIG_DIR in a temporary directory for the life of the object, scripting and the print
// modules' globals reset.
class Profile {
public:
    Profile() {
        ::setenv("KYNVW_CONFIG_DIR", dir_.Path().c_str(), 1);
        kyn::ResetScripting();
        ResetPrintingGlobals();
    }
    ~Profile() {
        ::unsetenv("KYNVW_CONFIG_DIR");
        kyn::ResetScripting();
        ResetPrintingGlobals();
    }
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;
    // The [windows] device entry of WIN.INI, exactly as given ("" writes "device=").
    void SetDevice(const std::string& entry) const {
        kyntest::WriteFile(dir_.File("WIN.INI"), "[windows]\ndevice=" + entry + "\n");
    }
    const std::string& Path() const { return dir_.Path(); }

private:
    kyntest::TempDir dir_;
};

// Centre of a control in its own client coordinates, for PostClick.
inline POINT Centre(HWND control) {
    const RECT r = kyn::ControlRect(control);
    return POINT{(r.right - r.left) / 2, (r.bottom - r.top) / 2};
}

}  // namespace frametest
