// One run of the Wine benchmark: drives the real Torvasel.exe through its
// controls, as a person would, then runs the bare-SQLite floor program.
//   wine_driver TORVASEL.EXE SQLITE_FLOOR.EXE
// Run in the folder of dz.vrdb. Prints "program NAME VALUE" and, from the
// floor, "floor NAME VALUE" lines: milliseconds and megabytes. Every search
// is sent, so it is timed from the click to the filled list.
#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/win/resource.h"
#include "bench/probe_words.h"
#include "bench/win_measure.h"
#include "db/CppSQLite3.h"
#include "tests/win/running_program.h"

namespace {

enum Mode { kIndonesian, kKorean, kEnglish, kRoot };
const char kWho[] = "program";
constexpr int kFewLookups = 10;
constexpr int kManyLookups = 1000;
constexpr double kWaitLimitMs = 30000;

void require(bool holds, const std::string& what) {
    if (!holds) throw std::runtime_error(what);
}

// Checks every millisecond; false after the limit.
bool pollUntil(const std::function<bool()>& condition) {
    const double deadline = millisecondsNow() + kWaitLimitMs;
    while (!condition()) {
        if (millisecondsNow() > deadline) return false;
        Sleep(1);
    }
    return true;
}

ProbeWords probeWordsOf(const char* file) {
    CppSQLite3DB db;
    db.open(file);
    return chooseProbeWords(db);
}

class Driver {
public:
    Driver(const std::string& program, const ProbeWords& probe) : torvasel(program), words(probe) {}

    void run() {
        startToFilledList();
        searchInEachMode();
        romanizeLongestGloss();
        lookUpEntries();
        PostMessageA(window, WM_CLOSE, 0, 0);
        require(torvasel.waitForExit() == 0, "Torvasel did not end with 0");
    }

private:
    HWND item(int id) const { return GetDlgItem(window, id); }
    LRESULT rowCount() const { return SendMessageA(item(IDC_HEADWORDS), LB_GETCOUNT, 0, 0); }
    void command(int control, int notification) const {
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(control, notification), reinterpret_cast<LPARAM>(item(control)));
    }

    void startToFilledList() {
        require(pollUntil([this] {
                    window = FindWindowA("#32770", "Torvasel");
                    return window != nullptr && IsWindowVisible(window) && rowCount() == words.entries;
                }),
                "no filled headword list");
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
        require(process != nullptr, "cannot open Torvasel's process");
        printFigure(stdout, kWho, "start_to_list", millisecondsSinceCreation(process));
        printFigure(stdout, kWho, "list_rows", static_cast<double>(rowCount()));
    }

    // Sent, as the mode box itself reports a change; the Indonesian mode fills the list.
    void chooseMode(Mode mode) const {
        SendMessageA(item(IDC_MODE_BOX), CB_SETCURSEL, mode, 0);
        command(IDC_MODE_BOX, CBN_SELCHANGE);
    }

    // The median of three searches for the word, each from the click to the filled list.
    double timeSearch(Mode mode, const std::string& word) const {
        chooseMode(mode);
        SendMessageA(item(IDC_SEARCH_BOX), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(word.c_str()));
        return medianMilliseconds([this] { command(IDC_SEARCH, BN_CLICKED); });
    }

    void searchInEachMode() const {
        const struct {
            Mode mode;
            const char* name;
            const std::string& word;
        } searches[] = {{kKorean, "searchKorean hit", words.korean},
                        {kEnglish, "searchEnglish hit", words.english},
                        {kRoot, "searchRoot hit", words.root}};
        for (const auto& search : searches) {
            printFigure(stdout, kWho, search.name, timeSearch(search.mode, search.word));
            require(rowCount() > 0, std::string(search.name) + " found nothing");
        }
        printFigure(stdout, kWho, "listHeadwords", medianMilliseconds([this] { chooseMode(kIndonesian); }));
        printFigure(stdout, kWho, "affixed lookup", timeSearch(kIndonesian, words.affixed));
        require(SendMessageA(item(IDC_HEADWORDS), LB_GETCURSEL, 0, 0) != LB_ERR, "the affixed word found nothing");
    }

    void selectRow(int row) const {
        SendMessageA(item(IDC_HEADWORDS), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        command(IDC_HEADWORDS, LBN_SELCHANGE);
    }

    // From the click to the message box on screen; the list holds every headword.
    double romanizeOnce() const {
        const double start = millisecondsNow();
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_ROMANIZE, BN_CLICKED),
                     reinterpret_cast<LPARAM>(item(IDC_ROMANIZE)));
        HWND box = nullptr;
        require(pollUntil([&box] { return (box = FindWindowA("#32770", "Romanized")) != nullptr; }),
                "no Romanized message");
        const double time = millisecondsNow() - start;
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        require(pollUntil([box] { return !IsWindow(box); }), "the Romanized message did not close");
        return time;
    }

    void romanizeLongestGloss() const {
        selectRow(words.longestGlossId - 1);
        printFigure(stdout, kWho, "romanize", medianOfThree([this] { return romanizeOnce(); }));
    }

    // Entries shown one after another, as clicks in the list show them.
    void lookUpEntries() const {
        printFigure(stdout, kWho, "entryById", medianMilliseconds([this] { selectRow(words.id - 1); }));
        for (int i = 0; i < kManyLookups; ++i) {
            selectRow(static_cast<int>((i * 7919LL) % words.entries));
            if (i + 1 == kFewLookups) printMemory(stdout, kWho, "after_10_lookups", memoryUse(process));
        }
        const MemoryUse use = memoryUse(process);
        printMemory(stdout, kWho, "after_1000_lookups", use);
        printFigure(stdout, kWho, "peak_working_set_mb", use.peakWorkingSet);
    }

    RunningProgram torvasel;
    const ProbeWords& words;
    HWND window = nullptr;
    HANDLE process = nullptr;
};

// The floor program in the same folder; its figures are copied to stdout.
void runFloor(const std::string& floorProgram) {
    const std::string output = "sqlite_floor.out";
    std::string commandLine = "\"" + floorProgram + "\" " + output;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION floor{};
    require(CreateProcessA(floorProgram.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                           &startup, &floor),
            "cannot start " + floorProgram);
    WaitForSingleObject(floor.hProcess, INFINITE);
    DWORD exitCode = 1;
    GetExitCodeProcess(floor.hProcess, &exitCode);
    CloseHandle(floor.hThread);
    CloseHandle(floor.hProcess);
    require(exitCode == 0, "the floor program failed");
    std::ifstream figures(output);
    for (std::string line; std::getline(figures, line);) std::printf("%s\n", line.c_str());
    DeleteFileA(output.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: wine_driver TORVASEL.EXE SQLITE_FLOOR.EXE\n");
        return 2;
    }
    try {
        const ProbeWords words = probeWordsOf("dz.vrdb");
        Driver(argv[1], words).run();
        runFloor(argv[2]);
        return 0;
    } catch (const CppSQLite3Exception& e) {
        std::fprintf(stderr, "wine_driver: %s\n", e.errorMessage());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wine_driver: %s\n", e.what());
    }
    return 1;
}
