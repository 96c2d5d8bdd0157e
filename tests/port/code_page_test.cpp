// The Windows tests run as on a Korean Windows: conversions between the ANSI
// code page and UTF-8 depend on it.
#include <gtest/gtest.h>
#include <windows.h>

TEST(CodePageTest, AnsiCodePageIsKorean) { EXPECT_EQ(GetACP(), 949u); }

TEST(CodePageTest, HangulRoundTripsThroughTheAnsiCodePage) {
    const wchar_t szHangul[] = L"\uD55C\uAE00";  // two syllables
    char szAnsi[8] = {};
    ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, szHangul, -1, szAnsi, sizeof szAnsi, nullptr, nullptr), 5);
    EXPECT_STREQ(szAnsi, "\xC7\xD1\xB1\xDB");
}
