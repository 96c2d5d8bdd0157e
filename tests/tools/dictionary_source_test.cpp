/*
 * Tests the dictionary build tools from single source lines up to the finished SQLite file.
 * parseEntryLine and parsePairLine check one line each and throw SourceError with a fault text.
 * readEntries reads whole files and prefixes each fault with the path and, where there is one, the
 * line number. sortForHeadwordList orders entries for the headword list, and writeDictionary
 * writes entries and romanization pairs into a database file. SourceFolder gives each test a
 * folder of its own, named after the current test, for source files and outputs.
 */
#include "tools/dictionary_source.h"
#include "tools/dictionary_file.h"

#include "db/CppSQLite3.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A source file in a temporary folder of its own, removed with the folder.
class SourceFolder {
public:
    // The folder is removed and made afresh, so files left by an earlier run that died before its
    // destructor cannot affect this one.
    SourceFolder() : dir(fs::temp_directory_path() / ("torvasel-source-" + testName())) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~SourceFolder() {
        std::error_code ignored;
        // Uses the error_code overload so that a failed cleanup inside the destructor cannot
        // throw.
        fs::remove_all(dir, ignored);
    }
    SourceFolder(const SourceFolder&) = delete;
    SourceFolder& operator=(const SourceFolder&) = delete;

    // Writes in binary mode so CR LF and NUL bytes reach the file exactly as given, and returns
    // the full path for use in expected messages.
    std::string write(const std::string& name, const std::string& text) const {
        const fs::path path = dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // Only builds the path and creates nothing, which the missing-file and missing-folder tests
    // rely on.
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // Lists entries by file name alone, in directory order; the tests compare only against empty
    // or one-name lists, so the order does not matter to them.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& f : fs::directory_iterator(dir)) names.push_back(f.path().filename().string());
        return names;
    }

private:
    static std::string testName() { return testing::UnitTest::GetInstance()->current_test_info()->name(); }
    fs::path dir;
};

// Returns the SourceError message, or "no fault" when the files read, so a test can compare a
// whole message in one EXPECT_EQ; exceptions of other types pass through.
std::string sourceFault(const std::vector<std::string>& paths) {
    try {
        readEntries(paths);
    } catch (const SourceError& e) {
        return e.what();
    }
    return "no fault";
}

TEST(DictionaryEntryLine, ReadsTheFourFieldsAndMarksSenseBreaks) {
    // The " / " between Korean senses becomes the mark U+266C with no blanks around it, while the
    // other fields keep their text as written, commas included.
    const DictionaryEntry e =
        parseEntryLine("belajar | ajar | to study, to learn | \xEA\xB3\xB5\xEB\xB6\x80 / \xEB\xB0\xB0");
    EXPECT_EQ(e.in, "belajar");
    EXPECT_EQ(e.rt, "ajar");
    EXPECT_EQ(e.en, "to study, to learn");
    EXPECT_EQ(e.kr, "\xEA\xB3\xB5\xEB\xB6\x80\xE2\x99\xAC\xEB\xB0\xB0");
}

