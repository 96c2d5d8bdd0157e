// Hangul written in Latin letters, by the replacement pairs of "h2r".
#pragma once

class CppSQLite3Query;

// Walks every pair of the cursor in order, each replacing all occurrences of
// its "han" text in the working text by its "rom" text (both converted to
// the ANSI code page). Returns a new heap block the caller frees, or null
// when memory runs out. A pair whose text does not fit 8 ANSI bytes is
// skipped. Leaves the cursor at its end; cursor failures propagate.
char* romanize(const char* szGloss, CppSQLite3Query& pairs);
