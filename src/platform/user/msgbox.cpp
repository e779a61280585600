// Message boxes over QMessageBox: the icons and buttons of MB_ types, plain text, a modal loop of
// our own (so posted messages keep flowing), or the answer a test script gives.
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <map>
#include "platform/user/internal.h"

namespace {

// Gets the answer to a message box as a button ID, either from an answer prepared in advance or
// from a box run modally until it is clicked or closed. MessageBox chooses between the two and
// records the call in both cases. RunBox takes buttons, icon and default from separate bit fields
// of the type, then waits in the modal loop. An answer of 0 means "none yet" throughout, so it
// never stands for a button.
struct ButtonSet {
    std::vector<std::pair<QMessageBox::StandardButton, int>> buttons;
    int escape;  // the answer of Esc and the close button; 0: they do nothing
};

// The order of each list matters: it is the order of adding, the one the default index counts in,
// and its front is the last fallback answer.
ButtonSet Buttons(UINT type) {
    switch (type & 0xF) {
    case MB_OKCANCEL: return {{{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {{{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}}, 0};
    case MB_YESNOCANCEL:
        return {{{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}}, IDCANCEL};
    case MB_YESNO: return {{{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}, 0};
    case MB_RETRYCANCEL: return {{{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}, IDCANCEL};
    default: return {{{QMessageBox::Ok, IDOK}}, IDOK};
    }
}

QMessageBox::Icon Icon(UINT type) {
    switch (type & 0xF0) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int RunBox(HWND owner, const char* text, const char* caption, UINT type) {
    QMessageBox box(user::OwnerWidget(owner));
    box.setWindowFlags(user::DialogFrameFlags());
    // Qt would otherwise guess the format and render text that looks like HTML as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(user::Q(text));
    box.setWindowTitle(user::Caption(caption ? caption : "Error"));
    box.setIcon(Icon(type));
    ButtonSet set = Buttons(type);
    std::map<QAbstractButton*, int> answers;
    // With MB_YESNO | MB_DEFBUTTON2 the index is 1, so No is the default. Any value but
    // MB_DEFBUTTON2 selects the first button.
    std::size_t defaultIndex = (type & 0xF00) == MB_DEFBUTTON2 ? 1 : 0;
    for (std::size_t i = 0; i < set.buttons.size(); ++i) {
        QAbstractButton* b = box.addButton(set.buttons[i].first);
        answers[b] = set.buttons[i].second;
        if (i == defaultIndex) box.setDefaultButton(static_cast<QPushButton*>(b));
        if (set.buttons[i].second == set.escape) box.setEscapeButton(b);
    }
    int answer = 0;
    QObject::connect(&box, &QMessageBox::buttonClicked, [&](QAbstractButton* b) {
        auto it = answers.find(b);
        if (it != answers.end()) answer = it->second;
    });
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    user::Raise(&box);
    box.activateWindow();
    user::RunModalLoop([&] { return answer != 0 || !box.isVisible(); });
    // The loop also ends when the box is hidden with no click recorded; the caller still gets a
    // button's ID, not 0.
    if (answer == 0) answer = set.escape ? set.escape : set.buttons.front().second;
    return answer;
}

}  // namespace

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    user::EnsureApplication();
    int answer = 0;
    if (!user::TakeMessageBoxAnswer(&answer)) {
        user::ModalOwner modalOwner(owner);  // before the box, which must not be disabled with it
        answer = RunBox(owner, text, caption, type);
    }
    // Recorded only once the answer is known, so a box still open is not in the record yet. Null
    // text is stored as an empty string.
    user::RecordMessageBox(kyn::ShownMessageBox{text ? text : "", caption ? caption : "Error", type, answer});
    return answer;
}
