// The Windows release as a school's or an office's administrator deploys it:
// the installer run silently (for all users, and for one user), Torvasel
// started from its Start-menu shortcut, its entry in Windows' list of
// installed programs, and the silent uninstall leaving nothing behind. Runs
// in a fresh Wine prefix; the packages carry the program's version.
#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/win/resource.h"
#include "db/CppSQLite3.h"
#include "tests/win/running_program.h"
#include "tests/win/torvasel_program.h"

namespace {

const std::string kPackages = TORVASEL_PACKAGES;
const char kUninstallKeys[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Torvasel";

std::string versionString(const std::string& file, const char* szName) {
    std::vector<char> record(GetFileVersionInfoSizeA(file.c_str(), nullptr));
    if (record.empty() || !GetFileVersionInfoA(file.c_str(), 0, static_cast<DWORD>(record.size()), record.data()))
        return "";
    struct Translation {
        WORD nLanguage, nCodePage;
    }* translation = nullptr;
    UINT nLength = 0;
    if (!VerQueryValueA(record.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                        &nLength) ||
        nLength < 4)
        return "";
    char szPath[64];
    snprintf(szPath, sizeof szPath, "\\StringFileInfo\\%04x%04x\\%s", translation->nLanguage, translation->nCodePage,
             szName);
    char* szValue = nullptr;
    return VerQueryValueA(record.data(), szPath, reinterpret_cast<void**>(&szValue), &nLength) ? szValue : "";
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string knownFolder(int nFolder) {
    char szPath[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, nFolder, nullptr, SHGFP_TYPE_CURRENT, szPath);
    return szPath;
}

// Every file and folder under FOLDER, with the sizes of the files.
void listTree(const std::string& folder, std::set<std::string>& paths, const std::set<std::string>& skipped,
              long long* pBytes = nullptr) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        const std::string path = folder + "\\" + name;
        if (skipped.count(path) != 0) continue;
        paths.insert(path);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            listTree(path, paths, skipped, pBytes);
        else if (pBytes != nullptr)
            *pBytes += (static_cast<long long>(found.nFileSizeHigh) << 32) + found.nFileSizeLow;
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

// Every folder an install writes to, for all users or for one: programs,
// program data with the common Start menu, the common desktop, the user's
// application data with their Start menu, but for the temporary files (the
// uninstaller runs from a copy there). Under Wine the user's desktop and
// documents are this machine's home folder, which is not walked.
std::set<std::string> installPlaces() {
    char szTemp[MAX_PATH];
    const DWORD n = GetTempPathA(sizeof szTemp, szTemp);
    const std::string temp(szTemp, n > 0 ? n - 1 : 0);  // without its final backslash
    std::set<std::string> paths;
    for (int nFolder :
         {CSIDL_PROGRAM_FILES, CSIDL_COMMON_APPDATA, CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_APPDATA, CSIDL_LOCAL_APPDATA})
        listTree(knownFolder(nFolder), paths, {temp});
    return paths;
}

std::set<std::string> subkeys(HKEY root, const char* szKey) {
    std::set<std::string> names;
    HKEY key;
    if (RegOpenKeyExA(root, szKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return names;
    char szName[256];
    DWORD n = sizeof szName;
    for (DWORD i = 0; RegEnumKeyExA(key, i, szName, &n, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS; ++i) {
        names.insert(szName);
        n = sizeof szName;
    }
    RegCloseKey(key);
    return names;
}

// The installed programs of both lists, what the install places hold, and
// whether the user's desktop has a Torvasel shortcut.
struct Machine {
    std::set<std::string> programsForAll = subkeys(HKEY_LOCAL_MACHINE, kUninstallKeys);
    std::set<std::string> programsForMe = subkeys(HKEY_CURRENT_USER, kUninstallKeys);
    std::set<std::string> files = installPlaces();
    bool bMyDesktopShortcut = exists(knownFolder(CSIDL_DESKTOPDIRECTORY) + "\\Torvasel.lnk");
};

std::vector<std::string> difference(const std::set<std::string>& a, const std::set<std::string>& b) {
    std::vector<std::string> result;
    std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(result));
    return result;
}

struct Shortcut {
    bool bRead = false;
    std::string target, folder;
};

Shortcut readShortcut(const std::string& path) {
    Shortcut shortcut;
    IShellLinkA* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&link))))
        return shortcut;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        const std::wstring widePath(path.begin(), path.end());
        char szTarget[MAX_PATH] = "";
        char szFolder[MAX_PATH] = "";
        shortcut.bRead = SUCCEEDED(file->Load(widePath.c_str(), STGM_READ)) &&
                         SUCCEEDED(link->GetPath(szTarget, MAX_PATH, nullptr, SLGP_RAWPATH)) &&
                         SUCCEEDED(link->GetWorkingDirectory(szFolder, MAX_PATH));
        shortcut.target = szTarget;
        shortcut.folder = szFolder;
        file->Release();
    }
    link->Release();
    return shortcut;
}

std::string registryText(HKEY root, const char* szValue) {
    char szText[1024] = "";
    DWORD n = sizeof szText;
    return RegGetValueA(root, kUninstallKey, szValue, RRF_RT_REG_SZ, nullptr, szText, &n) == ERROR_SUCCESS ? szText
                                                                                                           : "";
}

DWORD registryNumber(HKEY root, const char* szValue) {
    DWORD nValue = 0;
    DWORD n = sizeof nValue;
    return RegGetValueA(root, kUninstallKey, szValue, RRF_RT_REG_DWORD, nullptr, &nValue, &n) == ERROR_SUCCESS ? nValue
                                                                                                               : 0;
}

