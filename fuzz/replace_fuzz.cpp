// replaceAll with any text, pattern and replacement under each ANSI code
// page (in 1252, where every byte is a character, against a plain
// replacement loop), and expandLineBreaks with any text.
#include <cstdlib>
#include <memory>

#include "app/core/text.h"
#include "fuzz/fuzz_input.h"

namespace {

struct FreeText {
    void operator()(char* text) const { std::free(text); }
};

std::string replacedPlainly(const std::string& text, const std::string& pattern, const std::string& replacement) {
    std::string result;
    for (size_t at = 0;;) {
        const size_t found = text.find(pattern, at);
        if (found == std::string::npos) return result + text.substr(at);
        result += text.substr(at, found - at) + replacement;
        at = found + pattern.size();
    }
}

void checkReplaceAll(UINT codePage, const std::string& text, const std::string& pattern,
                     const std::string& replacement) {
    char* result = replaceAll(text.c_str(), pattern.c_str(), replacement.c_str());
    if (pattern.empty()) {
        require(result == text.c_str(), "an empty pattern gives the text itself");
        return;
    }
    std::unique_ptr<char, FreeText> owned(result);
    require(result != nullptr, "memory for the result");
    if (codePage == 1252) require(replacedPlainly(text, pattern, replacement) == result, "as a plain replacement");
    if (text.find(pattern) == std::string::npos) require(text == result, "no match: the text unchanged");
}

void checkLineBreaks(UINT codePage, const std::string& text) {
    std::unique_ptr<char, FreeText> result(expandLineBreaks(text.c_str()));
    require(result != nullptr, "memory for the result");
    if (codePage == 1252) require(text == result.get(), "1252 has no line-break mark");
}

}  // namespace

// Input: a byte choosing the code page, then text NUL pattern NUL replacement.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const UINT codePage = chooseAnsiCodePage(data[0]);
    std::vector<std::string> parts = splitInput(data + 1, size - 1, '\0', 3);
    parts[2] = parts[2].c_str();  // the rest of the input, up to its next NUL
    checkReplaceAll(codePage, parts[0], parts[1], parts[2]);
    checkLineBreaks(codePage, parts[0]);
    return 0;
}
