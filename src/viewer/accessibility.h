// What the main window tells assistive technology (a screen reader): after each paint a box for
// every filled position (its full texts, at the area a click uses) and the status bar; when another
// person has come to position 1, the accessible focus moves there and is announced.
#pragma once
#include <string>

#include "platform/windows.h"

void PublishPedigree(HWND hwnd);
// The status bar's text as it shows now (the bar is at the bottom of the client area, below
// iPedigreeBottom, while it is on).
void PublishStatusLine(HWND hwnd, const std::string& text);
