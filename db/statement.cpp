/*
 * Wraps one prepared statement handle together with its connection handle. runUpdate and runQuery
 * check both handles and step the statement; on a failed step they call raiseAfterReset, which
 * resets the statement to get the error code. Binding, rewind and release act on the statement
 * handle alone. Moves go through takeFrom, and the destructor hands the object to releaseQuietly.
 */
#include "db/statement.h"

#include <sqlite3.h>

#include "db/ownership.h"
#include "db/raise.h"

CppSQLite3Statement::CppSQLite3Statement() : pConn(nullptr), pVM(nullptr) {}

CppSQLite3Statement::CppSQLite3Statement(sqlite3* pConnection, sqlite3_stmt* pStatement)
    : pConn(pConnection), pVM(pStatement) {}

// Starts from null handles so takeFrom overwrites a known state.
CppSQLite3Statement::CppSQLite3Statement(CppSQLite3Statement&& other) noexcept : CppSQLite3Statement() {
    takeFrom(other);
}

CppSQLite3Statement& CppSQLite3Statement::operator=(CppSQLite3Statement&& other) noexcept {
    return moveAssign(*this, other);
}

void CppSQLite3Statement::takeFrom(CppSQLite3Statement& other) noexcept {
    pConn = other.pConn;
    pVM = other.pVM;
    // The source keeps pConn but loses pVM, so its destructor finalizes nothing and its run and
    // bind calls throw.
    other.pVM = nullptr;
}

CppSQLite3Statement::~CppSQLite3Statement() { releaseQuietly(*this); }

int CppSQLite3Statement::runUpdate() {
    requireOpen();
    requireStatement();
    // Anything but SQLITE_DONE is refused, a produced row included.
    if (sqlite3_step(pVM) != SQLITE_DONE) raiseAfterReset();
    // Read before the reset; a statement that changes no rows reports the count left by the
    // connection's last INSERT, UPDATE or DELETE.
    const int nChanges = sqlite3_changes(pConn);
    const int nReset = sqlite3_reset(pVM);
    if (nReset != SQLITE_OK) raiseConnectionError(nReset, pConn);
    return nChanges;
}

CppSQLite3Query CppSQLite3Statement::runQuery() {
    requireOpen();
    requireStatement();
    switch (sqlite3_step(pVM)) {
        // The cursor shares pVM, so advancing it steps this statement.
        case SQLITE_DONE: return CppSQLite3Query(pConn, pVM, true, false);
        case SQLITE_ROW: return CppSQLite3Query(pConn, pVM, false, false);
        default: raiseAfterReset();
    }
}

// The step's own result says only SQLITE_ERROR (legacy prepare); the reset
// gives the specific code, or 0 when the step merely produced a row.
void CppSQLite3Statement::raiseAfterReset() { raiseConnectionError(sqlite3_reset(pVM), pConn); }

void CppSQLite3Statement::bindText(int nParam, const char* szValue) {
    requireStatement();
    // Length -1 makes SQLite read the text up to its NUL.
    checkBind(sqlite3_bind_text(pVM, nParam, szValue, -1, SQLITE_TRANSIENT), "Error binding string param");
}

void CppSQLite3Statement::bindInt(int nParam, int nValue) {
    requireStatement();
    checkBind(sqlite3_bind_int(pVM, nParam, nValue), "Error binding int param");
}

void CppSQLite3Statement::bindDouble(int nParam, double dValue) {
    requireStatement();
    checkBind(sqlite3_bind_double(pVM, nParam, dValue), "Error binding double param");
}

void CppSQLite3Statement::bindBlob(int nParam, const unsigned char* pBlob, int nLength) {
    requireStatement();
    checkBind(sqlite3_bind_blob(pVM, nParam, pBlob, nLength, SQLITE_TRANSIENT), "Error binding blob param");
}

void CppSQLite3Statement::bindNull(int nParam) {
    requireStatement();
    checkBind(sqlite3_bind_null(pVM, nParam), "Error binding NULL param");
}

void CppSQLite3Statement::checkBind(int nResult, const char* szFailure) const {
    if (nResult != SQLITE_OK) raiseError(nResult, szFailure);
}

void CppSQLite3Statement::rewind() {
    if (!pVM) return;
    const int nResult = sqlite3_reset(pVM);
    if (nResult != SQLITE_OK) raiseConnectionError(nResult, pConn);
}

void CppSQLite3Statement::release() {
    if (!pVM) return;
    const int nResult = sqlite3_finalize(pVM);
    // Cleared before the possible throw, so a later release or the destructor never finalizes the
    // statement twice.
    pVM = nullptr;
    if (nResult != SQLITE_OK) raiseConnectionError(nResult, pConn);
}

void CppSQLite3Statement::requireOpen() const {
    if (!pConn) raiseLayerError("Database not open");
}

void CppSQLite3Statement::requireStatement() const {
    if (!pVM) raiseLayerError("Null Virtual Machine pointer");
}
