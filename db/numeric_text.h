// Internal to the database layer: numbers read from cell texts.
#pragma once

// Reads a text as atoi does (leading white space, an optional sign, the
// leading digits; no digits give 0), but a number beyond int is clamped to
// INT_MAX or INT_MIN, as the Windows C library does, where atoi leaves it
// undefined.
int textToInt(const char* szText);

// Reads a text as atof does (no leading number gives 0.0).
double textToDouble(const char* szText);
