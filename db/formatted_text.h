// One text made by SQLite's printf-style formatter, released automatically.
#pragma once

// Holds at most one text from sqlite3_vmprintf and frees it with sqlite3_free
// when a new text replaces it, on clear and on destruction. The conversions
// are SQLite's, including %q, %Q and %w for SQL literals and identifiers.
// Nothing here throws. Holders are not copied.
class CppSQLite3FormattedText {
public:
    CppSQLite3FormattedText();
    CppSQLite3FormattedText(const CppSQLite3FormattedText&) = delete;
    CppSQLite3FormattedText& operator=(const CppSQLite3FormattedText&) = delete;
    ~CppSQLite3FormattedText();

    // Formats, keeps the new text in place of the one held and returns it;
    // the text stays valid until the next format, clear or destruction. The
    // previous text is released only after formatting, so it may be one of
    // the arguments. A failed formatting (no memory, a result over SQLite's
    // length limit, a null format) leaves the holder empty and returns null.
    const char* format(const char* szFormat, ...) noexcept;

    // Releases the text held, if any.
    void clear() noexcept;

private:
    char* szText;
};
