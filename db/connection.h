// The connection to one SQLite database file.
#pragma once

#include <cstdint>

#include "db/query.h"
#include "db/statement.h"
#include "db/table.h"

struct sqlite3;
struct sqlite3_stmt;

// Opens, queries and closes one database. The connection handle is lent to
// the cursors made from it: they must be done before the connection closes.
// Every failure throws CppSQLite3Exception; texts pass to SQLite unchanged.
//
// Only the object that opened a connection closes it. A copy borrows the
// handle: closing or destroying the copy forgets the handle without closing
// it, and the copy must not be used once the opener has closed.
class CppSQLite3DB {
public:
    static constexpr int kDefaultBusyWaitMs = 60000;

    CppSQLite3DB();
    CppSQLite3DB(const CppSQLite3DB& other);
    // Closes a connection this object opened, then borrows the other's handle;
    // a handle this object holds already is kept as it is (and so is its owner).
    CppSQLite3DB& operator=(const CppSQLite3DB& other);
    virtual ~CppSQLite3DB();

    // Opens szFile (created when missing) and applies the busy wait. On
    // failure the handle SQLite gave back is kept for close to release.
    // Does not close a connection already held: close first.
    void open(const char* szFile);
    void close();

    // Runs every statement of szSql; gives back the rows the last one changed.
    int runUpdate(const char* szSql);
    // Compiles the first statement of szSql and steps it once: the cursor
    // stands on the first row, or is at its end when there is none.
    CppSQLite3Query runQuery(const char* szSql);
    // Compiles the first statement of szSql for binding and running.
    CppSQLite3Statement prepareStatement(const char* szSql);
    // Runs szSql and keeps its whole result in memory.
    CppSQLite3Table fetchTable(const char* szSql);
    // The first column of the first row, as atoi reads its text (clamped to int).
    int runScalar(const char* szSql);
    // Whether a table (not a view or index) of that name exists. The name is
    // not quoted; names longer than 62 bytes are refused.
    bool hasTable(const char* szTable);

    int64_t lastInsertRowId() const;
    // The operating system's error code behind the last failure (errno, or
    // GetLastError on Windows), 0 when there is none or no handle.
    int systemErrorCode() const;
    // Stored even without a connection; applied now if open, else at open.
    void setBusyWait(int nMillisecs);

private:
    void requireOpen() const;
    sqlite3_stmt* compile(const char* szSql);

    sqlite3* pConn;
    int nBusyWaitMs;
    bool bOwnsConn;
};
