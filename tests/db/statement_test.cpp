/*
 * Checks CppSQLite3Statement, a statement made by CppSQLite3DB::prepareStatement whose parameters
 * are bound by 1-based position. It runs either as an update that returns the changed-row count,
 * or as a query that returns a CppSQLite3Query lent the statement. Bindings persist across runs. A
 * failed step resets the statement so it can be rebound and run again, and the error carries
 * SQLite's code. The kBinds table lets one loop try each kind of bind with the message its failure
 * carries.
 */
#include "db/statement.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "db/connection.h"
#include "tests/test_support.h"

namespace {

class StatementTest : public testing::Test {
protected:
    void SetUp() override {
        db.open(":memory:");
        db.runUpdate("create table t(a integer, b text unique, c real, d blob)");
    }

    // Counts the rows matching an SQL condition pasted into the query, to check what the
    // statements wrote.
    int rowsWhere(const char* szCondition) {
        return db.runScalar(("select count(*) from t where " + std::string(szCondition)).c_str());
    }

    CppSQLite3DB db;
};

// Describes one kind of bind: a label for traces, the text its failure message ends with, and a
// call that binds a fixed value at a given position.
struct Bind {
    const char* szName;
    const char* szFailure;
    std::function<void(CppSQLite3Statement&, int)> bind;
};

const unsigned char kBlob[] = {0x00, 0x27, 0xff};

const Bind kBinds[] = {
    {"text", "Error binding string param", [](CppSQLite3Statement& s, int n) { s.bindText(n, "x"); }},
    {"int", "Error binding int param", [](CppSQLite3Statement& s, int n) { s.bindInt(n, 1); }},
    {"double", "Error binding double param", [](CppSQLite3Statement& s, int n) { s.bindDouble(n, 1.5); }},
    {"blob", "Error binding blob param", [](CppSQLite3Statement& s, int n) { s.bindBlob(n, kBlob, 3); }},
    {"null", "Error binding NULL param", [](CppSQLite3Statement& s, int n) { s.bindNull(n); }},
};

void expectRunsRefused(CppSQLite3Statement& statement, const std::string& message) {
    expectFailure([&] { statement.runUpdate(); }, 1000, message);
    expectFailure([&] { statement.runQuery(); }, 1000, message);
}

}  // namespace

TEST_F(StatementTest, BindsEveryKindAndRunsAgainWithoutRewind) {
    CppSQLite3Statement insert = db.prepareStatement("insert into t values(?, ?, ?, ?)");
    insert.bindInt(1, 1);
    insert.bindText(2, "satu");
    insert.bindDouble(3, 2.5);
    insert.bindBlob(4, kBlob, 3);
    // runUpdate returns the changed-row count, 1 per insert. The next run works without a rewind.
    EXPECT_EQ(insert.runUpdate(), 1);

    insert.bindInt(1, 2);
    insert.bindText(2, "dua");  // c and d keep their bound values
    EXPECT_EQ(insert.runUpdate(), 1);
    insert.bindNull(3);
    insert.bindText(2, "tiga");
    EXPECT_EQ(insert.runUpdate(), 1);

    // Rows 1 and 2 share c = 2.5 and the blob. Row 3 got null for c but kept the blob, so only 2
    // rows match here.
    EXPECT_EQ(rowsWhere("c = 2.5 and d = x'0027ff'"), 2);
    // a is still 2 in the third row: it was bound for the second insert and never rebound.
    EXPECT_EQ(rowsWhere("b = 'tiga' and c is null and a = 2"), 1);
}

TEST_F(StatementTest, UpdateCountsChangedRows) {
    db.runUpdate("insert into t(a, b) values(1, 'x'), (2, 'y'), (3, 'z')");
    CppSQLite3Statement update = db.prepareStatement("update t set c = 1 where a >= ?");
    update.bindInt(1, 2);
    EXPECT_EQ(update.runUpdate(), 2);
    update.bindInt(1, 9);
    EXPECT_EQ(update.runUpdate(), 0);
}

