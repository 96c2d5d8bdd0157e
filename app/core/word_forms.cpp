#include "app/core/word_forms.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <set>
#include <tuple>
#include <utility>

namespace {

constexpr std::size_t kMaxWordBytes = 99;
constexpr std::size_t kMaxCandidates = 60;
// A root has at least two letters ("ia", "tv"); shorter leftovers are noise.
constexpr std::size_t kMinFormBytes = 2;

// What the outermost prefix layer was; it decides which inner layer and which
// derivational suffix may come with it.
enum class Prefix { None, Di, Ke, Se, Ber, Ter, Me, Pe, Ku };

// Which rule set strips a prefix layer. PerOnly is the pe-/per- that can sit
// inside di-, me-, ter-, ku- (diperbaiki, mempelajari, dipekerjakan).
enum class Rules { Di, Ke, Se, Ber, Ter, Me, Pe, PerOnly, Ku };

// Part of a word left after taking letters off one end, with what that cost.
struct Cut {
    std::string rest;
    int dropped = 0;   // letters of the word left out
    int restored = 0;  // letters put back where a nasal had replaced them
};

struct SuffixCut {
    Cut cut;
    const char* derivational = "";  // "kan", "an", "i" or ""
};

struct PrefixCut {
    Cut cut;
    Prefix outer = Prefix::None;
};

// A candidate with its ordering key; sequence keeps ties in generation order.
struct Ranked {
    std::string form;
    int dropped;
    int droppedFront;
    int restored;
    int sequence;
};

bool isVowel(char c) { return c != '\0' && std::strchr("aeiou", c) != nullptr; }
bool isLetter(char c) { return c >= 'a' && c <= 'z'; }
bool isConsonant(char c) { return isLetter(c) && !isVowel(c); }
bool isOneOf(char c, const char* letters) { return c != '\0' && std::strchr(letters, c) != nullptr; }
bool isAlphanumeric(char c) { return isLetter(c) || (c >= '0' && c <= '9'); }

// The character at i, or '\0' past the end, so rules can peek ahead freely.
char at(const std::string& text, std::size_t i) { return i < text.size() ? text[i] : '\0'; }

bool startsWith(const std::string& text, const std::string& head) { return text.compare(0, head.size(), head) == 0; }

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Adds stem without its first headLength letters, with restore put in front.
void cutFront(std::vector<Cut>& cuts, const std::string& stem, std::size_t headLength, const char* restore = "") {
    if (stem.size() < headLength + kMinFormBytes) return;
    const std::size_t restoredLength = std::strlen(restore);
    cuts.push_back({restore + stem.substr(headLength), static_cast<int>(headLength), static_cast<int>(restoredLength)});
}

void cutPlainHead(std::vector<Cut>& cuts, const std::string& stem, const char* head) {
    if (startsWith(stem, head)) cutFront(cuts, stem, std::strlen(head));
}

// me-/pe- before a root that begins with l r w y m n ny ng keeps the root
// whole: melihat, memakan, menyanyi, menganga, pemain.
bool takesPlainNasalHead(const std::string& rest) {
    const char a = at(rest, 0), b = at(rest, 1);
    if (isOneOf(a, "lrwymn") && isVowel(b)) return true;
    return a == 'n' && isOneOf(b, "yg") && isVowel(at(rest, 2));
}

// The nasal forms of me- and pe-, each undone: mem+b stays (membeli), mem+vowel
// was p (memukul), men+c/d/j/t/s/z stays, men+vowel was t, meny+vowel was s,
// meng+g/h/k stays, meng+vowel was k or the vowel itself, menge+ before short
// roots (mengecat).
void cutNasalHead(std::vector<Cut>& cuts, const std::string& stem, const char* head) {
    if (!startsWith(stem, head)) return;
    const std::string rest = stem.substr(2);
    const char a = at(rest, 0), b = at(rest, 1), c = at(rest, 2);
    if (takesPlainNasalHead(rest)) cutFront(cuts, stem, 2);
    if (a == 'm' && isOneOf(b, "bfpv")) cutFront(cuts, stem, 3);
    if (a == 'm' && isVowel(b)) cutFront(cuts, stem, 3, "p");
    if (a != 'n') return;
    if (isOneOf(b, "cdjstz")) cutFront(cuts, stem, 3);
    if (isVowel(b)) cutFront(cuts, stem, 3, "t");
    if (b == 'y' && isVowel(c)) cutFront(cuts, stem, 4, "s");
    if (b != 'g') return;
    if (isOneOf(c, "ghk")) cutFront(cuts, stem, 4);
    if (isVowel(c)) {
        cutFront(cuts, stem, 4);
        cutFront(cuts, stem, 4, "k");
    }
    if (c == 'e') cutFront(cuts, stem, 5);
}

// be-, te-, pe- without a nasal stand before a consonant and vowel: bekerja,
// berambut (ber + rambut), terasa (ter + rasa), pekerja, petani.
void cutShortHead(std::vector<Cut>& cuts, const std::string& stem, const char* head) {
    if (startsWith(stem, head) && isConsonant(at(stem, 2)) && isVowel(at(stem, 3))) cutFront(cuts, stem, 2);
}

// bel-, pel- before a vowel: belajar, pelajar.
void cutLiquidHead(std::vector<Cut>& cuts, const std::string& stem, const char* head) {
    if (startsWith(stem, head) && isVowel(at(stem, 3))) cutFront(cuts, stem, 3);
}

void cutPerHeads(std::vector<Cut>& cuts, const std::string& stem) {
    cutPlainHead(cuts, stem, "per");
    cutLiquidHead(cuts, stem, "pel");
}

std::vector<Cut> prefixCuts(const std::string& stem, Rules rules) {
    std::vector<Cut> cuts;
    switch (rules) {
        case Rules::Di: cutPlainHead(cuts, stem, "di"); break;
        case Rules::Ke: cutPlainHead(cuts, stem, "ke"); break;
        case Rules::Se: cutPlainHead(cuts, stem, "se"); break;
        case Rules::Ku:
            cutPlainHead(cuts, stem, "ku");
            cutPlainHead(cuts, stem, "kau");
            break;
        case Rules::Ber:
            cutShortHead(cuts, stem, "be");
            cutPlainHead(cuts, stem, "ber");
            cutLiquidHead(cuts, stem, "bel");
            break;
        case Rules::Ter:
            cutShortHead(cuts, stem, "te");
            cutPlainHead(cuts, stem, "ter");
            break;
        case Rules::Me: cutNasalHead(cuts, stem, "me"); break;
        case Rules::Pe:
            // Plain pe- also stands before other consonants (pekerja), unlike me-.
            cutShortHead(cuts, stem, "pe");
            cutNasalHead(cuts, stem, "pe");
            cutPerHeads(cuts, stem);
            break;
        case Rules::PerOnly:
            cutShortHead(cuts, stem, "pe");
            cutPerHeads(cuts, stem);
            break;
    }
    return cuts;
}

struct OuterLayer {
    Prefix prefix;
    Rules rules;
    std::vector<Rules> inner;  // layers that may sit inside it
};

// Two prefix layers at most, in the pairs the language builds: memper-, diper-,
// keber-, keter-, kepe-, berke-, berpe-, pember-, sepe-, kuper-.
const std::vector<OuterLayer>& outerLayers() {
    static const std::vector<OuterLayer> layers = {
        {Prefix::Di, Rules::Di, {Rules::PerOnly}},   {Prefix::Ke, Rules::Ke, {Rules::Ber, Rules::Ter, Rules::Pe}},
        {Prefix::Se, Rules::Se, {Rules::Pe}},        {Prefix::Ber, Rules::Ber, {Rules::Ke, Rules::Pe}},
        {Prefix::Ter, Rules::Ter, {Rules::PerOnly}}, {Prefix::Me, Rules::Me, {Rules::PerOnly}},
        {Prefix::Pe, Rules::Pe, {Rules::Ber}},       {Prefix::Ku, Rules::Ku, {Rules::PerOnly}},
    };
    return layers;
}

// The stem itself, then every way to take one or two prefix layers off it.
std::vector<PrefixCut> prefixReadings(const std::string& stem) {
    std::vector<PrefixCut> readings{{{stem, 0, 0}, Prefix::None}};
    for (const OuterLayer& layer : outerLayers()) {
        for (const Cut& outer : prefixCuts(stem, layer.rules)) {
            readings.push_back({outer, layer.prefix});
            for (Rules innerRules : layer.inner) {
                for (const Cut& inner : prefixCuts(outer.rest, innerRules)) {
                    const Cut both{inner.rest, outer.dropped + inner.dropped, outer.restored + inner.restored};
                    readings.push_back({both, layer.prefix});
                }
            }
        }
    }
    return readings;
}

// Prefix and suffix pairs that never frame one root (di-...-an, me-...-an,
// ke-...-i, ke-...-kan, ber-...-i, ...), so such readings are not offered.
bool confixAllowed(Prefix outer, const std::string& derivational) {
    if (derivational.empty()) return true;
    switch (outer) {
        case Prefix::Ber: return derivational != "i";
        case Prefix::Di:
        case Prefix::Me:
        case Prefix::Ter:
        case Prefix::Ku: return derivational != "an";
        case Prefix::Ke:
        case Prefix::Se: return derivational == "an";
        default: return true;
    }
}

// The word itself, then every way to take particle, possessive and
// derivational suffix off its end, outermost first.
std::vector<SuffixCut> suffixReadings(const std::string& word) {
    static const char* const particles[] = {"", "lah", "kah", "tah", "pun"};
    static const char* const possessives[] = {"", "ku", "mu", "nya"};
    static const char* const derivationals[] = {"", "kan", "an", "i"};
    std::vector<SuffixCut> readings;
    for (const char* particle : particles) {
        for (const char* possessive : possessives) {
            for (const char* derivational : derivationals) {
                const std::string tail = std::string(derivational) + possessive + particle;
                if (!endsWith(word, tail) || word.size() < tail.size() + kMinFormBytes) continue;
                const Cut cut{word.substr(0, word.size() - tail.size()), static_cast<int>(tail.size()), 0};
                readings.push_back({cut, derivational});
            }
        }
    }
    return readings;
}

class CandidateList {
public:
    explicit CandidateList(std::string wholeWord) : word(std::move(wholeWord)) {}

