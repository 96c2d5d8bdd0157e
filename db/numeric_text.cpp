/*
 * Converts cell texts to numbers through strtoll and strtod, clamping to the int range.
 */
#include "db/numeric_text.h"

#include <climits>
#include <cstdlib>

int textToInt(const char* szText) {
    const long long nValue = std::strtoll(szText, nullptr, 10);  // clamps to its own range
    // For example, "3000000000" reads as 3000000000 and returns INT_MAX.
    if (nValue > INT_MAX) return INT_MAX;
    if (nValue < INT_MIN) return INT_MIN;
    return static_cast<int>(nValue);
}

double textToDouble(const char* szText) { return std::strtod(szText, nullptr); }
