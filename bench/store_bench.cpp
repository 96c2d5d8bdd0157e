// Every dictionary operation of the program beside its floor, on each file
// given: the same SQL through the bare SQLite C interface in the same run.
//   store_bench NAME=FILE... [--benchmark_...]
// Also the romanization walk over the file's longest gloss, the candidate
// forms of the affixed word, the code-page converters and replaceAll. Ends
// with a table of each operation's time beside its floor and their ratio: the
// two are timed in turns, and the medians are taken (over the repetitions
// too, when they are asked for).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/romanize.h"
#include "app/core/text.h"
#include "app/core/word_forms.h"
#include "bench/bare_sqlite.h"
#include "bench/probe_words.h"
#include "bench/sql_capture.h"
#include "bench/store_operations.h"
#include "db/CppSQLite3.h"

namespace {

// One file under test: the program's connection and a bare one, each warm.
struct Dictionary {
    std::string name;
    CppSQLite3DB db;
    std::unique_ptr<DictionaryStore> store;
    std::unique_ptr<BareConnection> bare;
    ProbeWords words;
    std::string longestGlossAnsi;  // as the window holds it: ANSI, CR LF line breaks
};

struct Free {
    void operator()(char* block) const { std::free(block); }
};
using Block = std::unique_ptr<char, Free>;

std::unique_ptr<Dictionary> openDictionary(const std::string& name, const std::string& path) {
    auto d = std::make_unique<Dictionary>();
    d->name = name;
    d->db.open(path.c_str());
    d->store = std::make_unique<DictionaryStore>(d->db);
    d->bare = std::make_unique<BareConnection>(path);
    d->words = chooseProbeWords(d->db);
    d->longestGlossAnsi = glossAsShown(d->words.longestGloss);
    return d;
}

// Hits must find rows and misses none, or the comparison measures nothing.
void requireExpectedRows(const Dictionary& d, const StoreOperation& op, int rows) {
    const bool miss = std::strstr(op.name, "miss") != nullptr;
    if ((rows == 0) != miss)
        throw std::runtime_error(d.name + " " + op.name + ": " + std::to_string(rows) + " rows, expected " +
                                 (miss ? "none" : "some"));
}

double secondsTaken(const std::function<void()>& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// An operation and its floor timed in turns, each going first every other
// time, so that a busy machine slows both alike.
class PairedTimes {
public:
    // Gives back the operation's time.
    double measure(const std::function<void()>& store, const std::function<void()>& floor) {
        const bool storeFirst = storeTimes.size() % 2 == 0;
        const double first = secondsTaken(storeFirst ? store : floor);
        const double second = secondsTaken(storeFirst ? floor : store);
        storeTimes.push_back(storeFirst ? first : second);
        floorTimes.push_back(storeFirst ? second : first);
        return storeTimes.back();
    }

    void report(benchmark::State& state) const {
        if (storeTimes.empty()) return;
        state.counters["store_us"] = 1e6 * median(storeTimes);
        state.counters["floor_us"] = 1e6 * median(floorTimes);
    }

private:
    std::vector<double> storeTimes, floorTimes;
};

void registerStoreOperation(Dictionary& d, const StoreOperation& op) {
    const int rows = op.run(*d.store, d.words);  // also reads the schema before the capture
    requireExpectedRows(d, op, rows);
    const std::vector<std::string> sql = statementsRunBy([&] { op.run(*d.store, d.words); });
    if (d.bare->run(sql, op.rowsRead) != rows)
        throw std::runtime_error(d.name + " " + op.name + ": the floor read other rows");
    const std::string stem = d.name + "/" + op.name;
    benchmark::RegisterBenchmark(stem.c_str(), [&d, &op, sql](benchmark::State& state) {
        PairedTimes times;
        for (auto _ : state) {
            auto store = [&] { benchmark::DoNotOptimize(op.run(*d.store, d.words)); };
            auto floor = [&] { benchmark::DoNotOptimize(d.bare->run(sql, op.rowsRead)); };
            state.SetIterationTime(times.measure(store, floor));
        }
        times.report(state);
    })->UseManualTime();
    std::printf("%-28s %6d rows; SQL: %s%s\n", stem.c_str(), rows, sql.front().c_str(),
                sql.size() > 1 ? (" (and " + std::to_string(sql.size() - 1) + " more)").c_str() : "");
}

// What runs besides the store: the walk as the Romanize button runs it (the
// pairs' query and the walk), the affixed word's candidate forms, and the
// converters and replaceAll over the longest gloss.
void registerTextOperations(Dictionary& d) {
    const std::string& shown = d.longestGlossAnsi;
    benchmark::RegisterBenchmark((d.name + "/romanize longest gloss").c_str(), [&d, &shown](benchmark::State& state) {
        for (auto _ : state) {
            CppSQLite3Query pairs = d.store->romanizationPairs();
            Block romanized(romanize(shown.c_str(), pairs));
            benchmark::DoNotOptimize(romanized.get());
        }
    })->Unit(benchmark::kMillisecond);
    const std::string& affixed = d.words.affixed;
    benchmark::RegisterBenchmark((d.name + "/wordFormCandidates affixed").c_str(), [&affixed](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(wordFormCandidates(affixed));
    });
    const std::string& utf8 = d.words.longestGloss;
    benchmark::RegisterBenchmark((d.name + "/utf8ToAnsi longest gloss").c_str(), [&utf8](benchmark::State& state) {
        std::vector<char> out(kTextIntermediateUnits);
        for (auto _ : state) benchmark::DoNotOptimize(utf8ToAnsi(utf8.c_str(), out.data(), kTextIntermediateUnits));
    });
    benchmark::RegisterBenchmark((d.name + "/ansiToUtf8 longest gloss").c_str(), [&shown](benchmark::State& state) {
        std::vector<char> out(kTextIntermediateUnits);
        for (auto _ : state) benchmark::DoNotOptimize(ansiToUtf8(shown.c_str(), out.data(), kTextIntermediateUnits));
    });
    benchmark::RegisterBenchmark((d.name + "/replaceAll CR LF by blank").c_str(), [&shown](benchmark::State& state) {
        for (auto _ : state) Block(replaceAll(shown.c_str(), "\r\n", " "));
    });
}

// Collects the medians of each operation and its floor (the median over the
// repetitions when there are several) and prints them side by side at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const auto store = run.counters.find("store_us"), floor = run.counters.find("floor_us");
            if ((single || median) && store != run.counters.end() && floor != run.counters.end())
                times[run.run_name.function_name] = {store->second.value, floor->second.value};
        }
    }

    void printRatios(const std::vector<std::string>& stems) const {
        std::printf("\n%-32s %12s %12s %7s\n", "operation (time per call, us)", "store", "floor", "ratio");
        for (const std::string& stem : stems) {
            const auto found = times.find(stem);
            if (found == times.end()) continue;
            const auto [store, floor] = found->second;
            std::printf("%-32s %12.2f %12.2f %7.3f\n", stem.c_str(), store, floor, store / floor);
        }
    }

private:
    std::map<std::string, std::pair<double, double>> times;  // microseconds: store, floor
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: store_bench NAME=FILE... [--benchmark_...]\n");
        return 2;
    }
    traceNewConnections();
    std::vector<std::unique_ptr<Dictionary>> dictionaries;
    std::vector<std::string> stems;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            const size_t equals = arg.find('=');
            if (equals == std::string::npos) throw std::runtime_error("expected NAME=FILE: " + arg);
            dictionaries.push_back(openDictionary(arg.substr(0, equals), arg.substr(equals + 1)));
            Dictionary& d = *dictionaries.back();
            for (const StoreOperation& op : storeOperations()) {
                registerStoreOperation(d, op);
                stems.push_back(d.name + "/" + op.name);
            }
            registerTextOperations(d);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "store_bench: %s\n", e.what());
        return 1;
    } catch (const CppSQLite3Exception& e) {
        std::fprintf(stderr, "store_bench: %s\n", e.errorMessage());
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(stems);
    benchmark::Shutdown();
    return 0;
}
