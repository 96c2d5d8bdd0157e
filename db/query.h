// Forward-only cursor over one compiled statement that has been stepped once.
#pragma once

struct sqlite3;
struct sqlite3_stmt;

// A cursor stands on the current row of its statement, or at its end. It is
// a value held on the caller's stack: moving it hands the statement to the
// new holder and leaves the source empty, so at most one cursor holds a
// statement. Every failure throws CppSQLite3Exception.
//
// Pointers returned by the column accessors belong to SQLite and stay valid
// only until the cursor advances, releases its statement or is destroyed.
// A cursor that does not own its statement (one lent by a prepared
// statement) is valid only while that statement is neither rewound, run
// again, released nor destroyed.
class CppSQLite3Query {
public:
    // An empty cursor: every operation but assignment, release and
    // destruction throws "Null Virtual Machine pointer".
    CppSQLite3Query();

    // Built by the runQuery operations from a statement already stepped
    // once: bEnd tells whether that step found no row; bOwnsStatement
    // whether this cursor finalizes the statement.
    CppSQLite3Query(sqlite3* pConnection, sqlite3_stmt* pStatement, bool bEnd, bool bOwnsStatement);

    CppSQLite3Query(CppSQLite3Query&& other) noexcept;
    // Releases the statement held (errors discarded), then takes the other's.
    CppSQLite3Query& operator=(CppSQLite3Query&& other) noexcept;
    CppSQLite3Query(const CppSQLite3Query&) = delete;
    CppSQLite3Query& operator=(const CppSQLite3Query&) = delete;
    virtual ~CppSQLite3Query();

    bool atEnd() const;
    // Steps to the next row, also when already at the end. A failed step
    // leaves the cursor empty and throws the statement's error.
    void advance();
    // Finalizes an owned statement; a lent statement is kept and stays usable.
    void release();

    int columnCount() const;

    // Positions count from 0. A NULL value reads as a null pointer.
    const char* columnText(int nCol) const;
    const char* columnText(const char* szName) const;

    // These give back the caller's value when the column holds NULL
    // (columnString gives back the very pointer passed).
    int columnInt(int nCol, int nNullValue = 0) const;
    int columnInt(const char* szName, int nNullValue = 0) const;
    double columnDouble(int nCol, double dNullValue = 0.0) const;
    double columnDouble(const char* szName, double dNullValue = 0.0) const;
    const char* columnString(int nCol, const char* szNullValue = "") const;
    const char* columnString(const char* szName, const char* szNullValue = "") const;

    // Stores the length in bytes before fetching the data; NULL gives 0 and null.
    const unsigned char* columnBlob(int nCol, int& nLength) const;
    const unsigned char* columnBlob(const char* szName, int& nLength) const;

    bool columnIsNull(int nCol) const;
    bool columnIsNull(const char* szName) const;

    // First position whose name equals szName exactly (case-sensitive).
    int columnIndex(const char* szName) const;
    const char* columnName(int nCol) const;
    const char* columnDeclaredType(int nCol) const;
    // SQLite's type code: 1 integer, 2 real, 3 text, 4 blob, 5 null.
    int columnType(int nCol) const;

private:
    void requireStatement() const;
    void requireColumn(int nCol) const;
    // Hands the other's fields over, leaving it without its resource.
    void takeFrom(CppSQLite3Query& other) noexcept;
    template <class Holder>
    friend Holder& moveAssign(Holder& target, Holder& source) noexcept;
    [[noreturn]] void abandonAfterFailedStep();

    sqlite3* pConn;
    sqlite3_stmt* pVM;
    bool bEndReached;
    int nCols;
    bool bOwnsVM;
};
