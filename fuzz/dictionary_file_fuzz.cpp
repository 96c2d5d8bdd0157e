// Any bytes as the dictionary file: the start-up check that Torvasel.exe
// runs, then, when the file passes, every read the window makes of it.
// Damaged files must fail with CppSQLite3Exception and nothing worse.
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "app/core/dictionary_check.h"
#include "app/core/dictionary_store.h"
#include "app/core/romanize.h"
#include "db/CppSQLite3.h"
#include "fuzz/fuzz_input.h"

namespace {

const std::string& filePath() {
    static const std::string path = "/tmp/torvasel-fuzz-" + std::to_string(getpid()) + ".vrdb";
    return path;
}

void readAll(CppSQLite3Query&& rows) {
    for (; !rows.atEnd(); rows.advance())
        for (int i = 0; i < rows.columnCount(); ++i) rows.columnText(i);
}

// What the window reads: the headword list, entries by "ID" and by
// headword, the searches and the romanization pairs.
void readAsTheWindowDoes(CppSQLite3DB& db) {
    DictionaryStore store(db);
    std::string firstHeadword;
    {
        CppSQLite3Query headwords = store.listHeadwords();
        if (!headwords.atEnd() && headwords.columnText(0) != nullptr) firstHeadword = headwords.columnText(0);
        readAll(std::move(headwords));
    }
    readAll(store.entryById(1));
    readAll(store.entryByHeadword(firstHeadword.c_str()));
    readAll(store.headwordIds({firstHeadword, "a"}));
    readAll(store.searchKorean("\xEA\xB0\x80"));
    readAll(store.searchEnglish("a"));
    readAll(store.searchRoot("a"));
    if (!db.hasTable("h2r")) return;
    CppSQLite3Query pairs = store.romanizationPairs();
    std::free(romanize("\xB0\xA1\xB3\xAA", pairs));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream(filePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    CppSQLite3DB db;
    const DictionaryCheck check = openDictionaryFile(db, filePath().c_str());
    if (check.fault == DictionaryFault::kNone) {
        try {
            readAsTheWindowDoes(db);
        } catch (const CppSQLite3Exception&) {
            // A damaged page: the window reports it.
        }
    } else {
        require(!check.detail.empty(), "every fault says what is wrong");
    }
    db.close();
    std::remove(filePath().c_str());
    return 0;
}
