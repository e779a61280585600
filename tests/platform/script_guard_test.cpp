// The script guard as every test program links it: a wait for a window that never comes, and a
// message box nobody answers, each fail their test within KYN_SCRIPT_WATCHDOG_SECONDS with a message
// naming what never appeared. The child program (script_guard_child.cpp) is linked as every test
// program is; a child that passed, or that the time limit had to kill, means the guard is not there.
#include <gtest/gtest.h>
#include <string>
#include "support/TestSupport.h"

namespace {

struct Case {
    const char* test;
    const char* message;
};

TEST(ScriptGuard, FailsWhatNeverAppearsInEveryTestProgram) {
    const Case cases[] = {
        {"AWindowThatNeverAppears",
         "script watchdog: a window \"Never Shown\" with the keyboard did not appear within 2 s"},
        {"AMessageBoxNobodyAnswers",
         "modal watchdog: a modal loop (\"Unanswered Box\") ran for 2 s with nothing to answer it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.test);
        kyntest::TempDir work;
        kyntest::ToolOptions options;
        options.environment = "KYN_SCRIPT_WATCHDOG_SECONDS=2 QT_QPA_PLATFORM=offscreen";
        options.timeLimitSeconds = 60;
        const kyntest::ToolResult r = kyntest::RunProgram(
            KYN_GUARD_CHILD, {std::string("--gtest_filter=ScriptGuardChild.") + c.test}, work, options);
        EXPECT_NE(r.status, 124) << "the time limit ended the child: nothing failed its wait\n" << r.out;
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        EXPECT_NE(r.out.find(std::string("[  FAILED  ] ScriptGuardChild.") + c.test), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
}

}  // namespace
