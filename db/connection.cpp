/*
 * Wraps one sqlite3 handle and records whether this object owns it, as opposed to having borrowed
 * it. Every operation that runs SQL first checks for a handle, either through requireOpen or
 * through compile. Compiled statements go either to a cursor that owns them (runQuery) or to a
 * CppSQLite3Statement (prepareStatement), and both borrow the handle. SQLite failures become
 * exceptions through the raise helpers, carrying either the connection's error or a text SQLite
 * allocated.
 */
#include "db/connection.h"

#include <sqlite3.h>

#include <cstdio>

#include "db/exception.h"
#include "db/numeric_text.h"
#include "db/raise.h"

// No handle yet, but the default busy wait is stored so that open can apply it.
CppSQLite3DB::CppSQLite3DB() : pConn(nullptr), nBusyWaitMs(kDefaultBusyWaitMs), bOwnsConn(false) {}

// The copy borrows the handle without owning it, so its close only forgets the handle. It keeps
// the default busy wait rather than the other's stored value.
CppSQLite3DB::CppSQLite3DB(const CppSQLite3DB& other)
    : pConn(other.pConn), nBusyWaitMs(kDefaultBusyWaitMs), bOwnsConn(false) {}

// Assigning the handle this object already holds changes nothing: closing it
// first would leave both objects on a freed handle.
CppSQLite3DB& CppSQLite3DB::operator=(const CppSQLite3DB& other) {
    if (this != &other && !(pConn != nullptr && pConn == other.pConn)) {
        // close frees the handle only if this object owned it, and it clears bOwnsConn, so the
        // borrowed handle taken next is never freed here.
        close();
        pConn = other.pConn;
        // Only the stored value resets; the handle keeps whatever timeout was last applied to it.
        nBusyWaitMs = kDefaultBusyWaitMs;
    }
    return *this;
}

CppSQLite3DB::~CppSQLite3DB() { close(); }

void CppSQLite3DB::open(const char* szFile) {
    const int nResult = sqlite3_open(szFile, &pConn);
    // sqlite3_open can hand back a handle even when it fails; owning it then lets close free it.
    bOwnsConn = pConn != nullptr;
    if (nResult != SQLITE_OK) raiseConnectionError(nResult, pConn);
    // Applies the stored wait, so a setBusyWait made before open takes effect here.
    setBusyWait(nBusyWaitMs);
}

void CppSQLite3DB::close() {
    if (!pConn) return;
    if (bOwnsConn) sqlite3_close(pConn);
    pConn = nullptr;
    bOwnsConn = false;
}

int CppSQLite3DB::runUpdate(const char* szSql) {
    requireOpen();
    char* szError = nullptr;
    // On failure, szError is a text SQLite allocated, and it is passed on with the code.
    const int nResult = sqlite3_exec(pConn, szSql, nullptr, nullptr, &szError);
    if (nResult != SQLITE_OK) raiseAllocatedError(nResult, szError);
    return sqlite3_changes(pConn);
}

CppSQLite3Query CppSQLite3DB::runQuery(const char* szSql) {
    sqlite3_stmt* pVM = compile(szSql);
    // A single step sets the cursor's starting state. DONE gives a cursor already at its end and
    // ROW gives one standing on the first row; in both cases the cursor owns the statement.
    switch (sqlite3_step(pVM)) {
        case SQLITE_DONE: return CppSQLite3Query(pConn, pVM, true, true);
        case SQLITE_ROW: return CppSQLite3Query(pConn, pVM, false, true);
        // The finalize result is the statement's specific error code, and the statement is freed
        // before the throw.
        default: raiseConnectionError(sqlite3_finalize(pVM), pConn);
    }
}

CppSQLite3Statement CppSQLite3DB::prepareStatement(const char* szSql) {
    sqlite3_stmt* pVM = compile(szSql);
    // Not stepped here: the statement object gets the freshly compiled statement.
    return CppSQLite3Statement(pConn, pVM);
}

CppSQLite3Table CppSQLite3DB::fetchTable(const char* szSql) {
    requireOpen();
    char** paszResults = nullptr;
    int nRows = 0;
    int nCols = 0;
    char* szError = nullptr;
    // nRows counts the data rows only; the column-name row comes first in paszResults.
    const int nResult = sqlite3_get_table(pConn, szSql, &paszResults, &nRows, &nCols, &szError);
    if (nResult != SQLITE_OK) raiseAllocatedError(nResult, szError);
    return CppSQLite3Table(paszResults, nRows, nCols);
}

int CppSQLite3DB::runScalar(const char* szSql) {
    CppSQLite3Query query = runQuery(szSql);
    // An empty result, or one with no columns, has no first cell to read.
    if (query.atEnd() || query.columnCount() < 1) raiseLayerError("Invalid scalar query");
    // A NULL is no number: reading it as 0 would pass off a missing value.
    const char* szValue = query.columnText(0);
    if (!szValue) raiseLayerError("Invalid scalar query");
    // For example, "3000000000" gives INT_MAX and "abc" gives 0.
    return textToInt(szValue);
}

bool CppSQLite3DB::hasTable(const char* szTable) {
    char szSql[128];
    // The fixed text is 65 characters, which with the NUL leaves 62 bytes for the name. snprintf
    // returns the full length it would have written, so a longer name gives a length of 128 or
    // more.
    const int nLength = std::snprintf(szSql, sizeof szSql,
                                      "select count(*) from sqlite_master where type='table' and name='%s'", szTable);
    if (nLength < 0 || nLength >= static_cast<int>(sizeof szSql)) raiseLayerError("Table name too long");
    return runScalar(szSql) > 0;
}

int64_t CppSQLite3DB::lastInsertRowId() const {
    requireOpen();
    return sqlite3_last_insert_rowid(pConn);
}

// No requireOpen here: with no handle this returns 0 instead of throwing.
int CppSQLite3DB::systemErrorCode() const { return pConn ? sqlite3_system_errno(pConn) : 0; }

void CppSQLite3DB::setBusyWait(int nMillisecs) {
    nBusyWaitMs = nMillisecs;
    // SQLite then retries a locked database for up to this many milliseconds before failing with
    // SQLITE_BUSY.
    if (pConn) sqlite3_busy_timeout(pConn, nMillisecs);
}

void CppSQLite3DB::requireOpen() const {
    if (!pConn) raiseLayerError("Database not open");
}

sqlite3_stmt* CppSQLite3DB::compile(const char* szSql) {
    requireOpen();
    sqlite3_stmt* pVM = nullptr;
    const char* szTail = nullptr;
    // A length of -1 reads szSql up to its NUL. The tail is not used, so only the first statement
    // is compiled.
    const int nResult = sqlite3_prepare(pConn, szSql, -1, &pVM, &szTail);
    if (nResult != SQLITE_OK) raiseConnectionError(nResult, pConn);
    // Empty text, white space or a comment compiles to no statement at all.
    if (!pVM) raiseLayerError("No SQL statement in text");
    return pVM;
}
