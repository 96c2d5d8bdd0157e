/*
 * Checks CppSQLite3Query, a cursor over an SQLite statement that has already been stepped once
 * when the cursor is built. The fixture prepares and steps statements on a RawConnection itself,
 * then passes the statement, the done flag and an ownership flag to the constructor. It also
 * counts live statements to see which cursor finalizes what. An owning cursor finalizes its
 * statement on release, destruction, assignment or a failed step, while a lending one only resets
 * it on failure. Reads on a cursor without a statement, with a bad position or with an unknown
 * name fail with code 1000.
 */
#include "db/query.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "db/connection.h"
#include "tests/test_support.h"

namespace {

// Cursors built from a raw connection, the way the runQuery operations build
// them, so that tests can count the statements still alive.
class QueryTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(raw.exec("create table t(id integer, name text, price real, data blob, note my_type);"
                           "insert into t values(1, 'satu', 1.5, x'00ff10', null);"
                           "insert into t values(2, 'dua', null, null, 'n');"
                           "insert into t values(3, '12abc', 2, 'txt', null);"),
                  SQLITE_OK);
    }

    // The done flag comes from that first step: SQLITE_DONE means the result has no row, so the
    // cursor starts at its end.
    CppSQLite3Query cursor(const char* szSql, bool bOwns = true) {
        sqlite3_stmt* pStmt = prepareAndStep(szSql);
        return CppSQLite3Query(raw.get(), pStmt, lastStep == SQLITE_DONE, bOwns);
    }

    // A prepare failure is only recorded, together with the SQL text, and does not stop the test.
    sqlite3_stmt* prepareAndStep(const char* szSql) {
        sqlite3_stmt* pStmt = nullptr;
        EXPECT_EQ(sqlite3_prepare(raw.get(), szSql, -1, &pStmt, nullptr), SQLITE_OK) << szSql;
        lastStep = sqlite3_step(pStmt);
        return pStmt;
    }

    // abs() of the smallest integer fails with "integer overflow"; here only
    // when stepping onto the second row.
    static constexpr const char* kFailsOnSecondRow =
        "select case when id = 2 then abs(id - 9223372036854775807 - 3) else id end from t";

    RawConnection raw;
    // This holds the result of the first sqlite3_step in prepareAndStep, which cursor turns into
    // the done flag.
    int lastStep = 0;
};

// Runs every read the cursor offers, each expected to fail with code 1000 and the given message.
// This shows that a cursor without a statement refuses all of its reads, not just some of them.
void expectEveryReadRefused(const CppSQLite3Query& query, const std::string& message) {
    int nLength = 0;
    const std::function<void()> reads[] = {
        [&] { query.atEnd(); },           [&] { query.columnCount(); },          [&] { query.columnText(0); },
        [&] { query.columnText("id"); },  [&] { query.columnInt(0); },           [&] { query.columnDouble("id"); },
        [&] { query.columnString(0); },   [&] { query.columnBlob(0, nLength); }, [&] { query.columnIsNull(0); },
        [&] { query.columnIndex("id"); }, [&] { query.columnName(0); },          [&] { query.columnDeclaredType(0); },
        [&] { query.columnType(0); },
    };
    for (const auto& read : reads) expectFailure(read, 1000, message);
}

}  // namespace

TEST_F(QueryTest, WalksEveryRowThenStaysAtEnd) {
    CppSQLite3Query query = cursor("select name from t order by id");
    std::string names;
    for (; !query.atEnd(); query.advance()) names += std::string(query.columnText(0)) + ",";
    EXPECT_EQ(names, "satu,dua,12abc,");

    // Stepping past the end runs the statement again from its start, but
    // nothing clears the end flag.
    query.advance();
    EXPECT_TRUE(query.atEnd());
    // columnText does not look at the end flag. It reads whatever row the statement stepped onto,
    // here the first one again.
    EXPECT_STREQ(query.columnText(0), "satu");
}

