/*
 * Exercises CppSQLite3DB against SQLite: opening and closing, the busy wait, how copies share a
 * handle, and the helpers runQuery, runUpdate, runScalar, hasTable and lastInsertRowId. Most tests
 * use the ConnectionTest fixture, an in-memory database whose table t holds (1, 'one') and (2,
 * 'two') with b unique. A copy or an assignment borrows the source's handle: only the object that
 * opened a connection closes it, and the copy starts from the default busy wait of 60000 ms.
 * Failures are checked by code and full message, with SQLite's own codes for engine errors and
 * 1000 for the wrapper's.
 */
#include "db/connection.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>

#include "tests/test_support.h"

namespace {

// Given when the query yields no row or its first value is NULL.
const std::string kInvalidScalar = "CPPSQLITE_ERROR[1000]: Invalid scalar query";

class ConnectionTest : public testing::Test {
protected:
    void SetUp() override {
        db.open(":memory:");
        db.runUpdate(
            "create table t(a integer primary key, b text unique);"
            "insert into t values(1, 'one');"
            "insert into t values(2, 'two');");
    }
    CppSQLite3DB db;
};

// Each operation needing an open handle must be refused with code 1000 and kNotOpen instead of
// reaching SQLite.
void expectEveryQueryRefused(CppSQLite3DB& db) {
    const std::function<void()> operations[] = {
        [&] { db.runQuery("select 1"); },  [&] { db.runUpdate("create table x(a)"); },
        [&] { db.runScalar("select 1"); }, [&] { db.hasTable("t"); },
        [&] { db.lastInsertRowId(); },
    };
    for (const auto& operation : operations) expectFailure(operation, 1000, kNotOpen);
}

}  // namespace

TEST(ConnectionStateTest, NeverOpenedOrClosedRefusesEveryQuery) {
    CppSQLite3DB never;
    expectEveryQueryRefused(never);

    CppSQLite3DB closed;
    closed.open(":memory:");
    closed.close();
    expectEveryQueryRefused(closed);
    closed.close();  // a second close does nothing
    expectEveryQueryRefused(closed);
}

TEST(ConnectionStateTest, ReopensAfterClose) {
    CppSQLite3DB db;
    db.open(":memory:");
    db.close();
    db.open(":memory:");
    // The object is usable again after close, with a new connection.
    EXPECT_EQ(db.runScalar("select 3"), 3);
}

TEST(ConnectionStateTest, OpenFailureCarriesSQLiteCodeAndText) {
    CppSQLite3DB db;
    expectFailure([&] { db.open("no-such-folder/sub/dz.vrdb"); }, SQLITE_CANTOPEN,
                  "SQLITE_CANTOPEN[14]: unable to open database file");
    // The handle SQLite gave back is kept until close releases it.
    db.close();
    // After close the handle is released and the object refuses queries like a closed one.
    expectEveryQueryRefused(db);
}

TEST(ConnectionStateTest, OpenCreatesAMissingFile) {
    TempDatabaseFile file;
    {
        CppSQLite3DB db;
        db.open(file.path());
        // The first object is gone before the second opens the file, so the table must have been
        // written to disk.
        db.runUpdate("create table kept(a)");
    }
    CppSQLite3DB db;
    db.open(file.path());
    EXPECT_TRUE(db.hasTable("kept"));
}

TEST(ConnectionStateTest, BusyWaitIsStoredBeforeOpenAndAppliedByOpen) {
    CppSQLite3DB db;
    db.setBusyWait(250);
    db.open(":memory:");
    // A wait set before open is only stored, and open applies it.
    EXPECT_EQ(db.runScalar("pragma busy_timeout"), 250);
    db.setBusyWait(40);
    // On an open connection the new wait takes effect at once.
    EXPECT_EQ(db.runScalar("pragma busy_timeout"), 40);
    db.close();
    db.open(":memory:");
    // The stored wait outlives close and is applied again by the next open.
    EXPECT_EQ(db.runScalar("pragma busy_timeout"), 40);

    CppSQLite3DB fresh;
    fresh.open(":memory:");
    EXPECT_EQ(fresh.runScalar("pragma busy_timeout"), 60000);
}

