// How fast the layer walks, reads and fetches a dictionary-sized table.
#include <benchmark/benchmark.h>

#include <string>

#include "db/CppSQLite3.h"

namespace {

// A table shaped like the dictionary's, with nRows entries in headword order.
void fillDictionary(CppSQLite3DB& db, int nRows) {
    db.runUpdate("create table data(ID integer primary key, \"in\" text, rt text, en text, kr text)");
    // One transaction around every insert, so the rows are not committed one by one.
    db.runUpdate("begin");
    // One prepared statement is rebound with new values for each row; parameter numbers start at
    // 1.
    CppSQLite3Statement insert = db.prepareStatement("insert into data values(?, ?, ?, ?, ?)");
    for (int i = 0; i < nRows; ++i) {
        // Adding 100000 gives every headword the same length and keeps text order equal to ID
        // order: i = 0 gives "kata100000", i = 5 gives "kata100005".
        const std::string word = "kata" + std::to_string(100000 + i);
        insert.bindInt(1, i + 1);
        insert.bindText(2, word.c_str());
        insert.bindText(3, "kata");
        insert.bindText(4, "word, term");
        insert.bindText(5, "\xEB\x82\xB1\xEB\xA7\x90");
        insert.runUpdate();
    }
    db.runUpdate("commit");
}

void BM_WalkHeadwords(benchmark::State& state) {
    CppSQLite3DB db;
    // Each benchmark builds its own in-memory database, and the fill runs before the timed loop.
    db.open(":memory:");
    fillDictionary(db, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        size_t nBytes = 0;
        // The query runs afresh on each iteration, and each headword's length is summed so that
        // its text is really read.
        for (CppSQLite3Query q = db.runQuery("select \"in\" from data order by ID"); !q.atEnd(); q.advance()) {
            nBytes += std::char_traits<char>::length(q.columnText(0));
        }
        benchmark::DoNotOptimize(nBytes);
    }
    // Items are rows walked: range(0) rows for each iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WalkHeadwords)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadColumnsByName(benchmark::State& state) {
    CppSQLite3DB db;
    db.open(":memory:");
    fillDictionary(db, 1000);
    for (auto _ : state) {
        for (CppSQLite3Query q = db.runQuery("select * from data"); !q.atEnd(); q.advance()) {
            // The column is looked up by name on every row, and that lookup is what this measures.
            benchmark::DoNotOptimize(q.columnText("kr"));
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ReadColumnsByName);

void BM_FetchTable(benchmark::State& state) {
    CppSQLite3DB db;
    db.open(":memory:");
    fillDictionary(db, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The whole result is copied into memory on each iteration.
        CppSQLite3Table table = db.fetchTable("select * from data");
        benchmark::DoNotOptimize(table.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FetchTable)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PreparedInsert(benchmark::State& state) {
    for (auto _ : state) {
        // The database is made inside the loop, so the time covers opening, creating the table and
        // filling it, and each iteration starts empty, so the create statement does not meet an
        // existing table.
        CppSQLite3DB db;
        db.open(":memory:");
        fillDictionary(db, static_cast<int>(state.range(0)));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PreparedInsert)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
