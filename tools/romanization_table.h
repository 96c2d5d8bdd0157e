// The "h2r" table that writes Korean glosses in Latin letters by the Revised
// Romanization of Korean, as replacement pairs for the program's walk: each
// pair in turn replaces every occurrence of its "han" in the whole text.
#pragma once

#include "tools/dictionary_source.h"

#include <ostream>
#include <vector>

// The pairs in walk order. First every modern syllable becomes its start
// (Latin letters, or a mark for a silent ㅇ and for the ㅎ of 하다 and 히),
// its vowel in Latin letters and its final as a compatibility jamo; then
// pairs of a final and the next syllable's start render the sound changes
// inside a word; last the finals and marks left over become Latin letters.
std::vector<RomanizationPair> romanizationTable();

// One pair a line, "han<TAB>rom", UTF-8, as the dictionary builder reads it.
void writePairs(std::ostream& out, const std::vector<RomanizationPair>& pairs);
