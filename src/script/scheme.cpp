#include "script/scheme.h"

#include <cstddef>

namespace tamil {
namespace {

bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_letter(char c) { return is_lower(c) || is_upper(c); }
bool is_vowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// A capital vowel letter beside a small letter: nAn, vITu, Ur.
bool capital_vowel_word(std::string_view w) {
  for (std::size_t i = 0; i < w.size(); ++i) {
    const char c = w[i];
    if (c != 'A' && c != 'E' && c != 'I' && c != 'O' && c != 'U') continue;
    if ((i > 0 && is_lower(w[i - 1])) || (i + 1 < w.size() && is_lower(w[i + 1]))) return true;
  }
  return false;
}

// Spellings the toolkit's romanization never makes: a word that begins
// with n and a vowel (Tamil words do not begin with the n it spells),
// th dh ch ph bh, and b d g f w not part of nd, ng.
bool tanglish_word(std::string_view w) {
  if (w.size() >= 2 && w[0] == 'n' && is_vowel(w[1])) return true;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const char c = w[i];
    const char next = i + 1 < w.size() ? w[i + 1] : '\0';
    const char before = i > 0 ? w[i - 1] : '\0';
    if (next == 'h' && (c == 't' || c == 'd' || c == 'c' || c == 'p' || c == 'b')) return true;
    if (c == 'b' || c == 'f' || c == 'w') return true;
    if ((c == 'd' || c == 'g') && before != 'n') return true;
  }
  return false;
}

}  // namespace

std::optional<OtherScheme> other_romanization(std::string_view line, double nul_ratio) {
  if (nul_ratio <= 0.5) return std::nullopt;
  std::size_t words = 0, capitals = 0, tanglish = 0;
  for (std::size_t i = 0; i < line.size();) {
    if (!is_letter(line[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && is_letter(line[end])) ++end;
    const std::string_view w = line.substr(i, end - i);
    ++words;
    if (capital_vowel_word(w)) ++capitals;
    if (tanglish_word(w)) ++tanglish;
    i = end;
  }
  if (words == 0) return std::nullopt;
  if (capitals * 3 >= words && capitals >= tanglish) return OtherScheme::kCapitalVowels;
  if (tanglish * 3 >= words) return OtherScheme::kTanglish;
  return std::nullopt;
}

std::string_view describe(OtherScheme scheme) {
  switch (scheme) {
    case OtherScheme::kCapitalVowels:
      return "capital vowels for long ones (nAn, vITu); this toolkit doubles them: "
             "ndaan, viiTu, and keeps the capitals T N L R for consonants";
    case OtherScheme::kTanglish:
      return "chat spelling (naan, veettukku, thamizh); this toolkit writes nd for the "
             "first n, t for th, T for the hard t: ndaan, viiTTukku, tamizh";
  }
  return {};
}

}  // namespace tamil
