// GoTo Back and Forward: the persons that stood at position 1 before each navigation of the run, the
// last 100, and those that Back left, for Forward. A navigation other than Back and Forward forgets
// the Forward steps, as a browser does; Open and Clear forget both.
#pragma once
#include "database/KYNVW.h"

constexpr int kHistorySteps = 100;

void RememberPosition1(WORD rin);  // the person leaving position 1; the oldest of 101 is dropped
WORD TakeLastPosition1();          // the last one remembered, forgotten now; 0 when none
bool HasPosition1History();
// Forward: Back remembers the person it replaces (RememberForward), Forward takes the last one.
void RememberForward(WORD rin);
WORD TakeForward();  // 0 when none
bool HasForwardHistory();
void ForgetForward();
void ForgetPosition1History();  // both ways
