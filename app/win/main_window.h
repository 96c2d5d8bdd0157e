// The dictionary window (dialog template 102).
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

// Lists the headwords, searches in four modes, shows the chosen entry and
// romanizes its Korean gloss. Runs modally until Tutup, Esc or the close box.
INT_PTR CALLBACK MainDlgProc(HWND pWindow, UINT nMessage, WPARAM wParam, LPARAM lParam);
