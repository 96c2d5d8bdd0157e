#include "raise.h"

#include <sqlite3.h>

#include "exception.h"

void raiseLayerError(const char* szDetail) {
    throw CppSQLite3Exception(CPPSQLITE_ERROR, szDetail, false);
}

void raiseConnectionError(int nCode, sqlite3* pConn) {
    throw CppSQLite3Exception(nCode, sqlite3_errmsg(pConn), false);
}

void raiseAllocatedError(int nCode, char* szAllocatedDetail) {
    throw CppSQLite3Exception(nCode, szAllocatedDetail, true);
}
