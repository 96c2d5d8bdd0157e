// The dictionary the window tests run against. "ID" follows the order
// below, which is deliberately not alphabetical ("lari" after "rusa").
#pragma once

#include "tests/win/gui_support.h"

// A headword of 120 "k" characters, used to show that a headword too long for the window's buffer
// gets no entry in search results.
inline const std::string kLongHeadword(120, 'k');

// Entries get "ID" 1 to 11 in this order, the two "bisa" entries share one headword, and "♬"
// separates the lines of a Korean gloss.
inline const std::vector<DictionaryEntry> kEntries = {
    {"ajar", "ajar", "teach, lesson", "가르치다♬배우다"},
    {"belajar", "ajar", "to study, learn", "공부하다♬배우다♬익히다"},
    {"mengajar", "ajar", "to teach", "가르치다"},
    {"Rumah", "rumah", "house, home", "집♬가정"},
    {"ruang", "ruang", "room, space", "방♬공간"},
    {"rusa", "rusa", "deer", "사슴"},
    {"lari", "lari", "run", "달리다"},
    {"pelari", "lari", "runner", "달리는 사람"},
    {"bisa", "bisa", "can, able", "할 수 있다"},
    {"bisa", "bisa", "venom, poison", "독"},
    {kLongHeadword, "panjang", "long word", "긴 단어"},
};

// Syllable pairs enough to romanize 가르치다 and 배우다 for the Romanize test.
inline const std::vector<RomanizationPair> kPairs = {
    {"가", "ga"}, {"르", "reu"}, {"치", "chi"}, {"다", "da"}, {"배", "bae"}, {"우", "u"},
};

// The headwords in "ID" order, as the full list shows them.
inline std::vector<std::string> everyHeadword() {
    std::vector<std::string> headwords;
    for (const DictionaryEntry& e : kEntries) headwords.push_back(e.in);
    return headwords;
}
