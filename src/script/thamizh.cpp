// The display conversion: romanized text to glyph bytes, syllable by
// syllable, from the tables of the code page (script/codepage.h) with the
// cells where the display conversion differs from scriptify.
#include "script/thamizh.h"

#include <array>
#include <span>
#include <vector>

#include "script/codepage.h"

namespace tamil {
namespace {

namespace cp = codepage;

// Characters copied as their own ASCII byte.
constexpr std::string_view kCopied[] = {
    " ", ",", ";", "\"", "'", "`", "?", "f", "q", "d", ".", "g",
    "w", "b", "x", "A", "B", "C", "D", "E", "F", "G", "H", "I",
    "J", "K", "M", "O", "P", "Q", "U", "V", "W", "X", "Y", "Z",
};

// Consonants and vowels are the keys of the code page: every consonant
// with a base form, every vowel that stands alone (and au). Two-letter
// keys are tried before one-letter ones.
template <std::size_t N>
struct Keys {
  std::array<std::string_view, N> keys{};
  std::size_t size = 0;
  constexpr void add(std::string_view k) {
    for (std::size_t i = 0; i < size; ++i)
      if (keys[i] == k) return;
    keys[size++] = k;
  }
  constexpr std::span<const std::string_view> view() const { return {keys.data(), size}; }
};

template <std::size_t Length>
constexpr Keys<std::size(cp::kBaseForms)> consonant_keys() {
  Keys<std::size(cp::kBaseForms)> k;
  for (const cp::GlyphForm& f : cp::kBaseForms)
    if (f.key.size() == Length) k.add(f.key);
  return k;
}
template <std::size_t Length>
constexpr Keys<std::size(cp::kIndependentVowels) + 1> vowel_keys() {
  Keys<std::size(cp::kIndependentVowels) + 1> k;
  for (const cp::GlyphForm& f : cp::kIndependentVowels)
    if (f.key.size() == Length) k.add(f.key);
  if (Length == 2) k.add("au");
  return k;
}
constexpr auto kConsonants2 = consonant_keys<2>();
constexpr auto kConsonants1 = consonant_keys<1>();
constexpr auto kVowels2 = vowel_keys<2>();
constexpr auto kVowels1 = vowel_keys<1>();

// The form of `key` in the shared table, else in the display conversion's
// own; nullopt when neither has it (the empty key, "none", matches nothing).
std::optional<std::string_view> lookup(std::span<const cp::GlyphForm> shared,
                                       std::span<const cp::GlyphForm> own, std::string_view key) {
  if (key.empty()) return std::nullopt;
  std::string_view bytes = cp::find_form(shared, key);
  if (bytes.empty()) bytes = cp::find_form(own, key);
  if (bytes.empty()) return std::nullopt;
  return bytes;
}
std::optional<std::string_view> lookup(std::span<const cp::GlyphForm> table,
                                       std::string_view key) {
  return lookup(table, {}, key);
}

// The independent vowel: au is the display conversion's own, 8A 92.
std::optional<std::string_view> independent(std::string_view vowel) {
  if (vowel == "au") return cp::kDisplayIndependentAu;
  return lookup(cp::kIndependentVowels, vowel);
}

bool is_copied(char c) {
  for (std::string_view k : kCopied)
    if (k[0] == c) return true;
  return false;
}

// The first key of `two`, then of `one`, that begins `text`.
Split split_front(std::string_view text, std::span<const std::string_view> two,
                  std::span<const std::string_view> one) {
  for (std::string_view k : two)
    if (text.starts_with(k)) return {text.substr(0, k.size()), text.substr(k.size())};
  for (std::string_view k : one)
    if (text.starts_with(k)) return {text.substr(0, k.size()), text.substr(k.size())};
  return {{}, text};
}

std::string cat(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string s;
  s.reserve(a.size() + b.size() + c.size());
  s.append(a).append(b).append(c);
  return s;
}

}  // namespace

Split splitcons(std::string_view text) {
  return split_front(text, kConsonants2.view(), kConsonants1.view());
}

Split splitvowel(std::string_view text) {
  return split_front(text, kVowels2.view(), kVowels1.view());
}

std::optional<std::string> syllglyphs(std::string_view cons, std::string_view vowel) {
  std::optional<std::string_view> b;
  // No consonant: the independent vowel.
  if (cons.empty()) {
    if ((b = independent(vowel))) return std::string(*b);
    return std::nullopt;
  }
  // No vowel: the pure form; a: the base form.
  if (vowel.empty()) {
    if ((b = lookup(cp::kPureForms, cons))) return std::string(*b);
    return std::nullopt;
  }
  if (vowel == "a") {
    if ((b = lookup(cp::kBaseForms, cons))) return std::string(*b);
    return std::nullopt;
  }
  // i and ii: the ligatures of T and sh where they exist.
  if (vowel == "i" && (b = lookup(cp::kLigaturesI, cp::kDisplayLigaturesI, cons)))
    return std::string(*b);
  if (vowel == "ii" && (b = lookup(cp::kLigaturesIi, cp::kDisplayLigaturesIi, cons)))
    return std::string(*b);
  // u and uu: the consonant's own forms (nj has none, L no uu).
  if (vowel == "u") {
    if ((b = lookup(cp::kUForms, cons))) return std::string(*b);
    return std::nullopt;
  }
  if (vowel == "uu") {
    if ((b = lookup(cp::kUuForms, cp::kDisplayUuForms, cons))) return std::string(*b);
    return std::nullopt;
  }
  // Every other vowel: its signs around the base form.
  const std::optional<std::string_view> base = lookup(cp::kBaseForms, cons);
  if (!base) return std::nullopt;
  for (const cp::VowelComposition& c : cp::kVowelCompositions)
    if (c.vowel == vowel) return cat(c.prefix, *base, c.suffix);
  return std::nullopt;
}

std::optional<Syllable> nextsyll(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (is_copied(text[0])) return Syllable{std::string(1, text[0]), text.substr(1)};
  Split c = splitcons(text);
  Split v = splitvowel(c.rest);
  std::optional<std::string> bytes = syllglyphs(c.unit, v.unit);
  if (!bytes) return std::nullopt;
  return Syllable{std::move(*bytes), v.rest};
}

namespace {

// Every syllable's glyphs, by its consonant key and its vowel key (0: none,
// else 1 + the key's place in the order split_front tries them), and the
// keys by their first byte, in that order: toscript reads a syllable
// without a search of every key or a string of its own.
class SyllableGlyphs {
 public:
  SyllableGlyphs() {
    index(kConsonants2.view(), kConsonants1.view(), cons_, cons_by_byte_);
    index(kVowels2.view(), kVowels1.view(), vowels_, vowels_by_byte_);
    for (std::size_t c = 0; c < 256; ++c) copied_[c] = is_copied(static_cast<char>(c));
    glyphs_.resize((cons_.size() + 1) * (vowels_.size() + 1));
    for (std::size_t c = 0; c <= cons_.size(); ++c)
      for (std::size_t v = 0; v <= vowels_.size(); ++v)
        glyphs_[c * (vowels_.size() + 1) + v] =
            syllglyphs(c > 0 ? cons_[c - 1] : std::string_view(), v > 0 ? vowels_[v - 1] : std::string_view());
  }

