// The program's dictionary operations as the benchmarks run them: each reads
// what the window reads of its result (every row of a list, the first row of
// a lookup) and gives back the rows read.
#pragma once

#include <string>
#include <vector>

#include "app/core/dictionary_store.h"
#include "bench/bare_sqlite.h"
#include "bench/probe_words.h"

struct StoreOperation {
    const char* name;
    RowsRead rowsRead;
    int (*run)(DictionaryStore& store, const ProbeWords& words);
};

// listHeadwords, each search with a hit and a miss, entryById,
// entryByHeadword, headwordIds and the affixed-form lookup.
const std::vector<StoreOperation>& storeOperations();

// A Korean gloss of the file as the window holds it: in the ANSI code page,
// CR LF line breaks. Throws std::runtime_error when it does not fit.
std::string glossAsShown(const std::string& utf8Gloss);
