// Fonts with Hangul for the controls that show Korean. The dialog font of a
// Windows that is not Korean (Tahoma) has no Hangul; Malgun Gothic, which
// Windows ships on every locale since Windows 7, has.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

// Malgun Gothic of the given point size on the control's screen; null if
// it cannot be made.
HFONT createKoreanFontOfPoints(HWND pControl, int nPoints);
// Malgun Gothic as high as the control's present font, so that the control
// keeps its layout.
HFONT createKoreanFontLike(HWND pControl);
// Gives the control the font (when there is one) without redrawing it yet.
void setControlFont(HWND pControl, HFONT pFont);
void deleteFont(HFONT& pFont);
