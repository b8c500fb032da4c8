// The display conversion: romanized text to glyph bytes, syllable by
// syllable, from ten constant tables searched from the top.
#include "script/thamizh.h"

#include <span>

namespace tamil {
namespace {

struct Entry {
  std::string_view key;
  std::string_view bytes;
};

// 1. Copied characters: written as their own ASCII byte.
constexpr std::string_view kCopied[] = {
    " ", ",", ";", "\"", "'", "`", "?", "f", "q", "d", ".", "g",
    "w", "b", "x", "A", "B", "C", "D", "E", "F", "G", "H", "I",
    "J", "K", "M", "O", "P", "Q", "U", "V", "W", "X", "Y", "Z",
};

// 2. Consonants, two-letter ones tried first.
constexpr std::string_view kConsonants2[] = {"nd", "ng", "nj", "zh", "sh"};
constexpr std::string_view kConsonants1[] = {
    "k", "c", "t", "p", "m", "y", "r", "l", "v",
    "h", "j", "n", "L", "R", "N", "T", "S", "s",
};

// 3. Vowels, two-letter ones tried first.
constexpr std::string_view kVowels2[] = {"aa", "au", "uu", "ai", "oo", "ee", "ii"};
constexpr std::string_view kVowels1[] = {"a", "i", "e", "o", "u"};

// 4. Independent vowels.
constexpr Entry kIndependent[] = {
    {"aa", "\x81"},
    {"ii", "\x83"},
    {"uu", "\x85"},
    {"ee", "\x87"},
    {"oo", "\x8A"},
    {"ai", "\x88"},
    {"au", "\x8A\x92"},
    {"a", "\x80"},
    {"i", "\x82"},
    {"u", "\x84"},
    {"e", "\x86"},
    {"o", "\x89"},
};

// 5. Pure forms.
constexpr Entry kPure[] = {
    {"k", "\xA8"},
    {"c", "\xA9"},
    {"T", "\xAA"},
    {"t", "\xAB"},
    {"p", "\xAC"},
    {"m", "\xAD"},
    {"y", "\xAE"},
    {"r", "\xAF"},
    {"n", "\xC5\xC6"},
    {"L", "\x8C"},
    {"v", "\xB2"},
    {"zh", "\xB5"},
    {"ng", "\xE4"},
    {"nj", "\xE2"},
    {"nd", "\xBE"},
    {"R", "\xB4"},
    {"N", "\xB8\xB9"},
    {"S", "\xD9"},
    {"s", "\xD9"},
    {"sh", "\xDA"},
    {"h", "\xD7\xD8"},
    {"j", "\xBF"},
    {"l", "\xB0"},
};

// 6. Base forms.
constexpr Entry kBase[] = {
    {"k", "\x97"},
    {"c", "\x98"},
    {"T", "\x99"},
    {"t", "\x9A"},
    {"p", "\x9B"},
    {"y", "\x9C"},
    {"r", "\x9D"},
    {"l", "\x9E"},
    {"v", "\x9F"},
    {"zh", "\xA0"},
    {"R", "\xA1"},
    {"L", "\x92"},
    {"ng", "\xA3"},
    {"nj", "\xA4"},
    {"S", "\xFA"},
    {"s", "\xFA"},
    {"sh", "\xF9"},
    {"h", "\xFB\xFC"},
    {"j", "\x8B"},
    {"n", "\xC2\xC3"},
    {"nd", "\xE3"},
    {"N", "\xB6\xB7"},
    {"m", "\xA5"},
};

// 7. Special i and ii forms.
constexpr Entry kSpecialI[] = {
    {"T", "\xE0"},
    {"sh", "\xDD"},
};
constexpr Entry kSpecialIi[] = {
    {"T", "\xE1"},
    {"sh", "\xDC"},
};

// 8. u-forms.
constexpr Entry kUForm[] = {
    {"k", "\x93"},
    {"c", "\x94"},
    {"p", "\x95"},
    {"v", "\xA6"},
    {"T", "\xA7"},
    {"N", "\xBA\xBB"},
    {"R", "\xED"},
    {"r", "\xE5"},
    {"nd", "\xF2"},
    {"zh", "\xEB"},
    {"L", "\xF5"},
    {"t", "\x96"},
    {"l", "\xBC"},
    {"m", "\xF1"},
    {"y", "\xEE"},
    {"ng", "\xD6"},
    {"n", "\xE9\xEA"},
    {"sh", "\xF9\xC0"},
    {"h", "\xFB\xFC\xC0"},
    {"j", "\x8B\xC0"},
    {"S", "\xFA\xC0"},
    {"s", "\xFA\xC0"},
};

// 9. uu-forms, whole.
constexpr Entry kUuWhole[] = {
    {"k", "\xE7"},
    {"c", "\xF3"},
    {"T", "\xF8"},
    {"n", "\xE9\xEA\xE8"},
    {"p", "\xBD"},
    {"ng", "\xD5"},
    {"m", "\xF4"},
    {"y", "\xDF"},
    {"r", "\xE6"},
    {"v", "\xF7"},
    {"zh", "\xEC"},
    {"S", "\xFA\xC1"},
    {"s", "\xFA\xC1"},
    {"sh", "\xF9\xC1"},
    {"h", "\xFB\xFC\xC1"},
    {"j", "\x8B\xC1"},
};

// 10. uu-forms by extension: these bytes, then E8.
constexpr Entry kUuExtended[] = {
    {"nd", "\xF2"},
    {"R", "\xED"},
    {"N", "\xBA\xBB"},
    {"n", "\xE9\xEA"},
    {"t", "\x96"},
    {"l", "\xBC"},
};

constexpr std::string_view kExtension = "\xE8";

// First entry whose key is `key`; the empty key (none) matches nothing.
std::optional<std::string_view> lookup(std::span<const Entry> table,
                                       std::string_view key) {
  for (const Entry& e : table)
    if (e.key == key) return e.bytes;
  return std::nullopt;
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
  return split_front(text, kConsonants2, kConsonants1);
}

Split splitvowel(std::string_view text) {
  return split_front(text, kVowels2, kVowels1);
}

std::optional<std::string> syllglyphs(std::string_view cons, std::string_view vowel) {
  const bool no_cons = cons.empty();
  const bool no_vowel = vowel.empty();
  std::optional<std::string_view> b;
  // 1. No consonant: the independent vowel.
  if (no_cons && (b = lookup(kIndependent, vowel))) return std::string(*b);
  // 2. No vowel: the pure form.
  if (no_vowel && (b = lookup(kPure, cons))) return std::string(*b);
  // 3. a: the base form.
  if (vowel == "a" && (b = lookup(kBase, cons))) return std::string(*b);
  // 4. ai: C7 C8 before the base form.
  if (vowel == "ai" && (b = lookup(kBase, cons))) return cat("\xC7\xC8", *b);
  // 5. au: 90, the base form, 92.
  if (vowel == "au" && (b = lookup(kBase, cons))) return cat("\x90", *b, "\x92");
  // 6, 7. i and ii: the ligatures of T and sh.
  if (vowel == "i" && (b = lookup(kSpecialI, cons))) return std::string(*b);
  if (vowel == "ii" && (b = lookup(kSpecialIi, cons))) return std::string(*b);
  // 8. u: the u-form.
  if (vowel == "u" && (b = lookup(kUForm, cons))) return std::string(*b);
  // 9, 10. uu: the whole uu-form, else the u-form and the extension.
  if (vowel == "uu" && (b = lookup(kUuWhole, cons))) return std::string(*b);
  if (vowel == "uu" && (b = lookup(kUuExtended, cons))) return cat(*b, kExtension);
  // 11. e, ee: the sign before the base form.
  if ((vowel == "e" || vowel == "ee") && (b = lookup(kBase, cons)))
    return cat(vowel == "e" ? "\x90" : "\x91", *b);
  // 12. o, oo: the sign before, 8D after the base form.
  if ((vowel == "o" || vowel == "oo") && (b = lookup(kBase, cons)))
    return cat(vowel == "o" ? "\x90" : "\x91", *b, "\x8D");
  // 13. aa, ii, i: the sign after the base form.
  if ((vowel == "aa" || vowel == "ii" || vowel == "i") && (b = lookup(kBase, cons)))
    return cat(*b, vowel == "aa" ? "\x8D" : vowel == "ii" ? "\x8F" : "\x8E");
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

// Iterative form of "first syllable, then the rest": same result, no
// recursion depth proportional to the text.
std::optional<std::string> toscript(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    std::optional<Syllable> s = nextsyll(text);
    if (!s) return std::nullopt;
    out += s->bytes;
    text = s->rest;
  }
  return out;
}

}  // namespace tamil
