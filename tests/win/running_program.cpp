/*
 * Starts a program as a child process and watches it from outside. The constructor launches it,
 * waitForWindow repeatedly walks the top-level windows until a visible one of that process
 * matches, and waitForExit reads the exit code. The destructor ends a program still running, waits
 * up to 5 seconds, then closes both handles, so no test leaves a program behind.
 */
#include "tests/win/running_program.h"

#include <stdexcept>

namespace {

// Passed to matchWindow through EnumWindows' LPARAM; found stays null until a window matches.
struct WindowSearch {
    DWORD nProcessId;
    const std::function<bool(HWND)>& matches;
    HWND found;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD nProcessId = 0;
    GetWindowThreadProcessId(window, &nProcessId);
    // Returning TRUE goes on to the next window; FALSE ends the enumeration once a match is
    // stored.
    if (nProcessId != search->nProcessId || !IsWindowVisible(window) || !search->matches(window)) return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

RunningProgram::RunningProgram(const std::string& program) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // Quoting keeps a path with spaces as one argument; CreateProcessA may write into this buffer,
    // so it must be a modifiable string.
    std::string commandLine = "\"" + program + "\"";
    // With no working folder given, the child inherits the test's current directory, where the
    // dictionary folder is set up.
    if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        throw std::runtime_error("cannot start " + program + ": error " + std::to_string(GetLastError()));
}

RunningProgram::~RunningProgram() {
    // A zero timeout only samples the state: STILL_ACTIVE means the program has not ended yet.
    if (waitForExit(0) == STILL_ACTIVE) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, 5000);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

HWND RunningProgram::waitForWindow(const std::function<bool(HWND)>& matches) const {
    WindowSearch search{process.dwProcessId, matches, nullptr};
    waitUntil([&] {
        EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    });
    return search.found;
}

HWND RunningProgram::waitForWindow(const char* szClass, const char* szCaption) const {
    return waitForWindow([&](HWND window) {
        return className(window) == szClass && (szCaption == nullptr || windowText(window) == szCaption);
    });
}

// The wait result is ignored: if the timeout passes, GetExitCodeProcess still reports
// STILL_ACTIVE.
DWORD RunningProgram::waitForExit(DWORD nTimeoutMs) const {
    WaitForSingleObject(process.hProcess, nTimeoutMs);
    DWORD nExitCode = STILL_ACTIVE;
    GetExitCodeProcess(process.hProcess, &nExitCode);
    return nExitCode;
}
