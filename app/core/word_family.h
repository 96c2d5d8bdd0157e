// Where a word typed as it stands in a text leads in the dictionary.
#pragma once

#include "app/core/dictionary_store.h"

// The "ID" of the entry an affixed word stands for: the first of its word
// forms (wordFormCandidates' order: the one that took off least first) that
// is a headword, the lowest "ID" among homographs; 0 when none is. One query,
// through the index on "in".
int wordFamilyId(DictionaryStore& store, const char* szWord);
