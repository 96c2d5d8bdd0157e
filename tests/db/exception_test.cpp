/*
 * Checks how CppSQLite3Exception turns a numeric code and an optional detail text into a name and
 * a message, and how it handles the memory it is given. codeName maps each listed code to its
 * SQLite or CPPSQLITE name and the other codes shown to UNKNOWN_ERROR. The message joins the name,
 * the code in brackets and the detail. A true third constructor argument has the exception free a
 * detail allocated with sqlite3_mprintf once the message is built.
 */
#include "db/exception.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

// The table probes both sides of each gap between known codes, such as 25 named and 26 unknown, or
// 101 named and 102 unknown, so a range lookup that overshoots would fail.
TEST(ExceptionTest, CodeNames) {
    const struct {
        int nCode;
        const char* szName;
    } cases[] = {
        {0, "SQLITE_OK"},          {1, "SQLITE_ERROR"},          {5, "SQLITE_BUSY"},        {14, "SQLITE_CANTOPEN"},
        {19, "SQLITE_CONSTRAINT"}, {21, "SQLITE_MISUSE"},        {24, "SQLITE_FORMAT"},     {25, "SQLITE_RANGE"},
        {26, "UNKNOWN_ERROR"},     {99, "UNKNOWN_ERROR"},        {100, "SQLITE_ROW"},       {101, "SQLITE_DONE"},
        {102, "UNKNOWN_ERROR"},    {999, "UNKNOWN_ERROR"},       {1000, "CPPSQLITE_ERROR"}, {1001, "UNKNOWN_ERROR"},
        {-1, "UNKNOWN_ERROR"},     {INT32_MIN, "UNKNOWN_ERROR"}, {2067, "UNKNOWN_ERROR"},  // an extended code is not
                                                                                           // its primary code
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(CppSQLite3Exception::codeName(c.nCode), c.szName) << "code " << c.nCode;
    }
}

TEST(ExceptionTest, MessageJoinsNameCodeAndDetail) {
    const struct {
        int nCode;
        const char* szDetail;
        const char* szMessage;
    } cases[] = {
        {1000, "Database not open", "CPPSQLITE_ERROR[1000]: Database not open"},
        {1, nullptr, "SQLITE_ERROR[1]: "},
        {-7, "x", "UNKNOWN_ERROR[-7]: x"},
        {25, "", "SQLITE_RANGE[25]: "},
    };
    for (const auto& c : cases) {
        // A null detail and an empty detail give the same message ending in ": ", so no null
        // pointer text is ever printed.
        CppSQLite3Exception e(c.nCode, c.szDetail, false);
        EXPECT_EQ(e.errorCode(), c.nCode);
        EXPECT_STREQ(e.errorMessage(), c.szMessage);
    }
}

TEST(ExceptionTest, ReleaseFlagFreesAnAllocatedDetailAfterFormatting) {
    // Under the sanitizers a detail left unfreed shows as a leak, and one freed
    // before formatting as a use after free.
    char* szDetail = sqlite3_mprintf("no such table: %s", "t");
    CppSQLite3Exception e(1, szDetail, true);
    EXPECT_STREQ(e.errorMessage(), "SQLITE_ERROR[1]: no such table: t");

    CppSQLite3Exception withoutDetail(1, nullptr, true);
    EXPECT_STREQ(withoutDetail.errorMessage(), "SQLITE_ERROR[1]: ");
}

// Unequal pointers show that the copy holds its own message buffer. The original is destroyed
// before the copy is read, so a shared buffer would be read after it was freed.
TEST(ExceptionTest, CopyOwnsItsOwnMessage) {
    auto original = std::make_unique<CppSQLite3Exception>(19, "UNIQUE constraint failed: t.a", false);
    CppSQLite3Exception copy(*original);
    EXPECT_NE(copy.errorMessage(), original->errorMessage());
    original.reset();
    EXPECT_EQ(copy.errorCode(), 19);
    EXPECT_STREQ(copy.errorMessage(), "SQLITE_CONSTRAINT[19]: UNIQUE constraint failed: t.a");
}
