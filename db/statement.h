// A compiled statement that can be bound and run many times.
#pragma once

#include "db/query.h"

struct sqlite3;
struct sqlite3_stmt;

// Made by CppSQLite3DB::prepareStatement; owns its compiled statement and
// finalizes it exactly once. Moving hands the statement over and leaves the
// source without one (it keeps its connection handle). Bound values stay
// bound across rewind and runUpdate. Every failure throws
// CppSQLite3Exception.
//
// A cursor from runQuery reads this statement without owning it: it is
// valid until the statement is rewound, run again, released or destroyed.
class CppSQLite3Statement {
public:
    CppSQLite3Statement();
    CppSQLite3Statement(sqlite3* pConnection, sqlite3_stmt* pStatement);
    CppSQLite3Statement(CppSQLite3Statement&& other) noexcept;
    // Releases the statement held (errors discarded), then takes the other's.
    CppSQLite3Statement& operator=(CppSQLite3Statement&& other) noexcept;
    CppSQLite3Statement(const CppSQLite3Statement&) = delete;
    CppSQLite3Statement& operator=(const CppSQLite3Statement&) = delete;
    virtual ~CppSQLite3Statement();

    // Runs the statement to its end and resets it, ready to run again; gives
    // back the rows it changed. A statement that yields a row is refused.
    int runUpdate();
    // Steps the statement from where it stands (rewind first to start over).
    CppSQLite3Query runQuery();

    // Parameters count from 1. Text and blob are copied by SQLite at once.
    void bindText(int nParam, const char* szValue);
    void bindInt(int nParam, int nValue);
    void bindDouble(int nParam, double dValue);
    void bindBlob(int nParam, const unsigned char* pBlob, int nLength);
    void bindNull(int nParam);

    // Back to the start, bindings kept. Without a statement: nothing.
    void rewind();
    // Finalizes the statement. Without one: nothing.
    void release();

private:
    // Hands the other's fields over, leaving it without its resource.
    void takeFrom(CppSQLite3Statement& other) noexcept;
    template <class Holder>
    friend Holder& moveAssign(Holder& target, Holder& source) noexcept;
    void requireOpen() const;
    void requireStatement() const;
    [[noreturn]] void raiseAfterReset();
    void checkBind(int nResult, const char* szFailure) const;

    sqlite3* pConn;
    sqlite3_stmt* pVM;
};
