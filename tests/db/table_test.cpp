/*
 * Checks CppSQLite3Table, a complete result fetched by CppSQLite3DB::fetchTable and read cell by
 * cell after a row is chosen with selectRow. Reads work in any order and even after the connection
 * closes. Typed reads convert the cell text and return a fallback for NULL cells. Bad rows,
 * positions and names fail with code 1000. Every read also fails on a table holding no results,
 * whether it is empty, moved from or released.
 */
#include "db/table.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <utility>

#include "db/connection.h"
#include "tests/test_support.h"

namespace {

// This is the message for any read on a table that holds no results.
const std::string kNoResults = "CPPSQLITE_ERROR[1000]: Null Results pointer";

// This is the message for a row outside 0 to rowCount - 1, and for a cell read on a table whose
// names exist but which has no row.
const std::string kBadRow = "CPPSQLITE_ERROR[1000]: Invalid row index requested";

class TableTest : public testing::Test {
protected:
    void SetUp() override {
        db.open(":memory:");
        db.runUpdate(
            "create table t(id integer, name text, price real);"
            "insert into t values(1, 'satu', 2.5);"
            "insert into t values(2, null, null);");
    }
    CppSQLite3DB db;
};

// Every read, rowCount and selectRow included, must refuse on a table without results, each with
// code 1000 and the given message.
void expectEveryReadRefused(CppSQLite3Table& table, const std::string& message) {
    const std::function<void()> reads[] = {
        [&] { table.columnCount(); },      [&] { table.rowCount(); },         [&] { table.selectRow(0); },
        [&] { table.columnText(0); },      [&] { table.columnText("id"); },   [&] { table.columnInt(0); },
        [&] { table.columnInt("id"); },    [&] { table.columnDouble(0); },    [&] { table.columnDouble("id"); },
        [&] { table.columnString(0); },    [&] { table.columnString("id"); }, [&] { table.columnIsNull(0); },
        [&] { table.columnIsNull("id"); }, [&] { table.columnName(0); },
    };
    for (const auto& read : reads) expectFailure(read, 1000, message);
}

}  // namespace

TEST_F(TableTest, ReadsCellsOfTheSelectedRowInAnyOrder) {
    CppSQLite3Table table = db.fetchTable("select id, name, price from t order by id");
    ASSERT_EQ(table.columnCount(), 3);
    ASSERT_EQ(table.rowCount(), 2);

    table.selectRow(1);
    // Cells come back as text, so the integer 2 reads as "2" and a NULL cell as a null pointer.
    EXPECT_STREQ(table.columnText(0), "2");
    EXPECT_EQ(table.columnText(2), nullptr);
    EXPECT_STREQ(table.columnName(2), "price");  // the selected row plays no part

    table.selectRow(0);
    EXPECT_STREQ(table.columnText("name"), "satu");
    EXPECT_EQ(table.columnInt("id"), 1);
    EXPECT_DOUBLE_EQ(table.columnDouble(2), 2.5);
    EXPECT_DOUBLE_EQ(table.columnDouble("price", -1.0), 2.5);
    table.selectRow(1);
    // Selecting the same row twice is allowed.
    table.selectRow(1);
    EXPECT_TRUE(table.columnIsNull("name"));
    EXPECT_FALSE(table.columnIsNull(0));
}

TEST_F(TableTest, TypedReadsConvertTextAndGiveTheNullValue) {
    CppSQLite3Table table = db.fetchTable("select null, '42', 'abc', ' -7x', '2.5e1kg', '3000000000'");
    const char* szFallback = "fallback";
    EXPECT_EQ(table.columnInt(0, -3), -3);
    EXPECT_DOUBLE_EQ(table.columnDouble(0, 0.5), 0.5);
    EXPECT_EQ(table.columnString(0, szFallback), szFallback);
    EXPECT_EQ(table.columnInt(1), 42);
    // Text that does not start with a number reads as 0, not as the fallback 99, which applies
    // only to NULL cells.
    EXPECT_EQ(table.columnInt(2, 99), 0);
    // Leading spaces and a sign are accepted and trailing text is ignored: ' -7x' gives -7 and
    // '2.5e1kg' gives 25.0.
    EXPECT_EQ(table.columnInt(3), -7);
    // '3000000000' lies past the int range and reads as INT32_MAX.
    EXPECT_EQ(table.columnInt(5), INT32_MAX);
    EXPECT_DOUBLE_EQ(table.columnDouble(4), 25.0);
    EXPECT_DOUBLE_EQ(table.columnDouble(2), 0.0);
    EXPECT_STREQ(table.columnString(1, szFallback), "42");
}

