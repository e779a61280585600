/*
 * Keeps two stacks of RINs, one for Back and one for Forward, each giving out the latest entry
 * first. Taking from one does not add to the other; the caller does that with the matching
 * Remember function.
 */
#include "viewer/history.h"

#include <deque>

namespace {

// Function-local, so they exist whenever they are first used (at any start or end of the program).
std::deque<WORD>& Steps() {
    static std::deque<WORD> steps;
    return steps;
}
std::deque<WORD>& Forward() {
    static std::deque<WORD> forward;
    return forward;
}

void Push(std::deque<WORD>& steps, WORD rin) {
    // Take answers 0 for an empty stack, so 0 is never stored as a step.
    if (rin == 0) return;
    steps.push_back(rin);
    if (steps.size() > static_cast<std::size_t>(kHistorySteps)) steps.pop_front();
}

WORD Take(std::deque<WORD>& steps) {
    if (steps.empty()) return 0;
    WORD rin = steps.back();
    steps.pop_back();
    return rin;
}

}  // namespace

void RememberPosition1(WORD rin) { Push(Steps(), rin); }
WORD TakeLastPosition1() { return Take(Steps()); }
bool HasPosition1History() { return !Steps().empty(); }

void RememberForward(WORD rin) { Push(Forward(), rin); }
WORD TakeForward() { return Take(Forward()); }
bool HasForwardHistory() { return !Forward().empty(); }
void ForgetForward() { Forward().clear(); }

void ForgetPosition1History() {
    Steps().clear();
    Forward().clear();
}