    // The affix readings of part, which sits in the word after leftDropped
    // letters and before rightDropped letters.
    void addAffixForms(const std::string& part, int leftDropped, int rightDropped, bool includePart) {
        for (const SuffixCut& suffix : suffixReadings(part)) {
            for (const PrefixCut& prefix : prefixReadings(suffix.cut.rest)) {
                if (!confixAllowed(prefix.outer, suffix.derivational)) continue;
                const int front = leftDropped + prefix.cut.dropped;
                const int dropped = front + rightDropped + suffix.cut.dropped;
                if (dropped == leftDropped + rightDropped && !includePart) continue;
                add(prefix.cut.rest, dropped, front, prefix.cut.restored);
            }
        }
    }

    std::vector<std::string> ordered() {
        std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
            return std::tie(a.dropped, a.droppedFront, a.restored, a.sequence) <
                   std::tie(b.dropped, b.droppedFront, b.restored, b.sequence);
        });
        std::vector<std::string> forms;
        std::set<std::string> seen;
        for (const Ranked& candidate : ranked) {
            if (forms.size() == kMaxCandidates) break;
            if (seen.insert(candidate.form).second) forms.push_back(candidate.form);
        }
        return forms;
    }

private:
    void add(const std::string& form, int dropped, int droppedFront, int restored) {
        if (form.size() < kMinFormBytes || form == word) return;
        if (!isAlphanumeric(form.front()) || !isAlphanumeric(form.back())) return;
        ranked.push_back({form, dropped, droppedFront, restored, static_cast<int>(ranked.size())});
    }

    std::string word;
    std::vector<Ranked> ranked;
};

bool isAcceptedWord(const std::string& word) {
    if (word.empty() || word.size() > kMaxWordBytes) return false;
    return std::all_of(word.begin(), word.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

std::string asciiLowercase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Reduplication: the first part is the base (anak-anak, berlari-lari,
// sayur-mayur, kemerah-merahan); the second part only adds its affix forms
// (buku-bukumu, tarik-menarik), never itself, as it is often a sound variant.
void addReduplicationForms(CandidateList& candidates, const std::string& word) {
    const std::size_t hyphen = word.find('-');
    if (hyphen == std::string::npos) return;
    const std::string first = word.substr(0, hyphen), second = word.substr(hyphen + 1);
    const int afterFirst = static_cast<int>(word.size() - first.size());
    candidates.addAffixForms(first, 0, afterFirst, true);
    candidates.addAffixForms(second, static_cast<int>(hyphen + 1), 0, false);
}

}  // namespace

std::vector<std::string> wordFormCandidates(const std::string& word) {
    if (!isAcceptedWord(word)) return {};
    const std::string lower = asciiLowercase(word);
    CandidateList candidates(lower);
    candidates.addAffixForms(lower, 0, 0, false);
    addReduplicationForms(candidates, lower);
    return candidates.ordered();
}
