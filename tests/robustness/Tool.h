// kyntool run as a user runs it, as a process with a time limit, for the robustness tests.
#pragma once
#include <cstdlib>
#include <sstream>
#include <string>

#include "support/TestSupport.h"

namespace robustness {

inline std::string Quote(const std::string& arg)
{
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

struct ToolRun {
    int status = -1;
    std::string out, err;
};

// `kyntool ARGS` (ARGS quoted by the caller); a sanitizer report ends it with status 86, a hang
// with 124. Its output files go into `work`.
inline ToolRun Kyntool(const kyntest::TempDir& work, const std::string& args)
{
    const char* binary = std::getenv("KYN_BINARY_DIR");
    const std::string tool = Quote(std::string(binary ? binary : ".") + "/kyntool");
    const std::string command = "ASAN_OPTIONS=\"$ASAN_OPTIONS:exitcode=86\" UBSAN_OPTIONS=\"$UBSAN_OPTIONS:exitcode=86\" "
                                "timeout 120 " + tool + " " + args + " > " + Quote(work.File("out")) + " 2> " +
                                Quote(work.File("err")) + "; echo $? > " + Quote(work.File("rc"));
    std::system(("sh -c " + Quote(command)).c_str());
    ToolRun r;
    r.status = std::atoi(kyntest::ReadFile(work.File("rc")).c_str());
    r.out = kyntest::ReadFile(work.File("out"));
    // Qt's note about the runtime directory of a root session is no message of the tool's.
    std::istringstream lines(kyntest::ReadFile(work.File("err")));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("QStandardPaths: ", 0) != 0) r.err += line + "\n";
    return r;
}

}  // namespace robustness
