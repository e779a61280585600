/*
 * Forks, runs the program in the child and blocks until wait4 reaps it, which yields exit status
 * and resource usage together.
 */
#include "platform/kernel/process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

ChildRun kyn::RunChild(const std::vector<std::string>& argv) {
    ChildRun run;
    if (argv.empty()) return run;
    // Built before the fork so the child need not allocate; the pointers borrow argv's strings.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return run;
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
        }
        execv(args[0], args.data());
        // Skips the exit handlers and unflushed stdio output copied from the caller; a failed
        // execv reads as status 127.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    pid_t waited;
    do {
        waited = wait4(pid, &status, 0, &usage);
    } while (waited < 0 && errno == EINTR);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (waited != pid) return run;
    // Linux counts ru_maxrss in kilobytes: 2048 becomes 2097152.
    run.peakResidentBytes = static_cast<std::size_t>(usage.ru_maxrss) * 1024;
    // Death by a signal gives -1, with time and peak still filled in.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
