#include "viewer/History.h"

#include <deque>

namespace {

std::deque<WORD> gSteps, gForward;

void Push(std::deque<WORD>& steps, WORD rin) {
    if (rin == 0) return;
    steps.push_back(rin);
    if (steps.size() > static_cast<std::size_t>(HISTORY_STEPS)) steps.pop_front();
}

WORD Take(std::deque<WORD>& steps) {
    if (steps.empty()) return 0;
    WORD rin = steps.back();
    steps.pop_back();
    return rin;
}

}  // namespace

void RememberPosition1(WORD rin) { Push(gSteps, rin); }
WORD TakeLastPosition1() { return Take(gSteps); }
bool HasPosition1History() { return !gSteps.empty(); }

void RememberForward(WORD rin) { Push(gForward, rin); }
WORD TakeForward() { return Take(gForward); }
bool HasForwardHistory() { return !gForward.empty(); }
void ForgetForward() { gForward.clear(); }

void ForgetPosition1History() {
    gSteps.clear();
    gForward.clear();
}
