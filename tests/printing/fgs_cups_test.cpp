// The family group sheet through a real CUPS queue: a private cupsd with a cups-pdf printer as the
// system's default, no device entry in WIN.INI, and the PDF that cups-pdf writes read back.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "fgs_sheet_support.h"
#include "frame_support.h"
#include "platform/gdi_test_util.h"

using namespace fgstest;
using namespace frametest;
namespace fs = std::filesystem;

namespace {

// cupsd -f on a socket of its own, its state in a temporary directory, stopped by its pid.
class CupsServer {
public:
    CupsServer() {
        if (testutil::Run("for c in cupsd lpadmin lpoptions lpstat; do command -v $c; done | wc -l").find('4') == std::string::npos) return;
        const std::string d = dir_.str();
        fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
        for (const char* sub : {"spool", "tmp", "cache", "state"}) fs::create_directory(dir_.path() / sub);
        fs::permissions(dir_.path() / "tmp", fs::perms::all | fs::perms::sticky_bit);  // the filters run as lp
        socket_ = d + "/cups.sock";
        testutil::WriteFile(d + "/cupsd.conf", "Listen " + socket_ +
                                                   "\nBrowsing No\nDefaultAuthType None\nWebInterface No\n"
                                                   "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n");
        testutil::WriteFile(d + "/cups-files.conf", "ServerRoot " + d + "\nRequestRoot " + d + "/spool\nTempDir " + d +
                                                        "/tmp\nCacheDir " + d + "/cache\nStateDir " + d +
                                                        "/state\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                                                        "ErrorLog " + d + "/error_log\nAccessLog " + d + "/access_log\n");
        testutil::Run("cupsd -f -c " + testutil::Quote(d + "/cupsd.conf") + " -s " +
                      testutil::Quote(d + "/cups-files.conf") + " >/dev/null 2>&1 & echo $! > " +
                      testutil::Quote(d + "/pid"));
        ::setenv("CUPS_SERVER", socket_.c_str(), 1);
        for (int i = 0; i < 100 && testutil::Run("lpstat -r 2>&1").find("is running") == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        testutil::Run("lpadmin -p KynSheet -v cups-pdf:/ -E -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd >/dev/null 2>&1");
        testutil::Run("lpoptions -d KynSheet >/dev/null 2>&1");
        running_ = testutil::Run("lpstat -d 2>&1").find("KynSheet") != std::string::npos;
    }
    ~CupsServer() {
        testutil::Run("kill $(cat " + testutil::Quote(dir_ / "pid") + ") 2>/dev/null");
        ::unsetenv("CUPS_SERVER");
    }
    bool Running() const { return running_; }

private:
    testutil::TempDir dir_;
    std::string socket_;
    bool running_ = false;
};

// The PDF that cups-pdf names after the document, written since `since`, waited for. (Its text is
// re-encoded on the way, so the file is found by its name.)
std::string WaitForOutput(const std::string& directory, fs::file_time_type since) {
    for (int i = 0; i < 600; ++i) {
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(directory, ignored))
            if (entry.path().filename().string().rfind("Family_group_sheet", 0) == 0 &&
                entry.path().extension() == ".pdf" && fs::last_write_time(entry.path(), ignored) >= since &&
                testutil::PdfPages(entry.path().string()) > 0)
                return entry.path().string();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "";
}

TEST(SheetOnCups, PrintsThroughTheDefaultQueue) {
    CupsServer cups;
    if (!cups.Running()) GTEST_SKIP() << "no CUPS scheduler could be started here";
    Profile profile;  // no WIN.INI: the system's default printer
    MainWindow main;
    kyntest::DatabaseBuilder db;
    Family family = AddFamily(db, 5);
    kyntest::TestDatabase database(db.Build());
    const fs::file_time_type start = fs::file_time_type::clock::now() - std::chrono::seconds(1);

    std::string printerLine;
    RegisterPrintFGSTemplate();
    PushDialogScript([&](HWND dlg) {
        printerLine = GetWindowTextString(GetDlgItem(dlg, IDC_FGS_PRINTER));
        SendMessage(dlg, WM_COMMAND, IDC_FGS_SPOUSES, 0);  // 4 on page 1, 1 on page 2
        SendMessage(dlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(PrintFGSMain(main.hInst(), main.hwnd(), family.mrin), 0);
    EXPECT_EQ(printerLine, "KynSheet on KynSheet");
    EXPECT_TRUE(ShownMessageBoxes().empty());

    const std::string pdf = WaitForOutput(std::string(std::getenv("HOME")) + "/PDF", start);
    ASSERT_FALSE(pdf.empty()) << "cups-pdf wrote no sheet";
    EXPECT_EQ(testutil::PdfPages(pdf), 2);
    fs::remove(pdf);
}

}  // namespace
