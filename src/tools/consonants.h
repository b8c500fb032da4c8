// The consonant codes of the converter engine, one row per code: the code
// page's key for the letter (its romanized spelling, as codepage.h lists
// it), the Unicode Tamil letter and its pure form, and the macro stems of
// the LaTeX writer. All three writers read their consonants from here.
//
// A code without a row (b, f and the capitals without a form) stands for
// no Tamil letter: every writer gives its "no form" for it.
#ifndef TAMIL_TOOLS_CONSONANTS_H_
#define TAMIL_TOOLS_CONSONANTS_H_

#include <array>
#include <cstddef>
#include <string_view>

namespace tamil::tools {

struct Consonant {
  char code;                   // the engine's one-character code
  std::string_view key;        // key in the code page tables
  std::string_view letter;     // Unicode Tamil, inherent a
  std::string_view pure;       // Unicode Tamil, without vowel
  std::string_view base_stem;  // LaTeX macro stems; "?" where there is no form
  std::string_view pure_stem;
  std::string_view u_stem;
  std::string_view uu_stem;
};

// code, key, letter, pure, then the stems: base, pure, u, uu.
inline constexpr Consonant kConsonants[] = {
    {'k', "k", "க", "க்", "k", "k", "ku", "kuu"},
    {'g', "g", "க", "க்", "k", "?", "?", "?"},
    {'c', "c", "ச", "ச்", "c", "c", "cu", "cuu"},
    {'T', "T", "ட", "ட்", "T", "T", "Tu", "Tuu"},
    {'d', "d", "ட", "ட்", "T", "?", "?", "?"},
    {'D', "D", "ட", "ட்", "?", "?", "?", "?"},
    {'t', "t", "த", "த்", "t", "t", "tu", "tuu"},
    {'p', "p", "ப", "ப்", "p", "p", "pu", "puu"},
    {'m', "m", "ம", "ம்", "m", "m", "mu", "muu"},
    {'y', "y", "ய", "ய்", "y", "y", "yu", "yuu"},
    {'r', "r", "ர", "ர்", "r", "r", "ru", "ruu"},
    {'l', "l", "ல", "ல்", "l", "l", "lu", "luu"},
    {'v', "v", "வ", "வ்", "v", "v", "vu", "vuu"},
    {'w', "w", "வ", "வ்", "?", "?", "vu", "?"},
    {'V', "V", "வ", "வ்", "?", "?", "vu", "?"},
    {'W', "W", "வ", "வ்", "?", "?", "vu", "?"},
    {'z', "zh", "ழ", "ழ்", "Z", "Z", "Zu", "Zuu"},
    {'R', "R", "ற", "ற்", "R", "R", "Ru", "Ruu"},
    {'L', "L", "ள", "ள்", "L", "L", "Lu", "Luu"},
    {'N', "N", "ண", "ண்", "NN", "NN", "NNu", "NNuu"},
    {'*', "n", "ன", "ன்", "N", "N", "Nu", "Nuu"},
    {'^', "nd", "ந", "ந்", "n", "n", "nu", "?"},
    {'@', "ng", "ங", "ங்", "ng", "ng", "ngu", "nguu"},
    {'~', "nj", "ஞ", "ஞ்", "NY", "NY", "NYu", "NYuu"},
    {'j', "j", "ஜ", "ஜ்", "j", "j", "ju", "juu"},
    {'$', "sh", "ஷ", "ஷ்", "S", "S", "Su", "Suu"},
    {'S', "S", "ஸ", "ஸ்", "s", "s", "su", "suu"},
    {'h', "h", "ஹ", "ஹ்", "h", "h", "hu", "huu"},
    {'x', "ksh", "க்ஷ", "க்ஷ்", "ks", "?", "?", "?"},
    {'#', "sri", "ஸ்ரீ", "ஸ்ரீ", "?", "sri", "?", "?"},  // the ligature is its only form
};

inline constexpr std::string_view kNoStem = "?";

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
