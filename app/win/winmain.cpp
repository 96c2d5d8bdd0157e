// The program's entry point: opens the dictionary file of the working
// folder, runs the dictionary window until it closes, closes the file.
#include <string>

#include "app/core/dictionary_check.h"
#include "app/win/app_state.h"
#include "app/win/main_window.h"
#include "app/win/resource.h"

namespace {

const char kDictionaryFile[] = "dz.vrdb";
const char kProgramCaption[] = "Torvasel";
const int kExitNoDictionary = 1;

// What is wrong (then the detail, where there is one: SQLite's error text,
// or the missing table or column) and what the user can do about it.
struct StartProblem {
    const char* szProblem;
    const char* szRemedy;
};

const char kPutTheRightFile[] = "Letakkan berkas kamus dz.vrdb yang benar di folder itu, lalu jalankan Torvasel lagi.";
const StartProblem kMissing{"Berkas kamus dz.vrdb tidak ditemukan.", kPutTheRightFile};
const StartProblem kCannotOpen{
    "Berkas kamus dz.vrdb tidak dapat dibuka atau dibaca.",
    "Periksa apakah berkas itu boleh dibaca dan apakah disk atau flashdisk tempatnya masih terpasang, lalu "
    "jalankan Torvasel lagi."};
const StartProblem kLocked{"Berkas kamus dz.vrdb sedang dipakai dan dikunci oleh program lain.",
                           "Tutup program yang memakai berkas itu, lalu jalankan Torvasel lagi."};
const StartProblem kNotDatabase{
    "Berkas dz.vrdb bukan kamus Torvasel, atau sudah rusak: isinya bukan basis data yang utuh.", kPutTheRightFile};
const StartProblem kNotDictionary{
    "Berkas dz.vrdb bukan kamus Torvasel: tabel atau kolom yang diperlukan tidak ada di dalamnya.", kPutTheRightFile};

const StartProblem& problemOf(DictionaryFault fault) {
    switch (fault) {
        case DictionaryFault::kLocked: return kLocked;
        case DictionaryFault::kNotDatabase: return kNotDatabase;
        case DictionaryFault::kNotDictionary: return kNotDictionary;
        default: return kCannotOpen;
    }
}

std::string workingFolder() {
    char szFolder[MAX_PATH];
    const DWORD nLength = GetCurrentDirectoryA(sizeof szFolder, szFolder);
    if (nLength == 0 || nLength >= sizeof szFolder) return "(folder kerja)";
    return szFolder;
}

void reportUnusableDictionary(const StartProblem& problem, const std::string& detail = "") {
    const std::string text = problem.szProblem + (detail.empty() ? "" : "\n\nKeterangan: " + detail) +
                             "\n\nFolder yang diperiksa:\n" + workingFolder() + "\n\n" + problem.szRemedy;
    MessageBoxA(nullptr, text.c_str(), kProgramCaption, MB_OK | MB_ICONERROR);
}

bool dictionaryFileExists() {
    const DWORD nAttributes = GetFileAttributesA(kDictionaryFile);
    return nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// SQLite would create a missing file, and opens any file without reading
// it: the file is looked for first, and its tables are read before the
// window opens.
bool openDictionary() {
    if (!dictionaryFileExists()) {
        reportUnusableDictionary(kMissing);
        return false;
    }
    const DictionaryCheck check = openDictionaryFile(dictionaryDb, kDictionaryFile);
    if (check.fault == DictionaryFault::kNone) return true;
    reportUnusableDictionary(problemOf(check.fault), check.detail);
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
