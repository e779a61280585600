// Every test program that runs windows links this: a failed scripted wait, or a modal dialog that
// nothing answers, fails the running test instead of hanging it, and nothing a test queued (RunLater,
// WhenReady, scripts, answers) is left for the next one.
#include <gtest/gtest.h>
#include <string>
#include "platform/commdlg/commdlg.h"
#include "platform/user/script.h"

namespace {

class ScriptGuard : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        kyn::SetScriptFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
        kyn::SetModalLoopWatchdog(true);
    }
    void OnTestEnd(const testing::TestInfo&) override {
        kyn::ResetScripting();
        kyn::ClearFontChoices();
        kyn::ClearFileChoices();
        kyn::SetModalLoopWatchdog(false);
        kyn::SetScriptFailureHandler({});
    }
};

const bool g_installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new ScriptGuard);
    return true;
}();

}  // namespace
