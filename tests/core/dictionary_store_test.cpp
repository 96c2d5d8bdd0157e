/*
 * Tests DictionaryStore's queries against a temporary dictionary file built afresh for each test
 * from kEntries. The searches look for an English word, a root or a Korean text as an item in a
 * comma-separated list. Other queries read an entry by "ID" or by headword, list the headwords,
 * look up the IDs of several words at once, and read the romanization pairs. Most results are
 * collected into sets, so row order matters only in the tests that check it. Each headword in the
 * data is named after the value it tests, so the expected sets read as the cases they cover.
 */
#include "app/core/dictionary_store.h"

#include "db/CppSQLite3.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A null field is bound as SQL NULL through bindTextOrNull. "in" always goes through bindText,
// because every entry has a headword.
struct Entry {
    int id;
    const char *in, *rt, *en, *kr;
};

// Headwords named after the value they test; "kr" in UTF-8 with the
// U+266C line-break mark.
const Entry kEntries[] = {
    {1, "en-run", "lari", "run", "\xEB\x8B\xAC\xEB\xA6\xAC\xEB\x8B\xA4"},  // 달리다
    {2, "en-run-comma", "lari", "run,walk", nullptr},
    {3, "en-run-comma-blank", "lari", "run, walk", nullptr},
    {4, "en-middle", "lari", "to go, run, walk", nullptr},
    {5, "en-end", "lari", "to run", nullptr},
    {6, "en-runner", "lari", "runner", nullptr},
    {7, "en-run-away", "lari", "run away", nullptr},
    {8, "rt-ajar", "ajar", nullptr, "\xEA\xB0\x80\xEB\xA5\xB4\xEC\xB9\xA8"},  // 가르침
    {9, "rt-ajar-comma", "ajar,belajar", nullptr, nullptr},
    {10, "rt-ajar-comma-blank", "ajar, belajar", nullptr, nullptr},
    {11, "rt-end", "belajar, ajar", nullptr, nullptr},
    {12, "rt-mengajar", "mengajar", nullptr, nullptr},
    {13, "rt-ajaran", "ajaran", nullptr, nullptr},
    {14, "rt-ajar-lagi", "ajar lagi", nullptr, nullptr},
    {15, "di", "di", "in, at", "\xEC\x97\x90\xE2\x99\xAC\xEC\x97\x90\xEC\x84\x9C"},  // 에♬에서
    {16, "en", "en", "en", nullptr},
    {17, "id", "id", "ID, identity", nullptr},
    {18, "kutip", "kutip", "say \"hi\", o'clock", nullptr},
    {19, "persen", "sen", "100%", nullptr},
};

class DictionaryStoreTest : public testing::Test {
protected:
    void SetUp() override {
        db.open(file.path());
        // The index on "in" is created so that HeadwordsComeInIdOrder can show the list keeps "ID"
        // order even when an index exists.
        db.runUpdate(
            "CREATE TABLE \"data\"(\"ID\" INTEGER PRIMARY KEY, \"in\" TEXT, \"rt\" TEXT, \"en\" TEXT, \"kr\" TEXT);"
            "CREATE INDEX \"data_in\" ON \"data\"(\"in\");"
            "CREATE TABLE \"h2r\"(\"han\" TEXT, \"rom\" TEXT);"
            "INSERT INTO \"h2r\" VALUES('\xEA\xB0\x80', 'ga');");
        // One prepared statement is bound and run once for each of the 19 entries.
        CppSQLite3Statement insert = db.prepareStatement("INSERT INTO \"data\" VALUES(?, ?, ?, ?, ?);");
        for (const Entry& e : kEntries) {
            insert.bindInt(1, e.id);
            insert.bindText(2, e.in);
            bindTextOrNull(insert, 3, e.rt);
            bindTextOrNull(insert, 4, e.en);
            bindTextOrNull(insert, 5, e.kr);
            insert.runUpdate();
        }
    }

    // Reads column 0 of every row into a set, so both duplicates and row order are dropped. The
    // query is taken by value.
    static std::set<std::string> headwords(CppSQLite3Query q) {
        std::set<std::string> found;
        for (; !q.atEnd(); q.advance()) found.insert(q.columnText(0));
        return found;
    }

