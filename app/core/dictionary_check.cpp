#include "app/core/dictionary_check.h"

#include <sqlite3.h>

#include <initializer_list>

#include "db/connection.h"
#include "db/exception.h"

namespace {

// Long enough for a writer that holds the file for a moment, short enough
// that a file locked for good is reported at once.
constexpr int kStartupBusyWaitMs = 500;

struct TableColumns {
    const char* szTable;
    std::initializer_list<const char*> columns;
    bool bRequired;
};

const TableColumns kTables[] = {
    {"data", {"ID", "in", "rt", "en", "kr"}, true},
    // Without pairs the program still shows every entry; Romanize reports it.
    {"h2r", {"han", "rom"}, false},
};

std::string quoted(const char* szName) { return std::string("\"") + szName + "\""; }

// SQLite takes column names without regard to ASCII case.
bool hasColumn(CppSQLite3DB& db, const char* szTable, const char* szColumn) {
    CppSQLite3Query columns = db.runQuery((std::string("SELECT \"name\" FROM pragma_table_info('") + szTable +
                                           "') WHERE \"name\" = '" + szColumn + "' COLLATE NOCASE")
                                              .c_str());
    return !columns.atEnd();
}

// The first table or column the program needs and the file lacks; empty
// when nothing is missing.
std::string missingName(CppSQLite3DB& db) {
    for (const TableColumns& table : kTables) {
        if (!db.hasTable(table.szTable)) {
            if (table.bRequired) return quoted(table.szTable);
            continue;
        }
        for (const char* szColumn : table.columns)
            if (!hasColumn(db, table.szTable, szColumn)) return quoted(table.szTable) + "." + quoted(szColumn);
    }
    return "";
}

// Windows' ERROR_SHARING_VIOLATION and ERROR_LOCK_VIOLATION: another
// program opened the file without sharing it, or locked a part of it.
bool heldByAnotherProgram(int nSystemError) {
#ifdef _WIN32
    return nSystemError == 32 || nSystemError == 33;
#else
    static_cast<void>(nSystemError);
    return false;
#endif
}

DictionaryFault faultOf(int nCode, int nSystemError) {
    if (heldByAnotherProgram(nSystemError)) return DictionaryFault::kLocked;
    switch (nCode & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return DictionaryFault::kLocked;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT: return DictionaryFault::kNotDatabase;
        default: return DictionaryFault::kCannotOpen;
    }
}

DictionaryCheck checkOpened(CppSQLite3DB& db, const char* szFile) {
    try {
        db.open(szFile);
        const std::string missing = missingName(db);
        if (!missing.empty()) return {DictionaryFault::kNotDictionary, missing};
        return {DictionaryFault::kNone, ""};
    } catch (const CppSQLite3Exception& e) {
        return {faultOf(e.errorCode(), db.systemErrorCode()), e.errorMessage() != nullptr ? e.errorMessage() : ""};
    }
}

}  // namespace

DictionaryCheck openDictionaryFile(CppSQLite3DB& db, const char* szFile) {
    db.setBusyWait(kStartupBusyWaitMs);
    const DictionaryCheck check = checkOpened(db, szFile);
    if (check.fault == DictionaryFault::kNone)
        db.setBusyWait(CppSQLite3DB::kDefaultBusyWaitMs);
    else
        db.close();
    return check;
}
