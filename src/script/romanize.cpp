// UTF-8 Tamil to the romanization, letter by letter in logical order.
#include <cstdint>

#include "script/thamizh.h"
#include "base/utf8.h"

namespace tamil {
namespace {

struct Letter {
  char32_t code;
  std::string_view roman;
};

constexpr Letter kConsonants[] = {
    {U'க', "k"},  {U'ங', "ng"}, {U'ச', "c"},  {U'ஜ', "j"},  {U'ஞ', "nj"},
    {U'ட', "T"},  {U'ண', "N"},  {U'த', "t"},  {U'ந', "nd"}, {U'ன', "n"},
    {U'ப', "p"},  {U'ம', "m"},  {U'ய', "y"},  {U'ர', "r"},  {U'ற', "R"},
    {U'ல', "l"},  {U'ள', "L"},  {U'ழ', "zh"}, {U'வ', "v"},  {U'ஷ', "sh"},
    {U'ஸ', "s"},  {U'ஹ', "h"},
};

constexpr Letter kVowels[] = {
    {U'அ', "a"},  {U'ஆ', "aa"}, {U'இ', "i"},  {U'ஈ', "ii"}, {U'உ', "u"},
    {U'ஊ', "uu"}, {U'எ', "e"},  {U'ஏ', "ee"}, {U'ஐ', "ai"}, {U'ஒ', "o"},
    {U'ஓ', "oo"}, {U'ஔ', "au"}, {U'ஃ', "q"},
};

constexpr Letter kSigns[] = {
    {U'ா', "aa"}, {U'ி', "i"},  {U'ீ', "ii"}, {U'ு', "u"},  {U'ூ', "uu"},
    {U'ெ', "e"},  {U'ே', "ee"}, {U'ை', "ai"}, {U'ொ', "o"},  {U'ோ', "oo"},
    {U'ௌ', "au"},
};

constexpr char32_t kVirama = U'்';
constexpr char32_t kAuLength = U'ௗ';
constexpr char32_t kSignAa = U'ா';
constexpr char32_t kSignE = U'ெ';
constexpr char32_t kSignEe = U'ே';

std::string_view find(const auto& table, char32_t c) {
  for (const Letter& l : table)
    if (l.code == c) return l.roman;
  return {};
}

// The code point at `pos` (0 for a byte that does not begin valid UTF-8,
// which is then copied as it is).
utf8::CodePoint decode_at(std::string_view s, std::size_t pos) {
  utf8::CodePoint c = utf8::decode(s, pos);
  if (!c.valid) c.code = 0;
  return c;
}

}  // namespace

bool has_tamil(std::string_view s) {
  // Every letter of the Tamil block starts with the byte E0 in UTF-8.
  if (s.find('\xE0') == std::string_view::npos) return false;
  for (std::size_t pos = 0; pos < s.size();) {
    utf8::CodePoint c = decode_at(s, pos);
    if (c.code >= 0x0B80 && c.code <= 0x0BFF) return true;
    pos += c.len;
  }
  return false;
}

std::string romanize(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t pos = 0;
  while (pos < s.size()) {
    const utf8::CodePoint c = decode_at(s, pos);
    pos += c.len;
    if (std::string_view v = find(kVowels, c.code); !v.empty()) {
      // o followed by the au length mark is the decomposed au.
      if (c.code == U'ஒ' && decode_at(s, pos).code == kAuLength) {
        out += "au";
        pos += decode_at(s, pos).len;
      } else {
        out += v;
      }
      continue;
    }
    const std::string_view cons = find(kConsonants, c.code);
    if (cons.empty()) {
      out.append(s.substr(pos - c.len, c.len));  // not a Tamil letter: as is
      continue;
    }
    // ஸ்ரீ, the ligature, is sri.
    if (c.code == U'ஸ' && s.substr(pos).starts_with("்ரீ")) {
      out += "sri";
      pos += std::string_view("்ரீ").size();
      continue;
    }
    out += cons;
    const utf8::CodePoint n = decode_at(s, pos);
    if (n.code == kVirama) {
      pos += n.len;
      continue;
    }
    std::string_view vowel = find(kSigns, n.code);
    if (vowel.empty()) {
      out += 'a';
      continue;
    }
    pos += n.len;
    // Two-part vowel signs written as their parts: e+aa is o, ee+aa is oo,
    // e + the au length mark is au.
    const utf8::CodePoint m = decode_at(s, pos);
    if (n.code == kSignE && m.code == kSignAa) {
      vowel = "o";
      pos += m.len;
    } else if (n.code == kSignEe && m.code == kSignAa) {
      vowel = "oo";
      pos += m.len;
    } else if (n.code == kSignE && m.code == kAuLength) {
      vowel = "au";
      pos += m.len;
    }
    out += vowel;
  }
  return out;
}

}  // namespace tamil
