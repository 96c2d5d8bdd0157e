/*
 * Chooses the benchmark's probe words from the dictionary's own data table. One query finds a
 * headword in the second half that is its own root; its columns give the headword, root, English
 * and Korean probes. Fixed strings give the misses, and a second query finds the longest Korean
 * gloss.
 */
#include "bench/probe_words.h"

#include <stdexcept>

#include "db/CppSQLite3.h"

namespace {

// Only headwords equal to their root and free of hyphens qualify, at or after the middle ID: with
// 1000 rows, the first such ID of at least 500.
const char kFamilyRootFromMiddle[] =
    "SELECT \"ID\", \"in\", \"rt\", \"en\", \"kr\" FROM \"data\" WHERE \"in\" = \"rt\" AND \"in\" NOT LIKE '%-%' "
    "AND \"ID\" >= (SELECT count(*) / 2 FROM \"data\") ORDER BY \"ID\" LIMIT 1";
// Ties in gloss length go to the lowest ID.
const char kLongestGloss[] = "SELECT \"ID\", \"kr\" FROM \"data\" ORDER BY length(\"kr\") DESC, \"ID\" LIMIT 1";

std::string upTo(const std::string& text, const char* separators) {
    return text.substr(0, text.find_first_of(separators));
}

}  // namespace

ProbeWords chooseProbeWords(CppSQLite3DB& db) {
    ProbeWords words;
    words.entries = db.runScalar("SELECT count(*) FROM \"data\"");
    CppSQLite3Query family = db.runQuery(kFamilyRootFromMiddle);
    if (family.atEnd()) throw std::runtime_error("no entry in the second half is the root of its own family");
    words.id = family.columnInt(0);
    words.headword = family.columnString(1);
    words.root = words.headword;
    words.english = upTo(family.columnString(3), ",");
    // Up to a blank, a comma or the line-break mark (U+266C begins with E2).
    words.korean = upTo(family.columnString(4), " ,()\xE2");
    // For "anak" this gives "anak-anaknya".
    words.affixed = words.headword + "-" + words.headword + "nya";
    words.koreanMiss = "\xED\x9E\xA3\xED\x9E\xA3\xED\x9E\xA3\xED\x9E\xA3";  // four of the last syllable, U+D7A3
    words.wordMiss = "qxzq";
    CppSQLite3Query longest = db.runQuery(kLongestGloss);
    words.longestGlossId = longest.columnInt(0);
    words.longestGloss = longest.columnString(1);
    return words;
}
