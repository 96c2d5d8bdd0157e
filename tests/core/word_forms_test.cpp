/*
 * Checks wordFormCandidates, which turns a typed Indonesian word into an ordered list of lowercase
 * forms with affixes taken off. A word resolves to the first form in that list that is a headword.
 * Instead of a database, the tests use a std::set lexicon. kResolutions checks which headword each
 * word resolves to, and kOrders checks which of two forms comes first. The remaining tests cover
 * words that are rejected and the rules every list keeps: at most 60 forms, no duplicates, all
 * lowercase, at least two bytes, no hyphen at either edge, and never the typed word itself.
 */
#include "app/core/word_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace {

using Lexicon = std::set<std::string>;

// Roots and derived headwords as a dictionary would hold them. Some pairs are
// there on purpose to catch a wrong reading first: pasak/masak, kurus/urus,
// kubah/ubah, kusir/usir, kisi/isi, asa/rasa, amat/lamat/selamat.
const Lexicon kLexicon = {
    "ada",   "ajar",  "ambil",  "amat",     "anak",    "apa",    "asa",    "baca",      "baik",   "bangun",
    "bawa",  "beli",  "beri",   "berlari",  "bermain", "bijak",  "bukan",  "buku",      "bunuh",  "cari",
    "cat",   "cinta", "datang", "daya",     "dengan",  "dengar", "dua",    "duduk",     "fitnah", "gali",
    "hasil", "hati",  "hitung", "isi",      "jalan",   "jual",   "kata",   "kebijakan", "kemas",  "kenal",
    "kerja", "kirim", "kisi",   "kubah",    "kurus",   "kusir",  "lamat",  "lanjut",    "lari",   "lihat",
    "main",  "makan", "masak",  "membunuh", "merah",   "minum",  "nanti",  "nyanyi",    "nyata",  "obat",
    "orang", "pasak", "pelari", "pemimpin", "penuh",   "pesan",  "pimpin", "pukul",     "rasa",   "rumah",
    "sapu",  "sayur", "sehat",  "selamat",  "siapa",   "syukur", "tahu",   "tanya",     "tarik",  "terima",
    "tulis", "ubah",  "urus",   "usir",     "walau",   "ziarah",
};

// The first candidate that is a headword, or "" when none is.
std::string resolve(const std::string& word, const Lexicon& lexicon) {
    // Candidates are tried in list order, so when several forms are headwords the earlier one
    // wins. For "membunuhnya", both "membunuh" and "bunuh" are in kLexicon, and "membunuh" comes
    // first.
    for (const std::string& form : wordFormCandidates(word)) {
        if (lexicon.count(form) != 0) return form;
    }
    // An empty result means no candidate is a headword, as with made-up words.
    return "";
}

// An empty expected value means the word should resolve to nothing.
struct Resolution {
    const char* word;
    const char* expected;
};

