/*
 * Runs the About dialog and the dedication dialog that can open on top of it. One file-scope
 * record holds the About box's handle and its grey brush: both are set at WM_INITDIALOG, and the
 * brush is freed when OK closes the box. The dedication box keeps its own font handle, which is
 * replaced each time the box opens and deleted on WM_DESTROY. Both procedures run their handlers
 * through dispatchGuarded, so a thrown failure is reported instead of unwinding through the dialog
 * loop.
 */
#include "app/win/about_box.h"

#include "app/win/app_state.h"
#include "app/win/dialog_guard.h"
#include "app/win/korean_font.h"
#include "app/win/resource.h"

namespace {

const COLORREF kAboutGrey = RGB(212, 208, 200);

// Valid while the About box is open.
struct AboutBox {
    HWND pAboutBox;
    HBRUSH pGreyBrush;
};
AboutBox aboutBox;

// Deleting and then nulling makes a second call harmless, and both freshGreyBrush and confirmAbout
// call it.
void releaseGreyBrush() {
    if (aboutBox.pGreyBrush == nullptr) return;
    DeleteObject(aboutBox.pGreyBrush);
    aboutBox.pGreyBrush = nullptr;
}

// Frees any brush handed out earlier, so at most one grey brush exists at a time.
HBRUSH freshGreyBrush() {
    releaseGreyBrush();
    aboutBox.pGreyBrush = CreateSolidBrush(kAboutGrey);
    return aboutBox.pGreyBrush;
}

// GetKeyState sets the high bit while the key is down, which makes the returned SHORT negative.
bool leftShiftDown() { return GetKeyState(VK_LSHIFT) < 0; }

void openDedicationBox() {
    DialogBoxParamA(pModuleInstance, MAKEINTRESOURCEA(IDD_DEDICATION), aboutBox.pAboutBox, DedicationDlgProc, 0);
}

// With left Shift held, the About box stays open beneath the modal dedication box and keeps its
// brush.
void confirmAbout() {
    if (leftShiftDown()) {
        openDedicationBox();
        return;
    }
    releaseGreyBrush();
    EndDialog(aboutBox.pAboutBox, 0);
}

// The control takes the photograph's size, its edges included, which
// would leave the picture shrunk inside them: the edges are added to it.
void showPhotoAtItsSize(HWND pBox) {
    HWND pPhoto = GetDlgItem(pBox, IDC_DEDICATION_PHOTO);
    BITMAP photo{};
    HGDIOBJ pBitmap = reinterpret_cast<HGDIOBJ>(SendMessageA(pPhoto, STM_GETIMAGE, IMAGE_BITMAP, 0));
    if (GetObjectA(pBitmap, sizeof photo, &photo) != sizeof photo) return;
    RECT outer{};
    RECT inner{};
    GetWindowRect(pPhoto, &outer);
    GetClientRect(pPhoto, &inner);
    // The window rectangle minus the client width gives the border thickness: a 102-wide control
    // with a 100-wide client has 2, so a 200-wide photo gets a 202-wide control.
    const int nEdgesWide = (outer.right - outer.left) - inner.right;
    const int nEdgesHigh = (outer.bottom - outer.top) - inner.bottom;
    SetWindowPos(pPhoto, nullptr, 0, 0, photo.bmWidth + nEdgesWide, photo.bmHeight + nEdgesHigh,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool isCreditText(HWND pControl) {
    const int nId = GetDlgCtrlID(pControl);
    return nId == IDC_ABOUT_PROGRAM || nId == IDC_ABOUT_CONTRIBUTORS;
}

INT_PTR colourCreditText(HDC pContext, HWND pControl) {
    // Returning FALSE lets the dialog colour every other static control in its default way.
    if (!isCreditText(pControl)) return FALSE;
    SetBkColor(pContext, kAboutGrey);
    return reinterpret_cast<INT_PTR>(freshGreyBrush());
}

INT_PTR handleAboutMessage(HWND pBox, UINT nMessage, WPARAM wParam, LPARAM lParam) {
    switch (nMessage) {
        case WM_INITDIALOG:
            aboutBox.pAboutBox = pBox;
            freshGreyBrush();
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) confirmAbout();
            return FALSE;
        case WM_CTLCOLORDLG: return reinterpret_cast<INT_PTR>(aboutBox.pGreyBrush);
        case WM_CTLCOLORSTATIC: return colourCreditText(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        default: return FALSE;
    }
}

// The dedication's Korean text, in a font with Hangul; one box at a time.
HFONT pDedicationFont;

void showDedication(HWND pBox) {
    showPhotoAtItsSize(pBox);
    HWND pText = GetDlgItem(pBox, IDC_DEDICATION_TEXT);
    // Deleting the old font first keeps only one alive when the box opens again; a null result
    // leaves the control's font as it was.
    deleteFont(pDedicationFont);
    pDedicationFont = createKoreanFontLike(pText);
    setControlFont(pText, pDedicationFont);
}

INT_PTR handleDedicationMessage(HWND pBox, UINT nMessage, WPARAM wParam, LPARAM) {
    switch (nMessage) {
        case WM_INITDIALOG: showDedication(pBox); return TRUE;
        case WM_DESTROY: deleteFont(pDedicationFont); return FALSE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) EndDialog(pBox, 0);
            return FALSE;
        default: return FALSE;
    }
}

}  // namespace

INT_PTR CALLBACK AboutDlgProc(HWND pBox, UINT nMessage, WPARAM wParam, LPARAM lParam) {
    return dispatchGuarded(handleAboutMessage, pBox, nMessage, wParam, lParam);
}

INT_PTR CALLBACK DedicationDlgProc(HWND pBox, UINT nMessage, WPARAM wParam, LPARAM lParam) {
    return dispatchGuarded(handleDedicationMessage, pBox, nMessage, wParam, lParam);
}
