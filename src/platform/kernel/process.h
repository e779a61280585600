// A program run as a child process, waited for, and measured by the kernel: the benchmarks' and
// tests' way to read what a whole run of kyntool costs.
//
//   ChildRun run = RunChild({"/path/kyntool", "import", "big.ged", "db"});
//   if (run.status == 0) ... run.peakResidentBytes ...
#pragma once
#include <cstddef>
#include <string>
#include <vector>

struct ChildRun {
    int status = -1;                    // the exit status; -1 when it did not start or did not exit
    double seconds = 0;                 // wall clock, from the start to the end of the wait
    std::size_t peakResidentBytes = 0;  // ru_maxrss of wait4: the child's peak resident memory
};

namespace kyn {
// argv[0] is the program's path. Its standard input is /dev/null; standard output and error go to
// /dev/null. The kernel counts the resident memory the child had when it was forked (a copy of the
// caller's) into its peak, so a caller measures from a small process or against a run of its own.
ChildRun RunChild(const std::vector<std::string>& argv);
}  // namespace kyn
