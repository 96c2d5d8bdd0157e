// Internal to the database layer: the one place where a failure becomes a
// CppSQLite3Exception, so that no call site formats a message by hand.
#pragma once

struct sqlite3;

// Throws nCode with a literal detail.
[[noreturn]] void raiseError(int nCode, const char* szDetail);

// Throws the layer's own failure, code CPPSQLITE_ERROR, with a literal detail.
[[noreturn]] void raiseLayerError(const char* szDetail);

// Throws nCode with the connection's current error text as detail; the text
// belongs to SQLite and is copied into the message, never freed.
[[noreturn]] void raiseConnectionError(int nCode, sqlite3* pConn);

// Throws nCode with an error text that SQLite allocated for the caller
// (sqlite3_exec, sqlite3_get_table); the exception frees it.
[[noreturn]] void raiseAllocatedError(int nCode, char* szAllocatedDetail);
