/*
 * Runs a print scheduler of its own for tests, with configuration, spool and logs in a temporary
 * directory, and finds the PDFs it prints. The constructor starts cupsd, points CUPS_SERVER and
 * HOME of this process at it and makes a cups-pdf queue the default; a step that fails leaves its
 * reason in why_. Job numbers start at a value chosen in the constructor, and TakeJobPdf counts on
 * from there to recognise each job's file by name. The destructor stops the scheduler and puts the
 * environment back.
 */
#include "support/PrivateCupsd.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <regex>
#include <thread>

namespace kyntest {

namespace {

namespace fs = std::filesystem;

// Trailing newlines and spaces are cut, so a result compares directly with "0" or "4". The exit
// status is dropped, and a command that can't be started gives an empty text.
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        ::pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

bool Succeeds(const std::string& command) { return std::system(command.c_str()) == 0; }

// Polls `done` every 50 ms for up to `seconds` (the scheduler starting or stopping in a process of its own).
template <typename Done>
bool WaitFor(Done done, int seconds) {
    for (int i = 0; i < seconds * 20; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One more check after the last sleep, so a change during those 50 ms still counts.
    return done();
}

void Restore(const char* name, bool had, const std::string& value) {
    if (had)
        ::setenv(name, value.c_str(), 1);
    else
        ::unsetenv(name);
}

constexpr const char* kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

}  // namespace

PrivateCupsd::PrivateCupsd(const std::string& queue) : queue_(queue) {
    if (Output("for c in cupsd lpadmin lpoptions lpstat; do command -v $c; done | wc -l") != "4" || !fs::exists(kPpd)) {
        why_ = "cupsd, its clients or the cups-pdf driver are not installed";
        return;
    }
    if (Output("id -u") != "0") {
        why_ = "the cups-pdf back end runs only under a cupsd started by root";
        return;
    }
    const std::string d = dir_.Path();
    // The filters run as lp: they need to reach the spool and the temporary directory.
    fs::permissions(d, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                           fs::perms::others_exec);
    for (const char* sub : {"spool", "tmp", "cache", "state", "home"}) fs::create_directory(fs::path(d) / sub);
    fs::permissions(fs::path(d) / "tmp", fs::perms::all | fs::perms::sticky_bit);
    std::random_device random;
    // Gives 100000 to 899999. The PDFs land outside the temporary directory, where earlier runs
    // may have left theirs, so a random start makes an equal job number unlikely.
    firstJobId_ = 100000 + static_cast<int>(random() % 800000);
    WriteFile(d + "/cache/job.cache", "NextJobId " + std::to_string(firstJobId_) + "\n");
    const std::string socket = d + "/cups.sock";
    WriteFile(d + "/cupsd.conf", "Listen " + socket +
                                     "\nLogLevel warn\nBrowsing No\nDefaultAuthType None\nWebInterface No\n"
                                     "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n");
    WriteFile(d + "/cups-files.conf", "ServerRoot " + d + "\nRequestRoot " + d + "/spool\nTempDir " + d +
                                          "/tmp\nCacheDir " + d + "/cache\nStateDir " + d +
                                          "/state\nServerBin /usr/lib/cups\n"
                                          "DataDir /usr/share/cups\nErrorLog " +
                                          d + "/error_log\nAccessLog " + d + "/access_log\nPageLog " + d +
                                          "/page_log\n");
    // With -f cupsd stays in the foreground of its background shell job, so $! is the PID to stop
    // later. Its output must go to a file: if it held the pipe open, Output would wait until the
    // scheduler ended.
    pid_ = Output("cupsd -f -c " + ShellArgument(d + "/cupsd.conf") + " -s " + ShellArgument(d + "/cups-files.conf") +
                  " > " + ShellArgument(d + "/stdout") + " 2>&1 & echo $!");

    const char* home = std::getenv("HOME");
    const char* server = std::getenv("CUPS_SERVER");
    hadHome_ = home != nullptr;
    hadServer_ = server != nullptr;
    if (home) savedHome_ = home;
    if (server) savedServer_ = server;
    ::setenv("CUPS_SERVER", socket.c_str(), 1);
    ::setenv("HOME", (d + "/home").c_str(), 1);  // lpoptions keeps the default here

    if (!WaitFor([] { return Output("lpstat -r 2>&1").find("is running") != std::string::npos; }, 15)) {
        why_ = "the scheduler did not start: " + Log();
        return;
    }
    if (!Succeeds("lpadmin -p " + ShellArgument(queue) + " -v cups-pdf:/ -E -P " + ShellArgument(kPpd) +
                  " >/dev/null 2>&1") ||
        !Succeeds("lpoptions -d " + ShellArgument(queue) + " >/dev/null 2>&1")) {
        why_ = "the queue could not be made: " + Log();
        return;
    }
    running_ = Output("lpstat -d 2>&1").find(queue) != std::string::npos;
    if (!running_) why_ = "the queue is not the default: " + Log();
}

PrivateCupsd::~PrivateCupsd() {
    // pid_ is empty when the constructor returned before the start; the environment was not
    // changed then.
    if (!pid_.empty()) {
        Succeeds("kill " + pid_ + " 2>/dev/null");
        // Signal 0 only tests whether the process exists. The members, dir_ among them, are
        // destroyed after this body, so the scheduler gets up to 10 seconds to end first.
        WaitFor([this] { return !Succeeds("kill -0 " + pid_ + " 2>/dev/null"); }, 10);
        Restore("HOME", hadHome_, savedHome_);
        Restore("CUPS_SERVER", hadServer_, savedServer_);
    }
}

// Call once per job, in printing order: the count advances even when the wait times out and the
// result is empty. With firstJobId_ 250000 and jobsTaken_ 2, the name must end in
// "-job_250002.pdf".
std::string PrivateCupsd::TakeJobPdf() {
    const std::string suffix = "-job_" + std::to_string(firstJobId_ + jobsTaken_++) + ".pdf";
    const std::string directory = CupsPdfOutputDirectory();
    std::string found;
    WaitFor(
        [&] {
            std::error_code ignored;
            for (const auto& entry : fs::directory_iterator(directory, ignored)) {
                const std::string name = entry.path().filename().string();
                // The name alone is not enough: a file still being written has no page count in
                // pdfinfo yet, and the next poll tries it again.
                if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
                    Output("pdfinfo " + ShellArgument(entry.path().string()) + " 2>/dev/null").find("Pages:") !=
                        std::string::npos)
                    found = entry.path().string();
            }
            return !found.empty();
        },
        60);
    return found;
}

std::string PrivateCupsd::Log() const { return ReadFile(dir_.File("error_log")) + ReadFile(dir_.File("stdout")); }

std::string CupsPdfOutputDirectory() {
    std::string out = "${HOME}/PDF";
    std::smatch m;
    const std::string conf = ReadFile("/etc/cups/cups-pdf.conf");
    if (std::regex_search(conf, m, std::regex(R"((^|\n)Out[ \t]+([^\n]+))"))) out = m.str(2);
    while (!out.empty() && (out.back() == ' ' || out.back() == '\t' || out.back() == '\r')) out.pop_back();
    // The home comes from the user database because the constructor has redirected HOME.
    const std::string home = Output("getent passwd \"$(id -un)\" | cut -d: -f6");
    const std::size_t at = out.find("${HOME}");
    if (at != std::string::npos) out.replace(at, 7, home);
    return out;
}

}  // namespace kyntest
