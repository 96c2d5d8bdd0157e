// Runs the dictionary window as the program does (dialog template 102 with
// MainDlgProc, over the global connection opened on dz.vrdb of the working
// folder) on a GUI thread of its own, and drives it from the test's thread
// with the messages that a user's clicks and keys send. Every message box
// that the program shows is read and closed at once, as a user would.
#pragma once

#include "tests/win/gui_support.h"

#include <initializer_list>
#include <mutex>
#include <thread>

class WindowSession {
public:
    WindowSession();
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    HWND window() const { return pWindow; }
    HWND item(int nId) const { return GetDlgItem(pWindow, nId); }

    // A user's actions. press returns once the window has handled the click;
    // pressLater returns at once, for buttons that open a modal box.
    void type(const std::string& text) const;
    void chooseMode(int nMode) const;
    void press(int nButton) const;
    void pressLater(int nButton) const;
    void clickRow(int nRow) const;
    // Scrolls the row into view and gives its middle, as the lParam of a
    // mouse message to the list.
    LPARAM rowMiddle(int nRow) const;
    void pressKey(HWND target, WPARAM nKey) const;
    // Keys held down from now on, as the GUI thread sees them (none: release all).
    void holdKeys(std::initializer_list<int> keys) const;

    // What the window shows.
    std::vector<std::string> rows() const { return listRows(item(1001)); }
    std::vector<std::string> history() const { return comboItems(item(1000)); }
    std::string text(int nId) const { return windowText(item(nId)); }
    HWND focus() const;

    // The message boxes shown since the last call, oldest first.
    std::vector<MessageBoxText> takeMessageBoxes();
    // The About and dedication boxes once they are open (null after a timeout).
    HWND waitForAboutBox();
    HWND waitForDedicationBox();
    bool isOpen(HWND box) const { return IsWindow(box) && IsWindowVisible(box); }
    // Whether the window has ended (within a timeout), and with result 0.
    bool ended();

private:
    static LRESULT CALLBACK watchActivation(int nCode, WPARAM wParam, LPARAM lParam);
    void noteActivated(HWND box);
    void runDialog();
    HWND waitFor(HWND WindowSession::*pBox);
    void closeEverything();

    std::thread guiThread;
    DWORD nGuiThreadId = 0;
    HWND pWindow = nullptr;
    HWND pAboutBox = nullptr;
    HWND pDedicationBox = nullptr;
    bool bEnded = false;
    INT_PTR nResult = -1;
    DWORD nDialogError = 0;
    std::vector<MessageBoxText> messageBoxes;
    mutable std::mutex mutex;
};
