// The dictionary window driven through real messages: its list, its four
// search modes, its history, its entry fields and Romanize.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/win/resource.h"
#include "tests/win/dictionary_fixture.h"
#include "tests/win/window_session.h"

namespace {

// Positions in the mode combo box, whose items the startup test checks in this order, so each
// value is also a CB_GETCURSEL index.
enum Mode { kIndonesian, kKorean, kEnglish, kKataDasar };

// The box that any search finding nothing must show, in every mode; caption and text are compared
// whole.
const MessageBoxText kNothingFound{
    "Tidak benar!", "Masukan hasilnya adalah tidak ada atau tidak benar!\nSetelah memeriksa lagi, silakan masukan"};
// The exact text the Korean field shows after switching to Korean mode, leading space and CR LF
// breaks included.
const std::string kKoreanHelp =
    " \r\n\r\nJika Anda mencari menggunakan Hangul, menggunakan kata-kata yang tepat untuk mencari hasil yang tepat "
    "dapat diperoleh. \r\n\r\nFungsi pencarian Hangul adalah, Bahasa Indonesia diambil dari database yang berisi "
    "kata-kata Anda untuk menemukan fitur terkait bahasa Indonesia.\r\nKadang-kadang hasilnya mungkin tidak "
    "cocok.\r\n\r\nSetelah mencari daftar kata, dengan mengklik langsung pada bahasa Indonesia Pastikan apa kata "
    "yang tepat dan harus digunakan.";
// What the Korean field shows after switching to English, Kata Dasar, or back to Indonesian.
const std::string kWordHelp =
    "\r\n\r\nSilakan masukkan kata yang benar.\r\n\r\nSetelah menggunakan pencarian ini,\r\nFungsi pencarian bahasa "
    "Indonesia dan bila mungkin ada sedikit keterlambatan.";

// The three entry fields compared together, so a failure prints all three through the operator
// below.
struct Fields {
    std::string root, english, korean;
    bool operator==(const Fields& other) const {
        return root == other.root && english == other.english && korean == other.korean;
    }
};

std::ostream& operator<<(std::ostream& out, const Fields& f) {
    return out << "{" << f.root << " | " << f.english << " | " << f.korean << "}";
}

// What clicking the entry's row should fill in: the gloss goes through shownGloss, so its "♬"
// marks become CR LF.
Fields fieldsOf(const DictionaryEntry& e) { return {e.rt, e.en, shownGloss(e.kr)}; }

// folder is declared before session, so the dictionary is written and made the working folder
// before session is constructed, and is removed only after session is destroyed.
class MainWindowTest : public testing::Test {
protected:
    Fields fields() const {
        return {session.text(IDC_ROOT_FIELD), session.text(IDC_ENGLISH_FIELD), session.text(IDC_KOREAN_FIELD)};
    }
    // The mode is switched only when it differs, because every mode change empties or refills the
    // list and rewrites the Korean field.
    void search(int nMode, const std::string& utf8Word) {
        if (comboSelection(IDC_MODE_BOX) != nMode) session.chooseMode(nMode);
        session.type(ansi(utf8Word));
        session.press(IDC_SEARCH);
    }
    LRESULT comboSelection(int nId) const { return SendMessageA(session.item(nId), CB_GETCURSEL, 0, 0); }
    LRESULT listSelection() const { return SendMessageA(session.item(IDC_HEADWORDS), LB_GETCURSEL, 0, 0); }
    // The focus rests on a child window of the search box, so its parent is compared.
    bool focusInSearchBox() const { return GetParent(session.focus()) == session.item(IDC_SEARCH_BOX); }

