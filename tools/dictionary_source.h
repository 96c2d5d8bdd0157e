// The reviewable sources of the dictionary file: entries and romanization
// pairs as plain UTF-8 text, read and checked against what the program
// expects of dz.vrdb.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// A fault in a source, with its place: "file:line: what is wrong".
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One row of "data", "ID" apart. "kr" is UTF-8 with U+266C between senses.
struct DictionaryEntry {
    std::string in, rt, en, kr;
};

// One row of "h2r", UTF-8.
struct RomanizationPair {
    std::string han, rom;
};

// An entry line: "headword | root words | English glosses | Korean glosses",
// the Korean senses separated by " / ". Throws SourceError (without place).
DictionaryEntry parseEntryLine(const std::string& line);

// A pair line: "han<TAB>rom". Throws SourceError (without place).
RomanizationPair parsePairLine(const std::string& line);

// Every entry of the files, blank lines and '#' comments skipped. Throws
// SourceError naming the file and line of the first fault.
std::vector<DictionaryEntry> readEntries(const std::vector<std::string>& paths);
std::vector<RomanizationPair> readPairs(const std::string& path);

// The entries in the order of the headword list, which "ID" follows:
// alphabetical without regard to ASCII case, then by bytes, then as read.
void sortForHeadwordList(std::vector<DictionaryEntry>& entries);
