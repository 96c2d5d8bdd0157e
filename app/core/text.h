// Text between the windows (8-bit text of the ANSI code page) and the
// dictionary file (UTF-8), and byte-string replacement for display.
#pragma once

// Size of the converters' intermediates: 2000 UTF-16 units, 2000 bytes.
constexpr int kTextIntermediateUnits = 2000;

// Convert a NUL-terminated text into dest (destSize bytes, NUL-terminated).
// Source and dest may be the same buffer. A null or empty source gives the
// empty text. A result that does not fit dest, or a source longer than the
// intermediates, leaves the empty text (when destSize > 0) and returns false;
// nothing is ever written beyond destSize bytes.
bool utf8ToAnsi(const char* source, char* dest, int destSize);
bool ansiToUtf8(const char* source, char* dest, int destSize);

// A new heap block (free it with free) holding text with every occurrence of
// pattern replaced by replacement: leftmost first, never overlapping, and
// only at character starts of the ANSI code page, so a match never begins on
// the trail byte of a double-byte character. An empty pattern returns text
// itself (nothing allocated); a failed allocation returns null.
char* replaceAll(const char* text, const char* pattern, const char* replacement);

// replaceAll with the line-break mark of the Korean glosses (U+266C: the bytes
// A2 DD under code page 949, E2 99 AC under UTF-8) turned into "\r\n": always
// a new block. Where the ANSI code page has no form for the mark, the text is
// copied unchanged.
char* expandLineBreaks(const char* text);
