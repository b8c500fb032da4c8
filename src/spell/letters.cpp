/*
 * Converts between romanized text and letters, each a consonant code plus a vowel code with either
 * part possibly absent, and judges whether a letter sequence could be a word. The text tables are
 * indexed by those codes and serve both reading and writing. Permitted consonant pairs are packed
 * into bit masks at compile time, and the plausibility check consults them where a consonant
 * without a vowel meets another consonant.
 */
#include "spell/letters.h"

#include <array>

namespace tamil::spell {
namespace {

// Entries must stand in the order of the consonant codes; the assertion below catches a missing
// row but not two swapped ones.
constexpr std::string_view kConsonantText[] = {
    "",  "k", "ng", "c", "nj", "T", "N", "t", "nd", "p", "m", "y", "r", "l", "v",
    "zh", "L", "R", "n", "j", "sh", "s", "h", "q",
};
static_assert(std::size(kConsonantText) == kConsonantCount);

constexpr std::string_view kVowelText[] = {
    "", "a", "aa", "i", "ii", "u", "uu", "e", "ee", "ai", "o", "oo", "au",
};
static_assert(std::size(kVowelText) == kVowelCount);

// Reading order: the two-letter spellings before the one-letter ones.
constexpr Consonant kConsonantOrder[] = {kNd, kNg, kNj, kZh, kSh, kK, kC, kTT, kNN, kT,
                                         kP,  kM,  kY,  kR,  kL,  kV, kLL, kRR, kN, kJ,
                                         kS,  kH};
// With a before aa, "kaa" would be read as ka and a separate a.
constexpr Vowel kVowelOrder[] = {kAa, kAu, kUu, kAi, kOo, kEe, kIi, kA, kI, kE, kO, kU};

// The consonants that may follow each consonant written with pulli.
struct ClusterRow {
  Consonant pure;
  std::string_view next;  // consonant spellings separated by blanks
};
constexpr ClusterRow kClusters[] = {
    {kK, "k sh t s"},
    {kNg, "k"},
    {kC, "c"},
    {kNj, "c nj j"},
    {kTT, "T k c p"},
    {kNN, "N T k c nj p m v y"},
    {kT, "t r"},
    {kNd, "t"},
    {kP, "p r l"},
    {kM, "m p v y"},
    {kY, "y k c t p nj nd m v"},
    {kR, "k c t p nj nd m v y"},
    {kL, "l k c p v m y"},
    {kV, "v"},
    {kZh, "k c t p nj nd m v"},
    {kLL, "L k c p v m y"},
    {kRR, "R k c p"},
    {kN, "n R k c nj p m v y"},
    {kJ, "j"},
    {kSh, "T N m"},
    {kS, "s t T m v r"},
    {kH, "m"},
};

// bit `next` of row `pure`, built once from kClusters.
using ClusterBits = std::array<std::uint32_t, kConsonantCount>;

constexpr std::uint8_t code_of(std::string_view text) {
  for (std::uint8_t c = 1; c < kConsonantCount; ++c)
    if (kConsonantText[c] == text) return c;
  return kNoConsonant;
}

constexpr ClusterBits make_cluster_bits() {
  ClusterBits bits{};
  for (const ClusterRow& row : kClusters) {
    std::string_view rest = row.next;
    while (!rest.empty()) {
      std::size_t end = rest.find(' ');
      std::string_view item = rest.substr(0, end);
      // For example, "k" has code 1, so the row of kNg gets the mask 2. Codes must stay below 32
      // to fit.
      bits[row.pure] |= 1u << code_of(item);
      // The last item has no blank after it; adding 1 to npos would wrap to 0 and repeat the item
      // forever.
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
  }
  return bits;
}
constexpr ClusterBits kClusterBits = make_cluster_bits();

bool starts(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string_view consonant_text(std::uint8_t c) {
  return c < kConsonantCount ? kConsonantText[c] : std::string_view();
}
std::string_view vowel_text(std::uint8_t v) {
  return v < kVowelCount ? kVowelText[v] : std::string_view();
}

std::optional<Letters> parse_letters(std::string_view s) {
  Letters out;
  while (!s.empty()) {
    Letter l;
    // q is absent from the reading order and takes no vowel, so a vowel after it starts a letter
    // of its own.
    if (s[0] == 'q') {
      l.consonant = kAaytham;
      s.remove_prefix(1);
      out.push_back(l);
      continue;
    }
    for (Consonant c : kConsonantOrder)
      if (starts(s, kConsonantText[c])) {
        l.consonant = c;
        s.remove_prefix(kConsonantText[c].size());
        break;
      }
    for (Vowel v : kVowelOrder)
      if (starts(s, kVowelText[v])) {
        l.vowel = v;
        s.remove_prefix(kVowelText[v].size());
        break;
      }
    // Without this exit an unknown character would consume nothing and the loop would never end.
    if (l.consonant == kNoConsonant && l.vowel == kNoVowel) return std::nullopt;
    out.push_back(l);
  }
  return out;
}

// Spellings are simply joined, so reading them back can differ: n without a vowel followed by j
// gives "nj", which parses as one letter.
void append_letters(const Letters& letters, std::string& out) {
  for (Letter l : letters) {
    out += consonant_text(l.consonant);
    out += vowel_text(l.vowel);
  }
}

std::string letters_text(const Letters& letters) {
  std::string out;
  append_letters(letters, out);
  return out;
}

// Direction matters: k may follow ng, but ng may not follow k. Codes out of range are refused
// before the shift.
bool cluster_allowed(std::uint8_t pure, std::uint8_t next) {
  return pure < kConsonantCount && next < kConsonantCount && (kClusterBits[pure] >> next & 1u);
}

namespace {
bool nasal(std::uint8_t c) {
  return c == kN || c == kNN || c == kM || c == kNd || c == kNg || c == kNj;
}

}  // namespace

bool plausible_word(const Letters& w, bool loose) {
  if (w.empty()) return false;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const Letter l = w[i];
    if (l.consonant == kAaytham) {
      // A short vowel before, a consonant after.
      if (i == 0 || w[i - 1].vowel == kNoVowel || i + 1 == w.size() ||
          w[i + 1].independent_vowel() || w[i + 1].consonant == kAaytham)
        return false;
      continue;
    }
    if (l.independent_vowel() && i > 0) return false;
    if (l.pure()) {
      if (i == 0) return false;
      // A final consonant needs no partner. "kanta" fails because t is not in the row of n, but
      // passes when loose, since n is nasal; "kaTma" fails either way.
      if (i + 1 < w.size() && (w[i + 1].independent_vowel() ||
                               !(cluster_allowed(l.consonant, w[i + 1].consonant) ||
                                 (loose && nasal(l.consonant)))))
        return false;
    }
  }
  return true;
}

}  // namespace tamil::spell
