// Runs a test under a chosen ANSI code page where the code-page layer lets
// tests choose it (the native stand-in); under Windows the process's own
// code page (949 under Wine's Korean locale) is the only one.
#pragma once

#include "app/port/code_page.h"

#include <gtest/gtest.h>

#include <string>

class AnsiCodePage {
public:
    explicit AnsiCodePage(UINT codePage) : previous(GetACP()) { select(codePage); }
    ~AnsiCodePage() { select(previous); }
    AnsiCodePage(const AnsiCodePage&) = delete;
    AnsiCodePage& operator=(const AnsiCodePage&) = delete;

    // Whether the test can run under that code page here.
    static bool available(UINT codePage) {
#ifdef _WIN32
        return GetACP() == codePage;
#else
        return codePage == 949 || codePage == 1252 || codePage == 65001;
#endif
    }

private:
    static void select([[maybe_unused]] UINT codePage) {
#ifndef _WIN32
        setAnsiCodePage(codePage);
#endif
    }
    UINT previous;
};

#define REQUIRE_CODE_PAGE(cp)                                                                              \
    if (!AnsiCodePage::available(cp)) GTEST_SKIP() << "ANSI code page " << (cp) << " not selectable here"; \
    AnsiCodePage selectedCodePage(cp)

// Names the instances of a test run under each code page: CodePage949, ...
inline std::string codePageTestName(const testing::TestParamInfo<UINT>& info) {
    return "CodePage" + std::to_string(info.param);
}
