/*
 * Builds the table of store operations the benchmarks time, and turns a UTF-8 gloss into the
 * window's text. Each entry holds a name, how bare SQLite should read rows, and a function that
 * runs the query. readEvery and readFirst read every column through a volatile sink so the reads
 * are kept, and return the row count the operation reports.
 */
#include "bench/store_operations.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "app/core/text.h"
#include "app/core/word_family.h"

namespace {

constexpr int kIntegerType = 1;

// Reads every column of the row the cursor stands on, as bare SQLite does.
void readColumns(const CppSQLite3Query& row, volatile size_t& sink) {
    for (int i = 0; i < row.columnCount(); ++i) {
        // Integer columns are summed by value; any other type goes through columnText.
        if (row.columnType(i) == kIntegerType)
            sink += static_cast<size_t>(row.columnInt(i));
        else
            sink += reinterpret_cast<size_t>(row.columnText(i));
    }
}

int readEvery(CppSQLite3Query rows) {
    volatile size_t sink = 0;
    int count = 0;
    // The count moves with each row, so an empty result gives 0.
    for (; !rows.atEnd(); rows.advance(), ++count) readColumns(rows, sink);
    return count;
}

int readFirst(CppSQLite3Query rows) {
    // A lookup reads only its first row, so it reports 1 or 0 however many rows match.
    if (rows.atEnd()) return 0;
    volatile size_t sink = 0;
    readColumns(rows, sink);
    return 1;
}

const char* text(const std::string& word) { return word.c_str(); }

}  // namespace

std::string glossAsShown(const std::string& utf8Gloss) {
    std::vector<char> ansi(kTextIntermediateUnits);
    // Fails when the ANSI text does not fit in kTextIntermediateUnits.
    if (!utf8ToAnsi(utf8Gloss.c_str(), ansi.data(), static_cast<int>(ansi.size())))
        throw std::runtime_error("a gloss does not fit the window's buffer");
    // The block with expanded line breaks is freed here once copied into the result; null is taken
    // as an allocation failure.
    const std::unique_ptr<char, void (*)(void*)> shown(expandLineBreaks(ansi.data()), std::free);
    if (!shown) throw std::runtime_error("out of memory");
    return shown.get();
}

const std::vector<StoreOperation>& storeOperations() {
    using W = const ProbeWords&;
    using S = DictionaryStore&;
    // Built once on the first call, so references to the entries stay valid. A name containing
    // "miss" makes store_bench expect no rows. The affixed lookup reports 1 when wordFamilyId
    // finds a nonzero id.
    static const std::vector<StoreOperation> operations = {
        {"listHeadwords", RowsRead::kEvery, [](S s, W) { return readEvery(s.listHeadwords()); }},
        {"searchKorean hit", RowsRead::kEvery, [](S s, W w) { return readEvery(s.searchKorean(text(w.korean))); }},
        {"searchKorean miss", RowsRead::kEvery, [](S s, W w) { return readEvery(s.searchKorean(text(w.koreanMiss))); }},
        {"searchEnglish hit", RowsRead::kEvery, [](S s, W w) { return readEvery(s.searchEnglish(text(w.english))); }},
        {"searchEnglish miss", RowsRead::kEvery, [](S s, W w) { return readEvery(s.searchEnglish(text(w.wordMiss))); }},
        {"searchRoot hit", RowsRead::kEvery, [](S s, W w) { return readEvery(s.searchRoot(text(w.root))); }},
        {"searchRoot miss", RowsRead::kEvery, [](S s, W w) { return readEvery(s.searchRoot(text(w.wordMiss))); }},
        {"entryById", RowsRead::kFirst, [](S s, W w) { return readFirst(s.entryById(w.id)); }},
        {"entryByHeadword", RowsRead::kFirst, [](S s, W w) { return readFirst(s.entryByHeadword(text(w.headword))); }},
        {"headwordIds", RowsRead::kFirst, [](S s, W w) { return readFirst(s.headwordIds({w.headword})); }},
        {"affixed lookup", RowsRead::kFirst, [](S s, W w) { return wordFamilyId(s, w.affixed.c_str()) != 0 ? 1 : 0; }},
    };
    return operations;
}
