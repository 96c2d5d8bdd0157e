/*
 * Checks CppSQLite3FormattedText, a holder for one string built with SQLite's printf-style
 * formatting, including the %q, %Q and %w quoting conversions. Each format call replaces the held
 * text and returns a pointer to it, and clear and destruction release it. The fixture records
 * sqlite3_memory_used after a warm-up, so each test can compare the bytes SQLite has handed out
 * since then. That comparison shows that old texts are released and that a failed format leaves
 * nothing held.
 */
#include "db/formatted_text.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>

#include "db/connection.h"
#include "db/query.h"

namespace {

// Memory is watched through SQLite's own count of the bytes it has handed
// out; the sanitizer build also reports any text left unreleased as a leak.
class FormattedTextTest : public testing::Test {
protected:
    void SetUp() override {
        // SQLite allocates for itself on first use; count only what follows.
        {
            CppSQLite3FormattedText warmUp;
            warmUp.format("%d", 1);
        }
        // The baseline is taken after the warm-up object is destroyed, so it includes SQLite's
        // lasting allocations but no held text.
        nBaseline = sqlite3_memory_used();
    }

    sqlite3_int64 bytesHeld() const { return sqlite3_memory_used() - nBaseline; }

    sqlite3_int64 nBaseline = 0;
    const std::string longText = std::string(1000, 'k');
};

}  // namespace

TEST_F(FormattedTextTest, ConversionsAreSqlites) {
    using Format = std::function<const char*(CppSQLite3FormattedText&)>;
    const struct {
        const char* szCase;
        Format format;
        const char* szExpected;
    } cases[] = {
        {"plain", [](auto& t) { return t.format("select 1"); }, "select 1"},
        {"empty", [](auto& t) { return t.format(""); }, ""},
        {"%s %d %%", [](auto& t) { return t.format("%s=%d %%", "n", -42); }, "n=-42 %"},
        {"%s as is", [](auto& t) { return t.format("'%s'", "it's"); }, "'it's'"},
        {"%.3s", [](auto& t) { return t.format("%.3s", "abcdef"); }, "abc"},
        {"%lld", [](auto& t) { return t.format("%lld", sqlite3_int64{1} << 40); }, "1099511627776"},
        {"%q doubles quotes", [](auto& t) { return t.format("'%q'", "it's 'so'"); }, "'it''s ''so'''"},
        {"%Q quotes", [](auto& t) { return t.format("%Q", "it's"); }, "'it''s'"},
        {"%Q of null", [](auto& t) { return t.format("%Q", static_cast<const char*>(nullptr)); }, "NULL"},
        {"%w doubles double quotes", [](auto& t) { return t.format("\"%w\"", "a\"b"); }, "\"a\"\"b\""},
    };
    for (const auto& c : cases) {
        // Each case runs on a fresh holder, so no result can depend on text left over from an
        // earlier case.
        CppSQLite3FormattedText text;
        const char* szResult = c.format(text);
        ASSERT_NE(szResult, nullptr) << c.szCase;
        EXPECT_STREQ(szResult, c.szExpected) << c.szCase;
    }
}

// The formatted texts run as real SQL. A table name holding a double quote and the value '; drop
// come back as stored values rather than ending a literal or a statement, so the quoting matches
// what SQLite's parser expects.
TEST_F(FormattedTextTest, QuotedTextsRunAsSql) {
    CppSQLite3DB db;
    db.open(":memory:");
    CppSQLite3FormattedText sql;
    db.runUpdate(sql.format("create table \"%w\"(v text)", "odd\"name"));
    db.runUpdate(sql.format("insert into \"%w\" values(%Q), ('%q')", "odd\"name", "it's", "'; drop"));
    CppSQLite3Query query = db.runQuery(sql.format("select v from \"%w\" order by rowid", "odd\"name"));
    EXPECT_STREQ(query.columnText(0), "it's");
    query.advance();
    EXPECT_STREQ(query.columnText(0), "'; drop");
}

TEST_F(FormattedTextTest, EachFormatReleasesTheTextBefore) {
    CppSQLite3FormattedText text;
    ASSERT_NE(text.format("%s", longText.c_str()), nullptr);
    // This is measured with exactly one 1000-character text held. Every later format must leave
    // the count equal, which shows the previous text was freed rather than kept.
    const sqlite3_int64 nOneText = bytesHeld();
    EXPECT_GE(nOneText, 1000);
    for (int i = 0; i < 20; ++i) {
        text.format("%s", longText.c_str());
        EXPECT_EQ(bytesHeld(), nOneText) << "format " << i;
    }
}

TEST_F(FormattedTextTest, HeldTextMayBeAnArgument) {
    CppSQLite3FormattedText text;
    // Each call formats from the text the holder already has, so the new text must be built before
    // the old one is released. The last step reads abcd twice, once plainly and once quoted.
    const char* szText = text.format("%s", "ab");
    szText = text.format("%s%s", szText, "cd");
    szText = text.format("%s|%Q", szText, szText);
    EXPECT_STREQ(szText, "abcd|'abcd'");
}

TEST_F(FormattedTextTest, ClearAndDestructionRelease) {
    {
        CppSQLite3FormattedText text;
        text.format("%s", longText.c_str());
        EXPECT_GE(bytesHeld(), 1000);
        text.clear();
        EXPECT_EQ(bytesHeld(), 0);
        text.clear();  // nothing held
        text.format("%s", longText.c_str());
    }
    EXPECT_EQ(bytesHeld(), 0);
}

TEST_F(FormattedTextTest, FailedFormattingLeavesTheHolderEmpty) {
    CppSQLite3FormattedText text;
    text.format("%s", longText.c_str());
    // A result over SQLite's length limit is refused before any allocation.
    EXPECT_EQ(text.format("%2000000000d", 7), nullptr);
    EXPECT_EQ(bytesHeld(), 0);

    text.format("%s", longText.c_str());
    // A null format string also returns null and releases the 1000-character text that was held
    // before it.
    EXPECT_EQ(text.format(nullptr), nullptr);
    EXPECT_EQ(bytesHeld(), 0);

    EXPECT_STREQ(text.format("%d", 5), "5");  // still usable
}
