// The start-up check of the dictionary file over files of every kind: a
// dictionary, tables of the wrong shape, no database, a missing folder and a
// file locked by another connection.
#include "app/core/dictionary_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "db/CppSQLite3.h"
#include "tests/test_support.h"

namespace {

// kEntries creates "data" with "ID" and four untyped columns, and kPairs creates "h2r" with "han"
// and "rom". The tests join them through sql() to build files that have one table or both.
const char kEntries[] = "CREATE TABLE \"data\"(\"ID\" INTEGER PRIMARY KEY, \"in\", \"rt\", \"en\", \"kr\");";
const char kPairs[] = "CREATE TABLE \"h2r\"(\"han\", \"rom\");";

// Joins two schema pieces so that one case can create one table or two. The empty default adds
// nothing.
std::string sql(const std::string& first, const std::string& second = "") { return first + second; }

class DictionaryCheckTest : public testing::Test {
protected:
    // Builds the file through its own RawConnection, which goes out of scope before the check
    // runs. ASSERT_EQ in this void helper ends only write(), not the calling test.
    void write(const std::string& schema) {
        RawConnection maker(file.path());
        ASSERT_EQ(maker.exec(schema.c_str()), SQLITE_OK);
    }
    // The temporary ofstream is destroyed at the end of the statement, so the bytes are flushed
    // and the file is closed before the check opens it.
    void writeBytes(const std::string& bytes) { std::ofstream(file.path(), std::ios::binary) << bytes; }

    TempDatabaseFile file;
    CppSQLite3DB db;
};

TEST_F(DictionaryCheckTest, ADictionaryStaysOpenWithTheNormalBusyWait) {
    // The third schema shows that column names match in any ASCII letter case and that extra
    // columns are allowed. The second schema shows that a file with no "h2r" table still passes.
    for (const std::string& schema :
         {sql(kEntries, kPairs), sql(kEntries),
          sql("CREATE TABLE \"data\"(\"id\", \"IN\", \"Rt\", \"en\", \"kr\", \"more\");")}) {
        SCOPED_TRACE(schema);
        // Deletes the file first so that tables from the previous schema don't carry over into
        // this case.
        std::remove(file.path());
        write(schema);
        const DictionaryCheck check = openDictionaryFile(db, file.path());
        EXPECT_EQ(check.fault, DictionaryFault::kNone) << check.detail;
        // After a passing check the connection is back on the normal busy wait, not the short wait
        // the check itself uses.
        EXPECT_EQ(db.runScalar("PRAGMA busy_timeout"), CppSQLite3DB::kDefaultBusyWaitMs);
        db.close();
    }
}

// The detail names the first missing piece, either a quoted table or a quoted table.column. A view
// called "data" doesn't count as the table.
TEST_F(DictionaryCheckTest, TablesOfTheWrongShapeNameWhatIsMissing) {
    const struct {
        std::string schema, missing;
    } cases[] = {
        {kPairs, "\"data\""},
        {"CREATE VIEW \"data\" AS SELECT 1 AS \"ID\";", "\"data\""},
        {"CREATE TABLE \"data\"(\"a\", \"b\");", "\"data\".\"ID\""},
        {"CREATE TABLE \"data\"(\"ID\", \"in\", \"rt\", \"kr\");", "\"data\".\"en\""},
        {sql(kEntries, "CREATE TABLE \"h2r\"(\"han\", \"roman\");"), "\"h2r\".\"rom\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.schema);
        std::remove(file.path());
        write(c.schema);
        const DictionaryCheck check = openDictionaryFile(db, file.path());
        EXPECT_EQ(check.fault, DictionaryFault::kNotDictionary);
        EXPECT_EQ(check.detail, c.missing);
        // A failed shape check leaves db closed, so the next statement fails with kNotOpen.
        expectFailure([&] { db.runScalar("SELECT 1"); }, CPPSQLITE_ERROR, kNotOpen);
    }
}

TEST_F(DictionaryCheckTest, OtherFilesAreNoDatabase) {
    for (const std::string& bytes : {std::string("Kamus\r\n"), std::string(4096, 'x')}) {
        writeBytes(bytes);
        const DictionaryCheck check = openDictionaryFile(db, file.path());
        EXPECT_EQ(check.fault, DictionaryFault::kNotDatabase);
        EXPECT_NE(check.detail.find("[26]: file is not a database"), std::string::npos) << check.detail;
    }
}

TEST_F(DictionaryCheckTest, AFileThatCannotBeOpenedSaysSo) {
    const DictionaryCheck check = openDictionaryFile(db, "no-such-folder/dz.vrdb");
    EXPECT_EQ(check.fault, DictionaryFault::kCannotOpen);
    EXPECT_EQ(check.detail, "SQLITE_CANTOPEN[14]: unable to open database file");
}

// Reported within the short wait of the check, not the minute of the
// normal busy wait (which would outlast the test's time limit).
TEST_F(DictionaryCheckTest, ALockedFileIsReportedAsLocked) {
    write(sql(kEntries, kPairs));
    RawConnection other(file.path());
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE;"), SQLITE_OK);
    const DictionaryCheck check = openDictionaryFile(db, file.path());
    EXPECT_EQ(check.fault, DictionaryFault::kLocked);
    EXPECT_EQ(check.detail, "SQLITE_BUSY[5]: database is locked");
}

}  // namespace