// "MEMBUNUH" resolves to "bunuh" even though "membunuh" is in the lexicon. A list never holds the
// lowercased word itself, so "bunuh" is the first form that matches.
const Resolution kResolutions[] = {
    // Particles, possessives and derivational suffixes, alone and stacked.
    {"duduklah", "duduk"},
    {"bukankah", "bukan"},
    {"apatah", "apa"},
    {"walaupun", "walau"},
    {"siapapun", "siapa"},
    {"bukumu", "buku"},
    {"bukuku", "buku"},
    {"rumahnya", "rumah"},
    {"makanan", "makan"},
    {"kenalan", "kenal"},
    {"minuman", "minum"},
    {"tulisan", "tulis"},
    {"pesanan", "pesan"},
    {"kemasan", "kemas"},
    {"obati", "obat"},
    {"bacakanlah", "baca"},
    {"rumahnyalah", "rumah"},
    {"minumlah", "minum"},
    // Words that must stay whole under their suffix.
    {"dengannya", "dengan"},
    {"selamatlah", "selamat"},
    {"pelarinya", "pelari"},
    {"bermainlah", "bermain"},
    // Intermediate forms come before the root.
    {"membunuhnya", "membunuh"},
    {"kebijakannya", "kebijakan"},
    {"berlarilah", "berlari"},
    // di- ke- se- ber- ter-.
    {"dibunuh", "bunuh"},
    {"dibawa", "bawa"},
    {"dicintai", "cinta"},
    {"diberikan", "beri"},
    {"kedua", "dua"},
    {"seorang", "orang"},
    {"sepenuhnya", "penuh"},
    {"bekerja", "kerja"},
    {"belajar", "ajar"},
    {"berasa", "rasa"},
    {"beranak", "anak"},
    {"terasa", "rasa"},
    {"terbaik", "baik"},
    // me- with its nasal changes undone.
    {"melihat", "lihat"},
    {"memakan", "makan"},
    {"memasak", "masak"},
    {"memukul", "pukul"},
    {"membeli", "beli"},
    {"memfitnah", "fitnah"},
    {"menulis", "tulis"},
    {"menanti", "nanti"},
    {"menerima", "terima"},
    {"mencari", "cari"},
    {"menjual", "jual"},
    {"mensyukuri", "syukur"},
    {"menziarahi", "ziarah"},
    {"menyapu", "sapu"},
    {"menyanyi", "nyanyi"},
    {"menyatakan", "nyata"},
    {"mengirim", "kirim"},
    {"mengatakan", "kata"},
    {"mengambil", "ambil"},
    {"mengurus", "urus"},
    {"mengubah", "ubah"},
    {"mengusir", "usir"},
    {"mengisi", "isi"},
    {"menggali", "gali"},
    {"menghitung", "hitung"},
    {"mengecat", "cat"},
    {"mendengarkan", "dengar"},
    // pe- the same way, and pe- without a nasal.
    {"penulis", "tulis"},
    {"pemukul", "pukul"},
    {"penyanyi", "nyanyi"},
    {"pemain", "main"},
    {"pembeli", "beli"},
    {"pencari", "cari"},
    {"pengirim", "kirim"},
    {"pekerja", "kerja"},
    // Two prefix layers.
    {"memperhatikan", "hati"},
    {"dipertanyakan", "tanya"},
    {"diperbaiki", "baik"},
    {"mempelajari", "ajar"},
    {"keberhasilan", "hasil"},
    {"berkelanjutan", "lanjut"},
    {"pemberdayaan", "daya"},
    {"kepemimpinan", "pemimpin"},
    {"sepengetahuan", "tahu"},
    // Confixes.
    {"pembangunan", "bangun"},
    {"pertanyaan", "tanya"},
    {"berdatangan", "datang"},
    {"kesehatan", "sehat"},
    {"keadaan", "ada"},
    {"perjalanan", "jalan"},
    {"pelajaran", "ajar"},
    // Proclitics.
    {"kuambil", "ambil"},
    {"kaubawa", "bawa"},
    {"kubaca", "baca"},
    {"kaulihat", "lihat"},
    {"kuberikan", "beri"},
    // Reduplication.
    {"anak-anak", "anak"},
    {"anak-anaknya", "anak"},
    {"berlari-lari", "berlari"},
    {"buku-bukumu", "buku"},
    {"sayur-mayur", "sayur"},
    {"kemerah-merahan", "merah"},
    {"tarik-menarik", "tarik"},
    // The caller passes the word as typed.
    {"Membunuhnya", "membunuh"},
    {"MEMBUNUH", "bunuh"},
    // Made-up words find nothing.
    {"metrolkan", ""},
    {"dikrampui", ""},
    {"xyzlah", ""},
};

TEST(WordFormCandidates, ResolvesRealWordsToTheirHeadword) {
    for (const Resolution& r : kResolutions) {
        EXPECT_EQ(resolve(r.word, kLexicon), r.expected) << r.word;
    }
}

// A word with two forms that must both be offered, earlier ahead of later.
struct Order {
    const char* word;
    const char* earlier;
    const char* later;
};

// Both forms are offered, the one that removed less first.
const Order kOrders[] = {
    {"membunuhnya", "membunuh", "bunuh"},
    {"kebijakannya", "kebijakan", "bijak"},
    {"bermainlah", "bermain", "main"},
    {"berlari-lari", "berlari", "lari"},
    {"selamatlah", "selamat", "lamat"},
    {"pelarinya", "pelari", "lari"},
    {"bukankah", "bukan", "buk"},
    {"memperhatikan", "perhatikan", "hati"},
    // Ties: less taken off the front first, then no letter put back first.
    {"berikan", "beri", "ikan"},
    {"mengurus", "urus", "kurus"},
    {"memakan", "makan", "pakan"},
    {"menyapu", "nyapu", "sapu"},
};

// Returns -1 for a form that is absent. An absent later form makes EXPECT_LT fail, so the test
// also requires the later form to be present.
std::ptrdiff_t positionOf(const std::vector<std::string>& forms, const std::string& form) {
    const auto found = std::find(forms.begin(), forms.end(), form);
    return found == forms.end() ? -1 : found - forms.begin();
}

