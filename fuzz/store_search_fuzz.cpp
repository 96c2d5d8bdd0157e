// The dictionary store's queries with any word: each finds exactly the rows
// that the same condition finds with the word as a bound parameter, so no
// word can change the SQL around it. The rows are made from the input too,
// and a few are built around the word so that the searches find something.
#include <algorithm>
#include <functional>
#include <optional>

#include "app/core/dictionary_store.h"
#include "db/CppSQLite3.h"
#include "fuzz/fuzz_input.h"

namespace {

using Row = std::vector<std::optional<std::string>>;

std::vector<Row> rowsOf(CppSQLite3Query&& query) {
    std::vector<Row> rows;
    for (; !query.atEnd(); query.advance()) {
        Row row;
        for (int i = 0; i < query.columnCount(); ++i) {
            const char* szValue = query.columnText(i);
            row.push_back(szValue ? std::optional<std::string>(szValue) : std::nullopt);
        }
        rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The rows of the SQL with the words bound to ?1, ?2, ...
std::vector<Row> boundRows(CppSQLite3DB& db, const char* szSql, const std::vector<std::string>& words) {
    CppSQLite3Statement statement = db.prepareStatement(szSql);
    for (size_t i = 0; i < words.size(); ++i) statement.bindText(static_cast<int>(i) + 1, words[i].c_str());
    return rowsOf(statement.runQuery());
}

void createEntries(CppSQLite3DB& db, const std::string& word, const std::vector<std::string>& rowTexts) {
    db.runUpdate(
        "CREATE TABLE \"data\"(\"ID\" INTEGER PRIMARY KEY, \"in\" TEXT NOT NULL, \"rt\" TEXT, \"en\" TEXT, \"kr\" "
        "TEXT);"
        "CREATE INDEX \"data_in\" ON \"data\"(\"in\");");
    CppSQLite3Statement insert =
        db.prepareStatement("INSERT INTO \"data\"(\"in\", \"rt\", \"en\", \"kr\") VALUES(?, ?, ?, ?);");
    std::vector<std::vector<std::string>> rows = {
        {word, word, word, word},
        {"a", "x, " + word, word + ", y", "z" + word + "z"},
        {word + "s", "p " + word + ", q", "r " + word, word},
    };
    for (const std::string& text : rowTexts)
        rows.push_back(splitInput(reinterpret_cast<const uint8_t*>(text.data()), text.size(), '\x01', 4));
    for (const std::vector<std::string>& fields : rows) {
        for (int i = 0; i < 4; ++i) insert.bindText(i + 1, fields[static_cast<size_t>(i)].c_str());
        insert.runUpdate();
    }
}

}  // namespace

// Input: the word, then rows separated by NUL, their four fields by 0x01.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> parts = splitInput(data, size, '\0', 9);
    const std::string word = parts[0];
    parts.erase(parts.begin());

    CppSQLite3DB db;
    db.open(":memory:");
    createEntries(db, word, parts);
    DictionaryStore store(db);
    // The affixed-form lookup asks for several words at once.
    const std::vector<std::string> one = {word};
    const std::vector<std::string> several = {word, word.substr(0, word.size() / 2), word + "s"};
    const struct {
        std::function<CppSQLite3Query()> search;
        const char* szBound;
        const std::vector<std::string>& words;
    } searches[] = {
        {[&] { return store.searchKorean(word.c_str()); },
         "SELECT \"in\" FROM \"data\" WHERE \"kr\" LIKE '%' || ?1 || '%'", one},
        {[&] { return store.searchEnglish(word.c_str()); },
         "SELECT \"in\" FROM \"data\" WHERE \"en\" LIKE ?1 OR \"en\" LIKE ?1 || ',%' OR \"en\" LIKE '% ' || ?1 || "
         "', %' OR \"en\" LIKE '% ' || ?1",
         one},
        {[&] { return store.searchRoot(word.c_str()); },
         "SELECT \"in\" FROM \"data\" WHERE \"rt\" LIKE ?1 OR \"rt\" LIKE ?1 || ', %' OR \"rt\" LIKE '% ' || ?1 || "
         "', %' OR \"rt\" LIKE '% ' || ?1",
         one},
        {[&] { return store.entryByHeadword(word.c_str()); },
         "SELECT \"rt\", \"en\", \"kr\" FROM \"data\" WHERE \"in\" = ?1", one},
        {[&] { return store.headwordIds(several); }, "SELECT \"ID\", \"in\" FROM \"data\" WHERE \"in\" IN (?1, ?2, ?3)",
         several},
    };
    for (const auto& s : searches)
        require(rowsOf(s.search()) == boundRows(db, s.szBound, s.words), "the same rows as with bound words");
    return 0;
}
