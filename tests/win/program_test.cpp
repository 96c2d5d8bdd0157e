// Torvasel.exe itself: how it starts with and without a dictionary file in
// its working folder, and the resources it carries.
#include <gtest/gtest.h>

#include "app/win/resource.h"
#include "tests/win/dictionary_fixture.h"
#include "tests/win/running_program.h"
#include "tests/win/torvasel_program.h"

namespace {

// The main window and every start-up message box must carry this same caption, so one constant
// serves both checks.
const char kMainWindowCaption[] = "Torvasel";

// The window is closed with a posted WM_CLOSE, which does not wait for the program to handle it; a
// normal close must give exit code 0.
TEST(ProgramStartTest, OpensTheDictionaryOfTheWorkingFolderAndEndsWithZero) {
    DictionaryFolder folder(kEntries, kPairs);
    RunningProgram program(kTorvaselProgram);
    HWND window = program.waitForWindow("#32770", kMainWindowCaption);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(listRows(GetDlgItem(window, IDC_HEADWORDS)), everyHeadword());
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.waitForExit(), 0u);
}

TEST(ProgramStartTest, ADictionaryFileMissingOrOfAnotherKindIsNamedWithItsFolder) {
    const std::string notSQLite = "Kamus\r\n";
    const std::string sqliteHeader = std::string("SQLite format 3") + '\0';
    // A real database with the pair table but no "data" table, so the file opens yet still fails
    // as a dictionary.
    const std::string withoutEntries = databaseBytes("CREATE TABLE \"h2r\"(\"han\" TEXT, \"rom\" TEXT);");
    const struct {
        const char* what;
        const std::string* fileBytes;
        const char* problem;
    } cases[] = {
        {"no file", nullptr, "Berkas kamus dz.vrdb tidak ditemukan."},
        {"a text file", &notSQLite, "bukan kamus Torvasel"},
        {"a broken database", &sqliteHeader, "bukan kamus Torvasel"},
        {"a database without \"data\"", &withoutEntries, "bukan kamus Torvasel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DictionaryFolder folder(c.fileBytes);
        RunningProgram program(kTorvaselProgram);
        // No caption is given: the first dialog-class window of the process is taken as the
        // message box, since no main window may appear.
        HWND box = program.waitForWindow("#32770");
        ASSERT_NE(box, nullptr);
        const MessageBoxText message = messageBoxText(box);
        EXPECT_EQ(message.caption, kMainWindowCaption);
        EXPECT_TRUE(contains(message.text, c.problem)) << message.text;
        // The newlines on both sides require the folder path to stand on a line of its own, not
        // merely somewhere in the text.
        EXPECT_TRUE(contains(message.text, "\n" + folder.path() + "\n")) << message.text;
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(program.waitForExit(), kExitNoDictionary);
        // The dictionary file exists afterwards exactly when the case wrote one.
        EXPECT_EQ(folder.hasDictionaryFile(), c.fileBytes != nullptr);
    }
}

}  // namespace
