// The pedigree screen: the tree of two to six generations with names, record numbers, birth and death
// lines, the spouse of position 1 and the status bar. The paint leaves ptCorner, rectHitArea, iWidth
// and iPedigreeBottom for the click handlers.
#pragma once
#include "platform/windows.h"

// What the window says, centred, while no database is open.
extern const char kHowToStartText[];

// Paints the main window's client area `client` on `dc` (the BeginPaint context, or a recording one).
void PaintPedigree(HWND hwnd, HDC dc, const RECT& client);
// WM_PAINT.
void OnPaint(HWND hwnd);
// WM_ENABLE: enabled again after a dialog or a print job, the window is painted anew when the last
// paint showed more generations than it could fill while disabled.
void OnEnable(HWND hwnd, bool enabled);

// The automatic generation count for a pedigree area iX wide and iY high: the largest count from 2
// to 6 whose column is at least 22 average name characters wide and whose deepest generation spaces
// its lines at least a name and one data line apart (NA + ND + DH); else 2.
int AutoGenerations(int iX, float iY, int aveCharWidth, int NA, int ND, int DH);
