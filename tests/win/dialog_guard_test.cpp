// The dialogs' guarded dispatcher, called directly on this thread: every
// kind of exception stops at it and is reported in one message box per
// outermost call; the boxes are read and closed as they open.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "app/win/dialog_guard.h"
#include "tests/win/gui_support.h"

namespace {

std::vector<MessageBoxText> seenBoxes;

LRESULT CALLBACK closeMessageBoxes(int nCode, WPARAM wParam, LPARAM lParam) {
    HWND box = reinterpret_cast<HWND>(wParam);
    if (nCode == HCBT_ACTIVATE && className(box) == "#32770") {
        seenBoxes.push_back(messageBoxText(box));
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

class DialogGuardTest : public testing::Test {
protected:
    void SetUp() override {
        seenBoxes.clear();
        pHook = SetWindowsHookExA(WH_CBT, closeMessageBoxes, nullptr, GetCurrentThreadId());
    }
    void TearDown() override { UnhookWindowsHookEx(pHook); }

    static INT_PTR dispatch(DialogHandler handler) { return dispatchGuarded(handler, nullptr, WM_COMMAND, 0, 0); }

    HHOOK pHook = nullptr;
};

TEST_F(DialogGuardTest, EveryKindOfFailureIsReportedOnceAndCountsAsHandled) {
    const struct {
        const char* kind;
        DialogHandler handler;
        MessageBoxText shown;
    } cases[] = {
        {"database",
         [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { throw CppSQLite3Exception(11, "disk image is malformed", false); },
         {"Kesalahan kamus", "Kamus dz.vrdb tidak dapat dibaca:\n\nSQLITE_CORRUPT[11]: disk image is malformed"}},
        {"memory",
         [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { throw std::bad_alloc(); },
         {"Kesalahan", "Memori tidak cukup untuk menyelesaikan tindakan ini."}},
        {"standard",
         [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { throw std::runtime_error("rusak"); },
         {"Kesalahan", "Tindakan ini tidak dapat diselesaikan:\n\nrusak"}},
        {"anything else",
         [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { throw 42; },
         {"Kesalahan", "Tindakan ini tidak dapat diselesaikan karena kesalahan yang tak dikenal."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        seenBoxes.clear();
        EXPECT_EQ(dispatch(c.handler), TRUE);
        EXPECT_EQ(seenBoxes, std::vector<MessageBoxText>{c.shown});
    }
}

TEST_F(DialogGuardTest, AHandlerThatSucceedsGivesItsResultAndNoBox) {
    EXPECT_EQ(dispatch([](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return 7; }), 7);
    EXPECT_TRUE(seenBoxes.empty());
}

// A control that notifies its dialog while the handler runs, and fails
// there too: one action, one box; the next action reports again.
TEST_F(DialogGuardTest, NestedFailuresOfOneActionShowOneBox) {
    const DialogHandler failTwice = [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR {
        dispatch([](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { throw std::runtime_error("inner"); });
        throw std::runtime_error("outer");
    };
    dispatch(failTwice);
    ASSERT_EQ(seenBoxes.size(), 1u);
    EXPECT_EQ(seenBoxes[0].text, "Tindakan ini tidak dapat diselesaikan:\n\ninner");
    dispatch(failTwice);
    EXPECT_EQ(seenBoxes.size(), 2u);
}

}  // namespace