// This checks relative order only. Other forms may come between the two.
TEST(WordFormCandidates, OffersTheFormThatRemovedLessFirst) {
    for (const Order& o : kOrders) {
        const std::vector<std::string> forms = wordFormCandidates(o.word);
        const std::ptrdiff_t earlier = positionOf(forms, o.earlier), later = positionOf(forms, o.later);
        EXPECT_NE(earlier, -1) << o.word << " lacks " << o.earlier;
        EXPECT_LT(earlier, later) << o.word << ": " << o.earlier << " before " << o.later;
    }
}

// "denga" and "ngan" are decoys built from pieces of "dengannya". The list must offer "dengan"
// before either of them.
TEST(WordFormCandidates, RootsKeepTheirLettersUnderParticles) {
    // The right reading is the first form a fuller dictionary would match.
    const Lexicon withRoots = {"main",  "bermain", "lari",   "pelari", "amat",  "lamat", "selamat",
                               "denga", "ngan",    "dengan", "makan",  "minum", "kenal"};
    const Resolution cases[] = {
        {"pelarinya", "pelari"}, {"bermainlah", "bermain"}, {"dengannya", "dengan"}, {"selamatlah", "selamat"},
        {"makanan", "makan"},    {"kenalan", "kenal"},      {"minumlah", "minum"},
    };
    for (const Resolution& r : cases) EXPECT_EQ(resolve(r.word, withRoots), r.expected) << r.word;
}

// Builds a word of exactly `bytes` bytes that ends in "kannyalah". For longWord(99), "berlari" is
// appended to the 22-byte start until the word reaches 92 bytes. The word is then cut to 90 bytes,
// and the 9-byte suffix brings it to 99.
std::string longWord(std::size_t bytes) {
    std::string word = "mempertanggungjawabkan";
    while (word.size() + 9 < bytes) word += "berlari";
    word.resize(bytes - 9, 'a');
    return word + "kannyalah";
}

TEST(WordFormCandidates, RejectsWordsItCannotHold) {
    // The cases are an empty word, 100 bytes, non-ASCII bytes, a tab and DEL. The 99-byte word
    // below is accepted, so the length limit lies between 99 and 100 bytes.
    const std::string rejected[] = {"", longWord(100), "buku\xC3\xB1nya", "\xB0\xA1lah", "buku\tnya", "dibawa\x7F"};
    for (const std::string& word : rejected) EXPECT_TRUE(wordFormCandidates(word).empty()) << word;
    EXPECT_FALSE(wordFormCandidates(longWord(99)).empty());
}

TEST(WordFormCandidates, AffixesAloneLeaveNothing) {
    // Each of these words is only an affix. Taking it off leaves a form shorter than two bytes,
    // and no such form is listed.
    for (const char* word : {"di", "lah", "kan", "nya", "ku", "mu", "pun", "an", "i", "a"}) {
        EXPECT_TRUE(wordFormCandidates(word).empty()) << word;
    }
}

// Lowercases ASCII letters one byte at a time. The cast through unsigned char keeps bytes above
// 0x7F valid arguments for tolower.
std::string lowercase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// What every list promises, over all words above and some awkward ones.
TEST(WordFormCandidates, EveryListIsWellFormed) {
    // The awkward words include a 99-byte word, words with a hyphen at either edge or alone, and a
    // word that is nothing but prefixes.
    std::vector<std::string> words = {longWord(99),
                                      std::string(99, 'a'),
                                      "mempertanggungjawabkannyalah",
                                      "dilah",
                                      "menge",
                                      "-lah",
                                      "buku-",
                                      "-",
                                      "a-b",
                                      "kan-kan"};
    for (const Resolution& r : kResolutions) words.push_back(r.word);
    for (const std::string& word : words) {
        const std::vector<std::string> forms = wordFormCandidates(word);
        // No list may hold more than 60 forms.
        EXPECT_LE(forms.size(), 60u) << word;
        // A set of the forms has the same size as the list only if no form repeats.
        EXPECT_EQ(std::set<std::string>(forms.begin(), forms.end()).size(), forms.size()) << word;
        for (const std::string& form : forms) {
            EXPECT_GE(form.size(), 2u) << word;
            EXPECT_NE(form, lowercase(word));
            EXPECT_EQ(form, lowercase(form));
            EXPECT_NE(form.front(), '-') << word;
            EXPECT_NE(form.back(), '-') << word;
        }
    }
}

}  // namespace
