// How many words of a sample, typed in their affixed forms, the Indonesian
// search finds, and how long a failed-then-stripped lookup takes:
//   affixed_report DZ.VRDB SAMPLE.TXT
// The sample has one "word | root" a line ('#' lines are comments). A word
// counts as found when, as in the window, a headword begins with it (any
// case; the first in "ID" order) or one of its word forms is a headword; it
// counts as found in its family when that headword is the root or names it
// among its root words.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/core/dictionary_store.h"
#include "app/core/word_family.h"
#include "db/CppSQLite3.h"

namespace {

struct Headword {
    std::string in, rt;
};

struct SampleWord {
    std::string word, root;
};

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::vector<Headword> readHeadwords(CppSQLite3DB& db) {
    std::vector<Headword> headwords;
    for (CppSQLite3Query q = db.runQuery("SELECT \"in\", \"rt\" FROM \"data\" ORDER BY \"ID\""); !q.atEnd();
         q.advance())
        headwords.push_back({q.columnString(0), q.columnString(1)});
    return headwords;
}

std::vector<SampleWord> readSample(const char* path) {
    std::vector<SampleWord> sample;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const size_t bar = line.find(" | ");
        if (line.empty() || line[0] == '#' || bar == std::string::npos) continue;
        sample.push_back({line.substr(0, bar), line.substr(bar + 3)});
    }
    return sample;
}

// The list box's prefix search: the first row that begins with the text.
std::optional<size_t> findByPrefix(const std::vector<Headword>& headwords, const std::string& word) {
    const std::string prefix = lower(word);
    for (size_t i = 0; i < headwords.size(); ++i)
        if (lower(headwords[i].in).compare(0, prefix.size(), prefix) == 0) return i;
    return std::nullopt;
}

std::optional<size_t> findWordFamily(DictionaryStore& store, const std::string& word) {
    const int nId = wordFamilyId(store, word.c_str());
    if (nId == 0) return std::nullopt;
    return static_cast<size_t>(nId - 1);
}

bool namesRoot(const Headword& h, const std::string& root) {
    return h.in == root || (", " + h.rt + ",").find(" " + root + ",") != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: affixed_report DZ.VRDB SAMPLE.TXT\n");
        return 2;
    }
    CppSQLite3DB db;
    db.open(argv[1]);
    DictionaryStore store(db);
    const std::vector<Headword> headwords = readHeadwords(db);
    const std::vector<SampleWord> sample = readSample(argv[2]);

    int nFound = 0, nInFamily = 0, nStripped = 0;
    std::chrono::duration<double, std::micro> strippedTime{0};
    std::vector<std::string> misses;
    for (const SampleWord& s : sample) {
        std::optional<size_t> row = findByPrefix(headwords, s.word);
        if (!row) {
            const auto start = std::chrono::steady_clock::now();
            row = findWordFamily(store, s.word);
            strippedTime += std::chrono::steady_clock::now() - start;
            ++nStripped;
        }
        if (row) ++nFound;
        if (row && namesRoot(headwords[*row], s.root))
            ++nInFamily;
        else
            misses.push_back(s.word + " -> " + (row ? headwords[*row].in : std::string("(nothing)")));
    }
    const double nWords = static_cast<double>(sample.size());
    std::printf("dictionary: %zu headwords; sample: %zu words\n", headwords.size(), sample.size());
    std::printf("found: %d (%.1f%%); found in the word's family: %d (%.1f%%)\n", nFound, 100.0 * nFound / nWords,
                nInFamily, 100.0 * nInFamily / nWords);
    if (nStripped > 0)
        std::printf("failed-then-stripped lookups: %d, %.1f us each on average (word forms and their queries)\n",
                    nStripped, strippedTime.count() / nStripped);
    std::printf("not found in the family (%zu):\n", misses.size());
    for (const std::string& m : misses) std::printf("  %s\n", m.c_str());
    return 0;
}