// A select with no row still has its columns described by the prepared statement, so the column
// count and names work at the end.
TEST_F(QueryTest, EmptyResultIsAtEndWithItsColumns) {
    CppSQLite3Query query = cursor("select id, name from t where id > 9");
    EXPECT_TRUE(query.atEnd());
    EXPECT_EQ(query.columnCount(), 2);
    EXPECT_STREQ(query.columnName(1), "name");
}

TEST_F(QueryTest, TypedReadsAndNullValues) {
    CppSQLite3Query query = cursor("select id, name, price, data, note from t order by id");
    const char* szFallback = "fallback";

    EXPECT_EQ(query.columnInt(0), 1);
    EXPECT_STREQ(query.columnText(1), "satu");
    EXPECT_DOUBLE_EQ(query.columnDouble("price"), 1.5);
    EXPECT_EQ(query.columnType(3), SQLITE_BLOB);
    // A NULL cell gives a null text pointer. columnString, columnInt and columnDouble instead
    // return the fallback passed in, and for columnString it is the very same pointer.
    EXPECT_EQ(query.columnText(4), nullptr);
    EXPECT_EQ(query.columnText("note"), nullptr);
    EXPECT_EQ(query.columnString(4, szFallback), szFallback);
    EXPECT_EQ(query.columnString("note", szFallback), szFallback);
    EXPECT_EQ(query.columnInt(4, -5), -5);
    EXPECT_DOUBLE_EQ(query.columnDouble(4, 9.25), 9.25);
    EXPECT_TRUE(query.columnIsNull("note"));
    EXPECT_FALSE(query.columnIsNull(0));

    query.advance();
    EXPECT_EQ(query.columnInt("id"), 2);
    EXPECT_EQ(query.columnType(2), SQLITE_NULL);
    EXPECT_STREQ(query.columnString("note", szFallback), "n");

    query.advance();  // SQLite's own conversions apply
    // '12abc' reads as 12 by SQLite's leading-digit rule, and id 3 reads as the text "3" and as
    // 3.0.
    EXPECT_EQ(query.columnInt(1), 12);
    EXPECT_STREQ(query.columnString(0, szFallback), "3");
    EXPECT_DOUBLE_EQ(query.columnDouble(0), 3.0);
    EXPECT_EQ(query.columnType(2), SQLITE_FLOAT);  // 2 stored in a real column
}

TEST_F(QueryTest, BlobsKeepEmbeddedZerosAndNullIsEmpty) {
    CppSQLite3Query query = cursor("select data from t order by id");
    int nLength = -1;
    const unsigned char* pData = query.columnBlob(0, nLength);
    ASSERT_EQ(nLength, 3);
    EXPECT_EQ(std::memcmp(pData, "\x00\xff\x10", 3), 0);

    query.advance();
    nLength = -1;
    // A NULL blob gives a null pointer and sets the length to 0. It overwrites the -1 placed there
    // beforehand, so the write can be seen.
    EXPECT_EQ(query.columnBlob("data", nLength), nullptr);
    EXPECT_EQ(nLength, 0);
}

TEST_F(QueryTest, ColumnNamesAndDeclaredTypes) {
    CppSQLite3Query query = cursor("select id, note, id + 1 as next, name as id from t");
    EXPECT_STREQ(query.columnName(2), "next");
    EXPECT_STREQ(query.columnDeclaredType(0), "INTEGER");
    EXPECT_STREQ(query.columnDeclaredType(1), "my_type");
    // An expression column has no declared type, so the result is null. A user type such as
    // my_type comes back as it was written.
    EXPECT_EQ(query.columnDeclaredType(2), nullptr);
    // Two columns named "id": the lower position wins.
    EXPECT_EQ(query.columnIndex("id"), 0);
    EXPECT_EQ(query.columnIndex("next"), 2);
}

