/*
 * Both format and the destructor free through clear, which nulls the pointer after sqlite3_free.
 */
#include "db/formatted_text.h"

#include <sqlite3.h>

#include <cstdarg>

CppSQLite3FormattedText::CppSQLite3FormattedText() : szText(nullptr) {}

CppSQLite3FormattedText::~CppSQLite3FormattedText() { clear(); }

const char* CppSQLite3FormattedText::format(const char* szFormat, ...) noexcept {
    char* szFormatted = nullptr;
    // A null format skips formatting, leaving szFormatted null and so the holder empty.
    if (szFormat) {
        va_list args;
        va_start(args, szFormat);
        szFormatted = sqlite3_vmprintf(szFormat, args);
        va_end(args);
    }
    // Released after formatting: the held text may be among the arguments.
    clear();
    szText = szFormatted;
    return szText;
}

void CppSQLite3FormattedText::clear() noexcept {
    if (szText) {
        sqlite3_free(szText);
        szText = nullptr;
    }
}
