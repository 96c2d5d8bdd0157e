// Walks Torvasel.exe through what a person sees, for screenshots:
//   torvasel_tour PROGRAM SHOTS-FOLDER
// Starts the program in the working folder (beside its dz.vrdb) and brings
// it into each state in turn: an entry, a Korean search, the Romanized
// message, the About box, the dedication box. At each it writes
// SHOTS-FOLDER/NAME.ready holding the screen area to keep ("WxH+X+Y") and
// waits for SHOTS-FOLDER/NAME.done. Prints the time from start to a filled
// headword list; exits 0 when every state was reached.
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/win/resource.h"
#include "tests/win/running_program.h"

namespace {

// Index of "Korean" in the mode box.
constexpr int kKoreanMode = 1;

bool isHangulSyllable(wchar_t c) { return c >= 0xAC00 && c <= 0xD7A3; }

// The first run of Hangul syllables in a text of the ANSI code page.
std::string firstHangulWord(const std::string& ansiText) {
    std::wstring wide(ansiText.size(), L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, ansiText.data(), static_cast<int>(ansiText.size()),
                                                        wide.data(), static_cast<int>(wide.size()))));
    size_t at = 0;
    while (at < wide.size() && !isHangulSyllable(wide[at])) ++at;
    size_t end = at;
    while (end < wide.size() && isHangulSyllable(wide[end])) ++end;
    std::string word(4 * (end - at) + 1, '\0');
    word.resize(static_cast<size_t>(WideCharToMultiByte(CP_ACP, 0, wide.data() + at, static_cast<int>(end - at),
                                                        word.data(), static_cast<int>(word.size()), nullptr, nullptr)));
    return word;
}

bool isAboutBox(HWND box) { return className(box) == "#32770" && GetDlgItem(box, IDC_ABOUT_PROGRAM) != nullptr; }

// Its photograph has the ID of the main window's Informasi button.
bool isDedicationBox(HWND box) {
    HWND photo = GetDlgItem(box, IDC_DEDICATION_PHOTO);
    return className(box) == "#32770" && photo != nullptr && _stricmp(className(photo).c_str(), "Static") == 0;
}

class Tour {
public:
    Tour(const std::string& programFile, const std::string& shotsFolder) : program(programFile), shots(shotsFolder) {}

    void run() {
        startAndTime();
        showAnEntryOnSeveralLines();
        searchItsFirstKoreanWord();
        showRomanized();
        openAboutAndDedication();
        PostMessageA(window, WM_CLOSE, 0, 0);
        require(program.waitForExit() == 0, "Torvasel did not end with 0");
    }

private:
    static void require(bool bHolds, const char* szWhat) {
        if (!bHolds) throw std::runtime_error(szWhat);
    }

    HWND item(int nId) const { return GetDlgItem(window, nId); }
    LRESULT rowCount() const { return SendMessageA(item(IDC_HEADWORDS), LB_GETCOUNT, 0, 0); }

    // Posted: a button may open a modal box, which a sent click would wait for.
    void click(int nButton) const {
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), reinterpret_cast<LPARAM>(item(nButton)));
    }

    void startAndTime() {
        const DWORD nStart = GetTickCount();
        window = program.waitForWindow("#32770", "Torvasel");
        require(window != nullptr && waitUntil([this] { return rowCount() > 0; }), "no filled headword list");
        std::printf("Start to a filled list of %ld headwords: %lu ms\n", static_cast<long>(rowCount()),
                    static_cast<unsigned long>(GetTickCount() - nStart));
    }

    // A shot of the main window's area, taken by the script.
    void shoot(const char* szName) const {
        RECT area{};
        GetWindowRect(window, &area);
        const std::string stem = shots + "/" + szName;
        std::ofstream(stem + ".ready.part") << (area.right - area.left) << "x" << (area.bottom - area.top) << "+"
                                            << area.left << "+" << area.top << "\n";
        MoveFileA((stem + ".ready.part").c_str(), (stem + ".ready").c_str());
        require(waitUntil([&] { return GetFileAttributesA((stem + ".done").c_str()) != INVALID_FILE_ATTRIBUTES; },
                          std::chrono::milliseconds(60000)),
                "no screenshot taken");
    }

    void selectRow(LRESULT nRow) const {
        SendMessageA(item(IDC_HEADWORDS), LB_SETCURSEL, static_cast<WPARAM>(nRow), 0);
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_HEADWORDS, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(item(IDC_HEADWORDS)));
    }

    LRESULT glossLines() const { return SendMessageA(item(IDC_KOREAN_FIELD), EM_GETLINECOUNT, 0, 0); }

    // From a third of the way down: the first entry whose gloss has three lines or more.
    void showAnEntryOnSeveralLines() {
        LRESULT nRow = rowCount() / 3;
        for (selectRow(nRow); glossLines() < 3 && nRow + 1 < rowCount(); selectRow(++nRow)) {}
        require(glossLines() >= 3, "no entry with a gloss of several lines");
        shoot("entry");
    }

    void searchItsFirstKoreanWord() {
        const std::string word = firstHangulWord(windowText(item(IDC_KOREAN_FIELD)));
        require(!word.empty(), "no Hangul in the gloss");
        HWND pModeBox = item(IDC_MODE_BOX);
        SendMessageA(pModeBox, CB_SETCURSEL, kKoreanMode, 0);
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_MODE_BOX, CBN_SELCHANGE), reinterpret_cast<LPARAM>(pModeBox));
        SendMessageA(item(IDC_SEARCH_BOX), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(word.c_str()));
        click(IDC_SEARCH);
        require(waitUntil([this] { return rowCount() > 0; }), "the Korean search found nothing");
        selectRow(0);
        shoot("korean-search");
    }

    void showRomanized() {
        click(IDC_ROMANIZE);
        HWND box = program.waitForWindow("#32770", "Romanized");
        require(box != nullptr, "no Romanized message");
        shoot("romanized");
        closeAndWait(box);
    }

    void openAboutAndDedication() {
        click(IDC_ABOUT);
        HWND about = program.waitForWindow(isAboutBox);
        require(about != nullptr, "no About box");
        shoot("about");
        holdLeftShift(true);
        PostMessageA(about, WM_COMMAND, IDOK, 0);
        HWND dedication = program.waitForWindow(isDedicationBox);
        holdLeftShift(false);
        require(dedication != nullptr, "no dedication box");
        shoot("dedication");
        closeAndWait(dedication);
        closeAndWait(about);
    }

    // Torvasel reads the Shift keys from its GUI thread's input state.
    void holdLeftShift(bool bDown) const {
        AttachThreadInput(GetCurrentThreadId(), program.threadId(), TRUE);
        BYTE state[256] = {};
        state[VK_SHIFT] = state[VK_LSHIFT] = bDown ? 0x80 : 0;
        SetKeyboardState(state);
        AttachThreadInput(GetCurrentThreadId(), program.threadId(), FALSE);
    }

    static void closeAndWait(HWND box) {
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        require(waitUntil([box] { return !IsWindow(box) || !IsWindowVisible(box); }), "a box did not close");
    }

    RunningProgram program;
    std::string shots;
    HWND window = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: torvasel_tour PROGRAM SHOTS-FOLDER\n");
        return 2;
    }
    try {
        Tour(argv[1], argv[2]).run();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "torvasel_tour: %s\n", e.what());
        return 1;
    }
}
