// The one error type of the database layer.
#pragma once

// Code of the layer's own failures (no connection, bad index, ...).
constexpr int CPPSQLITE_ERROR = 1000;

// An error code with an owned message "NAME[code]: detail", formatted by
// SQLite's allocator and released with it. Thrown by value.
class CppSQLite3Exception {
public:
    // When bReleaseDetail is set the exception frees szDetail with
    // sqlite3_free once it has been formatted: pass it set only for texts that
    // SQLite allocated for the caller (error texts of sqlite3_exec and
    // sqlite3_get_table), never for sqlite3_errmsg texts or literals.
    CppSQLite3Exception(int nErrCode, const char* szDetail, bool bReleaseDetail);
    CppSQLite3Exception(const CppSQLite3Exception& other);
    CppSQLite3Exception& operator=(const CppSQLite3Exception&) = delete;
    virtual ~CppSQLite3Exception();

    int errorCode() const { return nCode; }
    // Null only when SQLite could not allocate the message.
    const char* errorMessage() const { return szMessage; }

    // Name of a SQLite result code or of CPPSQLITE_ERROR; "UNKNOWN_ERROR" for
    // any other value. Never null; the text is static.
    static const char* codeName(int nErrCode);

private:
    int nCode;
    char* szMessage;
};
