// Torvasel.exe started over a dictionary file it cannot use: each kind of
// problem has its own message, naming the file and the folder, and the
// program ends with exit code 1 without waiting on a locked file.
#include <gtest/gtest.h>

#include "app/win/resource.h"
#include "db/CppSQLite3.h"
#include "tests/win/dictionary_fixture.h"
#include "tests/win/running_program.h"
#include "tests/win/torvasel_program.h"

namespace {

const char kDictionaryFile[] = "dz.vrdb";

// The message the program starts with, which the test then closes.
MessageBoxText startMessage(RunningProgram& program) {
    HWND box = program.waitForWindow("#32770");
    if (box == nullptr) return {};
    const MessageBoxText message = messageBoxText(box);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    return message;
}

TEST(StartFaultTest, AFileOfTheWrongShapeNamesWhatIsMissing) {
    const std::string foreignColumns = databaseBytes("CREATE TABLE \"data\"(\"a\", \"b\");");
    const std::string foreignPairs = databaseBytes(
        "CREATE TABLE \"data\"(\"ID\" INTEGER PRIMARY KEY, \"in\", \"rt\", \"en\", \"kr\");"
        "CREATE TABLE \"h2r\"(\"hangul\", \"rom\");");
    const std::string noEnglish = databaseBytes("CREATE TABLE \"data\"(\"ID\", \"in\", \"rt\", \"kr\", \"x\");");
    const struct {
        const char* what;
        const std::string* fileBytes;
        const char* missing;
    } cases[] = {
        {"other columns", &foreignColumns, "\"data\".\"ID\""},
        {"a column short", &noEnglish, "\"data\".\"en\""},
        {"other pair columns", &foreignPairs, "\"h2r\".\"han\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DictionaryFolder folder(c.fileBytes);
        RunningProgram program(kTorvaselProgram);
        const MessageBoxText message = startMessage(program);
        EXPECT_EQ(message.caption, "Torvasel");
        EXPECT_TRUE(contains(message.text, "bukan kamus Torvasel")) << message.text;
        EXPECT_TRUE(contains(message.text, c.missing)) << message.text;
        EXPECT_TRUE(contains(message.text, "\n" + folder.path() + "\n")) << message.text;
        EXPECT_EQ(program.waitForExit(), kExitNoDictionary);
    }
}

TEST(StartFaultTest, ADictionaryWithoutPairsStillStarts) {
    DictionaryFolder folder(kEntries, kPairs, false);
    RunningProgram program(kTorvaselProgram);
    HWND window = program.waitForWindow("#32770", "Torvasel");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(listRows(GetDlgItem(window, IDC_HEADWORDS)), everyHeadword());
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.waitForExit(), 0u);
}

// Another program holds the file: opened without sharing, or locked by an
// SQLite connection. The message comes at once, not after the busy wait.
TEST(StartFaultTest, AFileHeldByAnotherProgramIsReportedAsLocked) {
    const struct {
        const char* how;
        const char* detail;
        bool bUnshared;
    } cases[] = {
        {"opened without sharing", "unable to open database file", true},
        {"an exclusive lock", "database is locked", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        DictionaryFolder folder(kEntries, kPairs);
        CppSQLite3DB other;
        HANDLE file = INVALID_HANDLE_VALUE;
        if (c.bUnshared) {
            file = CreateFileA(kDictionaryFile, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(file, INVALID_HANDLE_VALUE);
        } else {
            other.open(kDictionaryFile);
            other.runUpdate("BEGIN EXCLUSIVE;");
        }
        RunningProgram program(kTorvaselProgram);
        const MessageBoxText message = startMessage(program);
        EXPECT_TRUE(contains(message.text, "dikunci oleh program lain")) << message.text;
        EXPECT_TRUE(contains(message.text, c.detail)) << message.text;
        EXPECT_TRUE(contains(message.text, "\n" + folder.path() + "\n")) << message.text;
        EXPECT_EQ(program.waitForExit(), kExitNoDictionary);
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }
}

}  // namespace