TEST_F(QueryTest, BadPositionsAndNames) {
    CppSQLite3Query query = cursor("select id, name from t");
    int nLength = 0;
    // Positions below 0 and at or past the column count of 2 are refused by every read that takes
    // a position, INT32_MIN included.
    for (int nCol : {-1, 2, 1000, INT32_MIN}) {
        SCOPED_TRACE(nCol);
        const std::function<void()> reads[] = {
            [&] { query.columnText(nCol); },          [&] { query.columnInt(nCol); },
            [&] { query.columnBlob(nCol, nLength); }, [&] { query.columnName(nCol); },
            [&] { query.columnDeclaredType(nCol); },  [&] { query.columnType(nCol); },
            [&] { query.columnIsNull(nCol); },
        };
        for (const auto& read : reads) expectFailure(read, 1000, kBadIndex);
    }
    // Name lookups are exact: a different case, a prefix and a trailing space all miss, and a null
    // name is refused the same way.
    for (const char* szName : {static_cast<const char*>(nullptr), "ID", "nam", "name "}) {
        SCOPED_TRACE(szName ? szName : "(null)");
        expectFailure([&] { query.columnIndex(szName); }, 1000, kBadName);
        expectFailure([&] { query.columnText(szName); }, 1000, kBadName);
        expectFailure([&] { query.columnInt(szName); }, 1000, kBadName);
    }
    EXPECT_STREQ(query.columnText(1), "satu");  // the cursor is unchanged
}

// A statement with no result columns is at its end at once and has no position 0 to read.
TEST_F(QueryTest, StatementWithoutResultColumnsHasNoPosition) {
    CppSQLite3Query query = cursor("create table other(a)");
    EXPECT_TRUE(query.atEnd());
    EXPECT_EQ(query.columnCount(), 0);
    expectFailure([&] { query.columnText(0); }, 1000, kBadIndex);
}

TEST_F(QueryTest, EmptyCursorRefusesEverything) {
    CppSQLite3Query empty;
    expectEveryReadRefused(empty, kNoStatement);
    expectFailure([&] { empty.advance(); }, 1000, kNoStatement);
    empty.release();  // nothing to release
}

TEST_F(QueryTest, MovingHandsTheStatementOver) {
    CppSQLite3Query a = cursor("select name from t order by id");
    a.advance();
    CppSQLite3Query b(std::move(a));
    // The moved-from cursor is left without a statement, so each of its reads refuses with the
    // no-statement message. b keeps the row that a had advanced to.
    expectEveryReadRefused(a, kNoStatement);
    EXPECT_STREQ(b.columnText(0), "dua");

    CppSQLite3Query c;
    c = std::move(b);
    expectEveryReadRefused(b, kNoStatement);
    EXPECT_STREQ(c.columnText(0), "dua");
    // Only one statement is alive after two moves, so the moves handed the statement over without
    // preparing another.
    EXPECT_EQ(raw.liveStatements(), 1);

    { CppSQLite3Query gone(std::move(c)); }
    EXPECT_EQ(raw.liveStatements(), 0);
}

TEST_F(QueryTest, AssigningOverAnOwnedStatementFinalizesIt) {
    CppSQLite3Query query = cursor("select id from t");
    ASSERT_EQ(raw.liveStatements(), 1);
    // The temporary's statement replaces the first one, which the assignment finalizes, so the
    // count stays at 1.
    query = cursor("select name from t order by id desc");
    EXPECT_EQ(raw.liveStatements(), 1);
    EXPECT_STREQ(query.columnText(0), "12abc");

    query = std::move(query);  // keeps what it holds
    EXPECT_STREQ(query.columnText(0), "12abc");
}

TEST_F(QueryTest, ReleaseFinalizesOnlyAnOwnedStatement) {
    CppSQLite3Query owning = cursor("select id from t");
    owning.release();
    EXPECT_EQ(raw.liveStatements(), 0);
    expectFailure([&] { owning.atEnd(); }, 1000, kNoStatement);
    owning.release();

    CppSQLite3Query lending = cursor("select id from t order by id", false);
    // Release on a lending cursor leaves the statement in place and the cursor usable, as the
    // reads and the advance after it show.
    lending.release();
    EXPECT_EQ(lending.columnInt(0), 1);
    lending.advance();
    EXPECT_EQ(lending.columnInt(0), 2);
    // The statement is fetched before the lending cursor goes, so the test, as its owner, can
    // finalize it afterwards.
    sqlite3_stmt* pStmt = sqlite3_next_stmt(raw.get(), nullptr);
    { CppSQLite3Query gone(std::move(lending)); }
    EXPECT_EQ(raw.liveStatements(), 1);  // its owner finalizes it
    sqlite3_finalize(pStmt);
}

