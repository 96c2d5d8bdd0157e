#include "tests/win/window_session.h"

#include <stdexcept>
#include <string>

#include "app/win/about_box.h"
#include "app/win/app_state.h"
#include "app/win/main_window.h"
#include "app/win/resource.h"

namespace {

// The session whose GUI thread the hook watches; one at a time.
WindowSession* activeSession = nullptr;

DLGPROC dialogProcedure(HWND box) { return reinterpret_cast<DLGPROC>(GetWindowLongPtrA(box, DWLP_DLGPROC)); }

}  // namespace

WindowSession::WindowSession() {
    pModuleInstance = GetModuleHandleA(nullptr);
    dictionaryDb.open("dz.vrdb");
    activeSession = this;
    guiThread = std::thread([this] { runDialog(); });
    const bool bOpened = waitUntil([this] {
        std::lock_guard<std::mutex> lock(mutex);
        return pWindow != nullptr || bEnded;
    });
    if (bOpened && pWindow != nullptr) return;
    closeEverything();
    guiThread.join();
    activeSession = nullptr;
    dictionaryDb.close();
    throw std::runtime_error("the dictionary window did not open: DialogBoxParamA gave " + std::to_string(nResult) +
                             ", error " + std::to_string(nDialogError));
}

WindowSession::~WindowSession() {
    closeEverything();
    guiThread.join();
    activeSession = nullptr;
    dictionaryDb.close();
}

void WindowSession::runDialog() {
    nGuiThreadId = GetCurrentThreadId();
    HHOOK pHook = SetWindowsHookExA(WH_CBT, watchActivation, nullptr, nGuiThreadId);
    const INT_PTR nDialogResult = DialogBoxParamA(pModuleInstance, MAKEINTRESOURCEA(IDD_MAIN), nullptr, MainDlgProc, 0);
    const DWORD nError = GetLastError();
    UnhookWindowsHookEx(pHook);
    std::lock_guard<std::mutex> lock(mutex);
    nResult = nDialogResult;
    nDialogError = nError;
    bEnded = true;
}

LRESULT CALLBACK WindowSession::watchActivation(int nCode, WPARAM wParam, LPARAM lParam) {
    if (nCode == HCBT_ACTIVATE && activeSession != nullptr)
        activeSession->noteActivated(reinterpret_cast<HWND>(wParam));
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

// Runs on the GUI thread, as each window becomes active: the program's own
// dialogs are noted; any other dialog is a message box, read and closed.
void WindowSession::noteActivated(HWND box) {
    const DLGPROC procedure = dialogProcedure(box);
    std::lock_guard<std::mutex> lock(mutex);
    if (procedure == MainDlgProc) {
        pWindow = box;
    } else if (procedure == AboutDlgProc) {
        pAboutBox = box;
    } else if (procedure == DedicationDlgProc) {
        pDedicationBox = box;
    } else if (className(box) == "#32770") {
        messageBoxes.push_back(messageBoxText(box));
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
}

void WindowSession::type(const std::string& text) const { SetWindowTextA(item(IDC_SEARCH_BOX), text.c_str()); }

// The mode box takes the focus first, as it does when a user opens it.
void WindowSession::chooseMode(int nMode) const {
    HWND pModeBox = item(IDC_MODE_BOX);
    SendMessageA(pWindow, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pModeBox), TRUE);
    SendMessageA(pModeBox, CB_SETCURSEL, static_cast<WPARAM>(nMode), 0);
    SendMessageA(pWindow, WM_COMMAND, MAKEWPARAM(IDC_MODE_BOX, CBN_SELCHANGE), reinterpret_cast<LPARAM>(pModeBox));
}

void WindowSession::press(int nButton) const {
    SendMessageA(pWindow, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), reinterpret_cast<LPARAM>(item(nButton)));
}

void WindowSession::pressLater(int nButton) const {
    PostMessageA(pWindow, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), reinterpret_cast<LPARAM>(item(nButton)));
}

LPARAM WindowSession::rowMiddle(int nRow) const {
    HWND pList = item(IDC_HEADWORDS);
    SendMessageA(pList, LB_SETTOPINDEX, static_cast<WPARAM>(nRow), 0);
    RECT row{};
    SendMessageA(pList, LB_GETITEMRECT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&row));
    return MAKELPARAM((row.left + row.right) / 2, (row.top + row.bottom) / 2);
}

// A left click in the middle of the row: the list takes the focus, selects
// the row and reports both to the window.
void WindowSession::clickRow(int nRow) const {
    HWND pList = item(IDC_HEADWORDS);
    const LPARAM at = rowMiddle(nRow);
    SendMessageA(pList, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(pList, WM_LBUTTONUP, 0, at);
}

void WindowSession::pressKey(HWND target, WPARAM nKey) const {
    PostMessageA(target, WM_KEYDOWN, nKey, 1);
    PostMessageA(target, WM_KEYUP, nKey, static_cast<LPARAM>(0xC0000001u));
}

// The GUI thread reads the key state of its input queue: this thread
// shares that queue while it sets the state.
void WindowSession::holdKeys(std::initializer_list<int> keys) const {
    AttachThreadInput(GetCurrentThreadId(), nGuiThreadId, TRUE);
    BYTE state[256] = {};
    for (int nKey : keys) state[nKey] = 0x80;
    SetKeyboardState(state);
    AttachThreadInput(GetCurrentThreadId(), nGuiThreadId, FALSE);
}

HWND WindowSession::focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(nGuiThreadId, &info);
    return info.hwndFocus;
}

std::vector<MessageBoxText> WindowSession::takeMessageBoxes() {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<MessageBoxText> seen;
    seen.swap(messageBoxes);
    return seen;
}

HWND WindowSession::waitFor(HWND WindowSession::*pBox) {
    HWND box = nullptr;
    waitUntil([&] {
        std::lock_guard<std::mutex> lock(mutex);
        box = this->*pBox;
        return box != nullptr && IsWindowVisible(box);
    });
    return box;
}

HWND WindowSession::waitForAboutBox() { return waitFor(&WindowSession::pAboutBox); }

HWND WindowSession::waitForDedicationBox() { return waitFor(&WindowSession::pDedicationBox); }

bool WindowSession::ended() {
    const bool bInTime = waitUntil([this] {
        std::lock_guard<std::mutex> lock(mutex);
        return bEnded;
    });
    std::lock_guard<std::mutex> lock(mutex);
    return bInTime && nResult == 0;
}

// Whatever a test left open: the boxes by their OK buttons, the window by
// Tutup.
void WindowSession::closeEverything() {
    holdKeys({});
    for (HWND box : {pDedicationBox, pAboutBox})
        if (box != nullptr && IsWindow(box)) SendMessageA(box, WM_COMMAND, IDOK, 0);
    if (IsWindow(pWindow)) PostMessageA(pWindow, WM_COMMAND, IDCANCEL, 0);
    waitUntil([this] {
        std::lock_guard<std::mutex> lock(mutex);
        return bEnded;
    });
}
