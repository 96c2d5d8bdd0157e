// What the text functions expect of the platform's code-page conversion.
// The same cases run against the native stand-in and, under Wine, against
// the real kernel32 functions.
#include "app/port/code_page.h"
#include "tests/port/ansi_code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Converts into a zeroed 16-unit buffer and keeps exactly the n units the call reports. A failing
// call (n of 0) therefore yields an empty string, and a length of -1 keeps the converted
// terminating NUL as a unit of the result.
std::u16string wide(UINT codePage, const char* source, int length) {
    WCHAR buffer[16] = {};
    const int n = MultiByteToWideChar(codePage, 0, source, length, buffer, 16);
    return std::u16string(reinterpret_cast<const char16_t*>(buffer), static_cast<size_t>(n));
}

// Works like wide in the other direction, with a 16-byte limit; passing source.size() means the
// terminator is neither converted nor counted.
std::string narrow(UINT codePage, std::u16string source) {
    char buffer[16] = {};
    const int n = WideCharToMultiByte(codePage, 0, reinterpret_cast<const WCHAR*>(source.c_str()),
                                      static_cast<int>(source.size()), buffer, 16, nullptr, nullptr);
    return std::string(buffer, static_cast<size_t>(n));
}

TEST(CodePageLayer, Utf8ToUtf16CountsTheTerminatorOnlyWhenLengthIsMinusOne) {
    // With -1 the terminator is counted, so the expected string is built with an explicit length
    // of 3 to hold the NUL after the two units; given length 4, the same bytes yield only the two
    // units.
    EXPECT_EQ(wide(CP_UTF8,
                   "\xEA\xB0\x80"
                   "a",
                   -1),
              std::u16string(u"\uAC00"
                             u"a",
                             3));
    EXPECT_EQ(wide(CP_UTF8,
                   "\xEA\xB0\x80"
                   "a",
                   4),
              u"\uAC00a");
    EXPECT_EQ(wide(CP_UTF8, "\xE2\x99\xAC", 3), u"\u266C");
}

TEST(CodePageLayer, FailsWithZeroForEmptySourceOrTooSmallDestination) {
    WCHAR unit[2];
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", 0, unit, 2), 0);
    // Three units are needed and only two fit, so the call fails with 0 instead of truncating.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", 3, unit, 2), 0);
    // A null destination with size 0 only asks for the size: three letters plus the terminator
    // give 4.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", -1, nullptr, 0), 4) << "size query";
    char byte[2];
    const WCHAR hangul[] = {0xAC00, 0xAC00, 0};
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, hangul, 0, byte, 2, nullptr, nullptr), 0);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, hangul, 2, byte, 2, nullptr, nullptr), 0);
    // Each unit takes three bytes in UTF-8, so two units plus the terminator need 3 + 3 + 1 = 7
    // bytes.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, hangul, -1, nullptr, 0, nullptr, nullptr), 7);
}

TEST(CodePageLayer, MalformedUtf8IsReplacedOrRefused) {
    // Without MB_ERR_INVALID_CHARS, a sequence cut short at the end becomes U+FFFD instead of
    // making the call fail.
    EXPECT_EQ(wide(CP_UTF8, "a\xC3", 2), u"a\uFFFD");
    WCHAR units[8];
    for (const char* bad : {"\xC3(", "\xED\xA0\x80", "\xC0\xAF", "\xFF"})
        EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bad, -1, units, 8), 0) << bad;
    // Valid input still converts with the flag set: one unit plus the terminator gives 2.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "\xEA\xB0\x80", -1, units, 8), 2);
}

TEST(CodePageLayer, Utf16ToUtf8) {
    EXPECT_EQ(narrow(CP_UTF8, u"a\uAC00\u266C"), "a\xEA\xB0\x80\xE2\x99\xAC");
    EXPECT_EQ(narrow(CP_UTF8, u"\U0001F600"), "\xF0\x9F\x98\x80");
}

TEST(CodePageLayer, Korean949) {
    REQUIRE_CODE_PAGE(949);
    EXPECT_EQ(GetACP(), 949u);
    EXPECT_EQ(narrow(CP_ACP, u"\uAC00\uB098a"),
              "\xB0\xA1\xB3\xAA"
              "a");
    EXPECT_EQ(narrow(CP_ACP, u"\u266C"), "\xA2\xDD") << "the gloss's line-break mark";
    // The default character argument is null, so an unrepresentable character is expected to come
    // out as '?'.
    EXPECT_EQ(narrow(CP_ACP, u"\u0E01"), "?") << "Thai has no form in 949";
    EXPECT_EQ(wide(CP_ACP, "\xC7\xD1\xB1\xB9", 4), u"\uD55C\uAD6D");
    // The test expects 0x81 and 0xFE to lead double-byte characters in 949, but not 0x80, 0xFF or
    // ASCII bytes.
    for (int b : {0x81, 0xA2, 0xB0, 0xFE}) EXPECT_TRUE(IsDBCSLeadByteEx(GetACP(), static_cast<BYTE>(b))) << b;
    for (int b : {0x00, 0x41, 0x7F, 0x80, 0xFF}) EXPECT_FALSE(IsDBCSLeadByteEx(GetACP(), static_cast<BYTE>(b))) << b;
}

TEST(CodePageLayer, Western1252) {
    REQUIRE_CODE_PAGE(1252);
    EXPECT_EQ(narrow(CP_ACP, u"caf\u00E9"), "caf\xE9");
    EXPECT_EQ(narrow(CP_ACP, u"\uAC00\u266C"), "??");
    // In 1252 the byte 0x80 stands for the euro sign U+20AC, not for U+0080.
    EXPECT_EQ(wide(CP_ACP, "\xE9\x80", 2), u"\u00E9\u20AC");
    for (int b = 0; b < 256; ++b) EXPECT_FALSE(IsDBCSLeadByteEx(GetACP(), static_cast<BYTE>(b))) << b;
}

TEST(CodePageLayer, Utf8HasNoLeadBytes) {
    // UTF-8 has multibyte sequences but is not a double-byte code page, so no byte may report as a
    // lead byte.
    for (int b = 0; b < 256; ++b) EXPECT_FALSE(IsDBCSLeadByteEx(CP_UTF8, static_cast<BYTE>(b))) << b;
}

}  // namespace
