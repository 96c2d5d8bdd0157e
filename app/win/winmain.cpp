// The program's entry point: opens the dictionary file of the working
// folder, runs the dictionary window until it closes, closes the file.
#include <cstdio>

#include "app/win/app_state.h"
#include "app/win/main_window.h"
#include "app/win/resource.h"
#include "db/exception.h"

namespace {

const char kDictionaryFile[] = "dz.vrdb";
const char kProgramCaption[] = "Torvasel";
const char kMissingProblem[] = "Berkas kamus dz.vrdb tidak ditemukan.";
const char kNotDictionaryProblem[] = "Berkas dz.vrdb bukan kamus Torvasel: tidak ada tabel \"data\" di dalamnya.";
const int kExitNoDictionary = 1;

void reportUnusableDictionary(const char* szProblem) {
    char szFolder[MAX_PATH];
    const DWORD nLength = GetCurrentDirectoryA(sizeof szFolder, szFolder);
    if (nLength == 0 || nLength >= sizeof szFolder) std::snprintf(szFolder, sizeof szFolder, "%s", "(folder kerja)");
    char szText[sizeof szFolder + 512];
    std::snprintf(szText, sizeof szText,
                  "%s\n\nFolder yang diperiksa:\n%s\n\n"
                  "Letakkan berkas kamus %s yang benar di folder itu, lalu jalankan Torvasel lagi.",
                  szProblem, szFolder, kDictionaryFile);
    MessageBoxA(nullptr, szText, kProgramCaption, MB_OK | MB_ICONERROR);
}

bool dictionaryFileExists() {
    const DWORD nAttributes = GetFileAttributesA(kDictionaryFile);
    return nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// SQLite would create a missing file, and opens any file without reading
// it: the file is checked first, and read once before the window opens.
bool openDictionary() {
    if (!dictionaryFileExists()) {
        reportUnusableDictionary(kMissingProblem);
        return false;
    }
    try {
        dictionaryDb.open(kDictionaryFile);
        if (dictionaryDb.hasTable("data")) return true;
    } catch (const CppSQLite3Exception&) {
        // Not a database: reported below like a database without entries.
    }
    dictionaryDb.close();
    reportUnusableDictionary(kNotDictionaryProblem);
    return false;
}

}  // namespace

int WINAPI WinMain(HINSTANCE pInstance, HINSTANCE, LPSTR, int) {
    pModuleInstance = pInstance;
    if (!openDictionary()) return kExitNoDictionary;
    DialogBoxParamA(pInstance, MAKEINTRESOURCEA(IDD_MAIN), nullptr, MainDlgProc, 0);
    dictionaryDb.close();
    return 0;
}
