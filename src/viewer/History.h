// GoTo Back: the persons that stood at position 1 before each navigation of the run, the last 100.
// Open and Clear forget them; Back itself is not remembered.
#pragma once
#include "database/KYNVW.h"

constexpr int HISTORY_STEPS = 100;

void RememberPosition1(WORD rin);  // the person leaving position 1; the oldest of 101 is dropped
WORD TakeLastPosition1();          // the last one remembered, forgotten now; 0 when none
bool HasPosition1History();
void ForgetPosition1History();
