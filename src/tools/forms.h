// The vowels and actions the converter engine asks its writers for, and
// the tables of forms in which a writer answers them.
#ifndef TAMIL_TOOLS_FORMS_H_
#define TAMIL_TOOLS_FORMS_H_

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "tools/consonants.h"
#include "tools/stream.h"

namespace tamil::tools {

// Vowels in the order of the writers' tables; kAaytham only stands alone.
enum class Vowel { kA, kAa, kI, kIi, kU, kUu, kE, kEe, kAi, kO, kOo, kAu, kAaytham };

// Romanized names of the vowels, indexed by Vowel ("q" for the aaytham).
inline constexpr auto kVowelNames = std::to_array<std::string_view>(
    {"a", "aa", "i", "ii", "u", "uu", "e", "ee", "ai", "o", "oo", "au", "q"});
static_assert(kVowelNames.size() == static_cast<std::size_t>(Vowel::kAaytham) + 1);

// The vowels after a consonant: all but the aaytham (kA..kAu).
inline constexpr std::size_t kSyllableVowels = kVowelNames.size() - 1;

constexpr std::string_view vowel_name(Vowel v) {
  return kVowelNames[static_cast<int>(v)];
}

// What a consonant spelling and the vowel after it ask the writer for:
// the consonant code with one of these. kSmallI and kSmallIi are i and ii
// spelled in small letters, kCapitalI the capital I: T and d take their
// ligatures with the small ones, T and D with the capital one.
enum class Action : unsigned char {
  kA, kAa, kSmallI, kSmallIi, kU, kUu, kE, kEe, kAi, kO, kOo, kAu,
  kCapitalI,
  kEi,          // the e syllable, then the pure y
  kOi,          // the o syllable, then the pure y
  kPure,        // the next byte stays in the input
  kPureBlank,   // the blank after the consonant goes with it
};
inline constexpr std::size_t kActions = 17;

// One form as written: up to 30 bytes, and whether it stands in for a
// letter the writer has no form for.
struct Form {
  char bytes[Output::kSlack - 2] = {};
  unsigned char len = 0;
  bool missing = false;

  // The concatenation of `parts` (the build fails when it is too long).
  constexpr Form(std::initializer_list<std::string_view> parts, bool is_missing = false)
      : missing(is_missing) {
    for (std::string_view part : parts)
      for (char c : part) {
        if (len == sizeof bytes) throw "form too long";
        bytes[len++] = c;
      }
  }
  constexpr Form() = default;
  constexpr std::string_view text() const { return {bytes, len}; }
};
static_assert(sizeof(Form) == Output::kSlack);

// `a` then `b`; missing when either is.
constexpr Form join(const Form& a, const Form& b) {
  return Form({a.text(), b.text()}, a.missing || b.missing);
}

// Every form a writer writes, by the row of the consonant code
// (kConsonantRow; row 0 for codes without a letter) and the action.
struct FormTable {
  Form consonant[kConsonantRows][kActions];
  Form independent[kVowelNames.size()];
};

}  // namespace tamil::tools

#endif  // TAMIL_TOOLS_FORMS_H_