    // The pointer to member picks the column. For example, &Entry::en gives the 12 headwords whose
    // English text isn't null: entries 1 to 7 and 15 to 19.
    std::set<std::string> headwordsWithNonNull(const char* Entry::*column) const {
        std::set<std::string> found;
        for (const Entry& e : kEntries)
            if (e.*column) found.insert(e.in);
        return found;
    }

    TempDatabaseFile file;
    CppSQLite3DB db;
    DictionaryStore store{db};
};

TEST_F(DictionaryStoreTest, EnglishSearchFindsTheWordAsAListItem) {
    // A match must start at the field start or after a blank or comma, and end at a comma or at
    // the field end. So "to run" matches, but "runner" and "run away" don't.
    const std::set<std::string> expected = {"en-run", "en-run-comma", "en-run-comma-blank", "en-middle", "en-end"};
    EXPECT_EQ(headwords(store.searchEnglish("run")), expected);
    EXPECT_EQ(headwords(store.searchEnglish("RUN")), expected) << "ASCII letters match in any case";
}

TEST_F(DictionaryStoreTest, RootSearchFindsTheWordAsAListItem) {
    // Root items split by a bare comma don't match here, unlike English: "run,walk" is found
    // above, but "ajar,belajar" is not. "mengajar" is also not found, because "ajar" doesn't start
    // after a blank or comma.
    const std::set<std::string> expected = {"rt-ajar", "rt-ajar-comma-blank", "rt-end"};
    EXPECT_EQ(headwords(store.searchRoot("ajar")), expected);
}

// Words that name columns of "data" are searched as the words they are.
TEST_F(DictionaryStoreTest, ColumnNamesAreSearchedAsWords) {
    // "in" finds only the entry whose English is "in, at". It is not read as the column "in",
    // which would match every row.
    EXPECT_EQ(headwords(store.searchEnglish("in")), std::set<std::string>{"di"});
    EXPECT_EQ(headwords(store.searchEnglish("en")), std::set<std::string>{"en"});
    EXPECT_EQ(headwords(store.searchEnglish("id")), std::set<std::string>{"id"});
    EXPECT_EQ(headwords(store.searchRoot("RT")), std::set<std::string>{});
    CppSQLite3Query entry = store.entryByHeadword("en");
    ASSERT_FALSE(entry.atEnd());
    // Column 1 is the English text of entry 16, whose headword is "en".
    EXPECT_STREQ(entry.columnText(1), "en");
}

TEST_F(DictionaryStoreTest, QuotesInTheWordAreSearchedAsTyped) {
    EXPECT_EQ(headwords(store.searchEnglish("say \"hi\"")), std::set<std::string>{"kutip"});
    EXPECT_EQ(headwords(store.searchEnglish("o'clock")), std::set<std::string>{"kutip"});
    // A headword with a quote finds no row and raises no error.
    EXPECT_TRUE(store.entryByHeadword("it's").atEnd());
}

TEST_F(DictionaryStoreTest, PercentStaysAWildcard) {
    // "%" matches every non-null English field, which is 12 entries. "100%" finds only its own
    // entry.
    EXPECT_EQ(headwords(store.searchEnglish("%")), headwordsWithNonNull(&Entry::en));
    EXPECT_EQ(headwords(store.searchEnglish("100%")), std::set<std::string>{"persen"});
}

TEST_F(DictionaryStoreTest, KoreanSearchMatchesHangulBytes) {
    EXPECT_EQ(headwords(store.searchKorean("\xEC\x97\x90\xEC\x84\x9C")), std::set<std::string>{"di"});  // 에서
    EXPECT_EQ(headwords(store.searchKorean("\xEB\xA5\xB4")), std::set<std::string>{"rt-ajar"});         // 르
    // An empty Korean search returns every entry whose "kr" isn't null: 1, 8 and 15.
    EXPECT_EQ(headwords(store.searchKorean("")), headwordsWithNonNull(&Entry::kr));
}

