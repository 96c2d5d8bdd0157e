/*
 * Holds the flat text array from sqlite3_get_table with its row and column counts and a selected
 * row index. Reads check the array and the index, then go through cell, which indexes row by row
 * past the names row. Named lookups scan that names row; the typed reads test for NULL first and
 * convert the text otherwise. release frees the array and clears the pointer, so later releases
 * from the destructor or move assignment do nothing.
 */
#include "db/table.h"

#include <sqlite3.h>

#include <cstring>

#include "db/numeric_text.h"
#include "db/ownership.h"
#include "db/raise.h"

CppSQLite3Table::CppSQLite3Table() : nCols(0), nRows(0), nSelectedRow(0), paszResults(nullptr) {}

CppSQLite3Table::CppSQLite3Table(char** paszTable, int nRowCount, int nColCount)
    : nCols(nColCount), nRows(nRowCount), nSelectedRow(0), paszResults(paszTable) {}

CppSQLite3Table::CppSQLite3Table(CppSQLite3Table&& other) noexcept : CppSQLite3Table() { takeFrom(other); }

CppSQLite3Table& CppSQLite3Table::operator=(CppSQLite3Table&& other) noexcept { return moveAssign(*this, other); }

void CppSQLite3Table::takeFrom(CppSQLite3Table& other) noexcept {
    nCols = other.nCols;
    nRows = other.nRows;
    // The selected row moves with the array; the source keeps its counts, but with a null pointer
    // every read on it throws.
    nSelectedRow = other.nSelectedRow;
    paszResults = other.paszResults;
    other.paszResults = nullptr;
}

CppSQLite3Table::~CppSQLite3Table() { releaseQuietly(*this); }

void CppSQLite3Table::release() {
    if (!paszResults) return;
    // One call frees the whole array, names row included.
    sqlite3_free_table(paszResults);
    paszResults = nullptr;
}

int CppSQLite3Table::columnCount() const {
    requireResults();
    return nCols;
}

int CppSQLite3Table::rowCount() const {
    requireResults();
    return nRows;
}

// The results array holds the names row and then nRows rows: with no rows
// there is no cell to read.
const char* CppSQLite3Table::cell(int nCol) const {
    // The array and the column index are checked by the callers, not here.
    if (nRows == 0) raiseLayerError("Invalid row index requested");
    // With 3 columns, selected row 1 and column 2: (1 + 1) * 3 + 2 = 8, since indices 0 to 2 hold
    // the names.
    return paszResults[(nSelectedRow + 1) * nCols + nCol];
}

const char* CppSQLite3Table::columnText(int nCol) const {
    requireColumn(nCol);
    return cell(nCol);
}

const char* CppSQLite3Table::columnText(const char* szName) const {
    requireResults();
    if (szName) {
        for (int nCol = 0; nCol < nCols; ++nCol) {
            // Exact, case-sensitive match; with duplicate names the first column wins.
            if (std::strcmp(szName, paszResults[nCol]) == 0) return cell(nCol);
        }
    }
    raiseLayerError("Invalid field name requested");
}

int CppSQLite3Table::columnInt(int nCol, int nNullValue) const {
    // A bad index throws inside columnIsNull before any conversion.
    return columnIsNull(nCol) ? nNullValue : textToInt(columnText(nCol));
}

int CppSQLite3Table::columnInt(const char* szName, int nNullValue) const {
    return columnIsNull(szName) ? nNullValue : textToInt(columnText(szName));
}

double CppSQLite3Table::columnDouble(int nCol, double dNullValue) const {
    return columnIsNull(nCol) ? dNullValue : textToDouble(columnText(nCol));
}

double CppSQLite3Table::columnDouble(const char* szName, double dNullValue) const {
    return columnIsNull(szName) ? dNullValue : textToDouble(columnText(szName));
}

const char* CppSQLite3Table::columnString(int nCol, const char* szNullValue) const {
    return columnIsNull(nCol) ? szNullValue : columnText(nCol);
}

const char* CppSQLite3Table::columnString(const char* szName, const char* szNullValue) const {
    return columnIsNull(szName) ? szNullValue : columnText(szName);
}

bool CppSQLite3Table::columnIsNull(int nCol) const { return columnText(nCol) == nullptr; }

bool CppSQLite3Table::columnIsNull(const char* szName) const { return columnText(szName) == nullptr; }

const char* CppSQLite3Table::columnName(int nCol) const {
    requireColumn(nCol);
    return paszResults[nCol];
}

void CppSQLite3Table::selectRow(int nRow) {
    requireResults();
    // With no rows nRows - 1 is -1, so every index is refused.
    if (nRow < 0 || nRow > nRows - 1) raiseLayerError("Invalid row index requested");
    nSelectedRow = nRow;
}

void CppSQLite3Table::requireResults() const {
    if (!paszResults) raiseLayerError("Null Results pointer");
}

void CppSQLite3Table::requireColumn(int nCol) const {
    requireResults();
    if (nCol < 0 || nCol > nCols - 1) raiseLayerError("Invalid field index requested");
}
