/*
 * Takes times from the Windows performance counter and from process creation times, and memory
 * from process counters, then prints each figure as a "WHO NAME VALUE" line. millisecondsTaken
 * reads the counter before and after an action, and medianMilliseconds takes the middle of three
 * such runs.
 */
#include "bench/win_measure.h"

#include <psapi.h>

#include <algorithm>
#include <string>

namespace {

constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;

double fileTimeMilliseconds(const FILETIME& time) {
    ULARGE_INTEGER ticks;
    ticks.LowPart = time.dwLowDateTime;
    ticks.HighPart = time.dwHighDateTime;
    // Dividing by 10,000 gives milliseconds: 25,000,000 ticks are 2,500 ms.
    return static_cast<double>(ticks.QuadPart) / 10000.0;  // 100 ns ticks
}

}  // namespace

double millisecondsNow() {
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double millisecondsSinceCreation(HANDLE process) {
    FILETIME created, exited, kernel, user, now;
    // -1 marks a failed query, since a real elapsed time is never negative.
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return -1;
    GetSystemTimeAsFileTime(&now);
    // Both values are system file times, so this is wall time since creation, not CPU time.
    return fileTimeMilliseconds(now) - fileTimeMilliseconds(created);
}

double millisecondsTaken(const std::function<void()>& action) {
    const double start = millisecondsNow();
    action();
    return millisecondsNow() - start;
}

double medianOfThree(const std::function<double()>& measure) {
    double values[] = {measure(), measure(), measure()};
    // Sorted, the middle value is the median: times 5, 9, 6 give 6.
    std::sort(std::begin(values), std::end(values));
    return values[1];
}

double medianMilliseconds(const std::function<void()>& action) {
    return medianOfThree([&] { return millisecondsTaken(action); });
}

MemoryUse memoryUse(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    // All three figures are -1 when the counters cannot be read.
    if (!GetProcessMemoryInfo(process, &counters, sizeof counters)) return {-1, -1, -1};
    return {counters.WorkingSetSize / kBytesPerMegabyte, counters.PagefileUsage / kBytesPerMegabyte,
            counters.PeakWorkingSetSize / kBytesPerMegabyte};
}

void printFigure(FILE* out, const char* who, const char* name, double value) {
    std::fprintf(out, "%s %s %.3f\n", who, name, value);
}

void printMemory(FILE* out, const char* who, const char* when, const MemoryUse& use) {
    const std::string stem = when;
    // A when of "after_10_lookups" gives after_10_lookups_working_set_mb and
    // after_10_lookups_private_mb.
    printFigure(out, who, (stem + "_working_set_mb").c_str(), use.workingSet);
    printFigure(out, who, (stem + "_private_mb").c_str(), use.privateBytes);
}
