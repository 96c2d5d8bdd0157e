#include "app/core/word_family.h"

#include <gtest/gtest.h>

#include "db/CppSQLite3.h"
#include "tests/test_support.h"

namespace {

// The entry an affixed word leads to, in a dictionary that lacks some of its
// family's forms.
TEST(WordFamilyId, TheFormThatTookOffLeastAndIsAHeadwordWins) {
    CppSQLite3DB db;
    db.open(":memory:");
    db.runUpdate(
        "CREATE TABLE \"data\"(\"ID\" INTEGER PRIMARY KEY, \"in\" TEXT, \"rt\" TEXT, \"en\" TEXT, \"kr\" TEXT);"
        "CREATE INDEX \"data_in\" ON \"data\"(\"in\");"
        "INSERT INTO \"data\"(\"ID\", \"in\") VALUES(1, 'buku'), (2, 'bunuh'), (3, 'membunuh'), (4, 'tahu'),"
        "(5, 'tahu'), (6, 'it''s');");
    DictionaryStore store(db);
    const struct {
        const char* word;
        int id;
    } cases[] = {
        {"membunuhnya", 3},                                    // membunuh before bunuh
        {"dibunuhnya", 2},  {"bukumu", 1},    {"tahulah", 4},  // the lower "ID" of two homographs
        {"Bukunya", 1},     {"metrolkan", 0}, {"", 0},
        {nullptr, 0},       {"it'slah", 6},  // a quote in a form is looked up as typed
    };
    for (const auto& c : cases) EXPECT_EQ(wordFamilyId(store, c.word), c.id) << (c.word ? c.word : "(null)");
}

}  // namespace