// Runs a command line to its end; its exit code, or STILL_ACTIVE.
DWORD run(std::string commandLine) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return GetLastError();
    WaitForSingleObject(process.hProcess, 120000);
    DWORD nExitCode = STILL_ACTIVE;
    GetExitCodeProcess(process.hProcess, &nExitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return nExitCode;
}

int headwordCount(const std::string& dictionary) {
    CppSQLite3DB db;
    db.open(dictionary.c_str());
    return db.runScalar("select count(*) from data");
}

class ReleaseTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        version = versionString(kTorvaselProgram, "ProductVersion");
        ASSERT_FALSE(version.empty());
    }
    void TearDown() override { CoUninitialize(); }

    std::string installer() const { return kPackages + "\\Torvasel-" + version + "-setup.exe"; }

    std::string version;
};

// The zip and the installer are named with the version the program shows;
// the installer's own record names it too.
TEST_F(ReleaseTest, PackagesCarryTheProgramsVersion) {
    EXPECT_TRUE(exists(kPackages + "\\Torvasel-" + version + "-win32.zip")) << kPackages;
    ASSERT_TRUE(exists(installer())) << installer() << ": run cpack --preset windows";
    EXPECT_EQ(versionString(installer(), "ProductVersion"), version);
    EXPECT_EQ(versionString(installer(), "FileVersion"), version);
}

TEST_F(ReleaseTest, SilentInstallStartsFromItsShortcutAndUninstallsWithoutATrace) {
    ASSERT_TRUE(exists(installer())) << installer() << ": run cpack --preset windows";
    const struct {
        const char* who;
        const char* options;
        HKEY root;
        std::string folder, startMenu, desktop;
        bool bDesktopShortcut;
    } cases[] = {
        {"all users", "/S", HKEY_LOCAL_MACHINE, knownFolder(CSIDL_PROGRAM_FILES) + "\\Torvasel",
         knownFolder(CSIDL_COMMON_PROGRAMS), knownFolder(CSIDL_COMMON_DESKTOPDIRECTORY), true},
        {"this user, no desktop shortcut", "/S /CurrentUser /NODESKTOP", HKEY_CURRENT_USER,
         knownFolder(CSIDL_LOCAL_APPDATA) + "\\Programs\\Torvasel", knownFolder(CSIDL_PROGRAMS),
         knownFolder(CSIDL_DESKTOPDIRECTORY), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        const Machine before;
        ASSERT_EQ(run("\"" + installer() + "\" " + c.options), 0u);

        // The program and its dictionary side by side, with the readme and the uninstaller.
        std::set<std::string> installed;
        long long nBytes = 0;
        listTree(c.folder, installed, {}, &nBytes);
        EXPECT_EQ(installed, (std::set<std::string>{c.folder + "\\BACA-SAYA.txt", c.folder + "\\Torvasel.exe",
                                                    c.folder + "\\Uninstall.exe", c.folder + "\\dz.vrdb"}));
        EXPECT_TRUE(fileBytes(c.folder + "\\Torvasel.exe") == fileBytes(kTorvaselProgram))
            << "the installer holds another Torvasel.exe than this build's: run cpack --preset windows";

        const std::string program = c.folder + "\\Torvasel.exe";
        const Shortcut start = readShortcut(c.startMenu + "\\Torvasel.lnk");
        ASSERT_TRUE(start.bRead) << c.startMenu;
        EXPECT_EQ(start.target, program);
        EXPECT_EQ(start.folder, c.folder);
        const Shortcut desktop = readShortcut(c.desktop + "\\Torvasel.lnk");
        EXPECT_EQ(desktop.bRead, c.bDesktopShortcut);
        if (c.bDesktopShortcut) {
            EXPECT_EQ(desktop.target, program);
            EXPECT_EQ(desktop.folder, c.folder);
        }

        EXPECT_EQ(registryText(c.root, "DisplayName"), "Torvasel");
        EXPECT_EQ(registryText(c.root, "DisplayVersion"), version);
        EXPECT_EQ(registryText(c.root, "Publisher"), "Torvasel Team");
        EXPECT_EQ(registryText(c.root, "DisplayIcon"), program + ",0");
        EXPECT_EQ(registryText(c.root, "InstallLocation"), c.folder);
        EXPECT_NEAR(registryNumber(c.root, "EstimatedSize"), nBytes / 1024, 4);

        // As the shortcut starts it: in the folder the shortcut names.
        ASSERT_TRUE(SetCurrentDirectoryA(start.folder.c_str()));
        {
            RunningProgram running(start.target);
            HWND window = running.waitForWindow("#32770", "Torvasel");
            ASSERT_NE(window, nullptr);
            const int nRows = static_cast<int>(SendDlgItemMessageA(window, IDC_HEADWORDS, LB_GETCOUNT, 0, 0));
            EXPECT_GT(nRows, 0);
            EXPECT_EQ(nRows, headwordCount(c.folder + "\\dz.vrdb"));
            PostMessageA(window, WM_CLOSE, 0, 0);
            EXPECT_EQ(running.waitForExit(), 0u);
        }
        SetCurrentDirectoryA(kPackages.c_str());

        // The uninstaller goes on from a copy of itself after its first process has ended.
        const std::string uninstall = registryText(c.root, "QuietUninstallString");
        ASSERT_FALSE(uninstall.empty());
        ASSERT_EQ(run(uninstall), 0u);
        waitUntil([&] { return !exists(c.folder) && registryText(c.root, "DisplayName").empty(); },
                  std::chrono::seconds(60));
        const Machine after;
        EXPECT_EQ(difference(before.files, after.files), std::vector<std::string>{});
        EXPECT_EQ(after.programsForAll, before.programsForAll);
        EXPECT_EQ(after.programsForMe, before.programsForMe);
        EXPECT_EQ(after.bMyDesktopShortcut, before.bMyDesktopShortcut);
    }
}

}  // namespace
