// Tamil letters of a romanized word: the units spelling suggestions edit.
// A letter is a consonant with a vowel, a consonant alone (with pulli), an
// independent vowel, or the aaytham (q).
#ifndef TAMIL_SPELL_LETTERS_H_
#define TAMIL_SPELL_LETTERS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamil::spell {

// Consonant codes: 0 is "no consonant"; kAaytham is the aaytham, which takes
// no vowel.
enum Consonant : std::uint8_t {
  kNoConsonant = 0,
  kK, kNg, kC, kNj, kTT, kNN, kT, kNd, kP, kM, kY, kR, kL, kV, kZh, kLL, kRR, kN,
  kJ, kSh, kS, kH,
  kAaytham,
  kConsonantCount
};

// Vowel codes: 0 is "no vowel" (a consonant with pulli).
enum Vowel : std::uint8_t {
  kNoVowel = 0,
  kA, kAa, kI, kIi, kU, kUu, kE, kEe, kAi, kO, kOo, kAu,
  kVowelCount
};

struct Letter {
  std::uint8_t consonant = kNoConsonant;
  std::uint8_t vowel = kNoVowel;
  friend bool operator==(Letter, Letter) = default;
  bool pure() const { return consonant != kNoConsonant && consonant != kAaytham && vowel == kNoVowel; }
  bool independent_vowel() const { return consonant == kNoConsonant; }
};

using Letters = std::vector<Letter>;

// The romanized spelling of each code ("" for the zero codes).
std::string_view consonant_text(std::uint8_t c);
std::string_view vowel_text(std::uint8_t v);

// Reads a romanized word letter by letter (two-letter consonants and vowels
// before one-letter ones, as the display conversion reads them); nullopt
// when something in it is not a letter of the romanization.
std::optional<Letters> parse_letters(std::string_view romanized);

// The romanized spelling of `letters`, appended to `out`.
void append_letters(const Letters& letters, std::string& out);
std::string letters_text(const Letters& letters);

// True when a consonant written with pulli may stand right before
// consonant `next` inside a Tamil word (geminates, a nasal before its own
// stop, y r zh l L N n before the consonants they join, and the clusters
// of borrowed words).
bool cluster_allowed(std::uint8_t pure, std::uint8_t next);

// True when `letters` has the shape of a Tamil word: an independent vowel
// only first, no pulli first, the aaytham only after a vowel and before a
// consonant, and every cluster allowed. `loose` also allows a nasal before
// any consonant, which people who romanize by ear write (vantaan).
bool plausible_word(const Letters& letters, bool loose = false);

}  // namespace tamil::spell

#endif  // TAMIL_SPELL_LETTERS_H_
