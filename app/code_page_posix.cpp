// Stand-in for the platform's code-page conversion on systems without it:
// UTF-8 by hand, the ANSI code pages through the C library's iconv.
#include "code_page.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

constexpr UINT kKorean = 949;
constexpr UINT kWestern = 1252;
constexpr char kDefaultChar = '?';
constexpr char16_t kReplacementChar = 0xFFFD;

// Current ANSI code page, 949 until setAnsiCodePage changes it; CP_ACP resolves to it and GetACP
// reports it.
UINT ansiCodePage = kKorean;

UINT resolve(UINT codePage) { return codePage == CP_ACP ? ansiCodePage : codePage; }

const char* iconvName(UINT codePage) {
    switch (codePage) {
    case kKorean: return "CP949";
    case kWestern: return "CP1252";
    default: return nullptr;
    }
}

// Three pages convert: UTF-8 by hand, and 949 and 1252 through iconv. Any other number makes both
// conversions return 0.
bool isSupported(UINT codePage) { return codePage == CP_UTF8 || iconvName(codePage) != nullptr; }

// --- UTF-8 <-> UTF-16 --------------------------------------------------------

int continuationCount(unsigned char lead) {
    // Lead bytes C0, C1 and F5–FF could only start overlong or beyond-U+10FFFF sequences, and
    // 80–BF are continuation bytes, so these give -1. For example, 0xE2 gives 2.
    if (lead >= 0xC2 && lead <= 0xDF) return 1;
    if (lead >= 0xE0 && lead <= 0xEF) return 2;
    if (lead >= 0xF0 && lead <= 0xF4) return 3;
    return -1;
}

