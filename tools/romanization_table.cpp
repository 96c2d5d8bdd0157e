#include "tools/romanization_table.h"

#include "app/port/code_page.h"

#include <string>

namespace {

// Unicode composes each modern syllable from its initial, medial and final:
// U+AC00 + (initial * 21 + medial) * 28 + final, final 0 meaning none.
constexpr char32_t kFirstSyllable = 0xAC00;
constexpr int kInitials = 19;
constexpr int kMedials = 21;
constexpr int kFinals = 28;
constexpr int kSilentInitial = 11;  // ㅇ

// Marks that carry a syllable's start from the first step to the sound
// changes. Archaic jamo, so modern text never holds them already.
constexpr char32_t kVowelOnset = U'ㆁ';  // the syllable begins with its vowel
constexpr char32_t kSuffixH = U'ㆆ';     // the ㅎ of 하다 and of the suffix 히
// The ㄼ of 밟-, the one stem where ㄼ sounds ㅂ before a consonant.
constexpr char32_t kBalpFinal = U'ㅫ';

const char* const kInitialLatin[kInitials] = {"g",  "kk", "n", "d",  "tt", "r", "m", "b", "pp", "s",
                                              "ss", "",   "j", "jj", "ch", "k", "t", "p", "h"};
const char* const kMedialLatin[kMedials] = {"a",  "ae", "ya", "yae", "eo", "e",  "yeo", "ye", "o",  "wa", "wae",
                                            "oe", "yo", "u",  "wo",  "we", "wi", "yu",  "eu", "ui", "i"};

// How a final consonant sounds: carried over to a following vowel, merged
// with the ㅎ of 하다 or 히 (null: the ㅎ stays), and as one of the seven
// finals ㄱ ㄴ ㄷ ㄹ ㅁ ㅂ ㅇ before another consonant or at a word's end.
struct Final {
    char32_t jamo;
    const char* beforeVowel;
    const char* beforeSuffixH;
    char32_t sound;
};

// In the order of the syllable composition, final 1 first.
const Final kFinalSounds[kFinals - 1] = {
    {U'ㄱ', "g", "k", U'ㄱ'},      {U'ㄲ', "kk", "k", U'ㄱ'},    {U'ㄳ', "ks", "k", U'ㄱ'},
    {U'ㄴ', "n", nullptr, U'ㄴ'},  {U'ㄵ', "nj", "nch", U'ㄴ'},  {U'ㄶ', "n", nullptr, U'ㄴ'},
    {U'ㄷ', "d", "t", U'ㄷ'},      {U'ㄹ', "r", nullptr, U'ㄹ'}, {U'ㄺ', "lg", "lk", U'ㄱ'},
    {U'ㄻ', "lm", nullptr, U'ㅁ'}, {U'ㄼ', "lb", "lp", U'ㄹ'},   {U'ㄽ', "ls", nullptr, U'ㄹ'},
    {U'ㄾ', "lt", nullptr, U'ㄹ'}, {U'ㄿ', "lp", "lp", U'ㅂ'},   {U'ㅀ', "r", nullptr, U'ㄹ'},
    {U'ㅁ', "m", nullptr, U'ㅁ'},  {U'ㅂ', "b", "p", U'ㅂ'},     {U'ㅄ', "ps", "p", U'ㅂ'},
    {U'ㅅ', "s", "t", U'ㄷ'},      {U'ㅆ', "ss", "t", U'ㄷ'},    {U'ㅇ', "ng", nullptr, U'ㅇ'},
    {U'ㅈ', "j", "ch", U'ㄷ'},     {U'ㅊ', "ch", "t", U'ㄷ'},    {U'ㅋ', "k", "k", U'ㄱ'},
    {U'ㅌ', "t", "t", U'ㄷ'},      {U'ㅍ', "p", "p", U'ㅂ'},     {U'ㅎ', "", nullptr, U'ㄷ'},
};
const Final kBalp = {kBalpFinal, "lb", "lp", U'ㅂ'};

// The seven sounds a final has before a consonant, in Latin letters.
const struct {
    char32_t sound;
    const char* latin;
} kSoundLatin[] = {{U'ㄱ', "k"}, {U'ㄴ', "n"}, {U'ㄷ', "t"}, {U'ㄹ', "l"}, {U'ㅁ', "m"}, {U'ㅂ', "p"}, {U'ㅇ', "ng"}};

// Syllables of 하다 (하 해 and their endings) and of the suffix 히 (히 혀):
// a ㄱ ㄷ ㅂ ㅈ before them merges with the ㅎ (잡혀 japyeo, 급하다
// geupada), while before other ㅎ syllables, mostly in nouns, it stays
// written apart (묵호 mukho, 집현전 jiphyeonjeon).
const std::u32string kSuffixHSyllables = U"하한할함합해했히힌힐힘힙혀혔";

// Hangul, its jamo and the marks all lie in the Basic Multilingual Plane:
// one UTF-16 unit each.
std::string utf8(char32_t c) {
    const WCHAR unit = static_cast<WCHAR>(c);
    char bytes[4];
    const int n = WideCharToMultiByte(CP_UTF8, 0, &unit, 1, bytes, sizeof bytes, nullptr, nullptr);
    return std::string(bytes, static_cast<size_t>(n));
}

// Pairs in the making, in walk order.
struct Table {
    void add(const std::string& han, const std::string& rom) { pairs.push_back({han, rom}); }
    std::vector<RomanizationPair> pairs;
};

const Final& finalOf(char32_t syllable, int final) { return syllable == U'밟' ? kBalp : kFinalSounds[final - 1]; }

std::string onsetOf(char32_t syllable, int initial) {
    if (initial == kSilentInitial) return utf8(kVowelOnset);
    if (kSuffixHSyllables.find(syllable) != std::u32string::npos) return utf8(kSuffixH);
    return kInitialLatin[initial];
}

// Room for each side of a pair in the walk, in code page 949 and in UTF-8.
constexpr size_t kPairBytes = 8;

char32_t syllableOf(int initial, int medial, int final) {
    return kFirstSyllable + (initial * kMedials + medial) * kFinals + final;
}

// 한 -> "ha" + ㄴ, 아 -> ㆁ + "a", 하 -> ㆆ + "a". A mark, a vowel of three
// letters and a final take 9 bytes in UTF-8, more than a pair holds: such a
// syllable is first split into its open syllable and its final (얙 -> 얘 +
// ㄱ), in rows ahead of every syllable row, so the open syllable's own row
// then writes it. The text that results is the same.
void addSyllables(Table& table) {
    Table ordinary;
    for (int initial = 0; initial < kInitials; ++initial)
        for (int medial = 0; medial < kMedials; ++medial)
            for (int final = 0; final < kFinals; ++final) {
                const char32_t syllable = syllableOf(initial, medial, final);
                const std::string open = onsetOf(syllable, initial) + kMedialLatin[medial];
                const std::string finalJamo = final != 0 ? utf8(finalOf(syllable, final).jamo) : "";
                if (open.size() + finalJamo.size() <= kPairBytes)
                    ordinary.add(utf8(syllable), open + finalJamo);
                else
                    table.add(utf8(syllable), utf8(syllableOf(initial, medial, 0)) + finalJamo);
            }
    table.pairs.insert(table.pairs.end(), ordinary.pairs.begin(), ordinary.pairs.end());
}

// ㄷ and ㅌ before the ㅣ of a suffix (이, 히, and 여 혀 contracted from
// them) sound ㅈ and ㅊ: 굳이 guji, 같이 gachi, 굳히다 guchida.
void addPalatalization(Table& table) {
    const struct {
        char32_t final;
        const char* beforeVowel;
        const char* beforeSuffixH;
    } palatalized[] = {{U'ㄷ', "j", "ch"}, {U'ㅌ', "ch", "ch"}, {U'ㄾ', "lch", "lch"}};
    // "ye" stands for 여 and 혀 ("yeo"), whose full row would not fit a pair
    // in UTF-8; it also catches a 예 after these finals, which no word has.
    for (const auto& p : palatalized)
        for (const char* vowel : {"i", "ye"}) {
            table.add(utf8(p.final) + utf8(kVowelOnset) + vowel, p.beforeVowel + std::string(vowel));
            table.add(utf8(p.final) + utf8(kSuffixH) + vowel, p.beforeSuffixH + std::string(vowel));
        }
}

// A final moves on to a following vowel: 한국어 hangugeo, 앉아 anja, 좋아 joa.
void addLiaison(Table& table, const Final& f) { table.add(utf8(f.jamo) + utf8(kVowelOnset), f.beforeVowel); }

// A stop merges with the ㅎ of 하다 or 히 into its aspirate: 잡혀 japyeo.
void addAspirationBeforeSuffixH(Table& table, const Final& f) {
    if (f.beforeSuffixH) table.add(utf8(f.jamo) + utf8(kSuffixH), f.beforeSuffixH);
}

// A final ㅎ merges with a following ㄱ ㄷ ㅈ into ㅋ ㅌ ㅊ (좋고 joko,
// 않다 anta, 싫지 silchi) and drops before ㅅ (tensing is not written).
void addAspirationAfterH(Table& table) {
    const struct {
        char32_t final;
        const char* kept;
    } hFinals[] = {{U'ㅎ', ""}, {U'ㄶ', "n"}, {U'ㅀ', "l"}};
    const struct {
        const char* plain;
        const char* aspirated;
    } stops[] = {{"g", "k"}, {"d", "t"}, {"j", "ch"}};
    for (const auto& h : hFinals)
        for (const auto& stop : stops) table.add(utf8(h.final) + stop.plain, h.kept + std::string(stop.aspirated));
    table.add(utf8(U'ㅎ') + "s", "s");
}

// A verb stem's ㄺ sounds ㄹ before ㄱ: 읽고 ilgo, 맑게 malge.
void addRieulKiyeokBeforeKiyeok(Table& table) { table.add(utf8(U'ㄺ') + "g", "lg"); }

// Before a consonant a final sounds as one of seven: 닭 dak, 옷 ot, 값 gap.
void addNeutralization(Table& table, const Final& f) {
    if (f.sound != f.jamo) table.add(utf8(f.jamo), utf8(f.sound));
}

// Stops become nasals before ㄴ ㅁ (국물 gungmul, 있는 inneun, 밥물 bammul);
// ㄹ becomes ㄴ after any final but ㄴ ㄹ (종로 jongno, 백리 baengni, 합리
// hamni); ㄴ and ㄹ meeting become ㄹㄹ (신라 silla, 설날 seollal).
void addAssimilation(Table& table) {
    const struct {
        char32_t stop;
        const char* nasal;
    } stops[] = {{U'ㄱ', "ng"}, {U'ㄷ', "n"}, {U'ㅂ', "m"}};
    for (const auto& s : stops) {
        table.add(utf8(s.stop) + "n", s.nasal + std::string("n"));
        table.add(utf8(s.stop) + "m", s.nasal + std::string("m"));
        table.add(utf8(s.stop) + "r", s.nasal + std::string("n"));
    }
    table.add(utf8(U'ㅁ') + "r", "mn");
    table.add(utf8(U'ㅇ') + "r", "ngn");
    table.add(utf8(U'ㄴ') + "r", "ll");
    table.add(utf8(U'ㄹ') + "r", "ll");
    table.add(utf8(U'ㄹ') + "n", "ll");
}

void addLeftovers(Table& table) {
    for (const auto& s : kSoundLatin) table.add(utf8(s.sound), s.latin);
    table.add(utf8(kVowelOnset), "");
    table.add(utf8(kSuffixH), "h");
}

template <class AddFor>
void forEachFinal(AddFor addFor) {
    for (const Final& f : kFinalSounds) addFor(f);
    addFor(kBalp);
}

}  // namespace

// Each step sees what the ones before it left: the palatal pairs come before
// the plain carry-over they refine, the ㄺ of 읽고 before ㄺ falls to ㄱ, and
// assimilation works on the seven sounds the finals have fallen to.
std::vector<RomanizationPair> romanizationTable() {
    Table table;
    addSyllables(table);
    addPalatalization(table);
    forEachFinal([&](const Final& f) { addLiaison(table, f); });
    forEachFinal([&](const Final& f) { addAspirationBeforeSuffixH(table, f); });
    addAspirationAfterH(table);
    addRieulKiyeokBeforeKiyeok(table);
    forEachFinal([&](const Final& f) { addNeutralization(table, f); });
    addAssimilation(table);
    addLeftovers(table);
    return table.pairs;
}

void writePairs(std::ostream& out, const std::vector<RomanizationPair>& pairs) {
    for (const RomanizationPair& p : pairs) out << p.han << '\t' << p.rom << '\n';
}
