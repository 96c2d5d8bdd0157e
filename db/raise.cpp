/*
 * Each helper throws CppSQLite3Exception, passing true as the last argument only for
 * SQLite-allocated detail text; literal and connection-owned text pass false.
 */
#include "db/raise.h"

#include <sqlite3.h>

#include "db/exception.h"

void raiseError(int nCode, const char* szDetail) { throw CppSQLite3Exception(nCode, szDetail, false); }

void raiseLayerError(const char* szDetail) { raiseError(CPPSQLITE_ERROR, szDetail); }

void raiseConnectionError(int nCode, sqlite3* pConn) { throw CppSQLite3Exception(nCode, sqlite3_errmsg(pConn), false); }

void raiseAllocatedError(int nCode, char* szAllocatedDetail) {
    throw CppSQLite3Exception(nCode, szAllocatedDetail, true);
}
