// The start-up check of the dictionary file: can it be opened, is it a
// database, and does it hold the tables the program reads.
#pragma once

#include <string>

class CppSQLite3DB;

enum class DictionaryFault {
    kNone,
    kCannotOpen,     // the file cannot be opened or read (permissions, I/O errors)
    kLocked,         // another program holds the file or a lock on it
    kNotDatabase,    // not an SQLite database, or a damaged one
    kNotDictionary,  // a database without the program's tables and columns
};

struct DictionaryCheck {
    DictionaryFault fault;
    // SQLite's own error text; for kNotDictionary the missing table or
    // column, written as in SQL ("data" or "data"."kr").
    std::string detail;
};

// Opens szFile (which must exist: SQLite would create it) on db and checks
// that it has table "data" with columns "ID", "in", "rt", "en" and "kr", and
// that a table "h2r", if there is one, has "han" and "rom". The check waits
// only briefly for a locked file; on success the connection stays open with
// the normal busy wait, on any fault it is closed again.
DictionaryCheck openDictionaryFile(CppSQLite3DB& db, const char* szFile);
