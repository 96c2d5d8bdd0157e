#include "app/core/text.h"

#include "app/port/code_page.h"

#include <cstdlib>
#include <cstring>

namespace {

// The mark of a line break in a Korean gloss: U+266C.
constexpr WCHAR kLineBreakMark = 0x266C;
// Its form in any ANSI code page: A2 DD in 949, E2 99 AC in UTF-8.
constexpr int kMarkSize = 4;

// The mark in the ANSI code page, found through the platform's conversion
// and kept for as long as the code page stays; empty where the code page has
// no form for it (a round trip that does not give the mark back).
const char* lineBreakMark() {
    static UINT nMarkCodePage = 0;
    static char szMark[kMarkSize] = "";
    const UINT nCodePage = GetACP();
    if (nCodePage == nMarkCodePage) return szMark;
    char szForm[kMarkSize];
    const int nBytes = WideCharToMultiByte(CP_ACP, 0, &kLineBreakMark, 1, szForm, kMarkSize - 1, nullptr, nullptr);
    WCHAR back[2];
    const bool bHasForm = nBytes > 0 && MultiByteToWideChar(CP_ACP, 0, szForm, nBytes, back, 2) == 1 &&
                          back[0] == kLineBreakMark;
    szForm[bHasForm ? nBytes : 0] = '\0';
    std::memcpy(szMark, szForm, kMarkSize);
    nMarkCodePage = nCodePage;
    return szMark;
}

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

// Continuation bytes that follow a UTF-8 lead byte.
size_t utf8ContinuationCount(unsigned char lead) {
    if (lead >= 0xF0) return 3;
    if (lead >= 0xE0) return 2;
    return lead >= 0xC0 ? 1 : 0;
}

bool isUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Bytes of the character at `at`. In UTF-8: the lead byte and the
// continuation bytes that follow it. Otherwise two for a lead byte of the
// code page's double-byte characters (unless the text ends after it), else
// one.
size_t characterLength(const char* at, UINT codePage) {
    const auto byte = static_cast<unsigned char>(at[0]);
    if (byte < 0x80) return 1;
    if (codePage == CP_UTF8) {
        const size_t nMore = utf8ContinuationCount(byte);
        size_t n = 1;
        while (n <= nMore && isUtf8Continuation(at[n])) ++n;
        return n;
    }
    if (at[1] == '\0') return 1;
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

char* expandLineBreaks(const char* text) {
    const char* mark = lineBreakMark();
    // replaceAll hands back the text itself for an empty pattern; the caller
    // owns a new block in every code page.
    if (mark[0] == '\0') return replaceAll(text, "\r\n", "\r\n");
    return replaceAll(text, mark, "\r\n");
}
