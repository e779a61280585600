/*
 * Keeps the remembered RINs as a stack with a bottom that gives way: the back is pushed and
 * popped, the front is dropped on overflow. Zero is refused on entry, so a returned 0 can only
 * mean an empty stack.
 */
#include "viewer/History.h"

#include <deque>

namespace {
std::deque<WORD>& Steps() {
    static std::deque<WORD> steps;
    return steps;
}
}  // namespace

void RememberPosition1(WORD rin) {
    if (rin == 0) return;
    Steps().push_back(rin);
    if (Steps().size() > static_cast<std::size_t>(HISTORY_STEPS)) Steps().pop_front();
}

WORD TakeLastPosition1() {
    if (Steps().empty()) return 0;
    WORD rin = Steps().back();
    Steps().pop_back();
    return rin;
}

bool HasPosition1History() { return !Steps().empty(); }

void ForgetPosition1History() { Steps().clear(); }
