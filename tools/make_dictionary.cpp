// Builds the dictionary file from its reviewable sources:
//   make_dictionary OUTPUT PAIRS.tsv ENTRIES.txt...
// Any fault in a source is reported as "file:line: what is wrong", with a
// non-zero exit, and no file is left behind.
#include "tools/dictionary_file.h"
#include "tools/dictionary_source.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_dictionary OUTPUT PAIRS.tsv ENTRIES.txt...\n");
        return 2;
    }
    return runBuilder(argv[1], [&] {
        std::vector<DictionaryEntry> entries = readEntries(std::vector<std::string>(argv + 3, argv + argc));
        const std::vector<RomanizationPair> pairs = readPairs(argv[2]);
        sortForHeadwordList(entries);
        writeDictionary(argv[1], entries, pairs);
        std::printf("%s: %zu entries, %zu romanization pairs\n", argv[1], entries.size(), pairs.size());
    });
}