TEST_F(QueryTest, FailedStepOnAnOwnedStatementFinalizesAndEmpties) {
    CppSQLite3Query query = cursor(kFailsOnSecondRow);
    // Row 1 reads normally. The overflow only comes when advancing to id 2, where abs(2 -
    // 9223372036854775807 - 3) is the abs of the smallest 64-bit integer.
    EXPECT_EQ(query.columnInt(0), 1);
    // The thrown error carries SQLite's own code and message, and afterwards the owned statement
    // is gone.
    expectFailure([&] { query.advance(); }, 1, "SQLITE_ERROR[1]: integer overflow");
    EXPECT_EQ(raw.liveStatements(), 0);
    expectFailure([&] { query.atEnd(); }, 1000, kNoStatement);
}

TEST_F(QueryTest, FailedStepOnALentStatementResetsAndKeepsIt) {
    CppSQLite3Query query = cursor(kFailsOnSecondRow, false);
    sqlite3_stmt* pStmt = sqlite3_next_stmt(raw.get(), nullptr);
    expectFailure([&] { query.advance(); }, 1, "SQLITE_ERROR[1]: integer overflow");
    // The lending cursor also drops its statement after the failure, but the statement itself
    // stays alive.
    expectFailure([&] { query.atEnd(); }, 1000, kNoStatement);
    ASSERT_EQ(raw.liveStatements(), 1);
    // Reset, so its owner can run it again from the start.
    EXPECT_EQ(sqlite3_step(pStmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(pStmt, 0), 1);
    sqlite3_finalize(pStmt);
}

TEST_F(QueryTest, FinalizeFailureInReleaseStillEmpties) {
    CppSQLite3Query query = cursor(kFailsOnSecondRow);
    // Someone else steps the statement into its error; finalize reports it.
    sqlite3_stmt* pStmt = sqlite3_next_stmt(raw.get(), nullptr);
    ASSERT_EQ(sqlite3_step(pStmt), SQLITE_ERROR);
    // release reports the finalize error with SQLite's code and message, yet it still leaves the
    // cursor empty and the statement finalized.
    expectFailure([&] { query.release(); }, 1, "SQLITE_ERROR[1]: integer overflow");
    EXPECT_EQ(raw.liveStatements(), 0);
    expectFailure([&] { query.atEnd(); }, 1000, kNoStatement);
}

TEST_F(QueryTest, DestructionAndAssignmentSwallowFinalizeFailures) {
    {
        CppSQLite3Query query = cursor(kFailsOnSecondRow);
        ASSERT_EQ(sqlite3_step(sqlite3_next_stmt(raw.get(), nullptr)), SQLITE_ERROR);
    }
    EXPECT_EQ(raw.liveStatements(), 0);

    CppSQLite3Query query = cursor(kFailsOnSecondRow);
    ASSERT_EQ(sqlite3_step(sqlite3_next_stmt(raw.get(), nullptr)), SQLITE_ERROR);
    // Assigning over a statement whose finalize fails does not throw. The new cursor's statement
    // is then the only one left.
    query = cursor("select 8");
    EXPECT_EQ(query.columnInt(0), 8);
    EXPECT_EQ(raw.liveStatements(), 1);
}

// This goes through CppSQLite3DB: the cursor is default-constructed and then assigned from
// runQuery. The quoted column name "in" is an SQL keyword and is read back by name.
TEST(QueryFromConnectionTest, AssignedFromRunQueryAsTheApplicationDoes) {
    CppSQLite3DB db;
    db.open(":memory:");
    db.runUpdate("create table data(ID integer, \"in\" text); insert into data values(1, 'ada'), (2, 'air')");
    CppSQLite3Query query;
    query = db.runQuery("select \"in\" from data order by ID");
    std::string words;
    while (!query.atEnd()) {
        words += query.columnText(0);
        query.advance();
    }
    EXPECT_EQ(words, "adaair");
    query = db.runQuery("select \"in\" from data where ID = 2");
    EXPECT_STREQ(query.columnText("in"), "air");
}
