// Writes the romanization pairs for the dictionary file:
//   make_romanization OUTPUT.tsv
// one pair a line, "han<TAB>rom", in the order the program walks them.
#include "tools/romanization_table.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_romanization OUTPUT.tsv\n");
        return 2;
    }
    const std::vector<RomanizationPair> pairs = romanizationTable();
    std::ofstream out(argv[1], std::ios::binary);
    writePairs(out, pairs);
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[1]);
        return 1;
    }
    std::printf("%s: %zu romanization pairs\n", argv[1], pairs.size());
    return 0;
}
