// The Open dialog: the user walks directories and drives until the current one holds a KYN
// database. Browsing changes the current directory; the accepted directory is the current one.
#include <vector>

#include "platform/commdlg/commdlg.h"
#include "viewer/dialogs.h"

namespace {

enum { ID_FILES = 200, ID_NEWDIR = 201, ID_DIRS = 202, ID_BROWSE = 203, ID_CURDIR = 220 };

const UINT iFileAttrib = 0;
const UINT iDirAttrib = DDL_EXCLUSIVE | DDL_DRIVES | DDL_DIRECTORY;  // 0xC010

// Lists the subdirectories and drives of `wildcard`'s directory (making it current when it exists) and
// the data files matching its pattern. A place that cannot be listed leaves the current directory
// and lists it again (the result is false then).
bool ListDirectory(HWND hdlg, const std::string& wildcard) {
    std::vector<char> buffer(wildcard.begin(), wildcard.end());
    buffer.resize(wildcard.size() + 4096, '\0');
    if (DlgDirList(hdlg, buffer.data(), ID_DIRS, ID_CURDIR, iDirAttrib) == 0) {
        std::vector<char> here(4096, '\0');
        std::string pattern = "*.dat";
        std::copy(pattern.begin(), pattern.end(), here.begin());
        DlgDirList(hdlg, here.data(), ID_DIRS, ID_CURDIR, iDirAttrib);
        DlgDirList(hdlg, here.data(), ID_FILES, ID_CURDIR, iFileAttrib);
        return false;
    }
    DlgDirList(hdlg, buffer.data(), ID_FILES, ID_CURDIR, iFileAttrib);
    return true;
}

// OK is enabled when the file list shows NAME2, MARR2 and INDIV2 files (any case; NAMADD2 is not needed).
void DatabaseTest(HWND hdlg) {
    auto found = [&](const char* prefix) {
        return SendDlgItemMessage(hdlg, ID_FILES, LB_FINDSTRING, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>(prefix)) != LB_ERR;
    };
    bool file1 = found("name2"), file2 = found("marr2"), file3 = found("indiv2");
    SendDlgItemMessage(hdlg, ID_FILES, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    bool allthree = file1 && file2 && file3;
    EnableWindow(GetDlgItem(hdlg, IDOK), allthree ? TRUE : FALSE);
}

// After a listing: the edit box shows the current directory, selected, and the test runs.
void ShowCurrent(HWND hdlg) {
    SetDlgItemText(hdlg, ID_NEWDIR, DlgItemString(hdlg, ID_CURDIR).c_str());
    SelectAllText(hdlg, ID_NEWDIR);
    DatabaseTest(hdlg);
}

std::string WithPattern(std::string place) {
    if (place.empty() || place.back() != '/') place += '/';
    return place + "*.dat";
}

// A typed place that cannot be listed is named in a message; the dialog stays where it was.
void VisitTyped(HWND hdlg, const std::string& typed) {
    if (!ListDirectory(hdlg, WithPattern(typed))) {
        std::string text = "The directory\n  " + typed + "\ndoes not exist or cannot be opened.";
        MessageBox(hdlg, text.c_str(), "KYN Viewer", MB_ICONEXCLAMATION | MB_OK);
    }
    ShowCurrent(hdlg);
}

// Browse...: the desktop's folder chooser, starting here; the chosen folder is entered in the dialog
// as a typed one is, so OK opens it when it holds a database.
void Browse(HWND hdlg) {
    std::vector<char> chosen(4096, '\0');
    const std::string here = DlgItemString(hdlg, ID_CURDIR);
    OPENFILENAME ofn;
    ofn.hwndOwner = hdlg;
    ofn.lpstrFile = chosen.data();
    ofn.nMaxFile = static_cast<DWORD>(chosen.size());
    ofn.lpstrInitialDir = here.c_str();
    ofn.lpstrTitle = "Select a directory containing a KYN database";
    if (!kyn::GetFolderName(&ofn)) return;
    VisitTyped(hdlg, chosen.data());
}

}  // namespace

BOOL OPENDLGPROC(HWND hdlg, UINT messg, WPARAM wParam, LPARAM lParam) {
    switch (messg) {
    case WM_INITDIALOG:
        ListDirectory(hdlg, "*.DAT");
        // A POSIX path may be long: allow any path the system accepts.
        SendDlgItemMessage(hdlg, ID_NEWDIR, EM_LIMITTEXT, 4095, 0);
        ShowCurrent(hdlg);
        // Without a database here OK is grey: the typing starts in the edit box.
        if (!IsWindowEnabled(GetDlgItem(hdlg, IDOK))) {
            SetFocus(GetDlgItem(hdlg, ID_NEWDIR));
            return FALSE;
        }
        return TRUE;

    case WM_COMMAND: {
        WORD notification = HIWORD(static_cast<std::uintptr_t>(lParam));
        switch (wParam) {
        case IDOK: {
            std::string achBuff = DlgItemString(hdlg, ID_CURDIR);
            std::string typed = DlgItemString(hdlg, ID_NEWDIR);
            if (typed == achBuff) {
                EndDialog(hdlg, 1);
            } else {
                VisitTyped(hdlg, typed);
            }
            return TRUE;
        }
        case IDCANCEL: EndDialog(hdlg, 0); return TRUE;
        case ID_BROWSE: Browse(hdlg); return TRUE;
        case ID_NEWDIR:
            if (notification == EN_CHANGE) EnableWindow(GetDlgItem(hdlg, IDOK), TRUE);
            return TRUE;
        case ID_DIRS:
            if (notification == LBN_SELCHANGE) {
                bool isDirectory = false;
                std::string entry = DlgDirSelectString(hdlg, ID_DIRS, &isDirectory);
                SetDlgItemText(hdlg, ID_NEWDIR, entry.c_str());
            } else if (notification == LBN_DBLCLK) {
                bool isDirectory = false;
                std::string entry = DlgDirSelectString(hdlg, ID_DIRS, &isDirectory);
                ListDirectory(hdlg, entry + "*.dat");
                ShowCurrent(hdlg);
                SetFocus(GetDlgItem(hdlg, ID_NEWDIR));
            }
            return TRUE;
        default: return TRUE;
        }
    }
    default: return FALSE;
    }
}
