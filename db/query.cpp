/*
 * Wraps one stepped sqlite3_stmt. The constructor caches the column count, every accessor checks
 * the statement and column position before calling SQLite, and advance steps onward. An owned
 * statement is finalized by release, destruction or move assignment, while a lent one is only
 * reset after a failed step. Name-based accessors turn the name into a position with columnIndex
 * and then reuse the position-based accessors.
 */
#include "db/query.h"

#include <sqlite3.h>

#include <cstring>

#include "db/exception.h"
#include "db/ownership.h"
#include "db/raise.h"

// Marked at its end, holding no statement and owning nothing.
CppSQLite3Query::CppSQLite3Query() : pConn(nullptr), pVM(nullptr), bEndReached(true), nCols(0), bOwnsVM(false) {}

CppSQLite3Query::CppSQLite3Query(sqlite3* pConnection, sqlite3_stmt* pStatement, bool bEnd, bool bOwnsStatement)
    : pConn(pConnection),
      pVM(pStatement),
      bEndReached(bEnd),
      nCols(sqlite3_column_count(pStatement)),
      bOwnsVM(bOwnsStatement) {}

// Starts from the empty state so that every field is set before the source's fields are taken.
CppSQLite3Query::CppSQLite3Query(CppSQLite3Query&& other) noexcept : CppSQLite3Query() { takeFrom(other); }

CppSQLite3Query& CppSQLite3Query::operator=(CppSQLite3Query&& other) noexcept { return moveAssign(*this, other); }

CppSQLite3Query::~CppSQLite3Query() { releaseQuietly(*this); }

void CppSQLite3Query::takeFrom(CppSQLite3Query& other) noexcept {
    pConn = other.pConn;
    pVM = other.pVM;
    bEndReached = other.bEndReached;
    nCols = other.nCols;
    bOwnsVM = other.bOwnsVM;
    // Only pVM is cleared in the source. With it null, the source's release and destructor do
    // nothing, whatever bOwnsVM says.
    other.pVM = nullptr;
}

bool CppSQLite3Query::atEnd() const {
    requireStatement();
    return bEndReached;
}

void CppSQLite3Query::advance() {
    requireStatement();
    switch (sqlite3_step(pVM)) {
        case SQLITE_DONE: bEndReached = true; return;
        case SQLITE_ROW: return;
        // Any other result abandons the statement; that call throws and does not return.
        default: abandonAfterFailedStep();
    }
}

// Statements come from the legacy sqlite3_prepare, whose failed step says
// only SQLITE_ERROR: the specific code comes from finalize (owned statement)
// or reset (lent statement, which its CppSQLite3Statement still finalizes).
void CppSQLite3Query::abandonAfterFailedStep() {
    sqlite3_stmt* pFailed = pVM;
    // Cleared before finalizing and throwing, so the cursor ends empty and its destructor cannot
    // finalize the statement a second time.
    pVM = nullptr;
    const int nCode = bOwnsVM ? sqlite3_finalize(pFailed) : sqlite3_reset(pFailed);
    raiseConnectionError(nCode, pConn);
}

void CppSQLite3Query::release() {
    // An empty cursor or a lent statement leaves nothing to finalize.
    if (!pVM || !bOwnsVM) return;
    const int nCode = sqlite3_finalize(pVM);
    // Cleared before the throw, because sqlite3_finalize frees the statement even when it reports
    // an error.
    pVM = nullptr;
    if (nCode != SQLITE_OK) raiseConnectionError(nCode, pConn);
}

int CppSQLite3Query::columnCount() const {
    requireStatement();
    return nCols;
}

const char* CppSQLite3Query::columnText(int nCol) const {
    requireColumn(nCol);
    return reinterpret_cast<const char*>(sqlite3_column_text(pVM, nCol));
}

const char* CppSQLite3Query::columnText(const char* szName) const {
    const int nCol = columnIndex(szName);
    // No requireColumn is needed here, since columnIndex only returns positions below nCols.
    return reinterpret_cast<const char*>(sqlite3_column_text(pVM, nCol));
}

int CppSQLite3Query::columnInt(int nCol, int nNullValue) const {
    // columnType checks the position. A non-numeric text such as "abc" reads as 0 through SQLite's
    // conversion.
    return columnType(nCol) == SQLITE_NULL ? nNullValue : sqlite3_column_int(pVM, nCol);
}

int CppSQLite3Query::columnInt(const char* szName, int nNullValue) const {
    return columnInt(columnIndex(szName), nNullValue);
}

double CppSQLite3Query::columnDouble(int nCol, double dNullValue) const {
    return columnType(nCol) == SQLITE_NULL ? dNullValue : sqlite3_column_double(pVM, nCol);
}

double CppSQLite3Query::columnDouble(const char* szName, double dNullValue) const {
    return columnDouble(columnIndex(szName), dNullValue);
}

const char* CppSQLite3Query::columnString(int nCol, const char* szNullValue) const {
    if (columnType(nCol) == SQLITE_NULL) return szNullValue;
    return reinterpret_cast<const char*>(sqlite3_column_text(pVM, nCol));
}

const char* CppSQLite3Query::columnString(const char* szName, const char* szNullValue) const {
    return columnString(columnIndex(szName), szNullValue);
}

const unsigned char* CppSQLite3Query::columnBlob(int nCol, int& nLength) const {
    requireColumn(nCol);
    // The length first: fetching it may convert the value, which would leave
    // an earlier data pointer dangling.
    nLength = sqlite3_column_bytes(pVM, nCol);
    return static_cast<const unsigned char*>(sqlite3_column_blob(pVM, nCol));
}

const unsigned char* CppSQLite3Query::columnBlob(const char* szName, int& nLength) const {
    return columnBlob(columnIndex(szName), nLength);
}

bool CppSQLite3Query::columnIsNull(int nCol) const { return columnType(nCol) == SQLITE_NULL; }

bool CppSQLite3Query::columnIsNull(const char* szName) const { return columnIsNull(columnIndex(szName)); }

int CppSQLite3Query::columnIndex(const char* szName) const {
    requireStatement();
    if (szName) {
        for (int nCol = 0; nCol < nCols; ++nCol) {
            const char* szColumn = sqlite3_column_name(pVM, nCol);
            // SQLite can give back a null name, which is skipped rather than compared.
            if (szColumn && std::strcmp(szName, szColumn) == 0) return nCol;
        }
    }
    // A null name, or one matching no column, falls through to this throw.
    raiseLayerError("Invalid field name requested");
}

const char* CppSQLite3Query::columnName(int nCol) const {
    requireColumn(nCol);
    return sqlite3_column_name(pVM, nCol);
}

const char* CppSQLite3Query::columnDeclaredType(int nCol) const {
    requireColumn(nCol);
    return sqlite3_column_decltype(pVM, nCol);
}

int CppSQLite3Query::columnType(int nCol) const {
    requireColumn(nCol);
    return sqlite3_column_type(pVM, nCol);
}

void CppSQLite3Query::requireStatement() const {
    if (!pVM) raiseLayerError("Null Virtual Machine pointer");
}

void CppSQLite3Query::requireColumn(int nCol) const {
    requireStatement();
    // With no columns, nCols - 1 is -1, so every position is refused; for example, 0 > -1.
    if (nCol < 0 || nCol > nCols - 1) raiseLayerError("Invalid field index requested");
}
