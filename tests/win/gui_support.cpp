/*
 * Helpers the window tests share: converting text into the ANSI code page, a scratch working
 * folder holding the dictionary file, and readers of window, message box, list and combo texts.
 * Text goes from UTF-8 through UTF-16 to the ANSI code page, and window texts are read with the
 * wide messages and narrowed the same way, so both sides of a comparison end in one encoding.
 * DictionaryFolder makes a fresh folder, switches the working directory into it and writes dz.vrdb
 * by its relative name; its destructor switches back and removes both.
 */
#include "tests/win/gui_support.h"

#include "db/CppSQLite3.h"
#include "tools/dictionary_file.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <thread>

namespace {

// UTF-16 never needs more code units than UTF-8 has bytes, so text.size() units suffice; a failed
// conversion returns 0 and gives an empty string.
std::wstring wide(UINT codePage, const std::string& text) {
    std::wstring result(text.size(), L'\0');
    const int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), result.data(),
                                      static_cast<int>(result.size()));
    result.resize(static_cast<size_t>(n));
    return result;
}

// Four bytes per UTF-16 unit covers the target code page; the result is cut to what was written,
// or to nothing on failure.
std::string narrow(UINT codePage, const std::wstring& text) {
    std::string result(text.size() * 4, '\0');
    const int n = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), result.data(),
                                      static_cast<int>(result.size()), nullptr, nullptr);
    result.resize(static_cast<size_t>(n));
    return result;
}

std::string replaced(std::string text, const std::string& pattern, const std::string& replacement) {
    // The search resumes after the inserted text, so a replacement containing the pattern is not
    // scanned again.
    for (size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + replacement.size()))
        text.replace(at, pattern.size(), replacement);
    return text;
}

std::string currentFolder() {
    char szFolder[MAX_PATH];
    const DWORD n = GetCurrentDirectoryA(sizeof szFolder, szFolder);
    // A buffer too small makes the call return the size it needs, and failure returns 0; both give
    // an empty name.
    return std::string(szFolder, n < sizeof szFolder ? n : 0);
}

// Wine reuses process ids, and a test that was stopped leaves its folder.
std::string freshTemporaryFolder() {
    char szTemp[MAX_PATH];
    const DWORD n = GetTempPathA(sizeof szTemp, szTemp);
    if (n == 0 || n >= sizeof szTemp) throw std::runtime_error("no temporary folder");
    const std::string stem = std::string(szTemp) + "torvasel-gui-" + std::to_string(GetCurrentProcessId()) + "-";
    // Static, so numbering in one process goes on where the last call stopped; a number whose
    // folder already exists is skipped, for up to 1000 tries.
    static int nFolders = 0;
    for (int nTries = 0; nTries < 1000; ++nTries) {
        const std::string folder = stem + std::to_string(++nFolders);
        if (CreateDirectoryA(folder.c_str(), nullptr)) return folder;
    }
    throw std::runtime_error("cannot create a folder " + stem + "N");
}

const char kDictionaryFile[] = "dz.vrdb";

// The path is relative, so this must run after enter() has switched into the new folder.
void dropRomanizationTable() {
    CppSQLite3DB db;
    db.open(kDictionaryFile);
    db.runUpdate("DROP TABLE \"h2r\";");
}

}  // namespace

std::string ansi(const std::string& utf8) { return narrow(CP_ACP, wide(CP_UTF8, utf8)); }

std::string shownGloss(const std::string& utf8Gloss) { return ansi(replaced(utf8Gloss, "\u266C", "\r\n")); }

DictionaryFolder::DictionaryFolder(const std::vector<DictionaryEntry>& entries,
                                   const std::vector<RomanizationPair>& pairs, bool withRomanization) {
    // Entering first makes the relative file name land in the new folder.
    enter();
    writeDictionary(kDictionaryFile, entries, pairs);
    if (!withRomanization) dropRomanizationTable();
}

DictionaryFolder::DictionaryFolder(const std::string* fileBytes) {
    enter();
    if (fileBytes != nullptr) std::ofstream(kDictionaryFile, std::ios::binary) << *fileBytes;
}

void DictionaryFolder::enter() {
    previousFolder = currentFolder();
    folder = freshTemporaryFolder();
    SetCurrentDirectoryA(folder.c_str());
}

DictionaryFolder::~DictionaryFolder() {
    // The old working folder is restored first, since a process's current directory cannot be
    // removed.
    SetCurrentDirectoryA(previousFolder.c_str());
    DeleteFileA((folder + "\\" + kDictionaryFile).c_str());
    RemoveDirectoryA(folder.c_str());
}

// The full path keeps this correct whatever the working folder is now.
bool DictionaryFolder::hasDictionaryFile() const {
    return GetFileAttributesA((folder + "\\" + kDictionaryFile).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string databaseBytes(const char* szSql) {
    const std::string folder = freshTemporaryFolder();
    const std::string file = folder + "\\made.db";
    {
        // The inner block ends the database object before its file is read and deleted.
        CppSQLite3DB db;
        db.open(file.c_str());
        db.runUpdate(szSql);
    }
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    DeleteFileA(file.c_str());
    RemoveDirectoryA(folder.c_str());
    return bytes;
}

// The condition is checked before any sleep, so one already true returns at once; a failing check
// after the deadline returns false.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Texts are read as UTF-16 and given in the ANSI code page: Wine hands a
// list row read from another process over in UTF-16 even to an ANSI caller.
std::string windowText(HWND window) {
    // One extra unit for the terminating null; WM_GETTEXT returns the count copied without it,
    // which the resize keeps.
    std::wstring text(static_cast<size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return narrow(CP_ACP, text);
}

std::string className(HWND window) {
    char szClass[64];
    // A zero return on failure gives an empty name; a longer class name is cut to fit.
    const int n = GetClassNameA(window, szClass, sizeof szClass);
    return std::string(szClass, static_cast<size_t>(n > 0 ? n : 0));
}

std::ostream& operator<<(std::ostream& out, const MessageBoxText& box) {
    return out << "{" << box.caption << " | " << box.text << "}";
}

MessageBoxText messageBoxText(HWND box) {
    MessageBoxText seen{windowText(box), ""};
    // The message is the one static control with a text; the icon has none.
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        // Class names compare without case; among the static children the last one with text wins.
        if (_stricmp(className(child).c_str(), "Static") != 0) continue;
        const std::string text = windowText(child);
        if (!text.empty()) seen.text = text;
    }
    return seen;
}

namespace {

// The items of a list box or of a combo box's list, by its messages.
std::vector<std::string> items(HWND control, UINT nCount, UINT nLength, UINT nText) {
    std::vector<std::string> texts;
    const LRESULT n = SendMessageW(control, nCount, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        std::wstring text(static_cast<size_t>(SendMessageW(control, nLength, i, 0)) + 1, L'\0');
        text.resize(static_cast<size_t>(SendMessageW(control, nText, i, reinterpret_cast<LPARAM>(text.data()))));
        texts.push_back(narrow(CP_ACP, text));
    }
    return texts;
}

}  // namespace

std::vector<std::string> listRows(HWND list) { return items(list, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT); }

std::vector<std::string> comboItems(HWND combo) { return items(combo, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT); }
