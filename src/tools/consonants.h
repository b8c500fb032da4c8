// The consonant codes of the converter engine, one row per code: the code
// page's key for the letter (its romanized spelling, as codepage.h lists
// it, which also gives its glyphs and its Unicode letter) and the macro
// stems of the LaTeX writer. All three writers read their consonants from
// here.
//
// A code without a row (b, f and the capitals without a form) stands for
// no Tamil letter: every writer gives its "no form" for it.
#ifndef TAMIL_TOOLS_CONSONANTS_H_
#define TAMIL_TOOLS_CONSONANTS_H_

#include <array>
#include <cstddef>
#include <string_view>

#include "script/codepage.h"

namespace tamil::tools {

struct Consonant {
  char code;                   // the engine's one-character code
  std::string_view key;        // key in the code page tables
  std::string_view base_stem;  // LaTeX macro stems; "?" where there is no form
  std::string_view pure_stem;
  std::string_view u_stem;
  std::string_view uu_stem;
};

// code, key, then the stems: base, pure, u, uu.
inline constexpr Consonant kConsonants[] = {
    {'k', "k", "k", "k", "ku", "kuu"},
    {'g', "g", "k", "?", "?", "?"},
    {'c', "c", "c", "c", "cu", "cuu"},
    {'T', "T", "T", "T", "Tu", "Tuu"},
    {'d', "d", "T", "?", "?", "?"},
    {'D', "D", "?", "?", "?", "?"},
    {'t', "t", "t", "t", "tu", "tuu"},
    {'p', "p", "p", "p", "pu", "puu"},
    {'m', "m", "m", "m", "mu", "muu"},
    {'y', "y", "y", "y", "yu", "yuu"},
    {'r', "r", "r", "r", "ru", "ruu"},
    {'l', "l", "l", "l", "lu", "luu"},
    {'v', "v", "v", "v", "vu", "vuu"},
    {'w', "w", "?", "?", "vu", "?"},
    {'V', "V", "?", "?", "vu", "?"},
    {'W', "W", "?", "?", "vu", "?"},
    {'z', "zh", "Z", "Z", "Zu", "Zuu"},
    {'R', "R", "R", "R", "Ru", "Ruu"},
    {'L', "L", "L", "L", "Lu", "Luu"},
    {'N', "N", "NN", "NN", "NNu", "NNuu"},
    {'*', "n", "N", "N", "Nu", "Nuu"},
    {'^', "nd", "n", "n", "nu", "?"},
    {'@', "ng", "ng", "ng", "ngu", "nguu"},
    {'~', "nj", "NY", "NY", "NYu", "NYuu"},
    {'j', "j", "j", "j", "ju", "juu"},
    {'$', "sh", "S", "S", "Su", "Suu"},
    {'S', "S", "s", "s", "su", "suu"},
    {'h', "h", "h", "h", "hu", "huu"},
    {'x', "ksh", "ks", "?", "?", "?"},
    {'#', "sri", "?", "sri", "?", "?"},
};

inline constexpr std::string_view kNoStem = "?";

// The Unicode Tamil letter of a row (with the inherent a), and its pure
// form: the letter and the virama, but for sri, whose ligature is its
// only form.
constexpr std::string_view unicode_letter(const Consonant& c) {
  return codepage::consonant_letter(c.key);
}
constexpr bool pure_takes_virama(const Consonant& c) { return c.key != "sri"; }

// Rows by code: 1 + the index in kConsonants, or 0 for a code without a
// row. Row 0 of a writer's dense tables is then the "no letter" row.
inline constexpr std::array<unsigned char, 256> kConsonantRow = [] {
  std::array<unsigned char, 256> rows{};
  for (std::size_t i = 0; i < std::size(kConsonants); ++i)
    rows[static_cast<unsigned char>(kConsonants[i].code)] = static_cast<unsigned char>(i + 1);
  return rows;
}();
inline constexpr std::size_t kConsonantRows = std::size(kConsonants) + 1;

// The row of `code`, or nullptr.
constexpr const Consonant* find_consonant(char code) {
  unsigned char r = kConsonantRow[static_cast<unsigned char>(code)];
  return r == 0 ? nullptr : &kConsonants[r - 1];
}

}  // namespace tamil::tools

#endif  // TAMIL_TOOLS_CONSONANTS_H_
