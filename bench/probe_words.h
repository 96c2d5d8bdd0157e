// What the benchmarks look up in a dictionary file, chosen from the file
// itself so that the same choice serves the shipped file and the synthetic
// ones: words that are found in each search mode, words that are not, and
// the entry with the longest Korean gloss.
#pragma once

#include <string>

class CppSQLite3DB;

struct ProbeWords {
    int entries = 0;
    // An entry that is the root of its own family, in the middle of the list.
    int id = 0;
    std::string headword;
    std::string korean;   // the first word of its Korean gloss, UTF-8
    std::string english;  // the first item of its English glosses
    std::string root;     // its root word
    // Its headword reduplicated with a possessive ("anak-anaknya"): no headword
    // begins with it, and the affixed-form lookup finds a family from it.
    std::string affixed;
    // Found nowhere: Hangul for the Korean search, letters for the others.
    std::string koreanMiss;
    std::string wordMiss;
    int longestGlossId = 0;
    std::string longestGloss;  // UTF-8, as stored
};

// Throws CppSQLite3Exception, or std::runtime_error when the file has no such entry.
ProbeWords chooseProbeWords(CppSQLite3DB& db);
