/*
 * Makes Malgun Gothic fonts sized from a point size or from a control's present font. The caller
 * owns each HFONT and frees it with deleteFont.
 */
#include "app/win/korean_font.h"

namespace {

const char kKoreanFontFace[] = "Malgun Gothic";
constexpr int kPointsPerInch = 72;

HFONT createKoreanFont(int nHeight) {
    return CreateFontA(nHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, kKoreanFontFace);
}

}  // namespace

HFONT createKoreanFontOfPoints(HWND pControl, int nPoints) {
    HDC pScreen = GetDC(pControl);
    // A negative height asks for the character height, not the cell height: 11 points at 96 dpi
    // gives MulDiv(11, 96, 72) = 15, so -15.
    const int nHeight = -MulDiv(nPoints, GetDeviceCaps(pScreen, LOGPIXELSY), kPointsPerInch);
    ReleaseDC(pControl, pScreen);
    return createKoreanFont(nHeight);
}

HFONT createKoreanFontLike(HWND pControl) {
    LOGFONTA present{};
    HGDIOBJ pPresent = reinterpret_cast<HGDIOBJ>(SendMessageA(pControl, WM_GETFONT, 0, 0));
    // Gives null when the control has no font set or it cannot be read; lfHeight keeps its sign.
    if (pPresent == nullptr || GetObjectA(pPresent, sizeof present, &present) != sizeof present) return nullptr;
    return createKoreanFont(present.lfHeight);
}

void setControlFont(HWND pControl, HFONT pFont) {
    if (pFont != nullptr) SendMessageA(pControl, WM_SETFONT, reinterpret_cast<WPARAM>(pFont), FALSE);
}

// Nulling the caller's handle makes a repeated call harmless.
void deleteFont(HFONT& pFont) {
    if (pFont != nullptr) DeleteObject(pFont);
    pFont = nullptr;
}