TEST_F(TableTest, NamesAreExactAndTheFirstOfTwinsWins) {
    // With two columns named id the first one wins. Names match case exactly, so Price finds the
    // aliased column while price misses.
    CppSQLite3Table table = db.fetchTable("select id, name as id, price as Price from t");
    EXPECT_STREQ(table.columnText("id"), "1");
    EXPECT_DOUBLE_EQ(table.columnDouble("Price"), 2.5);
    for (const char* szName : {static_cast<const char*>(nullptr), "price", "ID", "i"}) {
        SCOPED_TRACE(szName ? szName : "(null)");
        expectFailure([&] { table.columnText(szName); }, 1000, kBadName);
        expectFailure([&] { table.columnIsNull(szName); }, 1000, kBadName);
        expectFailure([&] { table.columnInt(szName); }, 1000, kBadName);
    }
}

TEST_F(TableTest, IndexesAndRowsOutsideTheTable) {
    CppSQLite3Table table = db.fetchTable("select id, name, price from t");
    for (int nCol : {-1, 3, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(nCol);
        expectFailure([&] { table.columnText(nCol); }, 1000, kBadIndex);
        expectFailure([&] { table.columnName(nCol); }, 1000, kBadIndex);
        expectFailure([&] { table.columnDouble(nCol); }, 1000, kBadIndex);
    }
    for (int nRow : {-1, 2, INT32_MAX}) {
        expectFailure([&] { table.selectRow(nRow); }, 1000, kBadRow);
    }
    // The refused selectRow calls leave the selection where it was, on row 0.
    EXPECT_STREQ(table.columnText(2), "2.5");  // still on row 0
    table.selectRow(1);
    EXPECT_STREQ(table.columnText(0), "2");
}

TEST_F(TableTest, EmptyResultHasNoCellToRead) {
    CppSQLite3Table none = db.fetchTable("select id from t where id > 5");
    EXPECT_EQ(none.rowCount(), 0);
    expectFailure([&] { none.selectRow(0); }, 1000, kBadRow);
    // With no row and no reported names, a cell read fails with the bad-position message.
    expectFailure([&] { none.columnText(0); }, 1000, kBadIndex);

    // With empty-result callbacks SQLite reports the names but still no row.
    db.runUpdate("pragma empty_result_callbacks = 1");
    CppSQLite3Table named = db.fetchTable("select id, name from t where id > 5");
    ASSERT_EQ(named.columnCount(), 2);
    EXPECT_EQ(named.rowCount(), 0);
    EXPECT_STREQ(named.columnName(1), "name");
    // Here the names exist, so a cell read fails with the bad-row message instead.
    expectFailure([&] { named.columnText(1); }, 1000, kBadRow);
    expectFailure([&] { named.columnIsNull("id"); }, 1000, kBadRow);
}

TEST_F(TableTest, StaysReadableAfterTheConnectionCloses) {
    CppSQLite3Table table = db.fetchTable("select name from t where id = 1");
    db.close();
    // The results stay with the table rather than the connection, so they can still be read after
    // close.
    EXPECT_STREQ(table.columnText(0), "satu");
}

TEST_F(TableTest, MovingHandsTheResultsOver) {
    CppSQLite3Table a = db.fetchTable("select id, name from t order by id");
    a.selectRow(1);
    CppSQLite3Table b(std::move(a));
    // The moved-from table holds no results, while b keeps the selected row 1.
    expectEveryReadRefused(a, kNoResults);
    EXPECT_STREQ(b.columnText(0), "2");  // same selected row

    CppSQLite3Table c = db.fetchTable("select 1");
    // c's own one-row result is replaced by b's two rows and b's selected row.
    c = std::move(b);
    expectEveryReadRefused(b, kNoResults);
    EXPECT_STREQ(c.columnText(0), "2");
    c = std::move(c);  // keeps what it holds
    EXPECT_EQ(c.rowCount(), 2);
}

TEST_F(TableTest, EmptyOrReleasedTableRefusesReads) {
    CppSQLite3Table empty;
    expectEveryReadRefused(empty, kNoResults);

    CppSQLite3Table table = db.fetchTable("select * from t");
    table.release();
    // A second release does nothing.
    table.release();
    expectEveryReadRefused(table, kNoResults);
}

TEST_F(TableTest, FetchFailures) {
    expectFailure([&] { db.fetchTable("select * from nowhere"); }, SQLITE_ERROR,
                  "SQLITE_ERROR[1]: no such table: nowhere");
    // A step failure after a successful prepare is reported too, with SQLite's code and message.
    expectFailure([&] { db.fetchTable("select abs(-9223372036854775807 - 1)"); }, SQLITE_ERROR,
                  "SQLITE_ERROR[1]: integer overflow");
    CppSQLite3DB closed;
    expectFailure([&] { closed.fetchTable("select 1"); }, 1000, "CPPSQLITE_ERROR[1000]: Database not open");
}
