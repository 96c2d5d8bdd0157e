// The floor of each measurement: SQL run straight through SQLite's C
// interface, with none of the program's layers.
#pragma once

#include <string>
#include <vector>

struct sqlite3;

// How much of a result the program reads: a list reads every row, a
// lookup only the first.
enum class RowsRead { kFirst, kEvery };

class BareConnection {
public:
    // Opens the file as the program does; throws std::runtime_error on failure.
    explicit BareConnection(const std::string& path);
    ~BareConnection();
    BareConnection(const BareConnection&) = delete;
    BareConnection& operator=(const BareConnection&) = delete;

    // Prepares, steps and finalizes each statement, reading every column of
    // the rows read (integers as integers, the rest as text). Gives back the
    // rows read of the last statement.
    int run(const std::vector<std::string>& statements, RowsRead rowsRead);

private:
    int runOne(const std::string& sql, RowsRead rowsRead);

    sqlite3* db = nullptr;
};
