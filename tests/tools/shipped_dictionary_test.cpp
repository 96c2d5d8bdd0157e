// The dz.vrdb this build made from data/, read back as the program reads it.
#include "app/core/dictionary_store.h"
#include "app/core/text.h"

#include "db/CppSQLite3.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

std::string lowerAscii(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

class ShippedDictionary : public testing::Test {
protected:
    void SetUp() override { db.open(TORVASEL_DICTIONARY_FILE); }
    CppSQLite3DB db;
    DictionaryStore store{db};
};

// Row i of the headword list is the entry with "ID" i + 1, and the list is
// alphabetical without regard to case.
TEST_F(ShippedDictionary, IdFollowsTheHeadwordList) {
    CppSQLite3Query ids = db.runQuery("SELECT \"ID\" FROM \"data\" ORDER BY \"ID\";");
    int row = 0;
    std::string previous;
    for (CppSQLite3Query list = store.listHeadwords(); !list.atEnd(); list.advance(), ids.advance(), ++row) {
        ASSERT_FALSE(ids.atEnd());
        EXPECT_EQ(ids.columnInt(0), row + 1);
        const std::string headword = list.columnText(0);
        EXPECT_LE(lowerAscii(previous), lowerAscii(headword)) << "row " << row;
        previous = headword;
    }
    EXPECT_GE(row, 3000);
}

// Every entry shows: its headword fits the window's buffer, its gloss
// converts into the 2000-byte gloss buffer, and a lookup by headword finds it.
TEST_F(ShippedDictionary, EveryEntryReadsBack) {
    int count = db.runScalar("SELECT count(*) FROM \"data\";");
    for (int id = 1; id <= count; ++id) {
        CppSQLite3Query byId = store.entryById(id);
        ASSERT_FALSE(byId.atEnd()) << id;
        char szTrace[2000];
        EXPECT_TRUE(utf8ToAnsi(byId.columnText(2), szTrace, sizeof szTrace)) << id;
        EXPECT_NE(szTrace[0], '\0') << id;
        CppSQLite3Query headword =
            db.runQuery(("SELECT \"in\" FROM \"data\" WHERE \"ID\" = " + std::to_string(id) + ";").c_str());
        const std::string in = headword.columnText(0);
        EXPECT_LE(in.size(), 99u);
        EXPECT_FALSE(store.entryByHeadword(in.c_str()).atEnd()) << in;
    }
}

TEST_F(ShippedDictionary, HasTheRomanizationTable) {
    EXPECT_GE(db.runScalar("SELECT count(*) FROM \"h2r\";"), 11172 / 28);
    EXPECT_EQ(db.runScalar("SELECT count(*) FROM \"h2r\" WHERE \"han\" = '';"), 0);
}

}  // namespace
