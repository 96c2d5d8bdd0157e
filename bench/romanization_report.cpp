// How well and how fast the romanization table does its work:
//   romanization_report PAIRS.tsv data/romanization-check.txt
// Loads the pairs into an "h2r" table, romanizes every word of the check
// list through the program's walk and prints the share of exact agreement
// with every disagreement, then times one walk over a full-size gloss.
#include "app/core/dictionary_store.h"
#include "app/core/romanize.h"
#include "app/core/text.h"
#include "db/CppSQLite3.h"
#include "tools/dictionary_file.h"
#include "tools/dictionary_source.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr size_t kGlossBytes = 1998;  // the longest gloss the window holds
constexpr int kTimedWalks = 5;

struct CheckWord {
    std::string hangul, latin;
};

// Lines "hangul | latin"; blank lines and '#' comments are skipped.
std::vector<CheckWord> readCheckWords(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(std::string(path) + ": cannot be read");
    std::vector<CheckWord> words;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const size_t bar = line.find(" | ");
        if (bar == std::string::npos)
            throw std::runtime_error(std::string(path) + ":" + std::to_string(number) + ": expected hangul | latin");
        words.push_back({line.substr(0, bar), line.substr(bar + 3)});
    }
    return words;
}

// The walk over an ANSI text, as the window runs it.
std::string walkAnsi(DictionaryStore& store, const char* ansi) {
    CppSQLite3Query pairs = store.romanizationPairs();
    char* result = romanize(ansi, pairs);
    if (result == nullptr) throw std::runtime_error("romanize ran out of memory");
    std::string text = result;
    std::free(result);
    return text;
}

std::string romanizeUtf8(DictionaryStore& store, const std::string& word) {
    char ansi[kTextIntermediateUnits];
    if (!utf8ToAnsi(word.c_str(), ansi, sizeof ansi)) throw std::runtime_error(word + ": does not convert");
    const std::string romanized = walkAnsi(store, ansi);
    char utf8[2 * kTextIntermediateUnits];
    if (!ansiToUtf8(romanized.c_str(), utf8, sizeof utf8)) return "<does not convert back>";
    return utf8;
}

void reportAgreement(DictionaryStore& store, const std::vector<CheckWord>& words) {
    std::vector<std::string> disagreements;
    for (const CheckWord& w : words) {
        const std::string got = romanizeUtf8(store, w.hangul);
        if (got != w.latin) disagreements.push_back(w.hangul + " | " + w.latin + " | " + got);
    }
    const size_t agreed = words.size() - disagreements.size();
    std::printf("agreement: %zu of %zu words (%.1f%%), target at least 97%%\n", agreed, words.size(),
                words.empty() ? 0.0 : 100.0 * static_cast<double>(agreed) / static_cast<double>(words.size()));
    std::printf("disagreements (word | expected | got): %zu\n", disagreements.size());
    for (const std::string& d : disagreements) std::printf("  %s\n", d.c_str());
}

// Dictionary-style senses with the sound changes the table handles.
const char* const kGlossLines[] = {
    "사람이나 동물이 먹을 수 있도록 만든 음식",
    "물건을 사고파는 일을 하는 곳 (예: 시장에 가서 과일을 샀다)",
    "어떤 일을 하기 위하여 미리 계획을 세우고 준비하다",
    "한국어를 배우는 학생들이 많이 읽는 책",
    "비가 많이 와서 길이 막히고 강물이 넘쳤다",
    "좋은 친구와 같이 맛있는 밥을 먹었습니다",
    "국립 박물관에서 옛날 물건들을 보았다",
    "넓은 바다와 높은 산이 있는 아름다운 섬",
    "신라 시대의 왕릉과 독립문을 찾아가는 여행",
    "깨끗하게 씻은 닭고기를 끓는 물에 넣고 삶다",
};

// Senses joined by "\r\n", cut at a character boundary and padded with
// blanks to exactly kGlossBytes bytes of the ANSI code page.
std::string fullSizeGloss() {
    std::string gloss;
    for (size_t i = 0; gloss.size() < kGlossBytes; ++i) {
        char ansi[kTextIntermediateUnits];
        utf8ToAnsi(kGlossLines[i % std::size(kGlossLines)], ansi, sizeof ansi);
        gloss += (i ? "\r\n" : "") + std::string(ansi);
    }
    size_t end = 0;
    while (end < kGlossBytes) {
        const size_t n = static_cast<unsigned char>(gloss[end]) >= 0x80 ? 2 : 1;
        if (end + n > kGlossBytes) break;
        end += n;
    }
    gloss.resize(end);
    gloss.resize(kGlossBytes, ' ');
    return gloss;
}

void reportWalkTime(DictionaryStore& store) {
    const std::string gloss = fullSizeGloss();
    double total = 0, fastest = 0;
    for (int run = 0; run < kTimedWalks; ++run) {
        const auto start = std::chrono::steady_clock::now();
        walkAnsi(store, gloss.c_str());
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        total += ms;
        fastest = run == 0 || ms < fastest ? ms : fastest;
    }
    std::printf("walk over a %zu-byte gloss: %.1f ms (mean of %d; fastest %.1f ms), target under 50 ms\n", gloss.size(),
                total / kTimedWalks, kTimedWalks, fastest);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: romanization_report PAIRS.tsv CHECK.txt\n");
        return 2;
    }
    try {
        CppSQLite3DB db;
        db.open(":memory:");
        createRomanizationTable(db, readPairs(argv[1]));
        DictionaryStore store(db);
        std::printf("h2r rows: %d\n", db.runScalar("SELECT count(*) FROM \"h2r\";"));
        reportAgreement(store, readCheckWords(argv[2]));
        reportWalkTime(store);
        return 0;
    } catch (const CppSQLite3Exception& e) {
        std::fprintf(stderr, "%s\n", e.errorMessage() ? e.errorMessage() : "database failure");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
