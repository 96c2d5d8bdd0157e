// Helpers of the GUI tests: texts in the ANSI code page, a dictionary file
// to run against, and what a dialog shows.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/dictionary_source.h"

// A UTF-8 text (as written in the test sources) in the ANSI code page, 949
// under the tests' Korean locale, which is what the windows show.
std::string ansi(const std::string& utf8);
// A Korean gloss as the file stores it ("♬" marks the line breaks) as the
// Korean field shows it: ANSI text with CR LF line breaks.
std::string shownGloss(const std::string& utf8Gloss);

// A fresh temporary folder holding dz.vrdb with tables "data" ("ID" 1..N in
// the order given) and, unless told otherwise, "h2r"; it is the working
// folder while the object lives, and is removed afterwards.
class DictionaryFolder {
public:
    DictionaryFolder(const std::vector<DictionaryEntry>& entries, const std::vector<RomanizationPair>& pairs,
                     bool withRomanization = true);
    // A folder with dz.vrdb holding these bytes, or with no dz.vrdb at all.
    explicit DictionaryFolder(const std::string* fileBytes);
    ~DictionaryFolder();
    DictionaryFolder(const DictionaryFolder&) = delete;
    DictionaryFolder& operator=(const DictionaryFolder&) = delete;

    const std::string& path() const { return folder; }
    bool hasDictionaryFile() const;

private:
    void enter();

    std::string folder;
    std::string previousFolder;
};

// The bytes of an SQLite database file made by running this SQL.
std::string databaseBytes(const char* szSql);

// Waits, checking every few milliseconds, until the condition holds; false
// when it still does not after the timeout.
bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));

std::string windowText(HWND window);
std::string className(HWND window);
// The texts of a message box: its caption and the text of its message.
struct MessageBoxText {
    std::string caption, text;
    bool operator==(const MessageBoxText& other) const { return caption == other.caption && text == other.text; }
};
std::ostream& operator<<(std::ostream& out, const MessageBoxText& box);
MessageBoxText messageBoxText(HWND box);

// The texts of a list box's rows and of a combo box's items.
std::vector<std::string> listRows(HWND list);
std::vector<std::string> comboItems(HWND combo);
