#include "app/core/romanize.h"

#include "app/core/dictionary_store.h"
#include "db/CppSQLite3.h"
#include "tests/port/ansi_code_page.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pair = std::pair<const char*, const char*>;  // "han", "rom" in UTF-8; null for NULL

// Syllables in UTF-8 and in code page 949.
#define GA_U8 "\xEA\xB0\x80"
#define NA_U8 "\xEB\x82\x98"
#define DA_U8 "\xEB\x8B\xA4"
#define GA_949 "\xB0\xA1"
#define NA_949 "\xB3\xAA"
#define DA_949 "\xB4\xD9"

class RomanizeTest : public testing::Test {
protected:
    void SetUp() override {
        if (!AnsiCodePage::available(949)) GTEST_SKIP() << "needs ANSI code page 949";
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

    std::string romanized(const char* gloss) {
        CppSQLite3Query pairs = store.romanizationPairs();
        char* result = romanize(gloss, pairs);
        EXPECT_NE(result, nullptr);
        EXPECT_NE(result, gloss) << "the caller always owns and frees the result";
        EXPECT_TRUE(pairs.atEnd());
        std::string text = result ? result : "<null>";
        std::free(result);
        return text;
    }

    AnsiCodePage korean{949};
    CppSQLite3DB db;
    DictionaryStore store{db};
};

TEST_F(RomanizeTest, EmptyTableGivesTheGlossUnchanged) {
    EXPECT_EQ(romanized(GA_949 "\r\n" NA_949), GA_949 "\r\n" NA_949);
    EXPECT_EQ(romanized(""), "");
}

TEST_F(RomanizeTest, WalksThePairsInTableOrder) {
    addPairs({{GA_U8 NA_U8, "X"}, {GA_U8, "ga"}, {NA_U8, "na"}});
    EXPECT_EQ(romanized(GA_949 NA_949 GA_949), "Xga") << "the earlier pair takes its bytes first";
    EXPECT_EQ(romanized(GA_949 "\r\n" NA_949), "ga\r\nna") << "line breaks survive";
    EXPECT_EQ(romanized(DA_949 " " GA_949), DA_949 " ga") << "Hangul without a pair stays";
}

TEST_F(RomanizeTest, LaterPairsSeeWhatEarlierOnesWrote) {
    addPairs({{GA_U8, NA_U8}, {NA_U8, "na"}});
    EXPECT_EQ(romanized(GA_949), "na");
}

TEST_F(RomanizeTest, EmptyHanIsSkippedAndEmptyRomDeletes) {
    addPairs({{"", "zz"}, {nullptr, "zz"}, {NA_U8, ""}, {DA_U8, nullptr}, {GA_U8, "ga"}});
    EXPECT_EQ(romanized(GA_949 NA_949 DA_949 GA_949), "gaga");
}

// Each side of a pair has room for 8 bytes in the ANSI code page.
TEST_F(RomanizeTest, PairsTooLongForTheirBuffersAreSkipped) {
    addPairs({{GA_U8 GA_U8 GA_U8 GA_U8 GA_U8, "x"},
              {NA_U8, "abcdefghi"},
              {GA_U8 GA_U8 GA_U8 GA_U8, "abcdefgh"},
              {GA_U8, "g"}});
    EXPECT_EQ(romanized(GA_949 GA_949 GA_949 GA_949 GA_949 NA_949), "abcdefghg" NA_949);
}

// Under 949 a pair never matches the trail byte of one character with the
// lead byte of the next: 같 (B0 B0) and the middle dot (A1 A4) hold the
// bytes of 가 (B0 A1) across their boundary.
TEST_F(RomanizeTest, MatchesWholeCharactersOnly) {
    addPairs({{GA_U8, "ga"}, {"\xEA\xB0\x99", "gat"}});
    EXPECT_EQ(romanized("\xB0\xB0\xA1\xA4" GA_949), "gat\xA1\xA4ga");
}

TEST_F(RomanizeTest, RepeatedWalksGiveTheSameText) {
    addPairs({{GA_U8, "ga"}});
    const char gloss[] = GA_949 GA_949;
    EXPECT_EQ(romanized(gloss), "gaga");
    EXPECT_EQ(romanized(gloss), "gaga");
    EXPECT_STREQ(gloss, GA_949 GA_949);
}

}  // namespace
