// The About box (dialog template 130) and, behind it, the dedication box
// (dialog template 131).
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

// Logo, name, version and credits on grey. OK closes it; OK with the left
// Shift key held opens the dedication box instead.
INT_PTR CALLBACK AboutDlgProc(HWND pBox, UINT nMessage, WPARAM wParam, LPARAM lParam);

// A photograph and a dedication; OK returns to the About box.
INT_PTR CALLBACK DedicationDlgProc(HWND pBox, UINT nMessage, WPARAM wParam, LPARAM lParam);
