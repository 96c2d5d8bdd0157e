// Stand-in for the platform's code-page conversion on systems without it:
// every code page, UTF-8 included, through the C library's iconv.
#include "app/port/code_page.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr UINT kKorean = 949;
constexpr UINT kWestern = 1252;
constexpr char kDefaultChar = '?';
const char kReplacementUtf8[] = "\xEF\xBF\xBD";  // U+FFFD
constexpr char16_t kReplacementChar = 0xFFFD;

UINT ansiCodePage = kKorean;

UINT resolve(UINT codePage) { return codePage == CP_ACP ? ansiCodePage : codePage; }

const char* iconvName(UINT codePage) {
    switch (codePage) {
        case kKorean: return "CP949";
        case kWestern: return "CP1252";
        case CP_UTF8: return "UTF-8";
        default: return nullptr;
    }
}

// One converter per code page and direction, opened on first use: the
// romanization converts thousands of short texts per walk.
class Converter {
public:
    Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {}
    ~Converter() {
        if (usable()) iconv_close(cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool usable() const { return cd != reinterpret_cast<iconv_t>(-1); }

    // Converts the input, calling onInvalid for each unit iconv refuses
    // (which it then skips: `skip` bytes of input).
    template <class OnInvalid>
    void run(const char* in, size_t inLeft, std::string& out, size_t skip, OnInvalid onInvalid) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char buffer[256];
        char* src = const_cast<char*>(in);
        while (inLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            const size_t rc = iconv(cd, &src, &inLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<size_t>(dst - buffer));
            if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
                const size_t step = inLeft < skip ? inLeft : skip;
                onInvalid();
                src += step;
                inLeft -= step;
            }
        }
    }

private:
    iconv_t cd;
};

enum class Direction { kToUtf16, kFromUtf16 };

// Null when the code page is not one of ours.
Converter* converter(UINT codePage, Direction direction) {
    static std::map<std::pair<UINT, Direction>, std::unique_ptr<Converter>> converters;
    const char* name = iconvName(codePage);
    if (name == nullptr) return nullptr;
    std::unique_ptr<Converter>& slot = converters[{codePage, direction}];
    if (!slot)
        slot = direction == Direction::kToUtf16 ? std::make_unique<Converter>("UTF-16LE", name)
                                                : std::make_unique<Converter>(name, "UTF-16LE");
    return slot->usable() ? slot.get() : nullptr;
}

// Bytes that do not form a character become U+FFFD in UTF-8 and '?' in the
// ANSI code pages, one for each byte; `valid` tells whether there were any.
bool decode(Converter& from, UINT codePage, const char* s, size_t n, std::u16string& out) {
    const char16_t substitute = codePage == CP_UTF8 ? kReplacementChar : char16_t{kDefaultChar};
    std::string units;
    bool valid = true;
    from.run(s, n, units, 1, [&] {
        valid = false;
        units.push_back(static_cast<char>(substitute & 0xFF));
        units.push_back(static_cast<char>(substitute >> 8));
    });
    for (size_t i = 0; i + 1 < units.size(); i += 2)
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(units[i]) |
                                            static_cast<unsigned char>(units[i + 1]) << 8));
    return valid;
}

// A unit that the code page cannot represent, or a lone surrogate, becomes
// '?' (U+FFFD in UTF-8).
void encode(Converter& to, UINT codePage, const char16_t* s, size_t n, std::string& out, BOOL* usedDefaultChar) {
    std::string units;
    for (size_t i = 0; i < n; ++i) {
        units.push_back(static_cast<char>(s[i] & 0xFF));
        units.push_back(static_cast<char>(s[i] >> 8));
    }
    to.run(units.data(), units.size(), out, 2, [&] {
        if (codePage == CP_UTF8) {
            out += kReplacementUtf8;
            return;
        }
        out.push_back(kDefaultChar);
        if (usedDefaultChar) *usedDefaultChar = 1;
    });
}

// Copies a whole result or nothing, as the platform does: with no room the
// call fails, with a destination length of 0 it reports the room needed.
template <class Unit>
int deliver(const std::basic_string<Unit>& result, Unit* dest, int destLength) {
    const int needed = static_cast<int>(result.size());
    if (destLength == 0) return needed;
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
    if (sourceLength >= 0) return static_cast<size_t>(sourceLength);
    return std::char_traits<Unit>::length(source) + 1;
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, const char* source, int sourceLength, WCHAR* dest, int destLength) {
    codePage = resolve(codePage);
    const bool strict = flags == MB_ERR_INVALID_CHARS && codePage == CP_UTF8;
    Converter* from = converter(codePage, Direction::kToUtf16);
    if ((flags != 0 && !strict) || from == nullptr || !lengthIsValid(source, sourceLength) || destLength < 0) return 0;
    std::u16string result;
    const bool valid = decode(*from, codePage, source, sourceUnits(source, sourceLength), result);
    if (strict && !valid) return 0;
    return deliver(result, dest, destLength);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* source, int sourceLength, char* dest, int destLength,
                        const char* /*defaultChar*/, BOOL* usedDefaultChar) {
    codePage = resolve(codePage);
    Converter* to = converter(codePage, Direction::kFromUtf16);
    if (flags != 0 || to == nullptr || !lengthIsValid(source, sourceLength) || destLength < 0) return 0;
    if (usedDefaultChar) *usedDefaultChar = 0;
    std::string result;
    encode(*to, codePage, source, sourceUnits(source, sourceLength), result, usedDefaultChar);
    return deliver(result, dest, destLength);
}

BOOL IsDBCSLeadByteEx(UINT codePage, BYTE testChar) {
    return resolve(codePage) == kKorean && testChar >= 0x81 && testChar <= 0xFE;
}

UINT GetACP() { return ansiCodePage; }

void setAnsiCodePage(UINT codePage) { ansiCodePage = codePage; }