TEST(DictionaryEntryLine, RefusesWhatTheProgramCannotShow) {
    const std::string ko = "\xEB\xB0\xB0";  // 배
    std::string longGloss;
    for (int i = 0; i < 666; ++i) longGloss += ko;  // 1998 bytes in UTF-8, 1332 in 949
    // A case passes if its fault text appears anywhere in the message, so several give only a
    // prefix. The last two put a NUL before valid and before cut-off UTF-8, and both must report
    // the NUL.
    struct Case {
        std::string line, fault;
    } cases[] = {
        {"kata | kata | word", "expected 4 fields"},
        {"kata | kata | word | " + ko + " | x", "expected 4 fields"},
        {std::string(100, 'a') + " | a | word | " + ko, "headword is 100 bytes long, more than 99"},
        {"caf\xC3\xA9 | kata | word | " + ko, "headword is not plain printable ASCII"},
        {"kata | kata | word\t | " + ko, "English glosses is not plain printable ASCII"},
        {"kata | a,b | word | " + ko, "root words must separate its items by a comma and a blank"},
        {"kata | a, b | one,two | " + ko, "English glosses must separate"},
        {"kata | a, b | one,  two | " + ko, "English glosses must separate"},
        {"kata | kata |  | " + ko, "English glosses is empty"},
        {"kata | kata | word | ", "Korean glosses are empty"},
        {"kata | kata | word | " + ko + " /  / " + ko, "empty or blank-edged sense"},
        {"kata | kata | word | \xE0\xB8\x81", "code page 949 cannot represent"},  // Thai
        {"kata | kata | word | " + longGloss + "a", "takes 1999 bytes in UTF-8, more than 1998"},
        {"kata | kata | word | \xEB\xB0", "malformed UTF-8"},
        {"kata | kata | word | " + ko + std::string(1, '\0') + ko, "NUL byte"},
        {"kata | kata | word | " + ko + std::string(1, '\0') + "\xEB", "NUL byte"},
    };
    // Each line must throw SourceError; reaching ADD_FAILURE means it was accepted, and any other
    // exception type ends the test.
    for (const Case& c : cases) {
        try {
            parseEntryLine(c.line);
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const SourceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
    // 666 syllables at three bytes each make 1998 bytes, exactly the limit, so the gloss alone is
    // accepted, while the case above with "a" added (1999 bytes) is refused.
    EXPECT_NO_THROW(parseEntryLine("kata | kata | word | " + longGloss));
}

// Eight bytes in UTF-8, and so in 949 too: two syllables and two letters.
TEST(RomanizationPairLine, EachSideFitsEightBytesOfUtf8) {
    const std::string two = "\xEA\xB0\x80\xEA\xB0\x80";  // 가가
    // Two three-byte syllables plus "ab" make 8 bytes, the most a side may hold; "gagagaga" is 8
    // too.
    EXPECT_EQ(parsePairLine(two + "ab\tgagagaga").rom, "gagagaga");
    EXPECT_EQ(parsePairLine("\xEA\xB0\x80\t").rom, "") << "an empty rom deletes";
    // Each bad line breaks one rule: 9 bytes on the Hangul side (with "abc" or a third syllable),
    // 9 letters on the rom side, an empty Hangul side, a third field, or a NUL on either side. The
    // explicit length 7 keeps the embedded NUL that a C string would stop at.
    for (const std::string& bad :
         std::vector<std::string>{two + "abc\tx", two + "\xEA\xB0\x80\tx", "\xEA\xB0\x80\tgagagagag", "\tx", "a\tb\tc",
                                  std::string("\xEA\xB0\x80\0a\tx", 7), std::string("\xEA\xB0\x80\tg\0a", 7)})
        EXPECT_THROW(parsePairLine(bad), SourceError) << bad;
}

TEST(DictionarySources, FaultsNameTheFileAndLine) {
    SourceFolder folder;
    // A comment line, a blank line and an entry ending in CR LF must together give exactly one
    // entry.
    const std::string good = folder.write("good.txt", "# comment\n\nkata | kata | word | \xEB\xB0\xB0\r\n");
    const std::string bad = folder.write("bad.txt", "kata | kata | word | \xEB\xB0\xB0\n\nkata | kata\n");
    EXPECT_EQ(readEntries({good}).size(), 1u) << "comments, blank lines and CR LF";
    EXPECT_EQ(sourceFault({good, bad}), bad + ":3: expected 4 fields separated by \" | \", found 2");
    // A file that cannot be read is reported by its path alone, with no line number.
    EXPECT_EQ(sourceFault({folder.path("missing.txt")}), folder.path("missing.txt") + ": cannot be read");
    const std::string nul =
        folder.write("zero-byte.txt", "kata | kata | word | \xEB\xB0\xB0" + std::string(1, '\0') + "x\n");
    EXPECT_EQ(sourceFault({nul}), nul + ":1: line has a NUL byte");
}

// The roots file comes after the derived one, yet only "pel" is reported, so roots are checked
// against the headwords of every file read.
TEST(DictionarySources, EveryRootWordIsAHeadwordOfItsOwn) {
    SourceFolder folder;
    const std::string roots = folder.write("roots.txt", "ajar | ajar | teach | \xEB\xB0\xB0\n");
    const std::string derived = folder.write(
        "derived.txt", "belajar | ajar | to study | \xEB\xB0\xB0\n\npelajar | ajar, pel | pupil | \xEB\xB0\xB0\n");
    EXPECT_EQ(sourceFault({derived, roots}), derived + ":3: root word \"pel\" is not a headword of its own");
    EXPECT_EQ(sourceFault({derived}), derived + ":1: root word \"ajar\" is not a headword of its own");
    const std::string fixed = folder.write("fixed.txt", "pel | pel | peel | \xEB\xB0\xB0\n");
    // 2 derived, 1 root and 1 fixed entry give 4.
    EXPECT_EQ(readEntries({derived, roots, fixed}).size(), 4u) << "a root may come from any file";
}

TEST(DictionarySources, HeadwordListOrderIgnoresAsciiCaseAndIsStable) {
    std::vector<DictionaryEntry> entries = {
        {"bisa", "bisa", "can", "1"},   {"Apel", "apel", "roll call", "2"}, {"apel", "apel", "apple", "3"},
        {"bisa", "bisa", "venom", "4"}, {"abu", "abu", "ash", "5"},
    };
    // "Apel" and "apel" compare equal when case is ignored, and equal keys keep their input order:
    // Apel/2 before apel/3, and bisa/1 before bisa/4.
    sortForHeadwordList(entries);
    std::vector<std::string> order;
    for (const DictionaryEntry& e : entries) order.push_back(e.in + "/" + e.kr);
    EXPECT_EQ(order, (std::vector<std::string>{"abu/5", "Apel/2", "apel/3", "bisa/1", "bisa/4"}));
}

TEST(DictionaryFile, NumbersEntriesFromOneInTheGivenOrder) {
    TempDatabaseFile file;
    // Entries are numbered 1 and 2 in the order passed, so ID 2 belongs to "apel"; selectRow(1)
    // picks the second row of the result.
    writeDictionary(file.path(), {{"abu", "abu", "ash", "x"}, {"apel", "apel", "apple", "y"}},
                    {{"\xEA\xB0\x80", "ga"}});
    CppSQLite3DB db;
    db.open(file.path());
    CppSQLite3Table rows = db.fetchTable("SELECT \"ID\", \"in\", \"kr\" FROM \"data\" ORDER BY \"ID\";");
    ASSERT_EQ(rows.rowCount(), 2);
    rows.selectRow(1);
    EXPECT_STREQ(rows.columnText(0), "2");
    EXPECT_STREQ(rows.columnText(1), "apel");
    // The single pair must be stored as one "h2r" row with its Hangul and rom columns.
    EXPECT_EQ(db.runScalar("SELECT count(*) FROM \"h2r\" WHERE \"han\" = '\xEA\xB0\x80' AND \"rom\" = 'ga';"), 1);
}

TEST(DictionaryFile, FailureLeavesNothingBehind) {
    SourceFolder folder;
    // The output's parent folder does not exist, so writing must throw and leave no temporary or
    // partial file in the test folder.
    const std::string output = folder.path("no-such-folder/dz.vrdb");
    EXPECT_THROW(writeDictionary(output, {{"a", "a", "a", "a"}}, {}), CppSQLite3Exception);
    EXPECT_TRUE(folder.files().empty());
}

TEST(DictionaryFile, ReplacesAnEarlierFileAndLeavesNoTemporary) {
    SourceFolder folder;
    // A non-database file at the output path and a leftover ".tmp" both exist beforehand.
    // Afterwards only dz.vrdb may remain, and it must open as a database holding the one entry.
    const std::string output = folder.write("dz.vrdb", "not a database");
    folder.write("dz.vrdb.tmp", "left over");
    writeDictionary(output, {{"a", "a", "a", "a"}}, {});
    EXPECT_EQ(folder.files(), std::vector<std::string>{"dz.vrdb"});
    CppSQLite3DB db;
    db.open(output.c_str());
    EXPECT_EQ(db.runScalar("SELECT count(*) FROM \"data\";"), 1);
}

}  // namespace