  // The consonant (vowel) key that begins `text`, 0 for none; `text` loses it.
  std::size_t consonant(std::string_view& text) const { return front(text, cons_, cons_by_byte_); }
  std::size_t vowel(std::string_view& text) const { return front(text, vowels_, vowels_by_byte_); }

  bool copied(char c) const { return copied_[static_cast<unsigned char>(c)]; }

  const std::optional<std::string>& glyphs(std::size_t cons, std::size_t vowel) const {
    return glyphs_[cons * (vowels_.size() + 1) + vowel];
  }

 private:
  using ByByte = std::array<std::vector<std::size_t>, 256>;
  static void index(std::span<const std::string_view> two, std::span<const std::string_view> one,
                    std::vector<std::string_view>& keys, ByByte& by_byte) {
    keys.assign(two.begin(), two.end());
    keys.insert(keys.end(), one.begin(), one.end());
    for (std::size_t i = 0; i < keys.size(); ++i)
      by_byte[static_cast<unsigned char>(keys[i][0])].push_back(i + 1);
  }
  static std::size_t front(std::string_view& text, const std::vector<std::string_view>& keys,
                           const ByByte& by_byte) {
    if (text.empty()) return 0;
    // Keys are one or two bytes; the first is the list's.
    for (std::size_t k : by_byte[static_cast<unsigned char>(text[0])]) {
      const std::string_view key = keys[k - 1];
      if (key.size() == 1 || (text.size() >= 2 && text[1] == key[1])) {
        text.remove_prefix(key.size());
        return k;
      }
    }
    return 0;
  }

  std::vector<std::string_view> cons_, vowels_;
  ByByte cons_by_byte_, vowels_by_byte_;
  std::array<bool, 256> copied_{};
  std::vector<std::optional<std::string>> glyphs_;
};

}  // namespace

// Syllable by syllable as nextsyll reads them, iteratively: no recursion
// depth proportional to the text.
std::optional<std::string> toscript(std::string_view text) {
  static const SyllableGlyphs kSyllables;
  std::string out;
  out.reserve(2 * text.size());
  while (!text.empty()) {
    if (kSyllables.copied(text[0])) {
      out += text[0];
      text.remove_prefix(1);
      continue;
    }
    const std::size_t cons = kSyllables.consonant(text);
    const std::size_t vowel = kSyllables.vowel(text);
    const std::optional<std::string>& bytes = kSyllables.glyphs(cons, vowel);
    if (!bytes) return std::nullopt;
    out += *bytes;
  }
  return out;
}

}  // namespace tamil