TEST(ConnectionStateTest, BusyWaitLetsALockedWriteFailWithBusy) {
    TempDatabaseFile file;
    RawConnection holder(file.path());
    // The raw connection's exclusive transaction stays open, holding the write lock.
    ASSERT_EQ(holder.exec("create table t(a); begin exclusive; insert into t values(1)"), SQLITE_OK);
    CppSQLite3DB db;
    // A wait of 0 makes the locked write fail at once with SQLITE_BUSY instead of retrying.
    db.setBusyWait(0);
    db.open(file.path());
    expectFailure([&] { db.runUpdate("insert into t values(2)"); }, SQLITE_BUSY, "SQLITE_BUSY[5]: database is locked");
}

TEST(ConnectionCopyTest, CopiesBorrowTheHandleAndResetTheBusyWait) {
    CppSQLite3DB original;
    original.setBusyWait(7);
    original.open(":memory:");
    original.runUpdate("create table shared(a)");
    {
        CppSQLite3DB copy(original);
        EXPECT_TRUE(copy.hasTable("shared"));
        CppSQLite3DB assigned;
        assigned.setBusyWait(9);
        assigned = original;
        EXPECT_TRUE(assigned.hasTable("shared"));
    }  // the borrowers go without closing the connection
    EXPECT_TRUE(original.hasTable("shared"));
    // Neither borrower's stored wait reached the shared handle, which keeps 7.
    EXPECT_EQ(original.runScalar("pragma busy_timeout"), 7);

    // A copy starts from the default busy wait whatever the other held.
    CppSQLite3DB closedOriginal;
    closedOriginal.setBusyWait(5);
    CppSQLite3DB copy(closedOriginal);
    copy.open(":memory:");
    EXPECT_EQ(copy.runScalar("pragma busy_timeout"), 60000);
    CppSQLite3DB assigned;
    assigned.setBusyWait(5);
    assigned = closedOriginal;
    assigned.open(":memory:");
    EXPECT_EQ(assigned.runScalar("pragma busy_timeout"), 60000);
}

TEST(ConnectionCopyTest, ClosingABorrowerLeavesTheConnectionOpen) {
    CppSQLite3DB original;
    original.open(":memory:");
    CppSQLite3DB copy(original);
    // Closing a copy drops only its borrowed handle.
    copy.close();
    expectEveryQueryRefused(copy);
    EXPECT_EQ(original.runScalar("select 5"), 5);
}

TEST(ConnectionCopyTest, AssignmentClosesTheConnectionItOpened) {
    TempDatabaseFile file;
    CppSQLite3DB target;
    target.setBusyWait(0);
    target.open(file.path());
    // The target's own connection now holds an exclusive lock on the file.
    target.runUpdate("create table t(a); begin exclusive; insert into t values(1)");

    CppSQLite3DB other;
    other.open(":memory:");
    target = other;  // the exclusive lock goes with the closed connection

    RawConnection writer(file.path());
    // This write succeeds only if the target's own connection was closed by the assignment.
    EXPECT_EQ(writer.exec("insert into t values(2)"), SQLITE_OK);
    // The target now runs on the borrowed in-memory connection.
    EXPECT_EQ(target.runScalar("select 11"), 11);
}

// b borrows a's handle; a = b hands a its own handle back, still open and
// still a's to close; so does b = a.
TEST(ConnectionCopyTest, AssigningTheHandleAlreadyHeldKeepsItOpen) {
    TempDatabaseFile file;
    CppSQLite3DB opener;
    opener.open(file.path());
    opener.runUpdate("create table t(a); begin exclusive; insert into t values(1)");
    {
        CppSQLite3DB borrower(opener);
        // Each assignment gives an object a handle it already holds, and the counts show the
        // connection was not closed on the way.
        opener = borrower;
        borrower = opener;
        EXPECT_EQ(opener.runScalar("select count(*) from t"), 1);
        EXPECT_EQ(borrower.runScalar("select count(*) from t"), 1);
    }
    // The borrower has left scope, and the opener's connection is still open.
    EXPECT_EQ(opener.runScalar("select count(*) from t"), 1);
    opener.close();  // the lock goes with the connection: the opener closed it
    RawConnection writer(file.path());
    EXPECT_EQ(writer.exec("insert into t values(2)"), SQLITE_OK);
}

