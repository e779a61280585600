// A dialog run with a script that must run: the test fails when the dialog never opened (a missing
// template, a DialogBox that failed), instead of passing with the script's checks never made.
#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "platform/user/script.h"

namespace kyntest {

// Queues `script` for the next dialog, calls `open` (which runs that dialog) and gives its result.
inline int RunScriptedDialog(const std::function<void(HWND)>& script, const std::function<int()>& open) {
    bool ran = false;
    kyn::PushDialogScript([&ran, script](HWND dlg) {
        ran = true;
        if (script) script(dlg);
    });
    const int result = open();
    EXPECT_TRUE(ran) << "the scripted dialog never opened (it returned " << result << ")";
    return result;
}

}  // namespace kyntest
