// The romanization walk under each ANSI code page, over a table of pairs
// made from the input (sides of any length, NULL where a line has no tab)
// and a gloss from the input, as the window holds it.
#include <cstdlib>

#include "app/core/dictionary_store.h"
#include "app/core/romanize.h"
#include "app/core/text.h"
#include "db/CppSQLite3.h"
#include "fuzz/fuzz_input.h"

namespace {

// One pair per line: han TAB rom; a line without a tab has a NULL rom.
void insertPairs(CppSQLite3DB& db, const std::vector<std::string>& lines) {
    db.runUpdate("CREATE TABLE \"h2r\"(\"han\" TEXT, \"rom\" TEXT);");
    CppSQLite3Statement insert = db.prepareStatement("INSERT INTO \"h2r\" VALUES(?, ?);");
    for (const std::string& line : lines) {
        const size_t tab = line.find('\t');
        insert.bindText(1, line.substr(0, tab).c_str());
        if (tab == std::string::npos)
            insert.bindNull(2);
        else
            insert.bindText(2, line.substr(tab + 1).c_str());
        insert.runUpdate();
    }
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t at; (at = text.find('\n', start)) != std::string::npos; start = at + 1)
        lines.push_back(text.substr(start, at - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

// Input: a byte choosing the code page, the gloss in UTF-8, NUL, the pairs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    chooseAnsiCodePage(data[0]);
    const std::vector<std::string> parts = splitInput(data + 1, size - 1, '\0', 2);
    char szGloss[kTextIntermediateUnits];
    utf8ToAnsi(parts[0].c_str(), szGloss, sizeof szGloss);

    CppSQLite3DB db;
    db.open(":memory:");
    insertPairs(db, linesOf(parts[1]));
    DictionaryStore store(db);
    CppSQLite3Query pairs = store.romanizationPairs();
    char* szRomanized = romanize(szGloss, pairs);
    require(szRomanized != nullptr, "memory for the result");
    require(pairs.atEnd(), "every pair walked");
    if (linesOf(parts[1]).empty()) require(std::string(szRomanized) == szGloss, "no pairs: the gloss unchanged");
    std::free(szRomanized);
    return 0;
}
