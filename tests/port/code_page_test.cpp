// The Windows tests run under the ANSI code page their run names in
// TORVASEL_EXPECTED_ACP: 949 as on a Korean Windows, 1252 as on an Indonesian
// one, 65001 where the program's manifest asks for UTF-8. The tests of other
// code pages skip themselves, so a run in the wrong one would pass unseen.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

UINT expectedCodePage() {
    const char* value = std::getenv("TORVASEL_EXPECTED_ACP");
    return value != nullptr ? static_cast<UINT>(std::atoi(value)) : 949u;
}

TEST(CodePageTest, AnsiCodePageIsTheOneThisRunNames) { EXPECT_EQ(GetACP(), expectedCodePage()); }

TEST(CodePageTest, HangulRoundTripsThroughTheAnsiCodePageWhereItHasHangul) {
    const wchar_t szHangul[] = L"\uD55C\uAE00";  // two syllables
    const std::string expected = GetACP() == 949 ? "\xC7\xD1\xB1\xDB" : "\xED\x95\x9C\xEA\xB8\x80";
    if (GetACP() == 1252) GTEST_SKIP() << "1252 has no Hangul";
    char szAnsi[8] = {};
    ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, szHangul, -1, szAnsi, sizeof szAnsi, nullptr, nullptr),
              static_cast<int>(expected.size()) + 1);
    EXPECT_EQ(szAnsi, expected);
}

}  // namespace
