// What the fuzz targets share: the input cut into texts, the ANSI code page
// picked by one input byte, and a check that stops the run on a broken rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/port/code_page.h"

// The fuzzer keeps the input that broke the rule.
inline void require(bool bHolds, const char* szRule) {
    if (bHolds) return;
    std::fprintf(stderr, "rule broken: %s\n", szRule);
    std::abort();
}

// The input as up to nParts texts, cut at the separator byte; the last one
// takes the rest, and missing ones are empty.
inline std::vector<std::string> splitInput(const uint8_t* data, size_t size, char separator, size_t nParts) {
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == separator && parts.size() < nParts)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    parts.resize(nParts);
    return parts;
}

// The code pages a Windows user meets: Korean, Western European and UTF-8.
inline UINT chooseAnsiCodePage(uint8_t selector) {
    static const UINT kCodePages[] = {949, 1252, CP_UTF8};
    const UINT codePage = kCodePages[selector % 3];
    setAnsiCodePage(codePage);
    return codePage;
}
