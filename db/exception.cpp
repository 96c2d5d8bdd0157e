/*
 * Formats an exception's message once, at construction, with sqlite3_mprintf, and frees it with
 * sqlite3_free in the destructor. The copy constructor formats its own copy, so no two exceptions
 * share a message. codeName supplies the static name that starts the message.
 */
#include "db/exception.h"

#include <sqlite3.h>

namespace {

// Indexed by code, 0 to 25; codes 100, 101 and 1000 are named apart.
const char* const kResultCodeNames[] = {
    "SQLITE_OK",       "SQLITE_ERROR",      "SQLITE_INTERNAL", "SQLITE_PERM",      "SQLITE_ABORT", "SQLITE_BUSY",
    "SQLITE_LOCKED",   "SQLITE_NOMEM",      "SQLITE_READONLY", "SQLITE_INTERRUPT", "SQLITE_IOERR", "SQLITE_CORRUPT",
    "SQLITE_NOTFOUND", "SQLITE_FULL",       "SQLITE_CANTOPEN", "SQLITE_PROTOCOL",  "SQLITE_EMPTY", "SQLITE_SCHEMA",
    "SQLITE_TOOBIG",   "SQLITE_CONSTRAINT", "SQLITE_MISMATCH", "SQLITE_MISUSE",    "SQLITE_NOLFS", "SQLITE_AUTH",
    "SQLITE_FORMAT",   "SQLITE_RANGE",
};
// The entry count, 26, so codeName's range check follows the table.
constexpr int kNamedResultCodes = sizeof kResultCodeNames / sizeof kResultCodeNames[0];

}  // namespace

CppSQLite3Exception::CppSQLite3Exception(int nErrCode, const char* szDetail, bool bReleaseDetail)
    : nCode(nErrCode),
      szMessage(sqlite3_mprintf("%s[%d]: %s", codeName(nErrCode), nErrCode, szDetail ? szDetail : "")) {
    // Freed only here, because the message was formatted from it.
    if (bReleaseDetail && szDetail) {
        sqlite3_free(const_cast<char*>(szDetail));
    }
}

CppSQLite3Exception::CppSQLite3Exception(const CppSQLite3Exception& other)
    : nCode(other.nCode), szMessage(other.szMessage ? sqlite3_mprintf("%s", other.szMessage) : nullptr) {}

CppSQLite3Exception::~CppSQLite3Exception() {
    if (szMessage) {
        sqlite3_free(szMessage);
        szMessage = nullptr;
    }
}

const char* CppSQLite3Exception::codeName(int nErrCode) {
    if (nErrCode >= 0 && nErrCode < kNamedResultCodes) return kResultCodeNames[nErrCode];
    // Codes outside 0 to 25 are matched one by one, and extended result codes fall through to
    // UNKNOWN_ERROR.
    switch (nErrCode) {
        case SQLITE_ROW: return "SQLITE_ROW";
        case SQLITE_DONE: return "SQLITE_DONE";
        case CPPSQLITE_ERROR: return "CPPSQLITE_ERROR";
        default: return "UNKNOWN_ERROR";
    }
}