void appendCodePoint(std::u16string& out, char32_t c) {
    // Beyond U+FFFF the value is split into a surrogate pair: U+1F600 minus 0x10000 is 0xF600,
    // whose top ten bits 0x3D give D83D and whose low ten bits 0x200 give DE00.
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

// Decodes one sequence at s (n bytes available); malformed input yields
// U+FFFD for its first byte and clears `valid`.
size_t decodeUtf8(const unsigned char* s, size_t n, std::u16string& out, bool& valid) {
    auto malformed = [&] {
        valid = false;
        out.push_back(kReplacementChar);
        return size_t{1};
    };
    if (s[0] < 0x80) {
        out.push_back(s[0]);
        return 1;
    }
    const int more = continuationCount(s[0]);
    // A sequence cut short by the end of input is malformed. Only its first byte is consumed, so
    // the bytes after it are decoded again on their own.
    if (more < 0 || static_cast<size_t>(more) >= n) return malformed();
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
    // continuations. E2 99 AC gives 0x2, then 0x99, then 0x266C.
    char32_t c = s[0] & (0x3F >> more);
    for (int i = 1; i <= more; ++i) {
        if ((s[i] & 0xC0) != 0x80) return malformed();
        c = (c << 6) | (s[i] & 0x3F);
    }
    // Two-byte overlongs are already excluded by the 0xC2 lower bound, so only three- and
    // four-byte forms are checked; E0 80 80, for instance, decodes to 0.
    const bool overlong = (more == 2 && c < 0x800) || (more == 3 && c < 0x10000);
    // Surrogate values, and F4 90 and above, have no UTF-16 form and are replaced.
    const bool invalid = (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF;
    if (overlong || invalid) return malformed();
    appendCodePoint(out, c);
    return static_cast<size_t>(more) + 1;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void encodeUtf8(const char16_t* s, size_t n, std::string& out) {
    for (size_t i = 0; i < n; ++i) {
        char32_t c = s[i];
        // A valid pair recombines and both units are consumed: D83D DE00 gives 0x10000 + (0x3D <<
        // 10) + 0x200 = 0x1F600.
        if (isHighSurrogate(s[i]) && i + 1 < n && isLowSurrogate(s[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (isHighSurrogate(s[i]) || isLowSurrogate(s[i])) {
            c = kReplacementChar;
        }
        appendUtf8(out, c);
    }
}

// --- ANSI code pages through iconv ---------------------------------------------

// One converter per direction and code page, opened on first use: the
// romanization converts thousands of short texts per walk.
class Converter {
public:
    // A failed iconv_open leaves (iconv_t)-1, which run reports as unusable and the destructor
    // does not close.
    Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {}
    ~Converter() {
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts the input, calling onInvalid for each unit iconv refuses
    // (which it then skips: `skip` bytes of input). False if unusable.
    template <class OnInvalid>
    bool run(const char* in, size_t inLeft, std::string& out, size_t skip, OnInvalid onInvalid) {
        if (cd == reinterpret_cast<iconv_t>(-1)) return false;
        // Resets the shared converter's shift state, so nothing from an earlier call carries into
        // this one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char buffer[256];
        char* src = const_cast<char*>(in);
        while (inLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            // Output passes through a 256-byte buffer. E2BIG only means the buffer filled, so its
            // bytes are appended and the loop goes on.
            const size_t rc = iconv(cd, &src, &inLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<size_t>(dst - buffer));
            // On any other error, src points at the refused unit. It is skipped by `skip` bytes,
            // capped at what remains, so the loop moves past it.
            if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
                const size_t step = inLeft < skip ? inLeft : skip;
                onInvalid(src, step);
                src += step;
                inLeft -= step;
            }
        }
        return true;
    }

private:
    iconv_t cd;
};

Converter& toUtf16(UINT codePage) {
    // Each function opens both of its converters on its first call. Any page other than 949 gets
    // the 1252 converter, since isSupported has already filtered the numbers.
    static Converter korean("UTF-16LE", "CP949"), western("UTF-16LE", "CP1252");
    return codePage == kKorean ? korean : western;
}

Converter& fromUtf16(UINT codePage) {
    static Converter korean("CP949", "UTF-16LE"), western("CP1252", "UTF-16LE");
    return codePage == kKorean ? korean : western;
}

bool decodeAnsi(UINT codePage, const char* s, size_t n, std::u16string& out) {
    std::string bytes;
    // A refused byte becomes '?', written as its two UTF-16LE bytes 3F 00.
    const bool ok = toUtf16(codePage).run(s, n, bytes, 1, [&](const char*, size_t) {
        bytes.push_back(kDefaultChar);
        bytes.push_back('\0');
    });
    // Bytes pair up low byte first, so 6C 26 gives 0x266C.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                            static_cast<unsigned char>(bytes[i + 1]) << 8));
    return ok;
}

bool encodeAnsi(UINT codePage, const char16_t* s, size_t n, std::string& out, BOOL* usedDefaultChar) {
    std::string units;
    for (size_t i = 0; i < n; ++i) {
        units.push_back(static_cast<char>(s[i] & 0xFF));
        units.push_back(static_cast<char>(s[i] >> 8));
    }
    // Each refused UTF-16 unit, a skip of 2 bytes, becomes '?' and raises the flag.
    return fromUtf16(codePage).run(units.data(), units.size(), out, 2, [&](const char*, size_t) {
        out.push_back(kDefaultChar);
        if (usedDefaultChar) *usedDefaultChar = 1;
    });
}

// Copies a whole result or nothing, as the platform does: with no room the
// call fails, with a destination length of 0 it reports the room needed.
template <class Unit>
int deliver(const std::basic_string<Unit>& result, Unit* dest, int destLength) {
    const int needed = static_cast<int>(result.size());
    // A destination length of 0 only measures the result; nothing is written, even when dest is
    // null.
    if (destLength == 0) return needed;
    // A destination that is too small, or null with a nonzero length, yields 0 and is left
    // untouched.
    if (needed > destLength || dest == nullptr) return 0;
    std::memcpy(dest, result.data(), result.size() * sizeof(Unit));
    return needed;
}

template <class Unit>
bool lengthIsValid(const Unit* source, int sourceLength) {
    return source != nullptr && sourceLength != 0 && sourceLength >= -1;
}

template <class Unit>
size_t sourceUnits(const Unit* source, int sourceLength) {
    // With -1 the terminator is counted, so "ab" gives 3 units and the result carries a NUL too.
    if (sourceLength >= 0) return static_cast<size_t>(sourceLength);
    return std::char_traits<Unit>::length(source) + 1;
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, const char* source, int sourceLength, WCHAR* dest,
                        int destLength) {
    codePage = resolve(codePage);
    // MB_ERR_INVALID_CHARS is honoured only for UTF-8. That flag with an ANSI page, or any other
    // flag, returns 0.
    const bool strict = flags == MB_ERR_INVALID_CHARS && codePage == CP_UTF8;
    if ((flags != 0 && !strict) || !isSupported(codePage) || !lengthIsValid(source, sourceLength) || destLength < 0)
        return 0;
    const size_t n = sourceUnits(source, sourceLength);
    std::u16string result;
    if (codePage == CP_UTF8) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(source);
        for (size_t i = 0; i < n;) {
            bool valid = true;
            i += decodeUtf8(bytes + i, n - i, result, valid);
            // Strict mode fails at the first malformed sequence; otherwise U+FFFD stays in its
            // place.
            if (strict && !valid) return 0;
        }
    } else if (!decodeAnsi(codePage, source, n, result)) {
        return 0;
    }
    return deliver(result, dest, destLength);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* source, int sourceLength, char* dest,
                        int destLength, const char* /*defaultChar*/, BOOL* usedDefaultChar) {
    codePage = resolve(codePage);
    if (flags != 0 || !isSupported(codePage) || !lengthIsValid(source, sourceLength) || destLength < 0) return 0;
    // The flag is cleared before converting, so it reports only this call. The defaultChar
    // argument is ignored, and ANSI pages write '?' for refused characters.
    if (usedDefaultChar) *usedDefaultChar = 0;
    const size_t n = sourceUnits(source, sourceLength);
    std::string result;
    if (codePage == CP_UTF8) {
        encodeUtf8(source, n, result);
    } else if (!encodeAnsi(codePage, source, n, result, usedDefaultChar)) {
        return 0;
    }
    return deliver(result, dest, destLength);
}

BOOL IsDBCSLeadByteEx(UINT codePage, BYTE testChar) {
    // Only code page 949 has double-byte lead bytes, 81 through FE; every other page reports none.
    return resolve(codePage) == kKorean && testChar >= 0x81 && testChar <= 0xFE;
}

UINT GetACP() { return ansiCodePage; }

// The value is not checked. An unsupported page makes every CP_ACP conversion return 0 through
// isSupported.
void setAnsiCodePage(UINT codePage) { ansiCodePage = codePage; }