TEST_F(DictionaryStoreTest, WordsAsLongAsTheSearchBoxAllowsWork) {
    // 99 bytes are searched as they are: no error, just no rows.
    const std::string word(99, 'x');
    EXPECT_TRUE(store.searchEnglish(word.c_str()).atEnd());
    EXPECT_TRUE(store.searchRoot(word.c_str()).atEnd());
    EXPECT_TRUE(store.searchKorean(word.c_str()).atEnd());
    EXPECT_TRUE(store.entryByHeadword(word.c_str()).atEnd());
}

TEST_F(DictionaryStoreTest, EntryByIdReadsRootEnglishAndKorean) {
    // The columns come out as "rt", "en", "kr" in that order. For entry 15, "rt" is "di".
    CppSQLite3Query entry = store.entryById(15);
    EXPECT_STREQ(entry.columnText(0), "di");
    EXPECT_STREQ(entry.columnText(1), "in, at");
    EXPECT_STREQ(entry.columnText(2), kEntries[14].kr);
}

TEST_F(DictionaryStoreTest, NoEntryGivesNoTextInEveryColumn) {
    auto expectNoText = [](CppSQLite3Query entry) {
        EXPECT_TRUE(entry.atEnd());
        // An empty result still answers columnText with null for each of the three columns. No
        // entry has "ID" 0, and no headword is empty.
        for (int col = 0; col < 3; ++col) EXPECT_EQ(entry.columnText(col), nullptr);
    };
    expectNoText(store.entryById(0));
    expectNoText(store.entryByHeadword(""));
}

// Even with an index on "in", which SQLite could walk instead, the list
// follows "ID": row i of the headword list is the entry with "ID" i + 1.
TEST_F(DictionaryStoreTest, HeadwordsComeInIdOrder) {
    // The IDs are reversed: entry 1 becomes 99 and entry 19 becomes 81. Listing by "ID" therefore
    // gives kEntries backwards, which is why row i is compared with kEntries[18 - i].
    db.runUpdate("UPDATE \"data\" SET \"ID\" = 100 - \"ID\";");
    std::vector<std::string> listed;
    for (CppSQLite3Query q = store.listHeadwords(); !q.atEnd(); q.advance()) listed.push_back(q.columnText(0));
    ASSERT_EQ(listed.size(), std::size(kEntries));
    for (size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(listed[i], kEntries[std::size(kEntries) - 1 - i].in);
}

TEST_F(DictionaryStoreTest, HeadwordIdsFindExactHeadwordsOnly) {
    // Entry 20 shares the headword "di" with entry 15, so both IDs must come back, in "ID" order.
    db.runUpdate("INSERT INTO \"data\" VALUES(20, 'di', 'di', 'by', NULL);");  // a homograph
    const struct {
        std::vector<std::string> words;
        std::vector<std::string> found;  // "ID:in" in "ID" order
    } cases[] = {
        {{"di"}, {"15:di", "20:di"}},
        {{"kutip", "en", "nothing"}, {"16:en", "18:kutip"}},
        {{"Di", "d", "di%", ""}, {}},
        {{"en' OR '1'='1", "it's"}, {}},
        {{}, {}},
    };
    // Matches must be exact and case-sensitive. "Di", "d", "di%" and an injected OR find nothing,
    // and an empty word list gives an empty result.
    for (const auto& c : cases) {
        std::vector<std::string> found;
        for (CppSQLite3Query q = store.headwordIds(c.words); !q.atEnd(); q.advance())
            found.push_back(std::to_string(q.columnInt(0)) + ":" + q.columnText(1));
        EXPECT_EQ(found, c.found) << c.words.size();
    }
}

TEST_F(DictionaryStoreTest, RomanizationPairsReadHanAndRom) {
    CppSQLite3Query pairs = store.romanizationPairs();
    ASSERT_FALSE(pairs.atEnd());
    // This is the single pair inserted in SetUp.
    EXPECT_STREQ(pairs.columnText(0), "\xEA\xB0\x80");
    EXPECT_STREQ(pairs.columnText(1), "ga");
}

TEST_F(DictionaryStoreTest, MissingTableIsThrown) {
    db.runUpdate("DROP TABLE \"h2r\";");
    // Dropping "h2r" makes the query throw error code 1 with SQLite's message.
    expectFailure([&] { store.romanizationPairs(); }, 1, "SQLITE_ERROR[1]: no such table: h2r");
}

}  // namespace
