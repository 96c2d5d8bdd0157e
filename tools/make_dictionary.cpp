// Builds the dictionary file from its reviewable sources:
//   make_dictionary OUTPUT PAIRS.tsv ENTRIES.txt...
// Any fault in a source is reported as "file:line: what is wrong", with a
// non-zero exit, and no file is left behind.
#include "db/exception.h"
#include "tools/dictionary_file.h"
#include "tools/dictionary_source.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_dictionary OUTPUT PAIRS.tsv ENTRIES.txt...\n");
        return 2;
    }
    try {
        std::vector<DictionaryEntry> entries = readEntries(std::vector<std::string>(argv + 3, argv + argc));
        const std::vector<RomanizationPair> pairs = readPairs(argv[2]);
        sortForHeadwordList(entries);
        writeDictionary(argv[1], entries, pairs);
        std::printf("%s: %zu entries, %zu romanization pairs\n", argv[1], entries.size(), pairs.size());
        return 0;
    } catch (const SourceError& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (const CppSQLite3Exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.errorMessage() ? e.errorMessage() : "database failure");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
    }
    return 1;
}
