// Every SQL text the program issues against the dictionary file dz.vrdb:
// table "data" ("ID", "in", "rt", "en", "kr") and table "h2r" ("han", "rom").
#pragma once

#include "db/connection.h"
#include "db/query.h"

#include <string>
#include <vector>

// Each operation runs one fresh query and returns its cursor on the first
// row (at end when there is none). User words always enter the SQL as quoted
// string literals; % and _ in them stay LIKE wildcards. Database failures are
// thrown as CppSQLite3Exception.
class DictionaryStore {
public:
    explicit DictionaryStore(CppSQLite3DB& db);

    // Column 0 "in" of every entry, in "ID" order.
    CppSQLite3Query listHeadwords();
    // Column 0 "in" of entries whose "kr" contains the UTF-8 word.
    CppSQLite3Query searchKorean(const char* szWord);
    // Column 0 "in" of entries whose "en" list holds the word.
    CppSQLite3Query searchEnglish(const char* szWord);
    // Column 0 "in" of entries whose "rt" list holds the word.
    CppSQLite3Query searchRoot(const char* szWord);
    // Columns "rt", "en", "kr" of the entry with that "ID" / headword.
    CppSQLite3Query entryById(int nId);
    CppSQLite3Query entryByHeadword(const char* szHeadword);
    // Columns "ID", "in" of the entries whose headword is exactly one of the
    // words (case counts), in "ID" order; found through the index on "in".
    CppSQLite3Query headwordIds(const std::vector<std::string>& words);
    // Columns "han", "rom" of every romanization pair, in table order.
    CppSQLite3Query romanizationPairs();

private:
    CppSQLite3Query runFormatted(const char* szFormat, const char* szWord);

    CppSQLite3DB& db;
};