TEST_F(StatementTest, BoundTextIsCopiedAtOnce) {
    CppSQLite3Statement insert = db.prepareStatement("insert into t(b, d) values(?, ?)");
    char szText[] = "original";
    unsigned char blob[] = {1, 2, 3};
    insert.bindText(1, szText);
    insert.bindBlob(2, blob, 3);
    // Changing the buffers after binding but before running leaves the stored row unchanged, so
    // the text and the blob were copied when they were bound.
    std::strcpy(szText, "changed!");
    blob[0] = 9;
    insert.runUpdate();
    EXPECT_EQ(rowsWhere("b = 'original' and d = x'010203'"), 1);
}

TEST_F(StatementTest, BindOutOfRangeOrWhileRunningIsRefused) {
    CppSQLite3Statement query = db.prepareStatement("select ?, ?");
    for (const Bind& b : kBinds) {
        SCOPED_TRACE(b.szName);
        // This statement's parameters are numbered 1 and 2, so 0, 3 and -1 are out of range and
        // fail with SQLITE_RANGE.
        for (int nParam : {0, 3, -1}) {
            expectFailure([&] { b.bind(query, nParam); }, SQLITE_RANGE,
                          std::string("SQLITE_RANGE[25]: ") + b.szFailure);
        }
    }
    query.bindInt(1, 4);
    // While rows holds the statement in the middle of a run, every bind fails with SQLITE_MISUSE
    // and the row already read stays valid.
    CppSQLite3Query rows = query.runQuery();
    for (const Bind& b : kBinds) {
        SCOPED_TRACE(b.szName);
        expectFailure([&] { b.bind(query, 1); }, SQLITE_MISUSE, std::string("SQLITE_MISUSE[21]: ") + b.szFailure);
    }
    EXPECT_EQ(rows.columnInt(0), 4);
}

TEST_F(StatementTest, QueryRewindsAndRunsAgainWithItsBindings) {
    db.runUpdate("insert into t(a, b) values(1, 'x'), (2, 'y'), (3, 'z')");
    CppSQLite3Statement select = db.prepareStatement("select b from t where a >= ? order by a");
    select.bindInt(1, 2);
    {
        CppSQLite3Query rows = select.runQuery();
        ASSERT_FALSE(rows.atEnd());
        EXPECT_STREQ(rows.columnText(0), "y");
    }  // the cursor goes, the statement stays
    // rewind starts the next runQuery from the first row again. The bindings stay, so a >= 2 still
    // applies.
    select.rewind();
    std::string seen;
    for (CppSQLite3Query rows = select.runQuery(); !rows.atEnd(); rows.advance()) seen += rows.columnText(0);
    EXPECT_EQ(seen, "yz");

    select.rewind();
    select.bindInt(1, 9);
    EXPECT_TRUE(select.runQuery().atEnd());
}

TEST_F(StatementTest, RunningAgainWithoutRewindStepsOn) {
    db.runUpdate("insert into t(a, b) values(1, 'x'), (2, 'y')");
    CppSQLite3Statement select = db.prepareStatement("select b from t order by a");
    // Without a rewind each runQuery steps on from where the last one stopped, so the second call
    // sees row y.
    EXPECT_STREQ(select.runQuery().columnText(0), "x");
    EXPECT_STREQ(select.runQuery().columnText(0), "y");
}

TEST_F(StatementTest, UpdateThatYieldsARowIsRefusedWithCodeZero) {
    CppSQLite3Statement select = db.prepareStatement("select 1");
    // A statement that yields a row is refused by runUpdate with code 0, together with SQLite's
    // message for SQLITE_OK.
    expectFailure([&] { select.runUpdate(); }, SQLITE_OK, "SQLITE_OK[0]: not an error");
    // It was reset: it runs from the start again.
    EXPECT_EQ(select.runQuery().columnInt(0), 1);
}

