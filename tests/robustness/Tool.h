// kyntool run as a user runs it, as a process with a time limit, for the robustness tests.
#pragma once
#include <string>

#include "support/TestSupport.h"

namespace robustness {

inline std::string Quote(const std::string& arg) { return kyntest::ShellArgument(arg); }

using ToolRun = kyntest::ToolResult;

// `kyntool ARGS` (ARGS quoted by the caller); a sanitizer report ends it with status 86, a hang
// with 124. Its output files go into `work`.
inline ToolRun Kyntool(const kyntest::TempDir& work, const std::string& args) {
    return kyntest::RunKyntoolCommandLine(args, work, {.timeLimitSeconds = 120});
}

}  // namespace robustness
