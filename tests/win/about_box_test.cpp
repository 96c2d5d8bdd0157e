// The About box and the dedication box behind it, opened from the
// dictionary window's Informasi button.
#include <gtest/gtest.h>

#include "app/win/resource.h"
#include "tests/win/dictionary_fixture.h"
#include "tests/win/window_session.h"

namespace {

// The single colour the box and both of its text controls must report.
const COLORREF kAboutGrey = RGB(212, 208, 200);

// Counts newlines plus one, so "a\n\nb" is 3 lines and a trailing newline adds an empty last line.
int lineCount(const std::string& text) {
    int n = 1;
    for (char c : text) n += c == '\n';
    return n;
}

// Reads back the colour of a brush returned from a WM_CTLCOLOR message. If the handle is not a
// brush, GetObjectA returns another size and the result is CLR_INVALID, so the comparison fails.
COLORREF brushColour(LRESULT pBrush) {
    LOGBRUSH brush{};
    if (GetObjectA(reinterpret_cast<HBRUSH>(pBrush), sizeof brush, &brush) != sizeof brush) return CLR_INVALID;
    return brush.lbColor;
}

// rfind at position 0 tests for a prefix; returns the first matching child in the order GetWindow
// walks them, or null if none matches.
HWND childWithText(HWND box, const char* szPrefix) {
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        if (windowText(child).rfind(szPrefix, 0) == 0) return child;
    return nullptr;
}

class AboutBoxTest : public testing::Test {
protected:
    HWND openAboutBox() {
        session.pressLater(IDC_ABOUT);
        return session.waitForAboutBox();
    }
    // OK as a click (a command) or as Enter (a key the box turns into one).
    void confirm(HWND box, bool bByKey) {
        // Enter goes to the OK button as a key, so the box's own handling turns it into a command.
        // A click is posted as WM_COMMAND with IDOK and the button's handle.
        if (bByKey)
            session.pressKey(GetDlgItem(box, IDOK), VK_RETURN);
        else
            PostMessageA(box, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
    }
    bool closes(HWND box) {
        return waitUntil([&] { return !session.isOpen(box); });
    }
    // What Esc and the close box ask a dialog for, sent and answered at once.
    void cancel(HWND box) {
        // Both messages are sent rather than posted, so the box has handled them before cancel
        // returns and isOpen can be checked at once.
        SendMessageA(box, WM_COMMAND, IDCANCEL, 0);
        SendMessageA(box, WM_CLOSE, 0, 0);
    }

    DictionaryFolder folder{kEntries, kPairs};
    WindowSession session;
};

TEST_F(AboutBoxTest, ShowsTheLogoAndCreditsOnGrey) {
    HWND box = openAboutBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetWindow(box, GW_OWNER), session.window());
    // The box must have no caption bar.
    EXPECT_EQ(GetWindowLongA(box, GWL_STYLE) & WS_CAPTION, 0);

    const std::string program = windowText(GetDlgItem(box, IDC_ABOUT_PROGRAM));
    // The program text must begin with this title line and a blank line, and run to 7 lines in
    // all.
    EXPECT_EQ(program.rfind("TorVasel v1.1 for Indonesian\n\n", 0), 0u) << program;
    EXPECT_EQ(lineCount(program), 7);
    const std::string contributors = windowText(GetDlgItem(box, IDC_ABOUT_CONTRIBUTORS));
    EXPECT_EQ(contributors.rfind("With\n", 0), 0u) << contributors;
    EXPECT_EQ(lineCount(contributors), 6);  // "With", three lines of names, two line breaks

    HBITMAP pLogo =
        reinterpret_cast<HBITMAP>(SendMessageA(GetDlgItem(box, IDC_ABOUT_LOGO), STM_GETIMAGE, IMAGE_BITMAP, 0));
    BITMAP logo{};
    ASSERT_EQ(GetObjectA(pLogo, sizeof logo, &logo), static_cast<int>(sizeof logo));
    EXPECT_EQ(logo.bmWidth, 180);
    EXPECT_EQ(logo.bmHeight, 180);

