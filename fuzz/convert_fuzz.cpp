// utf8ToAnsi and ansiToUtf8 under each ANSI code page, with any source into
// a destination of any size followed by guard bytes that must stay
// untouched, and in place.
#include <cstring>

#include "app/core/text.h"
#include "fuzz/fuzz_input.h"

namespace {

constexpr size_t kGuardBytes = 16;
constexpr char kGuard = '\xA5';

using Converter = bool (*)(const char*, char*, int);

// Into a destination of destSize bytes followed by guard bytes; and once
// more in place, when the source fits the destination.
void checkConverter(Converter convert, const std::string& source, int destSize) {
    std::vector<char> dest(static_cast<size_t>(destSize) + kGuardBytes, kGuard);
    const bool bConverted = convert(source.c_str(), dest.data(), destSize);
    for (size_t i = static_cast<size_t>(destSize); i < dest.size(); ++i)
        require(dest[i] == kGuard, "nothing written beyond the destination");
    if (destSize == 0) return;
    const void* end = std::memchr(dest.data(), '\0', static_cast<size_t>(destSize));
    require(end != nullptr, "the result ends within the destination");
    if (!bConverted) require(dest[0] == '\0', "a failure leaves the empty text");

    if (source.size() + 1 > static_cast<size_t>(destSize)) return;
    std::vector<char> inPlace(static_cast<size_t>(destSize) + kGuardBytes, kGuard);
    std::memcpy(inPlace.data(), source.c_str(), source.size() + 1);
    const bool bInPlace = convert(inPlace.data(), inPlace.data(), destSize);
    require(bInPlace == bConverted, "in place as into another buffer");
    require(std::strcmp(inPlace.data(), dest.data()) == 0, "in place the same text");
    for (size_t i = static_cast<size_t>(destSize); i < inPlace.size(); ++i)
        require(inPlace[i] == kGuard, "nothing written beyond the buffer in place");
}

}  // namespace

// Input: a byte choosing the code page, two bytes of destination size, then
// the source text (up to its first NUL).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    chooseAnsiCodePage(data[0]);
    const int destSize = (data[1] | data[2] << 8) % (2 * kTextIntermediateUnits + 100);
    const std::string source = std::string(reinterpret_cast<const char*>(data + 3), size - 3).c_str();
    checkConverter(utf8ToAnsi, source, destSize);
    checkConverter(ansiToUtf8, source, destSize);
    return 0;
}
