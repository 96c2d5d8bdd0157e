#include "app/core/text.h"
#include "tests/port/ansi_code_page.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Hangul syllables in UTF-8 and in code page 949.
const std::string kGaUtf8 = "\xEA\xB0\x80", kGaAnsi = "\xB0\xA1";  // U+AC00
const std::string kNaUtf8 = "\xEB\x82\x98", kNaAnsi = "\xB3\xAA";  // U+B098
const std::string kMarkUtf8 = "\xE2\x99\xAC";                      // U+266C, the line-break mark

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// A destination with guard bytes after destSize, to show nothing is
// written past it.
struct GuardedBuffer {
    static constexpr int kGuard = 16;
    explicit GuardedBuffer(int size) : destSize(size), bytes(static_cast<size_t>(size + kGuard), '#') {}
    char* data() { return bytes.data(); }
    std::string text() const { return std::string(bytes.c_str()); }
    bool guardIntact() const {
        return bytes.compare(static_cast<size_t>(destSize), kGuard, std::string(kGuard, '#')) == 0;
    }
    int destSize;
    std::string bytes;
};

// Hangul and the line-break mark in an ANSI code page that has them.
struct HangulForms {
    UINT codePage;
    std::string ga, na, mark;
};
const HangulForms kKorean949{949, kGaAnsi, kNaAnsi, "\xA2\xDD"};
const HangulForms kUtf8{65001, kGaUtf8, kNaUtf8, kMarkUtf8};

std::string codePageName(const testing::TestParamInfo<HangulForms>& info) {
    return "CodePage" + std::to_string(info.param.codePage);
}

// Tests that hold in every ANSI code page with Hangul.
class HangulCodePage : public testing::TestWithParam<HangulForms> {
protected:
    void SetUp() override {
        if (!AnsiCodePage::available(GetParam().codePage)) GTEST_SKIP() << "code page not selectable here";
        selected = std::make_unique<AnsiCodePage>(GetParam().codePage);
    }
    const HangulForms& forms() const { return GetParam(); }
    std::unique_ptr<AnsiCodePage> selected;
};

