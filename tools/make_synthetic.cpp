// Builds a synthetic dictionary file of realistic shape for the benchmarks:
//   make_synthetic ENTRIES OUTPUT
// Root families of Indonesian-like words (a root and its affixed forms),
// English gloss lists, Korean glosses of several senses (a few near the
// longest the window holds) and the shipped romanization table. Every line
// goes through the builder's own checks, sort and writer, so the file is what
// make_dictionary would make of such sources. The same count always gives
// the same file.
#include "tools/dictionary_file.h"
#include "tools/dictionary_source.h"
#include "tools/romanization_table.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// A fixed generator, so that every platform makes the same file.
class Random {
public:
    uint32_t below(uint32_t n) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(state >> 33) % n;
    }
    bool chance(uint32_t percent) { return below(100) < percent; }
    template <size_t N>
    const char* pick(const char* const (&items)[N]) {
        return items[below(N)];
    }

private:
    uint64_t state = 20240601;
};

const char* const kOnsets[] = {"b", "c", "d", "g", "h",  "j",  "k", "l", "m", "n", "p", "r",
                               "s", "t", "w", "y", "ng", "ny", "b", "k", "s", "t", "p", "m"};
const char* const kVowels[] = {"a", "a", "a", "i", "i", "u", "u", "e", "o"};
const char* const kCodas[] = {"n", "r", "t", "k", "l", "h", "s", "ng", "m", "p"};

const char* const kEnglishWords[] = {
    "read",    "write",   "speak",    "walk",    "run",     "house",   "water",   "fire",    "tree",    "eat",
    "drink",   "sleep",   "work",     "study",   "teach",   "buy",     "sell",    "open",    "close",   "give",
    "take",    "bring",   "carry",    "hold",    "cut",     "kill",    "build",   "break",   "repair",  "clean",
    "wash",    "cook",    "sing",     "dance",   "play",    "fight",   "help",    "call",    "answer",  "ask",
    "road",    "river",   "mountain", "sea",     "island",  "city",    "village", "market",  "school",  "office",
    "money",   "price",   "letter",   "book",    "paper",   "table",   "chair",   "door",    "window",  "roof",
    "big",     "small",   "long",     "short",   "high",    "low",     "new",     "old",     "good",    "bad",
    "hot",     "cold",    "fast",     "slow",    "heavy",   "light",   "dark",    "bright",  "clear",   "strong",
    "friend",  "family",  "child",    "mother",  "father",  "teacher", "student", "worker",  "farmer",  "trader",
    "time",    "day",     "night",    "morning", "evening", "week",    "month",   "year",    "season",  "rain",
    "order",   "rule",    "law",      "state",   "power",   "peace",   "war",     "trade",   "share",   "part",
    "feeling", "thought", "idea",     "way",     "matter",  "reason",  "result",  "effect",  "cause",   "change",
    "to be",   "to make", "to go",    "to come", "to see",  "to hear", "to know", "to feel", "to find", "to keep"};

// Hangul syllables as code points: a start (19), a vowel (21) and, for about
// a third of them, a final (27), as in running Korean text.
std::string hangulSyllable(Random& random) {
    const uint32_t start = random.below(19), vowel = random.below(21);
    const uint32_t final = random.chance(35) ? 1 + random.below(27) : 0;
    const uint32_t code = 0xAC00 + (start * 21 + vowel) * 28 + final;
    std::string utf8;
    utf8 += static_cast<char>(0xE0 | (code >> 12));
    utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    utf8 += static_cast<char>(0x80 | (code & 0x3F));
    return utf8;
}

std::string koreanWord(Random& random) {
    std::string word;
    for (uint32_t n = 1 + random.below(4); n > 0; --n) word += hangulSyllable(random);
    return word;
}

std::string koreanSense(Random& random, uint32_t words) {
    std::string sense = koreanWord(random);
    while (--words > 0) sense += (random.chance(15) ? ", " : " ") + koreanWord(random);
    return sense;
}

