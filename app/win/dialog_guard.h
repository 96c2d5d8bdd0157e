// The one way the program's dialog procedures run their handlers: no
// exception unwinds through the platform's dialog loop, and a failure is
// reported once per user action.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <exception>
#include <new>
#include <string>

#include "db/exception.h"

using DialogHandler = INT_PTR (*)(HWND pBox, UINT nMessage, WPARAM wParam, LPARAM lParam);

namespace dialog_guard {

// Shared by every dialog of the GUI thread. A message box takes the focus
// and gives it back, and the controls notify their dialogs of both: a
// handler that fails on those notifications must not open one more box for
// each box closed. Nested calls (a control notifying while a handler runs)
// belong to the action of the outermost call, which reports one failure.
struct State {
    int nDepth = 0;
    bool bBoxShown = false;
    bool bReportedThisAction = false;
};
inline State state;

}  // namespace dialog_guard

// MessageBoxA for the dialogs: failures while the box is up are not reported.
inline int showMessageBox(HWND pOwner, const char* szText, const char* szCaption, UINT nStyle) {
    dialog_guard::State& state = dialog_guard::state;
    const bool bOuterBoxShown = state.bBoxShown;
    state.bBoxShown = true;
    const int nAnswer = MessageBoxA(pOwner, szText, szCaption, nStyle);
    state.bBoxShown = bOuterBoxShown;
    return nAnswer;
}

namespace dialog_guard {

inline void showError(HWND pOwner, const char* szCaption, const std::string& text) {
    showMessageBox(pOwner, text.c_str(), szCaption, MB_OK | MB_ICONERROR);
}

inline std::string detailOrUnknown(const char* szDetail) { return szDetail != nullptr ? szDetail : "?"; }

// Called inside a catch block: tells the user what failed.
inline void describeCurrentFailure(HWND pOwner) {
    try {
        throw;
    } catch (const CppSQLite3Exception& e) {
        showError(pOwner, "Kesalahan kamus",
                  "Kamus dz.vrdb tidak dapat dibaca:\n\n" + detailOrUnknown(e.errorMessage()));
    } catch (const std::bad_alloc&) {
        showError(pOwner, "Kesalahan", "Memori tidak cukup untuk menyelesaikan tindakan ini.");
    } catch (const std::exception& e) {
        showError(pOwner, "Kesalahan", "Tindakan ini tidak dapat diselesaikan:\n\n" + detailOrUnknown(e.what()));
    } catch (...) {
        showError(pOwner, "Kesalahan", "Tindakan ini tidak dapat diselesaikan karena kesalahan yang tak dikenal.");
    }
}

inline void reportCurrentFailure(HWND pOwner) {
    if (state.bBoxShown || state.bReportedThisAction) return;
    state.bReportedThisAction = true;
    try {
        describeCurrentFailure(pOwner);
    } catch (...) {
        // Not even the report could be made: the window goes on regardless.
    }
}

}  // namespace dialog_guard

// Runs the handler and returns its result; a failure is reported in a
// message box owned by pBox, and the message counts as handled.
inline INT_PTR dispatchGuarded(DialogHandler handler, HWND pBox, UINT nMessage, WPARAM wParam, LPARAM lParam) {
    dialog_guard::State& state = dialog_guard::state;
    if (state.nDepth++ == 0) state.bReportedThisAction = false;
    INT_PTR nResult = TRUE;
    try {
        nResult = handler(pBox, nMessage, wParam, lParam);
    } catch (...) {
        dialog_guard::reportCurrentFailure(pBox);
    }
    --state.nDepth;
    return nResult;
}