TEST_F(ConnectionTest, RunQueryStandsOnTheFirstRowOrAtTheEnd) {
    CppSQLite3Query rows = db.runQuery("select b from t order by a");
    // runQuery steps to the first row before returning.
    ASSERT_FALSE(rows.atEnd());
    EXPECT_STREQ(rows.columnText(0), "one");

    CppSQLite3Query none = db.runQuery("select a, b from t where a > 5");
    EXPECT_TRUE(none.atEnd());
    // An empty result is at its end at once, yet still reports its columns.
    EXPECT_EQ(none.columnCount(), 2);
}

TEST_F(ConnectionTest, RunQueryRunsOnlyTheFirstStatement) {
    CppSQLite3Query query = db.runQuery("select count(*) from t; insert into t values(3, 'three')");
    EXPECT_STREQ(query.columnText(0), "2");
    // The insert after the first statement never ran, so the count stays 2.
    EXPECT_EQ(db.runScalar("select count(*) from t"), 2);
}

TEST_F(ConnectionTest, RunQueryFailures) {
    const struct {
        const char* szSql;
        int nCode;
        const char* szMessage;
    } cases[] = {
        {"selec * from t", 1, "SQLITE_ERROR[1]: near \"selec\": syntax error"},
        {"select * from missing", 1, "SQLITE_ERROR[1]: no such table: missing"},
        // fails at the first step: the code comes from finalizing
        {"select abs(-9223372036854775807 - 1)", 1, "SQLITE_ERROR[1]: integer overflow"},
        {"", 1000, "CPPSQLITE_ERROR[1000]: No SQL statement in text"},
        {"  \n\t ", 1000, "CPPSQLITE_ERROR[1000]: No SQL statement in text"},
        {"-- only a comment", 1000, "CPPSQLITE_ERROR[1000]: No SQL statement in text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szSql);
        // Syntax and missing-table errors come from preparing. Text that is empty, blank or only a
        // comment holds no statement and gets code 1000.
        expectFailure([&] { db.runQuery(c.szSql); }, c.nCode, c.szMessage);
    }
}

TEST_F(ConnectionTest, FailedFirstStepFinalizesTheStatement) {
    // A statement left unfinalized keeps its memory; repeating the failure
    // would make the figure grow.
    expectFailure([&] { db.runQuery("select abs(-9223372036854775807 - 1)"); }, 1, "SQLITE_ERROR[1]: integer overflow");
    const sqlite3_int64 nBefore = sqlite3_memory_used();
    for (int i = 0; i < 50; ++i) {
        expectFailure([&] { db.runQuery("select abs(-9223372036854775807 - 1)"); }, 1,
                      "SQLITE_ERROR[1]: integer overflow");
    }
    EXPECT_EQ(sqlite3_memory_used(), nBefore);
}

TEST_F(ConnectionTest, RunUpdateRunsEveryStatementAndCountsTheLast) {
    // The result counts only the last statement: the update changes rows 1 and 2, and the earlier
    // insert is left out.
    EXPECT_EQ(db.runUpdate("insert into t values(3, 'three'); update t set b = b || '!' where a < 3"), 2);
    EXPECT_EQ(db.runScalar("select count(*) from t"), 3);
    // Changing no rows returns 0; it is not a failure.
    EXPECT_EQ(db.runUpdate("update t set b = 'x' where a > 100"), 0);
}

TEST_F(ConnectionTest, RunUpdateFailuresCarrySQLiteErrorText) {
    const struct {
        const char* szSql;
        int nCode;
        const char* szMessage;
    } cases[] = {
        {"insert into t values(5, 'one')", 19, "SQLITE_CONSTRAINT[19]: UNIQUE constraint failed: t.b"},
        {"insert into nowhere values(1)", 1, "SQLITE_ERROR[1]: no such table: nowhere"},
        {"create table t(x)", 1, "SQLITE_ERROR[1]: table t already exists"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szSql);
        expectFailure([&] { db.runUpdate(c.szSql); }, c.nCode, c.szMessage);
    }
}

TEST_F(ConnectionTest, RunUpdateStopsAtTheFailingStatement) {
    expectFailure(
        [&] {
            db.runUpdate(
                "insert into t values(3, 'three'); insert into t values(4, 'one');"
                "insert into t values(5, 'five')");
        },
        19, "SQLITE_CONSTRAINT[19]: UNIQUE constraint failed: t.b");
    // No transaction wraps the text: the first insert stays, and the third never runs.
    EXPECT_EQ(db.runScalar("select max(a) from t"), 3);
}

TEST_F(ConnectionTest, RunScalarReadsTheFirstColumnAsAtoiDoes) {
    const struct {
        const char* szSql;
        int nValue;
    } cases[] = {
        {"select 7", 7},
        {"select '12abc'", 12},
        {"select 'abc'", 0},
        {"select '  -42 apples'", -42},
        {"select 2.9", 2},
        {"select '99999999999'", INT32_MAX},  // clamped alike on every platform
        {"select '-99999999999999999999'", INT32_MIN},
        {"select count(*), 'ignored' from t", 2},
        {"select a from t order by a desc", 2},
    };
    // '12abc' gives 12, 2.9 truncates to 2, and only the first column of the first row counts:
    // count(*) is 2, and descending order puts a = 2 first.
    for (const auto& c : cases) EXPECT_EQ(db.runScalar(c.szSql), c.nValue) << c.szSql;
}

TEST_F(ConnectionTest, RunScalarRefusesNoRowAndNull) {
    for (const char* szSql : {"select a from t where a > 5", "select null", "select b from t where 0"}) {
        // An empty result and a NULL value are both refused rather than read as 0.
        expectFailure([&] { db.runScalar(szSql); }, 1000, kInvalidScalar);
    }
}

TEST_F(ConnectionTest, HasTableSeesOnlyTables) {
    db.runUpdate("create view v as select a from t; create index i on t(b)");
    const struct {
        const char* szName;
        bool bExists;
    } cases[] = {{"t", true}, {"v", false}, {"i", false}, {"missing", false}, {"T", false}};
    // Views and indexes are not tables here, and the name must match exactly, so "T" is not found.
    for (const auto& c : cases) EXPECT_EQ(db.hasTable(c.szName), c.bExists) << c.szName;
}

TEST_F(ConnectionTest, HasTableNameFitsItsBufferOrIsRefused) {
    const std::string longest(62, 'n');
    db.runUpdate(("create table " + longest + "(a)").c_str());
    // 62 characters is the longest name accepted.
    EXPECT_TRUE(db.hasTable(longest.c_str()));

    const std::string tooLong(63, 'n');
    // A longer name is refused with an error, never cut short, however long it is.
    expectFailure([&] { db.hasTable(tooLong.c_str()); }, 1000, "CPPSQLITE_ERROR[1000]: Table name too long");
    const std::string farTooLong(4000, 'n');
    expectFailure([&] { db.hasTable(farTooLong.c_str()); }, 1000, "CPPSQLITE_ERROR[1000]: Table name too long");
}

TEST_F(ConnectionTest, LastInsertRowId) {
    db.runUpdate("insert into t(b) values('auto')");
    // The new rowid is one past the largest, 2 + 1.
    EXPECT_EQ(db.lastInsertRowId(), 3);
    db.runUpdate("insert into t values(5000000000, 'big')");
    // The value is beyond 32 bits, so it must come back whole as a 64-bit integer.
    EXPECT_EQ(db.lastInsertRowId(), 5000000000LL);
}

TEST_F(ConnectionTest, DoubleQuotedWordIsAColumnOrElseAString) {
    // The dictionary's searches put the user's word in double quotes and
    // rely on this fallback, on every build of SQLite the program links.
    EXPECT_EQ(db.runScalar("select count(*) from t where b = \"one\""), 1);
    EXPECT_EQ(db.runScalar("select count(*) from t where b = \"b\""), 2);
}
