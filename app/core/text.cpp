#include "app/core/text.h"

#include "app/port/code_page.h"

#include <cstdlib>
#include <cstring>

namespace {

// The mark of a line break in a Korean gloss, U+266C, in code page 949.
const char kLineBreakMark[] = "\xA2\xDD";

// Puts the empty text into dest, when there is room for it at all.
bool leaveEmpty(char* dest, int destSize) {
    if (dest != nullptr && destSize > 0) dest[0] = '\0';
    return false;
}

bool isEmpty(const char* text) { return text == nullptr || text[0] == '\0'; }

// Copies n bytes of converted text into dest and ends it with a NUL, when
// destSize leaves room for both.
bool deliver(const char* converted, int n, char* dest, int destSize) {
    if (n <= 0 || destSize <= n) return leaveEmpty(dest, destSize);
    std::memcpy(dest, converted, static_cast<size_t>(n));
    dest[n] = '\0';
    return true;
}

// Bytes of the character at `at`: two for a lead byte of the ANSI code
// page's double-byte characters (unless the text ends after it), else one.
size_t characterLength(const char* at, UINT codePage) {
    const auto byte = static_cast<unsigned char>(at[0]);
    if (byte < 0x80 || at[1] == '\0') return 1;
    return IsDBCSLeadByteEx(codePage, byte) ? 2 : 1;
}

// The one way both passes of replaceAll step through a text, so that the
// counted size and the copied text agree.
template <class OnMatch, class OnCharacter>
void walkMatches(const char* text, const char* pattern, size_t patternLength, OnMatch onMatch,
                 OnCharacter onCharacter) {
    const UINT codePage = GetACP();
    for (const char* at = text; *at != '\0';) {
        if (*at == *pattern && std::strncmp(at, pattern, patternLength) == 0) {
            onMatch();
            at += patternLength;
        } else {
            const size_t n = characterLength(at, codePage);
            onCharacter(at, n);
            at += n;
        }
    }
}

size_t countMatches(const char* text, const char* pattern, size_t patternLength) {
    size_t count = 0;
    walkMatches(
        text, pattern, patternLength, [&] { ++count; }, [](const char*, size_t) {});
    return count;
}

// Converts through UTF-16, each step bounded by its 2000-unit intermediate;
// the source is read completely before dest is written, so they may be
// the same buffer.
bool convertThroughUtf16(UINT sourceCodePage, const char* source, int sourceLength, UINT destCodePage, char* dest,
                         int destSize) {
    WCHAR szUnicode[kTextIntermediateUnits];
    char szConverted[kTextIntermediateUnits];
    const int nUnits = MultiByteToWideChar(sourceCodePage, 0, source, sourceLength, szUnicode, kTextIntermediateUnits);
    if (nUnits == 0) return leaveEmpty(dest, destSize);
    const int nSize =
        WideCharToMultiByte(destCodePage, 0, szUnicode, nUnits, szConverted, kTextIntermediateUnits, nullptr, nullptr);
    return deliver(szConverted, nSize, dest, destSize);
}

}  // namespace

bool utf8ToAnsi(const char* source, char* dest, int destSize) {
    if (isEmpty(source)) {
        leaveEmpty(dest, destSize);
        return true;
    }
    // Length -1: the terminator is converted and copied too.
    return convertThroughUtf16(CP_UTF8, source, -1, CP_ACP, dest, destSize);
}

bool ansiToUtf8(const char* source, char* dest, int destSize) {
    if (isEmpty(source)) {
        leaveEmpty(dest, destSize);
        return true;
    }
    // Every ANSI byte becomes at least one UTF-8 byte, so a source longer
    // than the intermediate cannot fit it; nothing beyond that is read.
    const size_t length = strnlen(source, kTextIntermediateUnits + 1);
    if (length > static_cast<size_t>(kTextIntermediateUnits)) return leaveEmpty(dest, destSize);
    return convertThroughUtf16(CP_ACP, source, static_cast<int>(length), CP_UTF8, dest, destSize);
}

char* replaceAll(const char* text, const char* pattern, const char* replacement) {
    const size_t p = std::strlen(pattern);
    if (p == 0) return const_cast<char*>(text);
    const size_t r = std::strlen(replacement);
    const size_t length = std::strlen(text);
    // Each match removes p bytes and adds r; with r == p the size stays.
    size_t size = length;
    if (r != p) {
        const size_t matches = countMatches(text, pattern, p);
        size = length - matches * p + matches * r;
    }
    char* result = static_cast<char*>(std::malloc(size + 1));
    if (result == nullptr) return nullptr;
    char* out = result;
    walkMatches(
        text, pattern, p,
        [&] {
            std::memcpy(out, replacement, r);
            out += r;
        },
        [&](const char* at, size_t n) {
            std::memcpy(out, at, n);
            out += n;
        });
    *out = '\0';
    return result;
}

char* expandLineBreaks(const char* text) { return replaceAll(text, kLineBreakMark, "\r\n"); }
