// A CUPS scheduler of a test's own: cupsd -f on a socket in a temporary directory that also holds its
// state, with one cups-pdf queue made the default. While it lives, the CUPS clients of this process
// (lpadmin, lpstat, the program's printing) talk to it (CUPS_SERVER) and keep their options in a home
// of its own (HOME), so nothing reaches the system's scheduler or the user's files. It is stopped by
// its pid, and the environment is restored.
#pragma once
#include <string>

#include "support/TestSupport.h"

namespace kyntest {

class PrivateCupsd {
public:
    explicit PrivateCupsd(const std::string& queue);
    ~PrivateCupsd();
    PrivateCupsd(const PrivateCupsd&) = delete;
    PrivateCupsd& operator=(const PrivateCupsd&) = delete;

    // The scheduler runs with the queue as its default; else Why() tells what is missing.
    bool Running() const { return running_; }
    const std::string& Why() const { return why_; }
    std::string Log() const;  // the scheduler's error log and output
    const std::string& Queue() const { return queue_; }
    // The number of this scheduler's first job. It starts at a random number, so that the files
    // cups-pdf names "<title>-job_<number>.pdf" in the one output directory of the user do not meet
    // those of another test's scheduler running at the same time.
    int FirstJobId() const { return firstJobId_; }
    // The PDF cups-pdf wrote for this scheduler's next job not taken yet ("<title>-job_<number>.pdf"
    // in CupsPdfOutputDirectory(), with at least one page), waited for up to 60 seconds; empty when it
    // never came. Each call takes one job.
    std::string TakeJobPdf();

private:
    TempDir dir_;
    std::string queue_, pid_, why_;
    std::string savedHome_, savedServer_;
    bool hadHome_ = false, hadServer_ = false, running_ = false;
    int firstJobId_ = 1;
    int jobsTaken_ = 0;
};

// Where cups-pdf puts the jobs of this user: the Out setting of its configuration, ${HOME} being the
// user's home from the password database (not $HOME, which PrivateCupsd changes).
std::string CupsPdfOutputDirectory();

}  // namespace kyntest
