#include "tools/dictionary_source.h"

#include "app/port/code_page.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <unordered_set>

namespace {

constexpr size_t kMaxHeadwordBytes = 99;  // the window's 100-byte buffer
constexpr int kMaxGlossAnsiBytes = 1998;  // the 2000-byte gloss buffer, less two NULs
constexpr int kMaxPairAnsiBytes = 8;      // the 10-byte pair buffers, less two NULs
constexpr UINT kKoreanCodePage = 949;
const char kFieldSeparator[] = " | ";
const char kSenseSeparator[] = " / ";
const char kListSeparator[] = ", ";
const char kLineBreakMark[] = "\xE2\x99\xAC";  // U+266C

[[noreturn]] void fail(const std::string& what) { throw SourceError(what); }

std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

std::string join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text += (i ? separator : "") + parts[i];
    return text;
}

bool hasOuterBlank(const std::string& text) { return !text.empty() && (text.front() == ' ' || text.back() == ' '); }

// "in", "rt" and "en" are shown as stored under any ANSI code page.
void requirePrintableAscii(const std::string& text, const char* field) {
    if (text.empty()) fail(std::string(field) + " is empty");
    for (unsigned char c : text)
        if (c < 0x20 || c > 0x7E) fail(std::string(field) + " is not plain printable ASCII: \"" + text + "\"");
    if (hasOuterBlank(text)) fail(std::string(field) + " begins or ends with a blank");
}

// Items of a list field are separated by a comma and one blank, and none is empty.
void requireCommaBlankList(const std::string& text, const char* field) {
    for (const std::string& item : split(text, kListSeparator))
        if (item.empty() || hasOuterBlank(item) || item.find(',') != std::string::npos)
            fail(std::string(field) + " must separate its items by a comma and a blank: \"" + text + "\"");
}

// The whole line, NUL bytes included: the file stores texts up to their
// first NUL, so a NUL would cut the field short.
void requireUtf8(const std::string& text) {
    if (text.find('\0') != std::string::npos) fail("line has a NUL byte");
    if (text.empty()) return;
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0) == 0)
        fail("malformed UTF-8");
}

// Every character must have a form in code page 949.
void requireKoreanCodePage(const std::string& utf8, const char* field) {
    if (utf8.empty()) return;
    std::vector<WCHAR> units(utf8.size() + 1);
    const int nUnits = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), static_cast<int>(utf8.size()), units.data(),
                                           static_cast<int>(units.size()));
    BOOL usedDefault = 0;
    WideCharToMultiByte(kKoreanCodePage, 0, units.data(), nUnits, nullptr, 0, nullptr, &usedDefault);
    if (usedDefault) fail(std::string(field) + " has characters that code page 949 cannot represent");
}

// The program works in the ANSI code page: 949 on a Korean Windows, UTF-8
// where its manifest is honoured. No text is longer in 949 than in UTF-8,
// so the UTF-8 size bounds both.
void requireFits(const std::string& utf8, int maxBytes, const char* field) {
    requireKoreanCodePage(utf8, field);
    if (utf8.size() > static_cast<size_t>(maxBytes))
        fail(std::string(field) + " takes " + std::to_string(utf8.size()) + " bytes in UTF-8, more than " +
             std::to_string(maxBytes));
}

std::string koreanGloss(const std::string& senses) {
    if (senses.empty()) fail("Korean glosses are empty");
    const std::vector<std::string> lines = split(senses, kSenseSeparator);
    for (const std::string& line : lines)
        if (line.empty() || hasOuterBlank(line)) fail("Korean glosses have an empty or blank-edged sense");
    std::string kr = join(lines, kLineBreakMark);
    requireFits(kr, kMaxGlossAnsiBytes, "Korean glosses");
    return kr;
}

bool isSkipped(const std::string& line) { return line.empty() || line[0] == '#'; }

// Calls parse for each line that holds data; faults get the file and line.
// Calls parse with each line that holds data and its number in the file.
void forEachDataLine(const std::string& path, const std::function<void(const std::string&, int)>& parse) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SourceError(path + ": cannot be read");
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (isSkipped(line)) continue;
        try {
            parse(line, number);
        } catch (const SourceError& e) {
            throw SourceError(path + ":" + std::to_string(number) + ": " + e.what());
        }
    }
}

// A root word that is no entry of its own leads the Kata Dasar field nowhere.
void requireRootsAreHeadwords(const std::vector<DictionaryEntry>& entries, const std::vector<std::string>& places) {
    std::unordered_set<std::string> headwords;
    for (const DictionaryEntry& e : entries) headwords.insert(e.in);
    for (size_t i = 0; i < entries.size(); ++i)
        for (const std::string& root : split(entries[i].rt, kListSeparator))
            if (headwords.count(root) == 0)
                throw SourceError(places[i] + ": root word \"" + root + "\" is not a headword of its own");
}

std::string lowerAscii(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

DictionaryEntry parseEntryLine(const std::string& line) {
    requireUtf8(line);
    const std::vector<std::string> fields = split(line, kFieldSeparator);
    if (fields.size() != 4) fail("expected 4 fields separated by \" | \", found " + std::to_string(fields.size()));
    DictionaryEntry entry{fields[0], fields[1], fields[2], ""};
    requirePrintableAscii(entry.in, "headword");
    if (entry.in.size() > kMaxHeadwordBytes)
        fail("headword is " + std::to_string(entry.in.size()) + " bytes long, more than 99");
    requirePrintableAscii(entry.rt, "root words");
    requireCommaBlankList(entry.rt, "root words");
    requirePrintableAscii(entry.en, "English glosses");
    requireCommaBlankList(entry.en, "English glosses");
    entry.kr = koreanGloss(fields[3]);
    return entry;
}

RomanizationPair parsePairLine(const std::string& line) {
    requireUtf8(line);
    const std::vector<std::string> fields = split(line, "\t");
    if (fields.size() != 2) fail("expected han<TAB>rom");
    RomanizationPair pair{fields[0], fields[1]};
    if (pair.han.empty()) fail("han is empty");
    requireFits(pair.han, kMaxPairAnsiBytes, "han");
    requireFits(pair.rom, kMaxPairAnsiBytes, "rom");
    return pair;
}

std::vector<DictionaryEntry> readEntries(const std::vector<std::string>& paths) {
    std::vector<DictionaryEntry> entries;
    std::vector<std::string> places;
    for (const std::string& path : paths)
        forEachDataLine(path, [&](const std::string& line, int number) {
            entries.push_back(parseEntryLine(line));
            places.push_back(path + ":" + std::to_string(number));
        });
    requireRootsAreHeadwords(entries, places);
    return entries;
}

std::vector<RomanizationPair> readPairs(const std::string& path) {
    std::vector<RomanizationPair> pairs;
    forEachDataLine(path, [&](const std::string& line, int) { pairs.push_back(parsePairLine(line)); });
    return pairs;
}

void sortForHeadwordList(std::vector<DictionaryEntry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const DictionaryEntry& a, const DictionaryEntry& b) {
        const std::string la = lowerAscii(a.in), lb = lowerAscii(b.in);
        return la != lb ? la < lb : a.in < b.in;
    });
}
