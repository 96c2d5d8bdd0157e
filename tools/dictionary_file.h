// Writes dz.vrdb: table "data" ("ID" 1..N in the given order) and table
// "h2r" (pairs in walk order), in one transaction.
#pragma once

#include "tools/dictionary_source.h"

#include <functional>
#include <string>
#include <vector>

class CppSQLite3DB;

// The file appears under outputPath only when it is complete: it is written
// beside it under a temporary name and renamed at the end. Database failures
// throw CppSQLite3Exception and leave nothing behind.
void writeDictionary(const std::string& outputPath, const std::vector<DictionaryEntry>& entries,
                     const std::vector<RomanizationPair>& pairs);

// Creates table "h2r" on the connection and inserts the pairs in walk order.
void createRomanizationTable(CppSQLite3DB& db, const std::vector<RomanizationPair>& pairs);

// Runs a builder's work and turns its failures into a line on stderr: a fault
// in a source as it stands ("file:line: what is wrong"), any other as
// "OUTPUT: why". Gives the exit code: 0 when the work is done, 1 otherwise.
int runBuilder(const std::string& outputPath, const std::function<void()>& build);
