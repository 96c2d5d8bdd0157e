#include "app/core/dictionary_store.h"

#include "db/exception.h"
#include "db/formatted_text.h"

namespace {

// Words go into the SQL through SQLite's formatter: %q doubles the quotes of
// a word written between single quotes, so a word is always a string literal
// (never a column name, never broken SQL), whatever its length.
const char kSearchKorean[] = "SELECT \"in\" FROM \"data\"where \"kr\" LIKE '%%%q%%'";
const char kSearchEnglish[] =
    "SELECT \"in\" FROM \"data\"where \"en\" LIKE '%q' or \"en\" LIKE '%q,%%' or \"en\" LIKE '%% %q, %%' "
    "or \"en\" LIKE '%% %q' ";
const char kSearchRoot[] =
    "SELECT \"in\" FROM \"data\"where \"rt\" LIKE '%q' or \"rt\" LIKE '%q, %%' or \"rt\" LIKE '%% %q, %%' "
    "or \"rt\" LIKE '%% %q' ";
const char kEntryById[] = "SELECT \"rt\",\"en\",\"kr\" FROM \"data\"where \"ID\"='%d'";
// Through the index on "in": the affixed-form lookup asks for many words at
// once. %s is the list of quoted words.
const char kHeadwordIds[] = "SELECT \"ID\",\"in\" FROM \"data\" WHERE \"in\" IN (%s) ORDER BY \"ID\"";
const char kEntryByHeadword[] = "SELECT \"rt\",\"en\",\"kr\" FROM \"data\"where \"in\"='%q'";

const char* orEmpty(const char* szWord) { return szWord != nullptr ? szWord : ""; }

const char* requireFormatted(const char* szSql) {
    if (szSql == nullptr) throw CppSQLite3Exception(CPPSQLITE_ERROR, "Cannot compose the SQL text", false);
    return szSql;
}

}  // namespace

DictionaryStore::DictionaryStore(CppSQLite3DB& connection) : db(connection) {}

CppSQLite3Query DictionaryStore::listHeadwords() {
    // In "ID" order, whatever index the file has on "in".
    return db.runQuery("SELECT \"in\" FROM \"data\" ORDER BY \"ID\";");
}

CppSQLite3Query DictionaryStore::searchKorean(const char* szWord) { return runFormatted(kSearchKorean, szWord); }

CppSQLite3Query DictionaryStore::searchEnglish(const char* szWord) { return runFormatted(kSearchEnglish, szWord); }

CppSQLite3Query DictionaryStore::searchRoot(const char* szWord) { return runFormatted(kSearchRoot, szWord); }

CppSQLite3Query DictionaryStore::entryById(int nId) {
    CppSQLite3FormattedText szSql;
    return db.runQuery(requireFormatted(szSql.format(kEntryById, nId)));
}

CppSQLite3Query DictionaryStore::entryByHeadword(const char* szHeadword) {
    return runFormatted(kEntryByHeadword, szHeadword);
}

CppSQLite3Query DictionaryStore::headwordIds(const std::vector<std::string>& words) {
    std::string quotedWords;
    for (const std::string& word : words) {
        CppSQLite3FormattedText szQuoted;
        if (!quotedWords.empty()) quotedWords += ',';
        quotedWords += requireFormatted(szQuoted.format("'%q'", word.c_str()));
    }
    CppSQLite3FormattedText szSql;
    return db.runQuery(requireFormatted(szSql.format(kHeadwordIds, quotedWords.c_str())));
}

CppSQLite3Query DictionaryStore::romanizationPairs() { return db.runQuery("SELECT \"han\",\"rom\" FROM \"h2r\""); }

// The formats name the word up to four times; SQLite's formatter, like
// printf, ignores arguments beyond those the format uses.
CppSQLite3Query DictionaryStore::runFormatted(const char* szFormat, const char* szWord) {
    const char* szText = orEmpty(szWord);
    CppSQLite3FormattedText szSql;
    return db.runQuery(requireFormatted(szSql.format(szFormat, szText, szText, szText, szText)));
}