struct Owned {
    explicit Owned(char* p) : block(p) {}
    ~Owned() { std::free(block); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    std::string text() const { return block ? std::string(block) : std::string("<null>"); }
    char* block;
};

TEST_P(HangulCodePage, Utf8ToAnsiConvertsHangulAndKeepsTheLineBreakMark) {
    char dest[32];
    EXPECT_TRUE(utf8ToAnsi((kGaUtf8 + kMarkUtf8 + kNaUtf8 + " a").c_str(), dest, sizeof dest));
    EXPECT_EQ(dest, forms().ga + forms().mark + forms().na + " a");
}

TEST(Utf8ToAnsi, EmptyOrAbsentSourceGivesTheEmptyText) {
    char dest[8] = "junk";
    EXPECT_TRUE(utf8ToAnsi("", dest, sizeof dest));
    EXPECT_STREQ(dest, "");
    std::strcpy(dest, "junk");
    EXPECT_TRUE(utf8ToAnsi(nullptr, dest, sizeof dest));
    EXPECT_STREQ(dest, "");
}

// A pair of "h2r" converts into 10 bytes: 8 ANSI bytes fit, 9 do not.
TEST(Utf8ToAnsi, TenByteDestinationTakesEightBytes) {
    struct Case {
        UINT codePage;
        std::string source;
        bool fits;
    } cases[] = {
        {949, repeated(kGaUtf8, 4), true},       {949, repeated(kGaUtf8, 4) + "a", false},
        {949, repeated(kGaUtf8, 5), false},      {65001, repeated(kGaUtf8, 2) + "ab", true},
        {65001, repeated(kGaUtf8, 3), false},    {65001, repeated(kGaUtf8, 2) + "abc", false},
        {1252, "12345678", true},                {1252, "123456789", false},
    };
    for (const Case& c : cases) {
        if (!AnsiCodePage::available(c.codePage)) continue;
        AnsiCodePage selected(c.codePage);
        GuardedBuffer dest(10);
        EXPECT_EQ(utf8ToAnsi(c.source.c_str(), dest.data(), dest.destSize), c.fits) << c.codePage << " " << c.source;
        EXPECT_EQ(dest.text().empty(), !c.fits) << c.source;
        EXPECT_TRUE(dest.guardIntact()) << c.source;
    }
}

TEST(Utf8ToAnsi, SourceBeyondTheIntermediateGivesTheEmptyText) {
    GuardedBuffer dest(4000);
    EXPECT_TRUE(utf8ToAnsi(std::string(1999, 'a').c_str(), dest.data(), dest.destSize));
    EXPECT_EQ(dest.text().size(), 1999u);
    EXPECT_FALSE(utf8ToAnsi(std::string(2000, 'a').c_str(), dest.data(), dest.destSize)) << "2001 units with NUL";
    EXPECT_EQ(dest.text(), "");
    EXPECT_TRUE(dest.guardIntact());
}

TEST_P(HangulCodePage, AnsiToUtf8ConvertsInPlace) {
    char text[100];
    std::strcpy(text, (forms().ga + "x" + forms().na).c_str());
    EXPECT_TRUE(ansiToUtf8(text, text, sizeof text));
    EXPECT_EQ(text, kGaUtf8 + "x" + kNaUtf8);
}

// The Korean search converts its 100-byte search text in place: 99 UTF-8
// bytes fit, 100 do not, in either code page.
TEST_P(HangulCodePage, AnsiToUtf8HundredByteDestinationTakesNinetyNineBytes) {
    struct Case {
        std::string source;
        size_t utf8Bytes;  // 0: does not fit
    } cases[] = {
        {repeated(forms().ga, 33), 99},
        {repeated(forms().ga, 33) + "a", 0},  // 100 bytes of UTF-8
        {repeated(forms().ga, 34), 0},        // 102
        {std::string(99, 'a'), 99},
    };
    for (const Case& c : cases) {
        GuardedBuffer dest(100);
        EXPECT_EQ(ansiToUtf8(c.source.c_str(), dest.data(), dest.destSize), c.utf8Bytes > 0) << c.source.size();
        EXPECT_EQ(dest.text().size(), c.utf8Bytes);
        EXPECT_TRUE(dest.guardIntact());
    }
}

TEST(AnsiToUtf8, EmptyAndOverlongSourcesGiveTheEmptyText) {
    GuardedBuffer dest(8);
    EXPECT_TRUE(ansiToUtf8("", dest.data(), dest.destSize));
    EXPECT_EQ(dest.text(), "");
    GuardedBuffer large(5000);
    EXPECT_FALSE(ansiToUtf8(std::string(2001, 'a').c_str(), large.data(), large.destSize));
    EXPECT_EQ(large.text(), "");
}

// 1252 has no Hangul and no form for the mark: nothing becomes a line
// break, not even the bytes A2 DD ("\xA2\xDD" is a cent sign and a Y with acute).
TEST(Western1252, HangulBecomesQuestionMarksAndNoLineBreakSurvives) {
    REQUIRE_CODE_PAGE(1252);
    char dest[32];
    utf8ToAnsi((kGaUtf8 + kMarkUtf8 + kNaUtf8).c_str(), dest, sizeof dest);
    EXPECT_STREQ(dest, "???");
    Owned expanded(expandLineBreaks(dest));
    EXPECT_EQ(expanded.text(), "???");
    const char westernText[] = "5\xA2\xDD";
    Owned untouched(expandLineBreaks(westernText));
    EXPECT_EQ(untouched.text(), westernText);
    EXPECT_NE(untouched.block, westernText) << "a block of its own for the caller to free";
}

TEST(ReplaceAll, ReplacesLeftmostNonOverlappingOccurrences) {
    struct Case {
        const char *text, *pattern, *replacement, *expected;
    } cases[] = {
        {"aaa", "aa", "b", "ba"},   {"abcabc", "b", "XYZ", "aXYZcaXYZc"},
        {"abcabc", "bc", "", "aa"}, {"xab", "ab", "yz", "xyz"},
        {"xa", "ab", "Q", "xa"},  // ends with the pattern's first byte
        {"", "a", "b", ""},         {"none here", "zz", "y", "none here"},
    };
    for (const Case& c : cases) {
        Owned result(replaceAll(c.text, c.pattern, c.replacement));
        EXPECT_EQ(result.text(), c.expected) << c.text << " / " << c.pattern;
        EXPECT_NE(result.block, c.text);
    }
}

TEST(ReplaceAll, EmptyPatternReturnsTheSameText) {
    const char text[] = "abc";
    EXPECT_EQ(replaceAll(text, "", "x"), text);
}

// Under 949 the trail byte of one syllable and the lead byte of the next
// are no character of the text, so they never match.
TEST(ReplaceAll, MatchesOnlyAtCharacterStartsUnder949) {
    REQUIRE_CODE_PAGE(949);
    const std::string text = kGaAnsi + kNaAnsi + "\xA1\xB3";  // 가나 and a last 2-byte character
    Owned across(replaceAll(text.c_str(), "\xA1\xB3", "!"));
    EXPECT_EQ(across.text(), kGaAnsi + kNaAnsi + "!") << "only the real character at the end";
    Owned whole(replaceAll(text.c_str(), kNaAnsi.c_str(), "na"));
    EXPECT_EQ(whole.text(), kGaAnsi + "na" + "\xA1\xB3");
}

// In UTF-8 neither the continuation bytes of one character nor bytes across
// two characters are a place to match.
TEST(ReplaceAll, MatchesOnlyAtCharacterStartsUnderUtf8) {
    REQUIRE_CODE_PAGE(65001);
    const std::string text = kGaUtf8 + kNaUtf8;  // EA B0 80 EB 82 98
    for (const char* inside : {"\xB0\x80", "\x80\xEB", "\x80\xEB\x82", "\x98"}) {
        Owned result(replaceAll(text.c_str(), inside, "!"));
        EXPECT_EQ(result.text(), text) << "matched inside a character";
    }
    Owned whole(replaceAll(text.c_str(), kNaUtf8.c_str(), "na"));
    EXPECT_EQ(whole.text(), kGaUtf8 + "na");
    const std::string cut = kGaUtf8 + "\xEB\x82";  // a character cut short at the end
    Owned atEnd(replaceAll(cut.c_str(), "\x82", "!"));
    EXPECT_EQ(atEnd.text(), cut);
}

TEST(ReplaceAll, SingleByteCodePageMatchesAtEveryByte) {
    REQUIRE_CODE_PAGE(1252);
    const std::string text = kGaAnsi + kNaAnsi;
    Owned across(replaceAll(text.c_str(), "\xA1\xB3", "!"));
    EXPECT_EQ(across.text(), "\xB0!\xAA");
}

TEST_P(HangulCodePage, ExpandLineBreaksTurnsEachMarkIntoCrLf) {
    struct Case {
        std::string text, expected;
    } cases[] = {
        {forms().ga + forms().mark + forms().na, forms().ga + "\r\n" + forms().na},
        {"word" + forms().mark, "word\r\n"},
        {"no mark", "no mark"},
    };
    for (const Case& c : cases) {
        Owned result(expandLineBreaks(c.text.c_str()));
        EXPECT_EQ(result.text(), c.expected);
    }
}

// Under 949 the bytes A2 DD can stand across two characters: no mark there.
TEST(ExpandLineBreaks, MarkBytesAcrossTwoCharactersStayUnder949) {
    REQUIRE_CODE_PAGE(949);
    Owned result(expandLineBreaks("\xB0\xA2\xDD\xA1"));  // 각 and a Hanja
    EXPECT_EQ(result.text(), "\xB0\xA2\xDD\xA1");
}

// The gloss of an entry as the window shows it: U+266C between two words
// puts them on separate lines.
TEST_P(HangulCodePage, KoreanGlossFromTheFileGetsLineBreaks) {
    char szTrace[2000];
    utf8ToAnsi((kGaUtf8 + kMarkUtf8 + kNaUtf8 + kMarkUtf8).c_str(), szTrace, sizeof szTrace);
    Owned shown(expandLineBreaks(szTrace));
    EXPECT_EQ(shown.text(), forms().ga + "\r\n" + forms().na + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Hangul, HangulCodePage, testing::Values(kKorean949, kUtf8), codePageName);

}  // namespace
