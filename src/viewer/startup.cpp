/*
 * Carries the main window from its creation to its end. OnCreate readies dialogs, cursors and the
 * code page, then lets AutoOpen try the command-line path or, without one, the stored GEDCOM file
 * and then the stored directory; the display settings follow. A stored directory is entered with
 * chdir and examined as the process's current directory, so a refusal has to go back to the
 * starting drive and directory. The outcome is left in shared globals such as AreFilesOpened and
 * in the window caption. OnDestroy saves the window's place and the settings before it deletes the
 * display fonts.
 */
#include "viewer/startup.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "database/record_files.h"
#include "printing/print_options.h"
#include "viewer/command_line.h"
#include "viewer/commands.h"
#include "viewer/dialogs.h"
#include "viewer/history.h"
#include "viewer/import_gedcom.h"
#include "viewer/recent_files.h"
#include "viewer/settings.h"
#include "viewer/viewer_state.h"

namespace {

const char szGreetingTitle[] = "KYN Viewer - Version 1.2";

// With no Version stored, the default "FirstTime" selects the welcome; any other text than "1.2",
// say "1.1", selects the notice of a new version. Nothing is stored here, so the same box returns
// at each start until Version is written elsewhere.
void GreetUser() {
    std::string version = ReadProfileText("KYNVW", "Version", "FirstTime", 14);
    if (version == "FirstTime") {
        MessageBox(nullptr,
                   "Thank you for trying the KYN Viewer.  If you have any suggestions or comments, "
                   "I'd love to hear from you.  I hope you enjoy using this program.\n --Orrin Tealby",
                   szGreetingTitle, MB_ICONINFORMATION | MB_OK);
    } else if (version != "1.2") {
        MessageBox(nullptr,
                   "You are about to run a new version of the KYN Viewer.  I hope you find the new "
                   "features helpful.\n --Orrin Tealby",
                   szGreetingTitle, MB_ICONINFORMATION | MB_OK);
    }
}

// A stored path of the old drive-letter form ("A:\KYN").
bool HasDriveLetter(const std::string& path) {
    // The cast keeps isalpha defined for bytes above 127, which a signed char would pass as
    // negative numbers.
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

// [Display] AutoOpenStartingRIN: 1 when it is missing or no RIN (outside 1 to 65,535: never wrapped).
WORD StartingRIN() {
    const int rin = GetPrivateProfileInt("Display", "AutoOpenStartingRIN", 1, szIniFile);
    // A bare cast would turn 70000 into 4464, the number of some other record.
    return rin >= 1 && rin <= 65535 ? static_cast<WORD>(rin) : 1;
}

void AutoOpen(HWND hwnd, const char* openPath) {
    AreFilesOpened = 0;
    OpenGEDCOMPath().clear();
    if (openPath) {
        SetWindowText(hwnd, "KYN Viewer");
        OpenCommandLinePath(hwnd, openPath);
        return;
    }
    const std::string gedcom = ReadProfileText("Display", "AutoOpenGEDCOM", "", 4095);
    const WORD rin = StartingRIN();
    // A GEDCOM file that does not open falls through to the stored directory.
    if (!gedcom.empty() && OpenGEDCOMFile(hwnd, gedcom, rin, true)) return;
    std::string AutoDir = ReadProfileText("Display", "AutoOpenPath", "", 4095);
    bool driveLetter = HasDriveLetter(AutoDir);
    // Capitals let the drive tests and the drive number below work for either case: "c:\kyn"
    // becomes "C:\KYN", and 'C' - 'A' gives drive 2. A path without a drive letter keeps its case,
    // which POSIX file systems distinguish.
    if (driveLetter)
        for (char& c : AutoDir) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    if (AutoDir.empty() || (driveLetter && (AutoDir[0] == 'A' || AutoDir[0] == 'B'))) {
        SetWindowText(hwnd, "KYN Viewer");
        return;
    }

    TafelOneRIN = rin;
    std::string StartupDir = getcwd();
    int StartupDrive = getdisk();
    int AutoDrive = getdisk();  // a POSIX path has no drive step
    if (driveLetter) {
        AutoDrive = AutoDir[0] - 'A';
        setdisk(AutoDrive);
    }
    // Each refusal below must run this before it returns. Success skips it, because the database's
    // directory has to stay the current one.
    auto restoreStartup = [&] {
        setdisk(StartupDrive);
        chdir(StartupDir);
    };

    // getdisk shows whether the drive change took effect; if it did not, the first chdir is
    // skipped. The second try supplies the result for the message, and restoreStartup undoes any
    // move it made.
    if (getdisk() != AutoDrive || chdir(AutoDir) != 0) {
        int secondTry = chdir(AutoDir);
        std::string text = "The AutoStart feature can't find the following directory:\n  " + AutoDir +
                           "\nchdir(AutoDir)=" + std::to_string(secondTry) + " getdisk()=" + std::to_string(getdisk()) +
                           " AutoDrive=" + std::to_string(AutoDrive);
        MessageBox(nullptr, text.c_str(), "KYN Viewer", MB_ICONINFORMATION | MB_OK);
        restoreStartup();
        return;
    }
    // This check and the next read getcwd(), so they must come after the chdir.
    if (TellNonRegularRecordFile()) {
        restoreStartup();
        return;
    }
    // A remembered directory that holds no database is told, not opened.
    std::string missing = MissingRecordFilesText(getcwd());
    if (!missing.empty()) {
        std::string text = "The directory\n  " + getcwd() + "\nis not a KYN database: it has no " + missing + ".";
        MessageBox(nullptr, text.c_str(), "KYN Viewer", MB_ICONINFORMATION | MB_OK);
        restoreStartup();
        return;
    }

    AreFilesOpened = 1;
    FillTafel(TafelOneRIN);
    std::string caption = "KYN Viewer - [" + getcwd() + "]";
    SetWindowText(hwnd, caption.c_str());
}

}  // namespace

std::string MissingRecordFilesText(const std::string& directory) {
    std::string missing;
    for (const std::string& name : MissingRecordFiles(directory)) missing += (missing.empty() ? "" : ", ") + name;
    return missing;
}

bool TellNonRegularRecordFile() {
    const std::string name = NonRegularRecordFile(getcwd());
    if (name.empty()) return false;
    std::string text = "The directory\n  " + getcwd() + "\ncannot be opened: " + name + " is not a regular file.";
    MessageBox(nullptr, text.c_str(), "KYN Viewer", MB_ICONINFORMATION | MB_OK);
    return true;
}

void OnCreate(HWND hwnd, const CREATESTRUCT* create, const char* openPath) {
    // A null `create` leaves the instance handle as it was.
    hInst1 = create ? create->hInstance : hInst1;
    Ctl3dRegister(hInst1);
    Ctl3dAutoSubclass(hInst1);

    lpfnAboutDlgProc = MakeProcInstance(ABOUTDLGPROC, hInst1);
    lpfnOpenDlgProc = MakeProcInstance(OPENDLGPROC, hInst1);
    lpfnFamilyDlgProc = MakeProcInstance(FAMILYDLGPROC, hInst1);
    hcurArrow = LoadCursor(nullptr, IDC_ARROW);
    hcurWait = LoadCursor(nullptr, IDC_WAIT);
    lpfnSetCursor = SetCursor;

    ForgetUnsavedSettingsTold();  // a new run: its first failed write of the settings is told
    ProfileScope settings;        // the start-up reads KYNVW.INI once
    GreetUser();
    ReadCodePageSetting();
    ForgetPosition1History();
    AutoOpen(hwnd, openPath);

    ReadDisplaySettings(hwnd);
    ShowRecentFiles(hwnd);
    // An open above may have painted before the display fonts were made.
    InvalidateRect(hwnd, nullptr, TRUE);
}

void OnDestroy(HWND hwnd) {
    Ctl3dUnregister(hInst1);
    WinHelp(hwnd, "KYNVW.HLP", HELP_QUIT, 0);
    WriteWindowPlacement(hwnd);
    WriteSettings();
    // The table points at the global handles themselves, so clearing through it leaves none of
    // them naming a deleted font.
    for (const DisplayFont& slot : kDisplayFonts) {
        DeleteObject(kyn::ToGdiObject(*slot.font));
        *slot.font = nullptr;
    }
    PostQuitMessage(0);
}
