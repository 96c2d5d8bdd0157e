// The shorter forms an affixed Indonesian word of running text may stand for,
// for looking up its root family when the word itself is no headword.
#pragma once

#include <string>
#include <vector>

// The forms an affixed Indonesian word may stand for, in the order to try
// them. The caller looks each up as an exact headword and takes the first
// that is one. Layers come off in the order the morphology allows: particles
// (-lah -kah -tah -pun), then possessives (-ku -mu -nya), then -kan -an -i
// together with up to two prefix layers (di- ke- se- ber- ter- me- pe- per-
// and their variants, nasal changes undone: menulis -> tulis) or the
// proclitics ku- kau-; a reduplicated word (anak-anak, berlari-lari,
// sayur-mayur) also gives its first part and the forms of both parts.
// Intermediate forms are kept: membunuhnya gives membunuh, then bunuh.
//
// Order: fewest letters of the word left out first. On a tie, the form that
// took less off the front comes first (berikan: beri before ikan), then the
// one with no letter put back by undoing a nasal change (mengurus: urus
// before kurus; memakan: makan before pakan, since that drops fewer).
//
// The word is lowercased (ASCII) first. Each form is lowercase, at least 2
// bytes long, begins and ends with a letter or digit, differs from the word
// and appears once; there are at most 60. An empty word, one over 99 bytes
// or one with a byte outside printable ASCII gives none.
std::vector<std::string> wordFormCandidates(const std::string& word);
