/*
 * Runs SQL straight through SQLite's C interface so a benchmark can time statements without the
 * program's own layers. The constructor opens the one connection that run and runOne share, and
 * the destructor closes it. run hands each statement in turn to runOne, which prepares, steps and
 * finalizes it.
 */
#include "bench/bare_sqlite.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {

// What a caller does with a row: every column read once.
void readRow(sqlite3_stmt* statement, volatile size_t& sink) {
    // Integer columns are added by value and every other column by the address of its text, so
    // each column is actually fetched; the volatile sink keeps those reads from being dropped.
    const int columns = sqlite3_column_count(statement);
    for (int i = 0; i < columns; ++i) {
        if (sqlite3_column_type(statement, i) == SQLITE_INTEGER)
            sink += static_cast<size_t>(sqlite3_column_int(statement, i));
        else
            sink += reinterpret_cast<size_t>(sqlite3_column_text(statement, i));
    }
}

}  // namespace

BareConnection::BareConnection(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        // The message is taken from the handle before sqlite3_close frees it.
        const std::string problem = path + ": " + sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(problem);
    }
}

BareConnection::~BareConnection() { sqlite3_close(db); }

int BareConnection::run(const std::vector<std::string>& statements, RowsRead rowsRead) {
    int rows = 0;
    // Each statement's count replaces the previous one, so only the last statement's rows are
    // returned; an empty list returns 0.
    for (const std::string& sql : statements) rows = runOne(sql, rowsRead);
    return rows;
}

int BareConnection::runOne(const std::string& sql, RowsRead rowsRead) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(db)) + ": " + sql);
    volatile size_t sink = 0;
    int rows = 0;
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        readRow(statement, sink);
        ++rows;
        // Stopping here leaves result at SQLITE_ROW, which is why the check below accepts it as
        // well as SQLITE_DONE.
        if (rowsRead == RowsRead::kFirst) break;
    }
    // The statement is finalized before any throw, so it is freed on the error path too.
    sqlite3_finalize(statement);
    if (result != SQLITE_DONE && result != SQLITE_ROW)
        throw std::runtime_error(std::string(sqlite3_errmsg(db)) + ": " + sql);
    return rows;
}
