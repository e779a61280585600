// Every test program that runs windows links this: a failed scripted wait fails the running test,
// and nothing a test queued (RunLater, WhenReady, scripts, answers) is left for the next one.
#include <gtest/gtest.h>
#include <string>
#include "platform/user/script.h"

namespace {

class ScriptGuard : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        SetScriptFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
    }
    void OnTestEnd(const testing::TestInfo&) override {
        ResetScripting();
        SetScriptFailureHandler({});
    }
};

const bool g_installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new ScriptGuard);
    return true;
}();

}  // namespace
