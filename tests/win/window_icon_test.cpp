// The dictionary window's icons, in the title bar and on the taskbar, each
// at the size Windows asks for (16 and 32 pixels at 100 %, more at higher DPI).
#include <gtest/gtest.h>

#include "tests/win/dictionary_fixture.h"
#include "tests/win/window_session.h"

namespace {

TEST(WindowIconTest, SmallAndBigIconsHaveTheSystemsSizes) {
    DictionaryFolder folder(kEntries, kPairs);
    WindowSession session;
    const struct {
        WPARAM nWhich;
        int nSize;
    } icons[] = {{ICON_SMALL, GetSystemMetrics(SM_CXSMICON)}, {ICON_BIG, GetSystemMetrics(SM_CXICON)}};
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.nWhich);
        ICONINFO info{};
        ASSERT_TRUE(
            GetIconInfo(reinterpret_cast<HICON>(SendMessageA(session.window(), WM_GETICON, icon.nWhich, 0)), &info));
        BITMAP colour{};
        GetObjectA(info.hbmColor, sizeof colour, &colour);
        EXPECT_EQ(colour.bmWidth, icon.nSize);
        EXPECT_EQ(colour.bmHeight, icon.nSize);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
}

}  // namespace
