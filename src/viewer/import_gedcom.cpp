#include "viewer/import_gedcom.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "database/record_files.h"
#include "gedcom/import.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/newfiles.h"
#include "viewer/commands.h"
#include "viewer/settings.h"
#include "viewer/viewer_state.h"

namespace {

const char szTitle[] = "KYN Viewer";
const char kStampFile[] = "SOURCE.TXT";
constexpr std::size_t kProgressFrom = 2 * 1024 * 1024;  // files this large show their progress
constexpr int kBarSegments = 20;
constexpr int kBarFirstId = 301;

std::string Absolute(const std::string& path) { return !path.empty() && path[0] == '/' ? path : getcwd() + "/" + path; }

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What the folder was made from: the file, its size and time, and the code page of the texts.
std::string StampOf(const std::string& path, const std::string& fileStamp) {
    return path + "\n" + fileStamp + "\n" + std::to_string(kyn::GetTextCodePage()) + "\n";
}

// The record files of an import, and its completion mark (the stamp, written last).
const char* const kImportFiles[] = {"NAME2.DAT", "NAMADD2.DAT", "MARR2.DAT", "INDIV2.DAT", kStampFile};

// Whether the folder `name` of the cache holds a whole import made with `stamp`.
bool HoldsImport(const kyn::Folder& cache, const std::string& name, const std::string& stamp) {
    kyn::Folder folder;
    std::string made;
    if (!folder.OpenPrivate(cache, name, false, nullptr) || !folder.ReadSmallFile(kStampFile, &made, 64 * 1024) ||
        made != stamp)
        return false;
    for (const char* file : kImportFiles)
        if (!folder.HasFile(file)) return false;
    return true;
}

// The modeless "Importing" box: a line of text and a bar of segments, shown while a large file is read.
class ProgressBox {
public:
    ProgressBox(HWND owner, const std::string& name) {
        static bool registered = false;
        if (!registered) {
            registered = true;
            std::vector<DLGITEMDEF> items = {
                DLGITEMDEF{ControlKind::Static, SS_LEFT, 300, "", 8, 6, 204, 10},
                DLGITEMDEF{ControlKind::Static, SS_BLACKFRAME, -1, "", 8, 20, 204, 10},
            };
            for (int k = 0; k < kBarSegments; ++k)
                items.push_back(
                    DLGITEMDEF{ControlKind::Static, SS_GRAYRECT, kBarFirstId + k, "", 9 + 10 * k, 21, 9, 8});
            kyn::RegisterDialogResource(
                "IMPORTING", DLGTEMPLATEDEF{DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_VISIBLE, 40, 40, 220, 38,
                                            "Import GEDCOM", std::move(items)});
        }
        dialog_ = CreateDialog(hInst1, "IMPORTING", owner, Proc);
        if (!dialog_) return;
        SetDlgItemText(dialog_, 300, ("Reading " + name + " ...").c_str());
        for (int k = 0; k < kBarSegments; ++k) ShowWindow(GetDlgItem(dialog_, kBarFirstId + k), SW_HIDE);
        Pump();
    }
    ~ProgressBox() {
        if (dialog_) DestroyWindow(dialog_);
    }
    ProgressBox(const ProgressBox&) = delete;
    ProgressBox& operator=(const ProgressBox&) = delete;

    void Show(int percent) {
        if (!dialog_) return;
        const int shown = percent * kBarSegments / 100;
        for (int k = segments_; k < shown && k < kBarSegments; ++k)
            ShowWindow(GetDlgItem(dialog_, kBarFirstId + k), SW_SHOW);
        if (shown > segments_) {
            segments_ = shown;
            Pump();
        }
    }

private:
    static BOOL Proc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }
    void Pump() {
        UpdateWindow(dialog_);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    HWND dialog_ = nullptr;
    int segments_ = 0;
};

// Imports `path` into the cache folder `name`: into a fresh folder of its own first, moved into place
// once whole, so that a failure leaves the old one as it was and two viewers importing the same file
// at once never touch each other's work. The summary lines in *summary.
bool ImportIntoCache(HWND hwnd, const std::string& path, const kyn::Folder& cache, const std::string& name,
                     const std::string& stamp, std::vector<std::string>* summary, std::string* error) {
    std::string fresh, reason;
    kyn::Folder folder;
    if (!cache.MakeFreshFolder(name + ".new-", &fresh, &reason) || !folder.OpenPrivate(cache, fresh, false, &reason)) {
        if (!fresh.empty()) cache.RemoveFolder(fresh);
        *error = "the cache folder cannot be written (" + reason + ")";
        return false;
    }
    ImportOptions options;
    options.codePage = kyn::GetTextCodePage();
    std::unique_ptr<ProgressBox> progress;
    {
        const OpenedFile probe(path);
        if (probe.IsOpen() && static_cast<std::size_t>(filelength(probe.Handle())) >= kProgressFrom)
            progress = std::make_unique<ProgressBox>(hwnd, BaseName(path));
    }
    if (progress) options.progress = [&progress](int percent) { progress->Show(percent); };
    SetCursor(hcurWait);
    ImportResult result;
    bool done = ImportGEDCOMFile(path, folder, options, &result);
    if (done && !folder.Place(kStampFile, stamp, nullptr, &reason)) {
        done = false;
        result.error = "the cache folder cannot be written (" + reason + ")";
    }
    progress.reset();
    SetCursor(hcurArrow);
    bool exchanged = false;
    if (done && !cache.MoveFolder(fresh, name, &exchanged, &reason)) {
        done = false;
        result.error = "the cache folder cannot be written (" + reason + ")";
    }
    // The folder it took the place of is now under the fresh name: an older import goes, but one that
    // another viewer made of the same file meanwhile (and may have open) is put back, and this one goes.
    // Should putting it back fail, the other import stays under the fresh name rather than go.
    if (exchanged && HoldsImport(cache, fresh, stamp) && !cache.MoveFolder(fresh, name, &exchanged, &reason))
        exchanged = false;
    if (!done || exchanged) cache.RemoveFolder(fresh);
    if (!done) {
        *error = result.error;
        return false;
    }
    *summary = SummaryLines(result.summary);
    return true;
}

}  // namespace