// Senses separated by " / ", as the sources write them; about 230 bytes on
// average, and up to maxBytes in UTF-8.
std::string koreanGloss(Random& random, size_t maxBytes, bool nearLongest) {
    std::string gloss;
    for (uint32_t senses = 1 + random.below(5);; --senses) {
        const std::string sense = koreanSense(random, 4 + random.below(10));
        const std::string next = gloss.empty() ? sense : gloss + " / " + sense;
        // " / " becomes the 3-byte line-break mark: the same size.
        if (next.size() > maxBytes) return gloss.empty() ? koreanWord(random) : gloss;
        gloss = next;
        if (!nearLongest && senses <= 1) return gloss;
    }
}

std::string englishGlosses(Random& random) {
    std::set<std::string> used;
    std::string list;
    for (uint32_t n = 1 + random.below(4); n > 0; --n) {
        const std::string item = random.pick(kEnglishWords);
        if (!used.insert(item).second) continue;
        list += (list.empty() ? "" : ", ") + item;
    }
    return list;
}

std::string root(Random& random) {
    std::string word;
    const uint32_t syllables = 2 + (random.chance(25) ? 1 : 0);
    for (uint32_t i = 0; i < syllables; ++i) word += std::string(random.pick(kOnsets)) + random.pick(kVowels);
    if (random.chance(60)) word += random.pick(kCodas);
    return word;
}

// me- and pe- with the nasal that the root's first letters call for.
std::string nasalPrefixed(const char* head, const std::string& stem) {
    const std::string h = head;
    const char first = stem[0];
    const std::string rest = stem.substr(1);
    if (first == 'p') return h + "m" + rest;
    if (first == 'b') return h + "m" + stem;
    if (first == 't') return h + "n" + rest;
    if (first == 'd' || first == 'c' || first == 'j') return h + "n" + stem;
    if (first == 's') return h + "ny" + rest;
    if (first == 'k') return h + "ng" + rest;
    if (first == 'g' || first == 'h') return h + "ng" + stem;
    return h + stem;
}

// The affixed forms a root family lists, most common first.
std::vector<std::string> derivedForms(const std::string& r) {
    return {nasalPrefixed("me", r),
            "ber" + r,
            "di" + r + "kan",
            r + "an",
            nasalPrefixed("pe", r) + "an",
            "ter" + r,
            "ke" + r + "an",
            nasalPrefixed("me", r) + "kan",
            "di" + r + "i",
            nasalPrefixed("me", r) + "i"};
}

std::string entryLine(Random& random, const std::string& headword, const std::string& roots, bool longGloss) {
    constexpr size_t kLongestGlossBytes = 1990;  // under the window's 1998
    constexpr size_t kUsualGlossBytes = 600;
    const std::string kr = koreanGloss(random, longGloss ? kLongestGlossBytes : kUsualGlossBytes, longGloss);
    return headword + " | " + roots + " | " + englishGlosses(random) + " | " + kr;
}

std::vector<DictionaryEntry> synthesizeEntries(size_t count) {
    Random random;
    std::set<std::string> headwords;
    std::vector<DictionaryEntry> entries;
    std::string previousRoot;
    while (entries.size() < count) {
        const std::string r = root(random);
        if (!headwords.insert(r).second) continue;
        // Now and then a family names a second root, as compounds do.
        const std::string roots = !previousRoot.empty() && random.chance(10) ? r + ", " + previousRoot : r;
        entries.push_back(parseEntryLine(entryLine(random, r, r, entries.size() % 1000 == 500)));
        const std::vector<std::string> forms = derivedForms(r);
        for (uint32_t n = 2 + random.below(8), i = 0; i < n && entries.size() < count; ++i)
            if (headwords.insert(forms[i]).second)
                entries.push_back(parseEntryLine(entryLine(random, forms[i], roots, false)));
        previousRoot = r;
    }
    return entries;
}

}  // namespace

int main(int argc, char** argv) {
    const long count = argc == 3 ? std::strtol(argv[1], nullptr, 10) : 0;
    if (count <= 0) {
        std::fprintf(stderr, "usage: make_synthetic ENTRIES OUTPUT\n");
        return 2;
    }
    return runBuilder(argv[2], [&] {
        std::vector<DictionaryEntry> entries = synthesizeEntries(static_cast<size_t>(count));
        sortForHeadwordList(entries);
        writeDictionary(argv[2], entries, romanizationTable());
        std::printf("%s: %zu synthetic entries\n", argv[2], entries.size());
    });
}
