// The floor of the Wine benchmark: what Torvasel.exe does for each measured
// action, with the same SQLite and the same SQL, and no window.
//   sqlite_floor OUTPUT
// Run in the folder of dz.vrdb, as Torvasel.exe is. Writes "floor NAME VALUE"
// lines to OUTPUT: the time from its own creation to the read headword list,
// each operation (median of three), the romanization walk over the longest
// gloss, and its memory after 10 and after 1,000 entry lookups.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/romanize.h"
#include "app/core/text.h"
#include "bench/bare_sqlite.h"
#include "bench/probe_words.h"
#include "bench/sql_capture.h"
#include "bench/store_operations.h"
#include "bench/win_measure.h"
#include "db/CppSQLite3.h"

namespace {

const char kDictionaryFile[] = "dz.vrdb";
const char kWho[] = "floor";
constexpr int kFewLookups = 10;
constexpr int kManyLookups = 1000;

const StoreOperation& operationNamed(const char* name) {
    for (const StoreOperation& op : storeOperations())
        if (std::string(op.name) == name) return op;
    throw std::runtime_error(std::string("no operation ") + name);
}

// The SQL an operation runs, caught from the program's store; the first run
// also reads the schema.
std::vector<std::string> sqlOf(DictionaryStore& store, const ProbeWords& words, const StoreOperation& op) {
    op.run(store, words);
    return statementsRunBy([&] { op.run(store, words); });
}

// The walk as the Romanize button runs it, on the gloss as the window holds it.
void romanizeGloss(DictionaryStore& store, const std::string& shownGloss) {
    CppSQLite3Query pairs = store.romanizationPairs();
    std::free(romanize(shownGloss.c_str(), pairs));
}

class Floor {
public:
    explicit Floor(FILE* output) : out(output) {}

    void run() {
        startToList();
        words = chooseProbeWords(db);
        for (const StoreOperation& op : storeOperations()) {
            const std::vector<std::string> sql = sqlOf(store, words, op);
            printFigure(out, kWho, op.name, medianMilliseconds([&] { bare.run(sql, op.rowsRead); }));
        }
        const std::string shown = glossAsShown(words.longestGloss);
        printFigure(out, kWho, "romanize", medianMilliseconds([&] { romanizeGloss(store, shown); }));
        lookUpEntries();
    }

private:
    // Less the time taken to open the program's connection and catch the SQL,
    // which the program does not spend.
    void startToList() {
        const double catchStart = millisecondsNow();
        traceNewConnections();
        db.open(kDictionaryFile);
        const StoreOperation& list = operationNamed("listHeadwords");
        const std::vector<std::string> sql = sqlOf(store, words, list);
        const double catching = millisecondsNow() - catchStart;
        const int rows = bare.run(sql, list.rowsRead);
        printFigure(out, kWho, "start_to_list", millisecondsSinceCreation(GetCurrentProcess()) - catching);
        printFigure(out, kWho, "list_rows", rows);
    }

    void lookUpEntries() {
        const StoreOperation& byId = operationNamed("entryById");
        for (int i = 0; i < kManyLookups; ++i) {
            ProbeWords entry = words;
            entry.id = 1 + static_cast<int>((i * 7919LL) % words.entries);
            // The SQL of each lookup is caught afresh (it names the "ID") from the warm store.
            bare.run(statementsRunBy([&] { byId.run(store, entry); }), byId.rowsRead);
            if (i + 1 == kFewLookups) printMemory(out, kWho, "after_10_lookups", memoryUse(GetCurrentProcess()));
        }
        const MemoryUse use = memoryUse(GetCurrentProcess());
        printMemory(out, kWho, "after_1000_lookups", use);
        printFigure(out, kWho, "peak_working_set_mb", use.peakWorkingSet);
    }

    FILE* out;
    BareConnection bare{kDictionaryFile};
    // The program's own connection, only to catch the SQL it runs.
    CppSQLite3DB db;
    DictionaryStore store{db};
    ProbeWords words;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sqlite_floor OUTPUT\n");
        return 2;
    }
    FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::fprintf(stderr, "sqlite_floor: cannot write %s\n", argv[1]);
        return 1;
    }
    int status = 1;
    try {
        Floor(out).run();
        status = 0;
    } catch (const CppSQLite3Exception& e) {
        std::fprintf(stderr, "sqlite_floor: %s\n", e.errorMessage());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sqlite_floor: %s\n", e.what());
    }
    std::fclose(out);
    return status;
}
