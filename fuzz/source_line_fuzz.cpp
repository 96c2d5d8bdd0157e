// The builder's line parsers with any line: a line is refused with
// SourceError, or its fields are what dz.vrdb can hold and the program show:
// no NUL (the file would keep a field only up to it), UTF-8, within the
// window's buffers.
#include "app/port/code_page.h"
#include "fuzz/fuzz_input.h"
#include "tools/dictionary_source.h"

namespace {

bool storable(const std::string& field, size_t maxBytes) {
    if (field.find('\0') != std::string::npos || field.size() > maxBytes) return false;
    return field.empty() || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, field.data(),
                                                static_cast<int>(field.size()), nullptr, 0) > 0;
}

void checkEntryLine(const std::string& line) {
    try {
        const DictionaryEntry e = parseEntryLine(line);
        require(!e.in.empty() && storable(e.in, 99), "a headword that fits");
        require(storable(e.rt, line.size()) && storable(e.en, line.size()), "root words and English glosses");
        require(!e.kr.empty() && storable(e.kr, 1998), "Korean glosses that fit");
    } catch (const SourceError&) {}
}

void checkPairLine(const std::string& line) {
    try {
        const RomanizationPair p = parsePairLine(line);
        require(!p.han.empty() && storable(p.han, 8) && storable(p.rom, 8), "a pair that fits");
    } catch (const SourceError&) {}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    checkEntryLine(line);
    checkPairLine(line);
    return 0;
}