    HDC pContext = GetDC(box);
    // Sends WM_CTLCOLORDLG directly with the box's own device context and compares the returned
    // brush's colour rather than painted pixels.
    EXPECT_EQ(brushColour(
                  SendMessageA(box, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(pContext), reinterpret_cast<LPARAM>(box))),
              kAboutGrey);
    for (int nId : {IDC_ABOUT_PROGRAM, IDC_ABOUT_CONTRIBUTORS}) {
        // The background is set to black before each query, so the check below shows that the
        // handler itself sets the grey.
        SetBkColor(pContext, RGB(0, 0, 0));
        EXPECT_EQ(brushColour(SendMessageA(box, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(pContext),
                                           reinterpret_cast<LPARAM>(GetDlgItem(box, nId)))),
                  kAboutGrey);
        EXPECT_EQ(GetBkColor(pContext), kAboutGrey);
        // The box's own background brush stays valid whichever text asked last.
        EXPECT_EQ(brushColour(SendMessageA(box, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(pContext),
                                           reinterpret_cast<LPARAM>(box))),
                  kAboutGrey);
    }
    // Releases the context taken by GetDC above.
    ReleaseDC(box, pContext);
}

TEST_F(AboutBoxTest, OnlyOkClosesIt) {
    HWND box = openAboutBox();
    ASSERT_NE(box, nullptr);
    // Cancel and close leave the box open; only OK closes it.
    cancel(box);
    EXPECT_TRUE(session.isOpen(box));
    confirm(box, false);
    EXPECT_TRUE(closes(box));
    // After the box closes, a press on the main window must give exactly one message box, showing
    // that the window responds again.
    session.press(IDC_ROMANIZE);  // the main window answers again
    EXPECT_EQ(session.takeMessageBoxes().size(), 1u);
}

TEST_F(AboutBoxTest, OkWithTheLeftShiftKeyOpensTheDedicationBoxAndReturns) {
    for (bool bByKey : {false, true}) {
        SCOPED_TRACE(bByKey ? "Enter" : "OK");
        HWND box = openAboutBox();
        ASSERT_NE(box, nullptr);
        // The generic and left Shift keys are held while OK is pressed, then released once the
        // dedication box is up. Both passes run this, by click and by Enter.
        session.holdKeys({VK_SHIFT, VK_LSHIFT});
        confirm(box, bByKey);
        HWND dedication = session.waitForDedicationBox();
        ASSERT_NE(dedication, nullptr);
        session.holdKeys({});
        // The dedication box must be owned by the About box and stay on top.
        EXPECT_EQ(GetWindow(dedication, GW_OWNER), box);
        EXPECT_NE(GetWindowLongA(dedication, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
        HWND text = childWithText(dedication, "since 2010.06.17 from indonesia.\n\n");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(lineCount(windowText(text)), 11);  // the date, and seven Korean lines in three groups
        // The photograph is shown at its own size, inside the control's edges.
        HWND photo = GetDlgItem(dedication, IDC_DEDICATION_PHOTO);
        RECT inside{};
        GetClientRect(photo, &inside);
        // The client area is the photograph's own 250 by 166 pixels.
        EXPECT_EQ(inside.right, 250);
        EXPECT_EQ(inside.bottom, 166);

        // The dedication box ignores cancel as well. Closing it with OK returns to the still-open
        // About box, which then closes the same way.
        cancel(dedication);
        EXPECT_TRUE(session.isOpen(dedication));
        confirm(dedication, bByKey);
        EXPECT_TRUE(closes(dedication));
        EXPECT_TRUE(session.isOpen(box));
        confirm(box, bByKey);
        EXPECT_TRUE(closes(box));
    }
}

TEST_F(AboutBoxTest, OkWithTheRightShiftKeyClosesIt) {
    HWND box = openAboutBox();
    ASSERT_NE(box, nullptr);
    // With the right Shift key held instead, OK closes the box and no dedication box opens.
    session.holdKeys({VK_SHIFT, VK_RSHIFT});
    confirm(box, false);
    EXPECT_TRUE(closes(box));
}

}  // namespace
