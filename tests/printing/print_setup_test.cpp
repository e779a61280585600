// Print Setup driven by scripts: the printers it lists, the paper it starts with, the PDF printer's
// folder or file, and what OK and Cancel leave in WIN.INI; the print jobs then follow the choice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "frame_support.h"
#include "platform/commdlg/commdlg.h"
#include "printing/frame.h"
#include "printing/print_setup.h"

using namespace frametest;
namespace fs = std::filesystem;

namespace {

std::string Text(HWND dlg, int id) { return kyn::GetWindowTextString(GetDlgItem(dlg, id)); }
// The notification code goes in the high word of lParam, with no control handle in the low word,
// and wParam holds the id alone. SendMessage returns only after the dialog has handled the
// command, so a test can check the result on its next line.
void Command(HWND dlg, int id, WORD code = BN_CLICKED) {
    SendMessage(dlg, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(0, code));
}
// The default "(none)" tells a key that was never written from one stored empty.
std::string WinIni(const char* key) {
    char buffer[4096] = {};
    GetPrivateProfileString("windows", key, "(none)", buffer, sizeof buffer, "WIN.INI");
    return buffer;
}
int Count(HWND dlg) { return static_cast<int>(SendDlgItemMessage(dlg, IDC_SETUP_PRINTERS, LB_GETCOUNT, 0, 0)); }
std::string Entry(HWND dlg, int i) {
    char buffer[256] = {};
    SendDlgItemMessage(dlg, IDC_SETUP_PRINTERS, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
    return buffer;
}
// LB_SETCURSEL sends no notification to the dialog, so LBN_SELCHANGE is sent by hand, as a user's
// click would cause it.
void SelectPrinter(HWND dlg, int i) {
    SendDlgItemMessage(dlg, IDC_SETUP_PRINTERS, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
    Command(dlg, IDC_SETUP_PRINTERS, LBN_SELCHANGE);
}
std::string Paper(HWND dlg) {
    char buffer[32] = {};
    const LRESULT at = SendDlgItemMessage(dlg, IDC_SETUP_PAPER, CB_GETCURSEL, 0, 0);
    SendDlgItemMessage(dlg, IDC_SETUP_PAPER, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

class PrintSetup : public ::testing::Test {
protected:
    // Both variables belong to the whole process and must be set before a dialog opens or the
    // printers are listed. The documents directory is a temporary one, so the default PDF folder
    // falls inside it.
    void SetUp() override {
        ::setenv("LC_PAPER", "C", 1);  // the PDF printer starts on Letter
        ::setenv("XDG_DOCUMENTS_DIR", documents.Path().c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("LC_PAPER");
        ::unsetenv("XDG_DOCUMENTS_DIR");
    }
    // The script is queued first because PrintSetupMain returns only when the dialog has ended. A
    // script must therefore finish with IDOK, which gives 1, or IDCANCEL, which gives 0.
    int Run(const std::function<void(HWND)>& script) {
        kyn::PushDialogScript(script);
        return PrintSetupMain(main.HInst(), main.Hwnd());
    }
    Profile profile;
    MainWindow main;
    kyntest::TempDir documents, out;
};

TEST_F(PrintSetup, ChoosesThePdfPrintersFileAndThePaper) {
    const std::string file = out.File("family.pdf");
    std::vector<std::string> listed;
    const int result = Run([&](HWND dlg) {
        const int n = Count(dlg);
        for (int i = 0; i < n; ++i) listed.push_back(Entry(dlg, i));
        // Without a device entry the system's printer is chosen: a default queue, else the PDF printer.
        EXPECT_EQ(Paper(dlg), "Letter");
        // The PDF printer is the last entry, after however many queues the machine has.
        SelectPrinter(dlg, n - 1);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, IDC_SETUP_BROWSE)));
        EXPECT_EQ(Text(dlg, IDC_SETUP_PATH), documents.File("KYN Viewer"));
        EXPECT_TRUE(IsDlgButtonChecked(dlg, IDC_SETUP_FOLDER));
        Command(dlg, IDC_SETUP_FILE);
        EXPECT_TRUE(IsDlgButtonChecked(dlg, IDC_SETUP_FILE));
        // Switching from folder to file keeps the folder and adds a default file name to it.
        EXPECT_EQ(Text(dlg, IDC_SETUP_PATH), documents.File("KYN Viewer/KYN Viewer.pdf"));
        // The answer must be waiting before Browse is pressed, since the chooser runs inside that
        // command.
        kyn::PushFileChoice({true, out.File("family")});  // the .pdf is added
        Command(dlg, IDC_SETUP_BROWSE);
        EXPECT_EQ(Text(dlg, IDC_SETUP_PATH), file);
        // Entry 1 is A4. No CBN_SELCHANGE follows, so the choice has to be picked up at OK.
        SendDlgItemMessage(dlg, IDC_SETUP_PAPER, CB_SETCURSEL, 1, 0);
        Command(dlg, IDOK);
    });
    EXPECT_EQ(result, 1);
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.back(), "PDF printer (files)");
    EXPECT_EQ(WinIni("device"), "PDF,pdf," + file);
    EXPECT_EQ(WinIni("paper"), "a4");
    // Reads the choice back as the print jobs get it: the third part of the device entry is the
    // port, here the PDF file.
    const PrinterEntry printer = FindPrinter();
    EXPECT_EQ(printer.port, file);
    EXPECT_EQ(printer.paper, DMPAPER_A4);

    // Opened again, it shows what it keeps; a folder and Legal this time.
    EXPECT_EQ(Run([&](HWND dlg) {
                  EXPECT_EQ(Paper(dlg), "A4");
                  EXPECT_EQ(Text(dlg, IDC_SETUP_PATH), file);
                  EXPECT_TRUE(IsDlgButtonChecked(dlg, IDC_SETUP_FILE));
                  Command(dlg, IDC_SETUP_FOLDER);
                  // Going back to a folder drops the file name, so family.pdf in the output
                  // directory becomes the directory itself.
                  EXPECT_EQ(Text(dlg, IDC_SETUP_PATH), out.Path());
                  SendDlgItemMessage(dlg, IDC_SETUP_PAPER, CB_SETCURSEL, 2, 0);
                  Command(dlg, IDOK);
              }),
              1);
    EXPECT_EQ(WinIni("device"), "PDF,pdf," + out.Path());
    EXPECT_EQ(WinIni("paper"), "legal");
}

TEST_F(PrintSetup, CancelAndAFolderThatIsNotThereChangeNothing) {
    profile.SetDevice("PDF,pdf," + out.Path());
    EXPECT_EQ(Run([&](HWND dlg) {
                  kyn::PushFileChoice({true, out.File("no such folder")});
                  Command(dlg, IDC_SETUP_BROWSE);
                  // Queued before OK because the message box opens while that command is still
                  // being handled.
                  kyn::PushMessageBoxAnswer(IDOK);
                  Command(dlg, IDOK);  // told, and the dialog stays
                  // A failed ASSERT leaves only this lambda, not the test, and the Cancel below
                  // would then not be sent.
                  ASSERT_EQ(kyn::ShownMessageBoxes().size(), 1u);
                  EXPECT_NE(kyn::ShownMessageBoxes()[0].text.find("the folder " + out.File("no such folder") +
                                                                  " does not exist"),
                            std::string::npos)
                      << kyn::ShownMessageBoxes()[0].text;
                  Command(dlg, IDCANCEL);
              }),
              0);
    EXPECT_EQ(WinIni("device"), "PDF,pdf," + out.Path());
    EXPECT_EQ(WinIni("paper"), "(none)");
    EXPECT_EQ(FindPrinter().paper, DMPAPER_LETTER);  // missing: Letter
}

TEST_F(PrintSetup, QueuesBecomeCupsEntries) {
    SetupPrinter queue;
    queue.queue = "Office";
    // For a queue the path is ignored, and the queue's name serves as both device and port.
    EXPECT_EQ(SetupDeviceEntry(queue, "/ignored"), "Office,cups,Office");
    SetupPrinter pdf;
    pdf.pdf = true;
    EXPECT_EQ(SetupDeviceEntry(pdf, "/home/me/out.pdf"), "PDF,pdf,/home/me/out.pdf");
    const std::vector<SetupPrinter> printers = SetupPrinters();
    ASSERT_FALSE(printers.empty());
    EXPECT_TRUE(printers.back().pdf);
    EXPECT_EQ(printers.back().defaultPaper, DMPAPER_LETTER);  // LC_PAPER=C
    // Writing i + 1 < size() rather than subtracting from the unsigned size leaves out the last
    // entry without underflow. With the check above, this shows that the PDF printer is listed
    // once, at the end.
    for (std::size_t i = 0; i + 1 < printers.size(); ++i) EXPECT_FALSE(printers[i].pdf);
}

}  // namespace