std::string GEDCOMCacheFolder(const std::string& cache, const std::string& path) {
    std::string name = BaseName(path);
    if (name.size() > 4 &&
        (name.compare(name.size() - 4, 4, ".ged") == 0 || name.compare(name.size() - 4, 4, ".GED") == 0))
        name.resize(name.size() - 4);
    for (char& c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
              c == '.'))
            c = '_';
    if (name.size() > 40) name.resize(40);
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a of the whole path: one folder per file
    for (char c : path) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return cache + "/" + (name.empty() ? "gedcom" : name) + "-" + hex;
}

bool OpenGEDCOMFile(HWND hwnd, const std::string& chosen, WORD rin, bool quiet) {
    const std::string path = Absolute(chosen);
    const std::string shown = kyn::SanitizeText(path);  // a file's name is data in a message
    auto tell = [hwnd](const std::string& text, UINT icon) { MessageBox(hwnd, text.c_str(), szTitle, icon | MB_OK); };
    if (kyn::KindOfPath(path) == kyn::PathKind::Other) {
        tell("The GEDCOM file\n  " + shown + "\ncannot be opened: it must be a file, not a pipe or a device.",
             MB_ICONEXCLAMATION);
        return false;
    }
    const std::string fileStamp = kyn::FileStamp(path);
    if (fileStamp.empty()) {
        tell("The GEDCOM file\n  " + shown + "\ncannot be read.", MB_ICONEXCLAMATION);
        return false;
    }
    kyn::Folder cache;
    std::string reason;
    if (!OpenCacheFolder("kynvw", &cache, &reason)) {
        tell("The GEDCOM file cannot be opened: " + reason + ".", MB_ICONEXCLAMATION);
        return false;
    }
    const std::string folder = GEDCOMCacheFolder(cache.Path(), path);
    const std::string name = BaseName(folder);
    const std::string stamp = StampOf(path, fileStamp);
    std::vector<std::string> summary;
    if (!HoldsImport(cache, name, stamp)) {
        std::string error;
        if (!ImportIntoCache(hwnd, path, cache, name, stamp, &summary, &error)) {
            // A file that is not GEDCOM is told so; any other failure is why it cannot be opened.
            const bool notGEDCOM = error.rfind("is not a GEDCOM file", 0) == 0;
            tell((notGEDCOM ? "The file\n  " + shown + "\n" : "The GEDCOM file\n  " + shown + "\ncannot be opened: ") +
                     error + ".",
                 MB_ICONEXCLAMATION);
            return false;
        }
    }
    kyn::Folder imported;
    if (!imported.OpenPrivate(cache, name, false, &reason) || !imported.MakeCurrent()) {
        tell("The folder of the imported GEDCOM file\n  " + folder + "\ncannot be opened" +
                 (reason.empty() ? "" : " (" + reason + ")") + ".",
             MB_ICONEXCLAMATION);
        return false;
    }
    OpenGEDCOMPath() = path;
    DatabaseOpened(hwnd, "KYN Viewer - [" + BaseName(path) + "]", rin);
    if (!summary.empty() && !quiet) {
        std::string text = "The GEDCOM file\n  " + shown + "\nwas imported: ";
        for (std::size_t k = 0; k < summary.size(); ++k) text += (k == 0 ? "" : "\n") + summary[k];
        text += ".";
        tell(text, MB_ICONINFORMATION);
    }
    return true;
}

void ImportGEDCOMCommand(HWND hwnd) {
    char file[4096] = {};
    // The chooser opens where the last import came from (KYNVW.INI [Import] Folder), else at home.
    char last[4096] = {};
    GetPrivateProfileString("Import", "Folder", "", last, sizeof last, szIniFile);
    const char* home = std::getenv("HOME");
    const char* start = *last && kyn::DirectoryExists(last) ? last : home && *home ? home : nullptr;
    OPENFILENAME ofn;
    ofn.hwndOwner = hwnd;
    // Both cases of each extension: the chooser's patterns are case-sensitive here.
    ofn.lpstrFilter = "GEDCOM files\0*.ged;*.GED;*.gedcom;*.GEDCOM\0All files\0*\0\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = start;
    ofn.lpstrTitle = "Import GEDCOM";
    ofn.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    if (!GetOpenFileName(&ofn)) return;
    const std::string chosen(file);
    const std::size_t slash = chosen.rfind('/');
    if (slash != std::string::npos)
        WritePrivateProfileString("Import", "Folder", slash == 0 ? "/" : chosen.substr(0, slash).c_str(), szIniFile);
    (void)OpenChosenGEDCOMFile(hwnd, file);
}

bool OpenChosenGEDCOMFile(HWND hwnd, const std::string& path) {
    const std::string previous = getcwd();
    if (OpenGEDCOMFile(hwnd, path, 1, false)) return true;
    chdir(previous);
    return false;
}
