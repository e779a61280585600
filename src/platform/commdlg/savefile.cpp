// GetSaveFileName and GetOpenFileName over Qt's own (non-native) file dialog, run in the layer's
// modal loop; or the answer a test pushed (one queue for both).
#include <QFileDialog>
#include <deque>
#include "platform/commdlg/commdlg.h"
#include "platform/user/internal.h"

namespace {

// Serves the save, open and folder choosers alike, so a test must push its answers in the order
// the choosers will run.
std::deque<FileChoice>& FileChoiceQueue() {
    static std::deque<FileChoice> value;
    return value;
}

// "Description\0*.ext\0...\0\0" as Qt name filters "Description (*.ext)".
QStringList Filters(const char* filter) {
    QStringList list;
    if (!filter) return list;
    // Each round takes a description and its patterns: "Text\0*.txt;*.log\0\0" gives "Text (*.txt
    // *.log)". The empty string after the last pair ends the loop.
    while (*filter) {
        QString description = user::Q(filter);
        filter += std::strlen(filter) + 1;
        // A description with no patterns after it ends the list and is dropped; reading on would
        // run past the final null.
        if (!*filter) break;
        // Windows separates patterns with semicolons, Qt name filters with spaces.
        QString patterns = user::Q(filter).replace(';', ' ');
        filter += std::strlen(filter) + 1;
        list << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return list;
}

// The size must cover the closing null: with nMaxFile 260 a path of 259 bytes fits and one of 260
// does not. When it does not fit, nothing is written, so the caller never gets a shortened path.
BOOL Deliver(OPENFILENAME* ofn, const std::string& path) {
    if (!ofn->lpstrFile || path.size() + 1 > ofn->nMaxFile) return FALSE;
    std::copy(path.begin(), path.end(), ofn->lpstrFile);
    ofn->lpstrFile[path.size()] = '\0';
    return TRUE;
}

}  // namespace

void kyn::PushFileChoice(FileChoice choice) { FileChoiceQueue().push_back(std::move(choice)); }
void kyn::ClearFileChoices() { FileChoiceQueue().clear(); }

namespace {

// The file dialog for a file to save, a file that exists, or an existing folder.
enum class Chooser { Save, Open, Folder };
BOOL RunFileDialog(OPENFILENAME* ofn, Chooser kind) {
    if (!ofn) return FALSE;
    user::EnsureApplication();
    if (!FileChoiceQueue().empty()) {
        FileChoice choice = FileChoiceQueue().front();
        // The answer is used up even if it is a cancel or Deliver then refuses it.
        FileChoiceQueue().pop_front();
        return choice.ok ? Deliver(ofn, choice.path) : FALSE;
    }
    user::ModalOwner modalOwner(ofn->hwndOwner);  // before the dialog, which must not be disabled with it
    const bool save = kind == Chooser::Save;
    const char* title = ofn->lpstrTitle         ? ofn->lpstrTitle
                        : save                  ? "Save As"
                        : kind == Chooser::Open ? "Open"
                                                : "Choose a Folder";
    QFileDialog dialog(user::OwnerWidget(ofn->hwndOwner), user::Q(title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (kind == Chooser::Folder) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        // For a folder, a path already in lpstrFile is where the dialog opens, ahead of
        // lpstrInitialDir.
        if (ofn->lpstrFile && *ofn->lpstrFile)
            dialog.setDirectory(user::Q(ofn->lpstrFile));
        else if (ofn->lpstrInitialDir)
            dialog.setDirectory(user::Q(ofn->lpstrInitialDir));
    } else {
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        // Qt asks before overwriting by default, so the question is switched off when the caller
        // did not ask for it.
        if (save && !(ofn->Flags & OFN_OVERWRITEPROMPT)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
        QStringList filters = Filters(ofn->lpstrFilter);
        if (!filters.isEmpty()) dialog.setNameFilters(filters);
        // Set before the file is selected, so that a bare name in lpstrFile is looked for in this
        // directory.
        if (ofn->lpstrInitialDir) dialog.setDirectory(user::Q(ofn->lpstrInitialDir));
        if (ofn->lpstrFile && *ofn->lpstrFile) dialog.selectFile(user::Q(ofn->lpstrFile));
        if (ofn->lpstrDefExt) dialog.setDefaultSuffix(user::Q(ofn->lpstrDefExt));
    }
    int answer = 0;
    // QDialog::finished comes for acceptance and rejection alike, including Escape and closing the
    // window, so the loop below always gets its non-zero answer.
    QObject::connect(&dialog, &QDialog::finished, &dialog,
                     [&answer](int r) { answer = r == QDialog::Accepted ? 1 : 2; });
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    user::Raise(&dialog);
    dialog.activateWindow();
    user::RunModalLoop([&] { return answer != 0; });
    dialog.hide();
    // Only the first selected path is delivered, and a path too long for the caller's buffer still
    // ends in FALSE.
    if (answer != 1 || dialog.selectedFiles().isEmpty()) return FALSE;
    return Deliver(ofn, user::S(dialog.selectedFiles().first()));
}

}  // namespace

BOOL GetSaveFileName(OPENFILENAME* ofn) { return RunFileDialog(ofn, Chooser::Save); }

BOOL GetOpenFileName(OPENFILENAME* ofn) { return RunFileDialog(ofn, Chooser::Open); }

BOOL kyn::GetFolderName(OPENFILENAME* ofn) { return RunFileDialog(ofn, Chooser::Folder); }
