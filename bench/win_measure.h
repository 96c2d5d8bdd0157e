// Timing and memory figures of Windows processes, as the Wine benchmark
// reads them, and the lines it prints: "WHO NAME VALUE".
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
#include <functional>

// Milliseconds on the performance counter.
double millisecondsNow();
// Milliseconds from the process's creation until now.
double millisecondsSinceCreation(HANDLE process);
// Milliseconds the action takes.
double millisecondsTaken(const std::function<void()>& action);
// The median of three measurements.
double medianOfThree(const std::function<double()>& measure);
// The median time of three runs of the action, in milliseconds.
double medianMilliseconds(const std::function<void()>& action);

// Megabytes: the working set, the private bytes and the peak working set.
struct MemoryUse {
    double workingSet = 0, privateBytes = 0, peakWorkingSet = 0;
};
MemoryUse memoryUse(HANDLE process);

void printFigure(FILE* out, const char* who, const char* name, double value);
void printMemory(FILE* out, const char* who, const char* when, const MemoryUse& use);
