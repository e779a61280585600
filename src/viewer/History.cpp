/*
 * Keeps a bounded stack of RINs: the newest leaves from the back, the oldest drops off the front,
 * and 0 stands for an empty stack.
 */
#include "viewer/History.h"

#include <deque>

namespace {
std::deque<WORD> gSteps;
}

void RememberPosition1(WORD rin) {
    if (rin == 0) return;
    gSteps.push_back(rin);
    if (gSteps.size() > static_cast<std::size_t>(HISTORY_STEPS)) gSteps.pop_front();
}

WORD TakeLastPosition1() {
    if (gSteps.empty()) return 0;
    WORD rin = gSteps.back();
    gSteps.pop_back();
    return rin;
}

bool HasPosition1History() { return !gSteps.empty(); }

void ForgetPosition1History() { gSteps.clear(); }
