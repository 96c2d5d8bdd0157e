// The dictionary window over a file that fails while it is read: damaged
// pages, a lock held by another connection, a file overwritten while the
// window is open. Every action that fails shows exactly one message box,
// the window goes on working, and the file is never written.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string_view>

#include "app/win/app_state.h"
#include "app/win/resource.h"
#include "db/CppSQLite3.h"
#include "tests/win/dictionary_fixture.h"
#include "tests/win/window_session.h"

namespace {

using std::chrono::milliseconds;

enum Mode { kIndonesian, kKorean, kEnglish };

const char kDictionaryFile[] = "dz.vrdb";
const char kErrorCaption[] = "Kesalahan kamus";
// Small pages: a small dictionary spans many of them, and a gloss of a few
// hundred bytes overflows its leaf.
constexpr size_t kPageSize = 512;
constexpr int kEntryCount = 300;

std::string fileBytes() {
    std::ifstream in(kDictionaryFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFileBytes(const std::string& bytes) { std::ofstream(kDictionaryFile, std::ios::binary) << bytes; }

bool journalExists() {
    return GetFileAttributesA((std::string(kDictionaryFile) + "-journal").c_str()) != INVALID_FILE_ATTRIBUTES;
}

// "kata000" .. "kata299" in "ID" order, each with a Korean gloss of
// glossSyllables syllables.
std::vector<DictionaryEntry> numberedEntries(int glossSyllables) {
    std::string gloss;
    for (int i = 0; i < glossSyllables; ++i) gloss += "가";
    std::vector<DictionaryEntry> entries;
    for (int i = 0; i < kEntryCount; ++i) {
        char szWord[16];
        std::snprintf(szWord, sizeof szWord, "kata%03d", i);
        entries.push_back({szWord, szWord, "word", gloss});
    }
    return entries;
}

void useSmallPages() {
    CppSQLite3DB db;
    db.open(kDictionaryFile);
    db.runUpdate("PRAGMA page_size = 512; VACUUM;");
}

bool isBtreePage(unsigned char type) { return type == 0x02 || type == 0x05 || type == 0x0A || type == 0x0D; }

// Points every overflow page (each page after the first that is no b-tree
// page) at a page beyond the file's end; gives back how many there were.
// A gloss must take more than one overflow page for the link to be read.
int breakOverflowChains(std::string& bytes) {
    int nBroken = 0;
    for (size_t at = kPageSize; at + kPageSize <= bytes.size(); at += kPageSize) {
        if (isBtreePage(static_cast<unsigned char>(bytes[at]))) continue;
        bytes.replace(at, 4, "\x7F\xFF\xFF\xFF");
        ++nBroken;
    }
    return nBroken;
}

// Makes the table leaf that holds the headword unreadable (no page type);
// false when there is no such leaf.
bool breakTableLeafHolding(std::string& bytes, const std::string& headword) {
    for (size_t at = kPageSize; at + kPageSize <= bytes.size(); at += kPageSize) {
        if (static_cast<unsigned char>(bytes[at]) != 0x0D) continue;
        if (std::string_view(bytes).substr(at, kPageSize).find(headword) != std::string_view::npos) {
            bytes[at] = 0x00;
            return true;
        }
    }
    return false;
}

// A click on a row, posted as a user's click arrives: should each report
// bring up another, the test still goes on to count them.
void clickRowLater(const WindowSession& session, int nRow) {
    HWND pList = session.item(IDC_HEADWORDS);
    const LPARAM at = session.rowMiddle(nRow);
    PostMessageA(pList, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(pList, WM_LBUTTONUP, 0, at);
}

// The boxes an action brings up: those shown until the first arrives, and
// any that follow it within half a second (a repeating report shows its
// next box within moments).
std::vector<MessageBoxText> boxesOf(WindowSession& session, const std::function<void()>& action) {
    action();
    std::vector<MessageBoxText> boxes;
    const auto collect = [&] {
        for (const MessageBoxText& box : session.takeMessageBoxes()) boxes.push_back(box);
    };
    waitUntil([&] {
        collect();
        return !boxes.empty();
    });
    waitUntil(
        [&] {
            collect();
            return false;
        },
        milliseconds(500));
    return boxes;
}

void expectOneErrorBox(const std::vector<MessageBoxText>& boxes, const std::string& detail) {
    ASSERT_EQ(boxes.size(), 1u) << (boxes.empty() ? MessageBoxText{} : boxes[1]);
    EXPECT_EQ(boxes[0].caption, kErrorCaption);
    EXPECT_NE(boxes[0].text.find(detail), std::string::npos) << boxes[0].text;
}

// Whether the list paints its rows: it is asked to print itself onto a
// bitmap of another colour, and its first row must cover some of it.
bool listDrawn(const WindowSession& session) {
    HWND pList = session.item(IDC_HEADWORDS);
    RECT client{};
    GetClientRect(pList, &client);
    HDC pScreen = GetDC(pList);
    HDC pMemory = CreateCompatibleDC(pScreen);
    HBITMAP pBitmap = CreateCompatibleBitmap(pScreen, client.right, client.bottom);
    HGDIOBJ pOldBitmap = SelectObject(pMemory, pBitmap);
    const COLORREF kUnpainted = RGB(255, 0, 255);
    HBRUSH pBrush = CreateSolidBrush(kUnpainted);
    FillRect(pMemory, &client, pBrush);
    SendMessageA(pList, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(pMemory), PRF_CLIENT | PRF_ERASEBKGND);
    const bool bDrawn = GetPixel(pMemory, client.right - 2, 2) != kUnpainted;
    DeleteObject(pBrush);
    SelectObject(pMemory, pOldBitmap);
    DeleteObject(pBitmap);
    DeleteDC(pMemory);
    ReleaseDC(pList, pScreen);
    return bDrawn;
}

// Searches in English, which reads only the start of each row: it still
// lists every entry, so the window works.
void expectEnglishSearchWorks(WindowSession& session) {
    session.chooseMode(kEnglish);
    session.type("word");
    session.press(IDC_SEARCH);
    EXPECT_EQ(session.rows().size(), static_cast<size_t>(kEntryCount));
    EXPECT_TRUE(listDrawn(session));
    EXPECT_TRUE(session.takeMessageBoxes().empty());
}

const char kMalformed[] = "database disk image is malformed";

TEST(WindowFaultTest, GlossesThatCannotBeReadGiveOneMessagePerActionWithTheListFocused) {
    DictionaryFolder folder(numberedEntries(600), kPairs);  // 1800 bytes: three overflow pages each
    useSmallPages();
    std::string bytes = fileBytes();
    ASSERT_GT(breakOverflowChains(bytes), kEntryCount / 2);
    writeFileBytes(bytes);

    WindowSession session;
    ASSERT_EQ(session.rows().size(), static_cast<size_t>(kEntryCount));
    HWND pList = session.item(IDC_HEADWORDS);
    SendMessageA(session.window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pList), TRUE);
    ASSERT_EQ(session.focus(), pList);
    EXPECT_TRUE(session.takeMessageBoxes().empty()) << "no row selected yet: nothing to read";

    const struct {
        const char* action;
        std::function<void()> act;
    } actions[] = {
        {"click", [&] { clickRowLater(session, 3); }},
        {"arrow key", [&] { session.pressKey(pList, VK_DOWN); }},
        {"click again", [&] { clickRowLater(session, 7); }},
        {"Enter", [&] { session.pressKey(pList, VK_RETURN); }},
        {"Enter in the search box", [&] { session.pressKey(session.item(IDC_SEARCH), VK_RETURN); }},
        {"Cari", [&] { session.pressLater(IDC_SEARCH); }},
    };
    session.type("kata005");
    for (const auto& a : actions) {
        SCOPED_TRACE(a.action);
        expectOneErrorBox(boxesOf(session, a.act), kMalformed);
    }
    expectEnglishSearchWorks(session);
    EXPECT_EQ(fileBytes(), bytes);
    EXPECT_FALSE(journalExists());
}

TEST(WindowFaultTest, AListThatFailsPartWayIsDrawnWithTheRowsRead) {
    DictionaryFolder folder(numberedEntries(1), kPairs);
    useSmallPages();
    std::string bytes = fileBytes();
    ASSERT_TRUE(breakTableLeafHolding(bytes, "kata150"));
    writeFileBytes(bytes);

    WindowSession session;
    expectOneErrorBox(boxesOf(session, [] {}), kMalformed);
    const size_t nRowsRead = session.rows().size();
    EXPECT_GT(nRowsRead, 0u);
    EXPECT_LT(nRowsRead, 150u);
    EXPECT_TRUE(listDrawn(session));

    session.clickRow(0);
    EXPECT_EQ(session.text(IDC_ENGLISH_FIELD), "word");
    session.chooseMode(kKorean);
    expectOneErrorBox(boxesOf(session, [&] { session.chooseMode(kIndonesian); }), kMalformed);
    EXPECT_EQ(session.rows().size(), nRowsRead);
    EXPECT_TRUE(listDrawn(session));
    EXPECT_EQ(fileBytes(), bytes);
    EXPECT_FALSE(journalExists());
}

// Writes the bytes over the start of dz.vrdb through a handle of its own,
// as another program may while the window has the file open. (Cutting the
// file short is refused while SQLite has it mapped into memory.)
void writeFromAnotherProgram(const std::string& bytes) {
    HANDLE file = CreateFileA(kDictionaryFile, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD nWritten = 0;
    EXPECT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &nWritten, nullptr));
    CloseHandle(file);
}

// Another program takes the file away after the start: a lock held by
// another connection (the window's busy wait is shortened, since this
// connection would wait a minute), or bytes written over its first page.
TEST(WindowFaultTest, AFileTakenAwayAfterTheStartGivesOneMessagePerAction) {
    const struct {
        const char* how;
        const char* detail;
        std::function<void(CppSQLite3DB& other)> takeAway;
    } cases[] = {
        {"locked", "database is locked", [](CppSQLite3DB& other) { other.runUpdate("BEGIN EXCLUSIVE;"); }},
        {"overwritten", "file is not a database",
         [](CppSQLite3DB&) { writeFromAnotherProgram(std::string(kPageSize, 'x')); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        DictionaryFolder folder(kEntries, kPairs);
        WindowSession session;
        dictionaryDb.setBusyWait(100);
        HWND pList = session.item(IDC_HEADWORDS);
        SendMessageA(session.window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pList), TRUE);
        CppSQLite3DB other;
        other.open(kDictionaryFile);
        c.takeAway(other);
        const std::string bytes = fileBytes();

        expectOneErrorBox(boxesOf(session, [&] { clickRowLater(session, 1); }), c.detail);
        expectOneErrorBox(boxesOf(session, [&] { session.pressKey(pList, VK_DOWN); }), c.detail);
        expectOneErrorBox(boxesOf(session, [&] { session.pressLater(IDC_ROMANIZE); }), c.detail);
        EXPECT_EQ(fileBytes(), bytes);
        EXPECT_FALSE(journalExists());
        other.close();
        session.press(IDCANCEL);
        EXPECT_TRUE(session.ended());
    }
}

}  // namespace
