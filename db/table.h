// A whole query result held in memory.
#pragma once

// Made by CppSQLite3DB::fetchTable; owns SQLite's results array and stays
// readable after the connection closes. Pick a row with selectRow (row 0 at
// first), then read its cells by column index or name. Every value is held
// as text; SQL NULL reads as a null pointer. Moving hands the results over
// and leaves the source without results. Every failure throws
// CppSQLite3Exception with code 1000.
class CppSQLite3Table {
public:
    CppSQLite3Table();
    // Takes ownership of an array from sqlite3_get_table.
    CppSQLite3Table(char** paszTable, int nRowCount, int nColCount);
    CppSQLite3Table(CppSQLite3Table&& other) noexcept;
    // Releases its own results, then takes the other's.
    CppSQLite3Table& operator=(CppSQLite3Table&& other) noexcept;
    CppSQLite3Table(const CppSQLite3Table&) = delete;
    CppSQLite3Table& operator=(const CppSQLite3Table&) = delete;
    virtual ~CppSQLite3Table();

    void release();

    int columnCount() const;
    int rowCount() const;

    const char* columnText(int nCol) const;
    const char* columnText(const char* szName) const;
    // Texts convert as atoi (clamped to int) and atof read them; NULL gives
    // the value passed.
    int columnInt(int nCol, int nNullValue = 0) const;
    int columnInt(const char* szName, int nNullValue = 0) const;
    double columnDouble(int nCol, double dNullValue = 0.0) const;
    double columnDouble(const char* szName, double dNullValue = 0.0) const;
    const char* columnString(int nCol, const char* szNullValue = "") const;
    const char* columnString(const char* szName, const char* szNullValue = "") const;
    bool columnIsNull(int nCol) const;
    bool columnIsNull(const char* szName) const;

    const char* columnName(int nCol) const;
    void selectRow(int nRow);

private:
    // Hands the other's fields over, leaving it without its resource.
    void takeFrom(CppSQLite3Table& other) noexcept;
    template <class Holder>
    friend Holder& moveAssign(Holder& target, Holder& source) noexcept;
    void requireResults() const;
    void requireColumn(int nCol) const;
    const char* cell(int nCol) const;

    int nCols;
    int nRows;
    int nSelectedRow;
    char** paszResults;
};
