// The generated romanization pairs, run through the program's own walk.
#include "tools/romanization_table.h"

#include "app/core/dictionary_store.h"
#include "app/core/romanize.h"
#include "app/core/text.h"
#include "db/CppSQLite3.h"
#include "tests/port/ansi_code_page.h"
#include "tools/dictionary_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kPairBytes = 8;            // what the walk's pair buffers hold
constexpr int kSyllablesPerGloss = 400;  // up to 4 ANSI bytes each with its blank: within one gloss

// The generated pairs through the walk in each ANSI code page with Hangul:
// the same Latin text under 949 and UTF-8.
class RomanizationTable : public testing::TestWithParam<UINT> {
protected:
    // Skipping here keeps the test body from running. The AnsiCodePage member keeps the chosen
    // code page in force for the whole test, and it is restored when the fixture is destroyed. The
    // table is created inside a single transaction.
    void SetUp() override {
        if (!AnsiCodePage::available(GetParam())) GTEST_SKIP() << "code page not selectable here";
        codePage = std::make_unique<AnsiCodePage>(GetParam());
        db.open(":memory:");
        db.runUpdate("BEGIN;");
        createRomanizationTable(db, pairs);
        db.runUpdate("COMMIT;");
    }

    // UTF-8 text through the walk, as the window shows it.
    std::string romanized(const std::string& utf8) {
        // romanize works on ANSI text, so the UTF-8 input is converted first; input that does not
        // fit kTextIntermediateUnits fails the expectation.
        char ansi[kTextIntermediateUnits];
        EXPECT_TRUE(utf8ToAnsi(utf8.c_str(), ansi, sizeof ansi));
        CppSQLite3Query walk = store.romanizationPairs();
        // The caller owns the result and releases it with std::free; a null result is shown as
        // "<null>" so the comparison fails readably.
        char* result = romanize(ansi, walk);
        std::string text = result ? result : "<null>";
        std::free(result);
        return text;
    }

    // Members are built in declaration order, so db exists before store, which is constructed from
    // it.
    const std::vector<RomanizationPair> pairs = romanizationTable();
    std::unique_ptr<AnsiCodePage> codePage;
    CppSQLite3DB db;
    DictionaryStore store{db};
};

// Only lowercase ASCII letters pass; an empty word, a digit or a non-ASCII byte fails, whether
// char is signed or not.
bool isLatinWord(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < 'a' || c > 'z') return false;
    return true;
}

// Encodes U+AC00 + index as three UTF-8 bytes. For index 0, 0xAC00 gives 0xE0|0xA = 0xEA,
// 0x80|0x30 = 0xB0 and 0x80|0x00 = 0x80. The last index, 11171, gives 0xD7A3, which is still three
// bytes.
std::string syllable(int index) {
    const char32_t c = 0xAC00 + index;
    return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))};
}

// A pair the walk skips or mangles would silently leave Hangul or marks.
TEST_P(RomanizationTable, EveryPairFitsThePairBuffersAndSurvivesTheCodePage) {
    for (const RomanizationPair& p : pairs) {
        EXPECT_FALSE(p.han.empty()) << "rom " << p.rom;
        for (const std::string* side : {&p.han, &p.rom}) {
            char ansi[kPairBytes + 2];  // the walk's buffer: 8 bytes and two NULs
            char back[4 * kPairBytes];
            ASSERT_TRUE(utf8ToAnsi(side->c_str(), ansi, sizeof ansi)) << *side << " is over 8 bytes";
            // Converting back and comparing catches characters the code page replaced with a
            // fallback.
            ASSERT_TRUE(ansiToUtf8(ansi, back, sizeof back));
            EXPECT_EQ(back, *side) << "the code page has no form for it";
        }
    }
}

TEST_P(RomanizationTable, EverySyllableAloneBecomesLatinLetters) {
    constexpr int kSyllables = 11172;
    // Syllables are romanized in glosses of 400, so 27 full glosses are followed by one of 372,
    // which std::min caps.
    for (int first = 0; first < kSyllables; first += kSyllablesPerGloss) {
        const int last = std::min(first + kSyllablesPerGloss, kSyllables);
        std::string gloss;
        for (int i = first; i < last; ++i) gloss += syllable(i) + " ";
        // The output is split on blanks, so the i-th word must belong to the i-th syllable; a
        // dropped syllable shifts the rest, and the last one then fails the ASSERT.
        std::istringstream words(romanized(gloss));
        std::string word;
        for (int i = first; i < last; ++i) {
            ASSERT_TRUE(words >> word) << syllable(i) << " vanished";
            EXPECT_TRUE(isLatinWord(word)) << syllable(i) << " -> " << word;
        }
    }
}

// Each case is a whole word, so the expected Latin depends on neighbouring syllables and not only
// on each syllable's own pair; the last case also keeps the blank between two words.
TEST_P(RomanizationTable, WordsSoundAsTheRulesSay) {
    const struct {
        const char* hangul;
        const char* latin;
    } cases[] = {
        {"한국어", "hangugeo"}, {"종로", "jongno"},
        {"국물", "gungmul"},    {"백리", "baengni"},
        {"신라", "silla"},      {"설날", "seollal"},
        {"좋다", "jota"},       {"놓고", "noko"},
        {"잡혀", "japyeo"},     {"같이", "gachi"},
        {"굳이", "guji"},       {"굳히다", "guchida"},
        {"학교", "hakgyo"},     {"좋아", "joa"},
        {"닭", "dak"},          {"읽다", "ikda"},
        {"읽고", "ilgo"},       {"앉아", "anja"},
        {"밟다", "bapda"},      {"의사", "uisa"},
        {"무늬", "munui"},      {"묵호", "mukho"},
        {"않는", "anneun"},     {"독립", "dongnip"},
        {"합리", "hamni"},      {"같이 가요", "gachi gayo"},
    };
    for (const auto& c : cases) EXPECT_EQ(romanized(c.hangul), c.latin) << c.hangul;
}

// Runs each test under 949 and under 65001, named CodePage949 and CodePage65001; under Windows,
// only the process's own code page runs and the other test skips.
INSTANTIATE_TEST_SUITE_P(CodePages, RomanizationTable, testing::Values(949u, 65001u), codePageTestName);

}  // namespace
