// Run only as a child of script_guard_test.cpp, with a short KYN_SCRIPT_WATCHDOG_SECONDS. Each test
// waits for something that never comes and has no limit of its own: the script guard that every test
// program links must fail it, or it waits until the parent's time limit kills it.
#include <gtest/gtest.h>
#include <limits>
#include "platform/user/script.h"

TEST(ScriptGuardChild, AWindowThatNeverAppears) {
    kyn::WhenActive("Never Shown", [] {});
    kyn::PumpEvents(std::numeric_limits<int>::max(), [] { return testing::Test::HasFailure(); });
}

TEST(ScriptGuardChild, AMessageBoxNobodyAnswers) {
    MessageBox(nullptr, "Nobody answers this box.", "Unanswered Box", MB_OK);
}
