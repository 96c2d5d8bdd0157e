// Torvasel.exe started as a user starts it, in the working folder, and
// watched from outside through its windows.
#pragma once

#include "tests/win/gui_support.h"

class RunningProgram {
public:
    // Starts the program; throws when it cannot be started.
    explicit RunningProgram(const std::string& program);
    // Ends the program if it is still running.
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // The first visible top-level window of the program that matches (or
    // is of that class, and has that caption when one is given); null after
    // the timeout.
    HWND waitForWindow(const std::function<bool(HWND)>& matches) const;
    HWND waitForWindow(const char* szClass, const char* szCaption = nullptr) const;
    // Its exit code once it has ended; STILL_ACTIVE when it does not end in time.
    DWORD waitForExit(DWORD nTimeoutMs = 10000) const;
    DWORD threadId() const { return process.dwThreadId; }

private:
    PROCESS_INFORMATION process{};
};
