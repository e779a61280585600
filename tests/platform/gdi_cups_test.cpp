// A page printed through a real CUPS queue: a private cupsd with a cups-pdf printer made the system
// default, found through WIN.INI's fallback, printed with CreateDC and read back from cups-pdf's output.
#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>
#include "platform/gdi/gdi.h"
#include "platform/kernel/profile.h"
#include "gdi_test_util.h"

namespace {

using testutil::Quote;
using testutil::Run;
using testutil::TempDir;
namespace fs = std::filesystem;

constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

template <typename Done> bool WaitFor(Done done, int seconds) {
    for (int i = 0; i < seconds * 10; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done();
}

// Where cups-pdf puts the jobs of this user: its Out setting, ${HOME} being the user's home.
std::string CupsPdfOutput() {
    std::string out = "${HOME}/PDF";
    std::string conf = testutil::ReadFile("/etc/cups/cups-pdf.conf");
    std::smatch m;
    if (std::regex_search(conf, m, std::regex(R"((^|\n)Out[ \t]+([^\n]+))"))) out = Trimmed(m.str(2));
    std::string home = Trimmed(testutil::Run("getent passwd \"$(id -un)\" | cut -d: -f6"));
    size_t at = out.find("${HOME}");
    if (at != std::string::npos) out.replace(at, 7, home);
    return out;
}

// A cupsd of our own, listening on a socket in the test's directory, stopped by its pid.
class Cupsd {
public:
    explicit Cupsd(const TempDir& dir) : root_(dir.str()) {
        for (const char* sub : {"etc/ppd", "spool/tmp", "cache", "state", "log", "home"})
            fs::create_directories(dir.path() / sub);
        testutil::WriteFile(dir / "etc/cupsd.conf", "Listen " + socket() +
                                                         "\nLogLevel warn\n<Location />\n  Order allow,deny\n"
                                                         "  Allow all\n</Location>\n");
        testutil::WriteFile(dir / "etc/cups-files.conf",
                            "ServerRoot " + root_ + "/etc\nRequestRoot " + root_ + "/spool\nTempDir " + root_ +
                                "/spool/tmp\nCacheDir " + root_ + "/cache\nStateDir " + root_ + "/state\nErrorLog " +
                                root_ + "/log/error_log\nAccessLog " + root_ + "/log/access_log\nPageLog " + root_ +
                                "/log/page_log\n");
        pid_ = Trimmed(testutil::Run(std::string(kCupsd) + " -f -c " + Quote(root_ + "/etc/cupsd.conf") + " -s " +
                           Quote(root_ + "/etc/cups-files.conf") + " >" + Quote(root_ + "/log/stdout") +
                           " 2>&1 & echo $!"));
    }
    ~Cupsd() {
        if (pid_.empty()) return;
        testutil::Run("kill " + pid_ + " 2>/dev/null");
        WaitFor([&] { return std::system(("kill -0 " + pid_ + " 2>/dev/null").c_str()) != 0; }, 10);
    }
    std::string socket() const { return root_ + "/cups.sock"; }
    bool ready() const {
        return WaitFor([&] { return fs::exists(socket()); }, 15);
    }
    std::string log() const { return testutil::ReadFile(root_ + "/log/error_log") + testutil::ReadFile(root_ + "/log/stdout"); }

private:
    std::string root_;
    std::string pid_;
};

TEST(GdiCups, PagePrintedThroughARealQueue) {
    if (!fs::exists(kCupsd)) GTEST_SKIP() << "cupsd is not installed";
    if (Trimmed(testutil::Run("id -u")) != "0") GTEST_SKIP() << "the cups-pdf back end runs only under a cupsd started by root";
    TempDir dir;
    const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    const std::string output = CupsPdfOutput();
    Cupsd cupsd(dir);
    ASSERT_TRUE(cupsd.ready()) << cupsd.log();

    // Clients (lpadmin, lpoptions, and the program through Qt) talk to our daemon; lpoptions keeps the
    // default in the test's own home.
    ::setenv("CUPS_SERVER", cupsd.socket().c_str(), 1);
    ::setenv("HOME", (dir / "home").c_str(), 1);
    ::setenv("KYNVW_CONFIG_DIR", (dir / "config").c_str(), 1);
    std::random_device random;
    const std::string queue = "KynTest" + std::to_string(random() % 100000);
    ASSERT_EQ(std::system(("lpadmin -p " + queue + " -v cups-pdf:/ -E -P " + Quote(kPpd) + " 2>/dev/null").c_str()), 0)
        << cupsd.log();
    ASSERT_EQ(std::system(("lpoptions -d " + queue + " >/dev/null").c_str()), 0);

    // WIN.INI has no printer: the system's default queue is offered.
    ASSERT_EQ(kyn::PrinterDeviceEntry(), queue + ",cups," + queue);

    HDC dc = CreateDC("cups", queue.c_str(), queue.c_str(), nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_GT(GetDeviceCaps(dc, HORZRES), 2000);
    const std::string document = "KynCupsPage" + std::to_string(random() % 100000);
    DOCINFO di{10, document.c_str(), nullptr};
    ASSERT_GT(StartDoc(dc, &di), 0);
    StartPage(dc);
    SetMapMode(dc, MM_LOMETRIC);
    HFONT font = CreateFont(80, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
    HFONT old = SelectObject(dc, font);
    TextOut(dc, 300, -300, "Printed through CUPS", 20);
    SelectObject(dc, old);
    DeleteObject(font);
    EndPage(dc);
    EXPECT_GT(EndDoc(dc), 0);
    DeleteDC(dc);

    std::string printed;
    bool found = WaitFor(
        [&] {
            std::error_code e;
            for (const auto& f : fs::directory_iterator(output, e))
                if (f.path().filename().string().find(document) != std::string::npos) printed = f.path().string();
            return !printed.empty() && Trimmed(testutil::Run("lpstat -o " + queue + " 2>/dev/null")).empty();
        },
        60);
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("CUPS_SERVER");
    ::unsetenv("KYNVW_CONFIG_DIR");
    ASSERT_TRUE(found) << "no output in " << output << "\n" << cupsd.log();
    // cups-pdf turns text into Type 3 glyphs, so the page is checked by its ink: the words lie within
    // 30 mm plus the text's size of the printable area's corner, and nothing else is on the page.
    EXPECT_EQ(testutil::PdfPages(printed), 1);
    EXPECT_NE(testutil::Run("pdfinfo " + Quote(printed)).find(document), std::string::npos);
    testutil::Grey page = testutil::Render(printed, dir, 25, 0, 0, 200, 290);
    int near = 0, far = 0;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            (x < 130 && y < 70 ? near : far) += page.ink(x, y);
    EXPECT_GT(near, 20);
    EXPECT_EQ(far, 0);
    fs::remove(printed);
}

}  // namespace