    DictionaryFolder folder{kEntries, kPairs};
    WindowSession session;
};

// UTF-8 from the manifest on any locale; 949 for the copy without that entry.
TEST(WindowCodePage, IsTheOneThisRunNames) {
    // The run sets TORVASEL_EXPECTED_ACP; without it the test stops instead of guessing a code
    // page.
    const char* expected = std::getenv("TORVASEL_EXPECTED_ACP");
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(GetACP(), static_cast<UINT>(std::atoi(expected)));
}

TEST_F(MainWindowTest, StartsWithEveryHeadwordInIdOrderAndNothingShown) {
    // The rows follow "ID", so "lari" comes after "rusa" rather than in alphabetical order.
    EXPECT_EQ(session.rows(), everyHeadword());
    EXPECT_EQ(listSelection(), LB_ERR);
    EXPECT_EQ(fields(), Fields{});
    EXPECT_EQ(comboItems(session.item(IDC_MODE_BOX)),
              (std::vector<std::string>{"Indonesian", "Korean", "English", "Kata Dasar"}));
    EXPECT_EQ(comboSelection(IDC_MODE_BOX), kIndonesian);
    EXPECT_TRUE(session.history().empty());
    // Focus starts on the Search button, not in the search box.
    EXPECT_EQ(session.focus(), session.item(IDC_SEARCH));
    EXPECT_NE(SendMessageA(session.window(), WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_EQ(windowText(session.window()), "Torvasel");
}

TEST_F(MainWindowTest, ModeChangesEmptyTheListShowHelpAndRefillInIndonesian) {
    // A row is clicked first so that the mode changes can be shown to keep its root and English
    // fields.
    session.clickRow(0);
    const Fields shown = fieldsOf(kEntries[0]);
    const struct {
        int nMode;
        std::string help;
    } cases[] = {{kKorean, kKoreanHelp}, {kEnglish, kWordHelp}, {kKataDasar, kWordHelp}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nMode);
        session.chooseMode(c.nMode);
        EXPECT_TRUE(session.rows().empty());
        // Each non-Indonesian mode empties the list and replaces only the Korean field, with that
        // mode's help.
        EXPECT_EQ(fields(), (Fields{shown.root, shown.english, c.help}));
        EXPECT_TRUE(focusInSearchBox());
    }
    // Back in Indonesian the full list returns, and the Korean field shows the word help instead
    // of the gloss.
    session.chooseMode(kIndonesian);
    EXPECT_EQ(session.rows(), everyHeadword());
    EXPECT_EQ(fields(), (Fields{shown.root, shown.english, kWordHelp}));
    EXPECT_TRUE(focusInSearchBox());
    EXPECT_TRUE(session.takeMessageBoxes().empty());
}

TEST_F(MainWindowTest, SearchesListWhatTheyFind) {
    const struct {
        int nMode;
        std::string word;
        std::vector<std::string> found;
    } cases[] = {
        {kKorean, "배우다", {"ajar", "belajar"}},
        {kKorean, "달리", {"lari", "pelari"}},
        {kEnglish, "run", {"lari"}},
        {kEnglish, "RUN", {"lari"}},
        {kEnglish, "teach", {"ajar", "mengajar"}},  // "teach, lesson" and "to teach"
        {kKataDasar, "ajar", {"ajar", "belajar", "mengajar"}},
        {kKataDasar, "bisa", {"bisa", "bisa"}},
    };
    // All cases run on one window in order; search() switches mode only when the case's mode
    // differs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        search(c.nMode, c.word);
        // Rows come in "ID" order, one per matching entry, so the two "bisa" entries give two
        // rows.
        EXPECT_EQ(session.rows(), c.found);
        // Unlike an Indonesian search, these searches leave no row selected.
        EXPECT_EQ(listSelection(), LB_ERR);
        EXPECT_TRUE(session.takeMessageBoxes().empty());
    }
}

TEST_F(MainWindowTest, SearchesThatFindNothingSaySo) {
    const struct {
        int nMode;
        std::string word;
    } cases[] = {{kIndonesian, "zz"}, {kKorean, "없음"}, {kEnglish, "runn"}, {kKataDasar, "jar"}};
    // Row 2 is selected first, so each case can check that a failed search keeps the selection.
    session.clickRow(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        session.chooseMode(c.nMode);
        // Switching mode itself changes the rows and the Korean field, so the state before is read
        // after it.
        const std::vector<std::string> rowsBefore = session.rows();
        const LRESULT nSelectedBefore = listSelection();
        const Fields fieldsBefore = fields();
        session.type(ansi(c.word));
        session.press(IDC_SEARCH);
        EXPECT_EQ(session.takeMessageBoxes(), std::vector<MessageBoxText>{kNothingFound});
        EXPECT_EQ(session.rows(), rowsBefore);
        EXPECT_EQ(listSelection(), nSelectedBefore);
        EXPECT_EQ(fields(), fieldsBefore);
    }
}

// Hangul past 33 syllables has no UTF-8 form within the search text's 100
// bytes: it finds nothing rather than everything.
TEST_F(MainWindowTest, KoreanSearchTooLongForItsBufferFindsNothing) {
    std::string word;
    // 34 syllables of three UTF-8 bytes each make 102 bytes, over the 100; 33 would make 99 and
    // fit.
    for (int i = 0; i < 34; ++i) word += "다";
    search(kKorean, word);
    EXPECT_EQ(session.takeMessageBoxes(), std::vector<MessageBoxText>{kNothingFound});
    // Switching to Korean mode emptied the list, and the failed search adds nothing.
    EXPECT_TRUE(session.rows().empty());
}

TEST_F(MainWindowTest, IndonesianSearchSelectsTheFirstRowBeginningWithTheTextInAnyCase) {
    // Typed in lower case, "ru" still selects "Rumah": case is ignored and the first matching row
    // in list order wins.
    search(kIndonesian, "ru");
    EXPECT_EQ(listSelection(), 3);  // "Rumah", before "ruang" and "rusa"
    EXPECT_EQ(fields(), fieldsOf(kEntries[3]));
    EXPECT_TRUE(focusInSearchBox());
    // An Indonesian search selects within the full list instead of replacing it.
    EXPECT_EQ(session.rows(), everyHeadword());
}

TEST_F(MainWindowTest, HistoryKeepsIndonesianFindsAndEveryKoreanSearchSorted) {
    search(kIndonesian, "rusa");
    search(kIndonesian, "zz");  // nothing found: not kept
    search(kKorean, "사슴");
    search(kKorean, "없음");     // nothing found, still kept
    search(kEnglish, "deer");    // never kept
    search(kKataDasar, "rusa");  // never kept
    search(kKorean, "사슴");     // twice, kept twice
    // The two boxes from failed searches are taken here; only the history is checked.
    session.takeMessageBoxes();
    // Kept items come back sorted, not in search order, and duplicates stay.
    EXPECT_EQ(session.history(), (std::vector<std::string>{"rusa", ansi("사슴"), ansi("사슴"), ansi("없음")}));
}

TEST_F(MainWindowTest, ClickingARowShowsItsEntryWithTheKoreanGlossOnSeveralLines) {
    // Rows 8 and 9 are the two "bisa" entries; in the full list each row shows its own entry.
    for (int nRow : {1, 4, 8, 9}) {
        SCOPED_TRACE(nRow);
        session.clickRow(nRow);
        EXPECT_EQ(listSelection(), nRow);
        EXPECT_EQ(fields(), fieldsOf(kEntries[static_cast<size_t>(nRow)]));
    }
    session.clickRow(1);  // 공부하다♬배우다♬익히다
    // Three gloss parts joined by "♬" become three lines in the Korean field.
    EXPECT_EQ(SendMessageA(session.item(IDC_KOREAN_FIELD), EM_GETLINECOUNT, 0, 0), 3);
}

TEST_F(MainWindowTest, SearchResultRowsShowTheFirstEntryOfTheirHeadword) {
    search(kEnglish, "venom");
    // Only the venom entry's English matches, so one row, though two "bisa" entries exist.
    ASSERT_EQ(session.rows(), std::vector<std::string>{"bisa"});
    session.clickRow(0);
    EXPECT_EQ(fields(), fieldsOf(kEntries[8]));  // the first "bisa", not the venom
}

TEST_F(MainWindowTest, AHeadwordTooLongForItsBufferShowsNoEntryInSearchResults) {
    search(kKataDasar, "panjang");
    ASSERT_EQ(session.rows(), std::vector<std::string>{kLongHeadword});
    session.clickRow(0);
    EXPECT_EQ(fields(), Fields{});
    // Back in Indonesian mode the full list returns, where row 10 holds that same headword.
    session.chooseMode(kIndonesian);
    session.clickRow(10);  // by its "ID" it is found
    EXPECT_EQ(fields(), fieldsOf(kEntries[10]));
}

TEST_F(MainWindowTest, RomanizeShowsTheLastGlossShownInLatinLetters) {
    // Before any gloss has been shown, Romanize opens a box with an empty text.
    session.press(IDC_ROMANIZE);
    EXPECT_EQ(session.takeMessageBoxes(), (std::vector<MessageBoxText>{{"Romanized", ""}}));

    // Through kPairs, 가 ga, 르 reu, 치 chi, 다 da, then 배 bae, 우 u, 다 da, with the "♬" between them
    // becoming CR LF.
    session.clickRow(0);  // 가르치다♬배우다
    const MessageBoxText romanized{"Romanized", "gareuchida\r\nbaeuda"};
    session.press(IDC_ROMANIZE);
    // Two presses give two equal boxes, and the fields stay unchanged.
    session.press(IDC_ROMANIZE);
    EXPECT_EQ(session.takeMessageBoxes(), (std::vector<MessageBoxText>{romanized, romanized}));
    EXPECT_EQ(fields(), fieldsOf(kEntries[0]));

    session.chooseMode(kKorean);  // the help text replaces the gloss on screen only
    session.press(IDC_ROMANIZE);
    EXPECT_EQ(session.takeMessageBoxes(), std::vector<MessageBoxText>{romanized});
}

TEST_F(MainWindowTest, EntryFieldsAreWhite) {
    HDC pContext = GetDC(session.window());
    for (int nId : {IDC_ROOT_FIELD, IDC_ENGLISH_FIELD, IDC_KOREAN_FIELD}) {
        SCOPED_TRACE(nId);
        // A repaint on the window's own thread hands out a fresh brush and
        // deletes this one, at any moment: then the colour is asked again.
        LOGBRUSH brush{};
        bool bRead = false;
        for (int nAttempt = 0; nAttempt < 20 && !bRead; ++nAttempt) {
            // Sent as the system would, with a device context of the window, so the handler sets
            // that context's background colour and returns a brush.
            const auto pBrush = reinterpret_cast<HBRUSH>(SendMessageA(session.window(), WM_CTLCOLORSTATIC,
                                                                      reinterpret_cast<WPARAM>(pContext),
                                                                      reinterpret_cast<LPARAM>(session.item(nId))));
            // For a brush already deleted GetObjectA returns 0, and the loop asks again, up to 20
            // times.
            bRead = GetObjectA(pBrush, sizeof brush, &brush) == static_cast<int>(sizeof brush);
        }
        ASSERT_TRUE(bRead);
        EXPECT_EQ(brush.lbColor, RGB(255, 255, 255));
        // The handler has to set the context's text background too, not only return a white brush.
        EXPECT_EQ(GetBkColor(pContext), RGB(255, 255, 255));
    }
    ReleaseDC(session.window(), pContext);
}

TEST(MainWindowClosingTest, TutupEscAndTheCloseBoxEndTheWindow) {
    const struct {
        const char* how;
        void (*close)(const WindowSession&);
    } cases[] = {
        {"Tutup", [](const WindowSession& s) { s.press(IDCANCEL); }},
        {"Esc", [](const WindowSession& s) { s.pressKey(s.item(IDC_SEARCH), VK_ESCAPE); }},
        {"close box", [](const WindowSession& s) { PostMessageA(s.window(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    // One dictionary folder serves all three cases, each with its own new window session.
    DictionaryFolder folder(kEntries, kPairs);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        WindowSession session;
        c.close(session);
        EXPECT_TRUE(session.ended());
    }
}

TEST(MainWindowFailureTest, ADatabaseFailureIsReportedAndTheWindowGoesOn) {
    DictionaryFolder folder(kEntries, kPairs, false);  // no "h2r": Romanize fails
    WindowSession session;
    session.clickRow(0);
    // Romanize reads the dropped table, so the failure is caught and shown as one dictionary error
    // box.
    session.press(IDC_ROMANIZE);
    const std::vector<MessageBoxText> boxes = session.takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Kesalahan kamus");
    EXPECT_NE(boxes[0].text.find("no such table: h2r"), std::string::npos) << boxes[0].text;
    // The window keeps working after the error: a later click still fills the fields.
    session.clickRow(1);
    EXPECT_EQ(session.text(IDC_ENGLISH_FIELD), kEntries[1].en);
}

}  // namespace

namespace {

// Words of running text typed in their affixed forms: a dictionary of roots
// and a few derived headwords, in alphabetical "ID" order.
const std::vector<DictionaryEntry> kFamilies = {
    {"ambil", "ambil", "to take", "가지다"},
    {"anak", "anak", "child", "아이"},
    {"bijak", "bijak", "wise", "현명하다"},
    {"buka", "buka", "open", "열다"},
    {"bukan", "bukan", "not", "아니다"},
    {"buku", "buku", "book", "책"},
    {"bunuh", "bunuh", "kill", "죽이다"},
    {"duduk", "duduk", "to sit", "앉다"},
    {"kebijakan", "bijak", "policy", "정책"},
    {"lari", "lari", "to run", "달리다"},
    {"membunuh", "bunuh", "to kill", "죽이다♬살해하다"},
};

class AffixedWordTest : public testing::Test {
protected:
    // The headword whose entry the window shows after an Indonesian search.
    std::string found(const std::string& word) {
        session.type(word);
        session.press(IDC_SEARCH);
        // The list shows kFamilies in "ID" order, so the selected row is also its index; no
        // selection gives an empty string.
        const LRESULT nRow = SendMessageA(session.item(IDC_HEADWORDS), LB_GETCURSEL, 0, 0);
        return nRow == LB_ERR ? "" : kFamilies[static_cast<size_t>(nRow)].in;
    }

    // folder comes before session, so the window starts against this dictionary, not kEntries.
    DictionaryFolder folder{kFamilies, kPairs};
    WindowSession session;
};

TEST_F(AffixedWordTest, EachKindOfAffixFindsItsFamilysEntry) {
    const struct {
        const char *typed, *headword;
    } cases[] = {
        {"membunuhnya", "membunuh"},    // a clitic off a derived headword
        {"dibunuh", "bunuh"},           // passive prefix
        {"kuambil", "ambil"},           // proclitic
        {"bukumu", "buku"},             // possessive
        {"kebijakannya", "kebijakan"},  // confix kept, clitic off
        {"duduklah", "duduk"},          // particle
        {"bukankah", "bukan"},          // particle on a word ending like a suffix
        {"anak-anak", "anak"},          // reduplication
        {"berlari-lari", "lari"},       // prefixed reduplication
        {"Membunuhnya", "membunuh"},    // capitalised at a sentence's start
        {"bukan", "bukan"},             // a headword by prefix wins over buka + -an
    };
    for (const auto& c : cases) {
        // All cases run in order on one window, each through an Indonesian search.
        EXPECT_EQ(found(c.typed), c.headword) << c.typed;
        EXPECT_TRUE(session.takeMessageBoxes().empty()) << c.typed;
    }
    // The last case leaves "bukan" selected, whose English is "not", not the "open" of "buka".
    EXPECT_EQ(session.text(IDC_ENGLISH_FIELD), "not");
}

TEST_F(AffixedWordTest, TheFoundEntryIsShownAndTheTypedWordKept) {
    EXPECT_EQ(found("dibunuhnya"), "bunuh");
    EXPECT_EQ(session.text(IDC_ENGLISH_FIELD), "kill");
    EXPECT_EQ(session.text(IDC_KOREAN_FIELD), shownGloss("죽이다"));
    // The history keeps the word as typed, not the headword it found.
    EXPECT_EQ(session.history(), std::vector<std::string>{"dibunuhnya"});
}

TEST_F(AffixedWordTest, MadeUpWordsAndMissingFamiliesFindNothing) {
    for (const char* word : {"metrolkan", "dikrampui", "makanan", "xyzlah"}) {
        SCOPED_TRACE(word);
        // For example, "makanan" finds nothing because kFamilies has no "makan" root.
        EXPECT_EQ(found(word), "");
        EXPECT_EQ(session.takeMessageBoxes(), std::vector<MessageBoxText>{kNothingFound});
    }
    // Indonesian searches that find nothing are not kept in the history.
    EXPECT_TRUE(session.history().empty());
}

}  // namespace
