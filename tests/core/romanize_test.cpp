#include "app/core/romanize.h"

#include "app/core/dictionary_store.h"
#include "app/core/text.h"
#include "db/CppSQLite3.h"
#include "tests/port/ansi_code_page.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pair = std::pair<const char*, const char*>;  // "han", "rom" in UTF-8; null for NULL

// Syllables in UTF-8.
#define GA_U8 "\xEA\xB0\x80"
#define NA_U8 "\xEB\x82\x98"
#define DA_U8 "\xEB\x8B\xA4"

// The walk in each ANSI code page that has Hangul: 949 and UTF-8.
class RomanizeTest : public testing::TestWithParam<UINT> {
protected:
    void SetUp() override {
        if (!AnsiCodePage::available(GetParam())) GTEST_SKIP() << "code page not selectable here";
        codePage = std::make_unique<AnsiCodePage>(GetParam());
        db.open(":memory:");
        db.runUpdate("CREATE TABLE \"h2r\"(\"han\" TEXT, \"rom\" TEXT);");
    }

    void addPairs(const std::vector<Pair>& pairs) {
        CppSQLite3Statement insert = db.prepareStatement("INSERT INTO \"h2r\" VALUES(?, ?);");
        for (const Pair& p : pairs) {
            bindTextOrNull(insert, 1, p.first);
            bindTextOrNull(insert, 2, p.second);
            insert.runUpdate();
        }
    }

    // A UTF-8 text as the window holds it: in the ANSI code page.
    static std::string ansi(const std::string& utf8) {
        char text[kTextIntermediateUnits];
        EXPECT_TRUE(utf8ToAnsi(utf8.c_str(), text, sizeof text));
        return text;
    }

    std::string romanized(const std::string& gloss) { return romanizedAnsi(ansi(gloss).c_str()); }

    std::string romanizedAnsi(const char* gloss) {
        CppSQLite3Query pairs = store.romanizationPairs();
        char* result = romanize(gloss, pairs);
        EXPECT_NE(result, nullptr);
        EXPECT_NE(result, gloss) << "the caller always owns and frees the result";
        EXPECT_TRUE(pairs.atEnd());
        std::string text = result ? result : "<null>";
        std::free(result);
        return text;
    }

    std::unique_ptr<AnsiCodePage> codePage;
    CppSQLite3DB db;
    DictionaryStore store{db};
};

TEST_P(RomanizeTest, EmptyTableGivesTheGlossUnchanged) {
    EXPECT_EQ(romanized(GA_U8 "\r\n" NA_U8), ansi(GA_U8 "\r\n" NA_U8));
    EXPECT_EQ(romanized(""), "");
}

TEST_P(RomanizeTest, WalksThePairsInTableOrder) {
    addPairs({{GA_U8 NA_U8, "X"}, {GA_U8, "ga"}, {NA_U8, "na"}});
    EXPECT_EQ(romanized(GA_U8 NA_U8 GA_U8), "Xga") << "the earlier pair takes its bytes first";
    EXPECT_EQ(romanized(GA_U8 "\r\n" NA_U8), "ga\r\nna") << "line breaks survive";
    EXPECT_EQ(romanized(DA_U8 " " GA_U8), ansi(DA_U8) + " ga") << "Hangul without a pair stays";
}

TEST_P(RomanizeTest, LaterPairsSeeWhatEarlierOnesWrote) {
    addPairs({{GA_U8, NA_U8}, {NA_U8, "na"}});
    EXPECT_EQ(romanized(GA_U8), "na");
}

TEST_P(RomanizeTest, EmptyHanIsSkippedAndEmptyRomDeletes) {
    addPairs({{"", "zz"}, {nullptr, "zz"}, {NA_U8, ""}, {DA_U8, nullptr}, {GA_U8, "ga"}});
    EXPECT_EQ(romanized(GA_U8 NA_U8 DA_U8 GA_U8), "gaga");
}

// Each side of a pair has room for 8 bytes in the ANSI code page: five
// syllables fit in neither code page, two syllables and two letters in both.
TEST_P(RomanizeTest, PairsTooLongForTheirBuffersAreSkipped) {
    addPairs({{GA_U8 GA_U8 GA_U8 GA_U8 GA_U8, "x"},
              {NA_U8, "abcdefghi"},
              {GA_U8 GA_U8 "ab", "abcdefgh"},
              {GA_U8, "g"}});
    EXPECT_EQ(romanized(GA_U8 GA_U8 GA_U8 GA_U8 GA_U8 GA_U8 GA_U8 "ab" NA_U8), "gggggabcdefgh" + ansi(NA_U8));
}

TEST_P(RomanizeTest, RepeatedWalksGiveTheSameText) {
    addPairs({{GA_U8, "ga"}});
    const std::string gloss = ansi(GA_U8 GA_U8);
    EXPECT_EQ(romanizedAnsi(gloss.c_str()), "gaga");
    EXPECT_EQ(romanizedAnsi(gloss.c_str()), "gaga");
    EXPECT_EQ(gloss, ansi(GA_U8 GA_U8));
}

// Under 949 a pair never matches the trail byte of one character with the
// lead byte of the next: 같 (B0 B0) and the middle dot (A1 A4) hold the
// bytes of 가 (B0 A1) across their boundary.
TEST_P(RomanizeTest, MatchesWholeCharactersOnly) {
    addPairs({{GA_U8, "ga"}, {"\xEA\xB0\x99", "gat"}});
    EXPECT_EQ(romanized("\xEA\xB0\x99\xC2\xB7" GA_U8), "gat" + ansi("\xC2\xB7") + "ga");
}

INSTANTIATE_TEST_SUITE_P(CodePages, RomanizeTest, testing::Values(949u, 65001u), codePageTestName);

}  // namespace