TEST_F(StatementTest, StepFailuresCarryTheResetCodeAndLeaveItReady) {
    db.runUpdate("insert into t(a, b) values(1, 'taken')");
    CppSQLite3Statement insert = db.prepareStatement("insert into t(a, b) values(?, ?)");
    insert.bindInt(1, 2);
    insert.bindText(2, "taken");
    // The failure comes from stepping. Its code and message are the ones the reset reports, here
    // the unique constraint on b.
    expectFailure([&] { insert.runUpdate(); }, SQLITE_CONSTRAINT,
                  "SQLITE_CONSTRAINT[19]: UNIQUE constraint failed: t.b");
    insert.bindText(2, "free");
    EXPECT_EQ(insert.runUpdate(), 1);

    CppSQLite3Statement failing = db.prepareStatement("select abs(-9223372036854775807 - ?)");
    failing.bindInt(1, 1);
    // With 1 bound, abs(-9223372036854775807 - 1) overflows. With 0 bound the result is
    // 9223372036854775807, which is read as text.
    expectFailure([&] { failing.runQuery(); }, SQLITE_ERROR, "SQLITE_ERROR[1]: integer overflow");
    failing.bindInt(1, 0);  // reset, so it takes new bindings and runs
    EXPECT_EQ(failing.runQuery().columnText(0), std::string("9223372036854775807"));
}

TEST_F(StatementTest, LentCursorFailureKeepsTheStatementForItsOwner) {
    db.runUpdate("insert into t(a) values(1), (2)");
    CppSQLite3Statement select =
        db.prepareStatement("select case when a = 2 then abs(a - 9223372036854775807 - 3) else a end from t");
    CppSQLite3Query rows = select.runQuery();
    EXPECT_EQ(rows.columnInt(0), 1);
    expectFailure([&] { rows.advance(); }, SQLITE_ERROR, "SQLITE_ERROR[1]: integer overflow");
    // The failure reset the statement: its owner runs it again from the start.
    EXPECT_EQ(select.runQuery().columnInt(0), 1);
}

TEST_F(StatementTest, EmptyStatementRefusesWork) {
    CppSQLite3Statement empty;
    expectRunsRefused(empty, kNotOpen);
    for (const Bind& b : kBinds) expectFailure([&] { b.bind(empty, 1); }, 1000, kNoStatement);
    empty.rewind();
    empty.release();
}

TEST_F(StatementTest, MovingHandsTheStatementOver) {
    CppSQLite3Statement a = db.prepareStatement("insert into t(a) values(?)");
    CppSQLite3Statement b(std::move(a));
    expectRunsRefused(a, kNoStatement);  // a keeps its connection handle
    expectFailure([&] { a.bindInt(1, 1); }, 1000, kNoStatement);
    b.bindInt(1, 7);
    EXPECT_EQ(b.runUpdate(), 1);

    CppSQLite3Statement c;
    c = std::move(b);
    expectRunsRefused(b, kNoStatement);
    EXPECT_EQ(c.runUpdate(), 1);
    c = std::move(c);  // keeps what it holds
    EXPECT_EQ(c.runUpdate(), 1);
    // There are three rows with a = 7: one from b and two from c.
    EXPECT_EQ(rowsWhere("a = 7"), 3);
}

TEST_F(StatementTest, ReleaseAndAssignmentFinalize) {
    auto cycle = [&] {
        CppSQLite3Statement statement = db.prepareStatement("select * from t where a = ?");
        statement = db.prepareStatement("select b from t");
        statement.release();
        expectRunsRefused(statement, kNoStatement);
        statement.release();
    };
    cycle();  // the first run may leave caches behind
    // Unfinalized statements would keep their memory; repeating makes it show.
    const sqlite3_int64 nBefore = sqlite3_memory_used();
    for (int i = 0; i < 20; ++i) cycle();
    // Each cycle prepares two statements and finalizes both, one by assignment and one by release,
    // so memory returns to the same count.
    EXPECT_EQ(sqlite3_memory_used(), nBefore);
}

TEST_F(StatementTest, PrepareFailures) {
    expectFailure([&] { db.prepareStatement("insert into nowhere values(?)"); }, SQLITE_ERROR,
                  "SQLITE_ERROR[1]: no such table: nowhere");
    // Text holding only a comment prepares to no statement. That is reported with code 1000 rather
    // than with an SQLite code.
    expectFailure([&] { db.prepareStatement(" -- nothing"); }, 1000, "CPPSQLITE_ERROR[1000]: No SQL statement in text");
    CppSQLite3DB closed;
    // A connection that was never opened refuses to prepare a statement.
    expectFailure([&] { closed.prepareStatement("select 1"); }, 1000, kNotOpen);
}
