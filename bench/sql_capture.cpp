/*
 * Catches the SQL text of each statement SQLite starts: an auto-extension puts a statement trace
 * on each later connection, and statementsRunBy points the shared pointer at its own vector while
 * the operation runs.
 */
#include "bench/sql_capture.h"

#include <sqlite3.h>

namespace {

// Null outside statementsRunBy, so traced statements are then dropped.
std::vector<std::string>* recorded = nullptr;

int onStatement(unsigned, void*, void*, void* sql) {
    if (recorded != nullptr) recorded->emplace_back(static_cast<const char*>(sql));
    return 0;
}

int traceConnection(sqlite3* db, const char**, const void*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onStatement, nullptr);
    return SQLITE_OK;
}

}  // namespace

void traceNewConnections() {
    // SQLite calls the entry point with the connection, whatever type it is declared with.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
}

std::vector<std::string> statementsRunBy(const std::function<void()>& operation) {
    std::vector<std::string> statements;
    recorded = &statements;
    try {
        operation();
    } catch (...) {
        recorded = nullptr;
        throw;
    }
    recorded = nullptr;
    return statements;
}
