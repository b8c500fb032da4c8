#include "ud/text.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "base/utf8.h"

namespace tamil::ud {
namespace {

// What the romanization makes of a code point of the Tamil block (U+0B80
// + index): a letter standing alone (a vowel, the aytham), a consonant, a
// sign that it reads only right after a consonant (the vowel signs, the
// virama), or nothing: it leaves the digits, numerals and signs, OM, the
// anusvara, U+0BB6 and unassigned points as they are, so the view takes
// each of those as a character of its own, not as bytes of a word.
enum TamilPoint : unsigned char { kUnread, kLetter, kConsonant, kSign, kLengthMark };

constexpr std::array<TamilPoint, 128> tamil_points() {
  std::array<TamilPoint, 128> t{};
  struct Range {
    int first, last;
    TamilPoint what;
  };
  constexpr Range kRanges[] = {
      {0x83, 0x83, kLetter},    {0x85, 0x8A, kLetter},    {0x8E, 0x90, kLetter},
      {0x92, 0x94, kLetter},    {0x95, 0x95, kConsonant}, {0x99, 0x9A, kConsonant},
      {0x9C, 0x9C, kConsonant}, {0x9E, 0x9F, kConsonant}, {0xA3, 0xA4, kConsonant},
      {0xA8, 0xAA, kConsonant}, {0xAE, 0xB5, kConsonant}, {0xB7, 0xB9, kConsonant},
      {0xBE, 0xC2, kSign},      {0xC6, 0xC8, kSign},      {0xCA, 0xCD, kSign},
      {0xD7, 0xD7, kLengthMark},
  };
  for (const Range& r : kRanges)
    for (int c = r.first; c <= r.last; ++c) t[c - 0x80] = r.what;
  return t;
}
constexpr std::array<TamilPoint, 128> kTamilPoints = tamil_points();

bool joiner(char32_t c) { return c == 0x200C || c == 0x200D; }
bool tamil_digit(char32_t c) { return c >= 0x0BE6 && c <= 0x0BEF; }

// The end of the run of Tamil letters the romanization reads that starts
// at `i` (`i` itself when there is none): a consonant takes one sign, and
// the first part of a vowel written in two (U+0BC6, U+0BC7) its second.
// `after` says what may follow, from the run before a joiner (0 at the
// start of a run): 0 a letter or consonant, 1 also a sign (after a
// consonant), 2 also the second part after U+0BC6, 3 after U+0BC7, 4 the
// length mark alone (after U+0B92).
std::size_t tamil_run_end(std::string_view s, std::size_t i, int& after) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  for (; i + 3 <= s.size() && byte(i) == 0xE0 && (byte(i + 1) == 0xAE || byte(i + 1) == 0xAF) &&
         (byte(i + 2) & 0xC0) == 0x80;
       i += 3) {
    const int index = (byte(i + 1) == 0xAF ? 0x40 : 0) + (byte(i + 2) & 0x3F);
    switch (kTamilPoints[index]) {
      case kUnread: return i;
      case kLetter: after = index == 0x12 ? 4 : 0; break;  // U+0B92 takes the length mark
      case kConsonant: after = 1; break;
      case kSign:
        if (after == 1) {
          after = index == 0x46 ? 2 : index == 0x47 ? 3 : 0;
        } else if (index == 0x3E && after >= 2) {
          after = 0;
        } else {
          return i;
        }
        break;
      case kLengthMark:
        if (after != 2 && after != 4) return i;
        after = 0;
        break;
    }
  }
  return i;
}

// Any code point of the Tamil block at `i` (for the letters-only test).
bool tamil_block_at(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  return i + 3 <= s.size() && byte(i) == 0xE0 && (byte(i + 1) == 0xAE || byte(i + 1) == 0xAF) &&
         (byte(i + 2) & 0xC0) == 0x80;
}

bool ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::vector<Piece> pieces_of(std::string_view line) {
  std::vector<Piece> out;
  pieces_of(line, out);
  return out;
}

void pieces_of(std::string_view line, std::vector<Piece>& out) {
  out.clear();
  if (line.empty()) return;
  // Most lines are ASCII: one romanized piece.
  std::size_t ascii = 0;
  for (std::uint64_t x; ascii + 8 <= line.size(); ascii += 8) {
    std::memcpy(&x, line.data() + ascii, 8);
    if (x & 0x8080808080808080ull) break;
  }
  while (ascii < line.size() && static_cast<unsigned char>(line[ascii]) < 0x80) ++ascii;
  if (ascii > 0) out.push_back({PieceKind::kRoman, 0, ascii});
  if (ascii == line.size()) return;
  auto add = [&](PieceKind kind, std::size_t b, std::size_t e) {
    if (kind != PieceKind::kChar && !out.empty() && out.back().kind == kind && out.back().end == b)
      out.back().end = e;
    else
      out.push_back({kind, b, e});
  };
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(line[i]); };
  int after = 0;  // of the Tamil letters read last
  for (std::size_t i = ascii; i < line.size();) {
    // Runs of ASCII and of Tamil letters are taken whole.
    std::size_t j = i;
    while (j < line.size() && byte(j) < 0x80) ++j;
    if (j > i) {
      add(PieceKind::kRoman, i, j);
      i = j;
      continue;
    }
    // Letters right after a Tamil piece read on from where it ended: after
    // a joiner as if it were not there; where the piece stopped at a point
    // it could not read, that point still cannot be read.
    const bool goes_on =
        !out.empty() && out.back().kind == PieceKind::kTamil && out.back().end == i;
    int state = goes_on ? after : 0;
    j = tamil_run_end(line, j, state);
    if (j > i) {
      after = state;
      add(PieceKind::kTamil, i, j);
      i = j;
      continue;
    }
    utf8::CodePoint cp = utf8::decode(line, i);
    if (!cp.valid || cp.code < 0x80) {
      add(PieceKind::kRoman, i, i + 1);
      i += 1;
    } else if (joiner(cp.code) && !out.empty() && out.back().kind == PieceKind::kTamil &&
               out.back().end == i) {
      // A joiner shapes the letters before it: part of their word.
      add(PieceKind::kTamil, i, i + cp.len);
      i += cp.len;
    } else if (tamil_digit(cp.code)) {
      // A number in Tamil digits is one token.
      j = i + cp.len;
      for (utf8::CodePoint next; j < line.size() && (next = utf8::decode(line, j)).valid &&
                                 tamil_digit(next.code);)
        j += next.len;
      out.push_back({PieceKind::kChar, i, j});
      i = j;
    } else {
      out.push_back({PieceKind::kChar, i, i + cp.len});
      i += cp.len;
    }
  }
}

bool tamil_letters_only(std::string_view text) {
  if (text.empty() || text.size() % 3 != 0) return false;
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Two letters, E0 AE|AF 80..BF each, in one load while eight bytes are
    // left.
    constexpr std::uint64_t kMask = 0x0000C0FEFFC0FEFFull, kTwo = 0x000080AEE080AEE0ull;
    for (std::uint64_t x; i + 8 <= text.size(); i += 6) {
      std::memcpy(&x, text.data() + i, 8);
      if ((x & kMask) != kTwo) return false;
    }
  }
  for (; i < text.size(); i += 3)
    if (!tamil_block_at(text, i)) return false;
  return true;
}

std::optional<Symbol> symbol_of(std::string_view token) {
  if (token.empty()) return std::nullopt;
  if (digit(token[0])) {
    for (char c : token)
      if (!digit(c) && c != '.' && c != ',' && c != 'e' && c != 'E' && c != '+' && c != '-')
        return std::nullopt;
    return Symbol{"NUM", "NumForm=Digit|NumType=Card"};
  }
  utf8::CodePoint cp = utf8::decode(token, 0);
  if (cp.valid && tamil_digit(cp.code)) {
    for (std::size_t i = 0; i < token.size(); i += cp.len)
      if (!(cp = utf8::decode(token, i)).valid || !tamil_digit(cp.code)) return std::nullopt;
    return Symbol{"NUM", "NumForm=Digit|NumType=Card"};
  }
  if (!cp.valid || cp.len != token.size()) return std::nullopt;
  char32_t c = cp.code;
  if (c < 0x80) {
    if (ascii_letter(static_cast<char>(c)) || c == '_' || c <= 0x20) return std::nullopt;
    if (c == '.' || c == '?' || c == '!') return Symbol{"PUNCT", "PunctType=Peri"};
    if (c == '$' || c == '%' || c == '+' || c == '<' || c == '=' || c == '>' || c == '^' ||
        c == '|' || c == '~' || c == '#' || c == '&' || c == '*' || c == '@')
      return Symbol{"SYM", ""};
    return Symbol{"PUNCT", "PunctType=Comm"};
  }
  // General punctuation (dashes, curly quotes, ellipsis) and the Latin-1
  // marks; the other signs of those blocks are symbols.
  if ((c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E) || c == 0x00A1 ||
      c == 0x00AB || c == 0x00BB || c == 0x00BF || c == 0x00B7 || (c >= 0x3000 && c <= 0x303F))
    return Symbol{"PUNCT", c == 0x2026 ? "PunctType=Peri" : "PunctType=Comm"};
  if ((c >= 0x00A2 && c <= 0x00BE) || (c >= 0x2100 && c <= 0x2BFF) || (c >= 0x20A0 && c <= 0x20CF) ||
      c >= 0x1F000 || (c >= 0x2600 && c <= 0x27BF) || c == 0x00D7 || c == 0x00F7)
    return Symbol{"SYM", ""};
  return std::nullopt;
}

std::string_view without_joiners(std::string_view text, std::string& room) {
  if (text.find('\xe2') == std::string_view::npos) return text;
  room.clear();
  for (std::size_t i = 0; i < text.size();) {
    if (text.substr(i, 3) == "\xe2\x80\x8c" || text.substr(i, 3) == "\xe2\x80\x8d") {
      i += 3;
    } else {
      room.push_back(text[i++]);
    }
  }
  return room;
}

void append_composed(std::string& out, std::string_view text) {
  // Every second part is E0 AE BE or E0 AF 97; most words have none.
  if (text.find("\xe0\xae\xbe") == std::string_view::npos &&
      text.find("\xe0\xaf\x97") == std::string_view::npos) {
    out.append(text);
    return;
  }
  for (std::size_t i = 0; i < text.size();) {
    const std::string_view first = text.substr(i, 3);
    const std::string_view second = i + 3 <= text.size() ? text.substr(i + 3, 3) : "";
    std::string_view both;
    if (second == "\xe0\xae\xbe") {
      if (first == "\xe0\xaf\x86") both = "\xe0\xaf\x8a";
      else if (first == "\xe0\xaf\x87") both = "\xe0\xaf\x8b";
    } else if (second == "\xe0\xaf\x97") {
      if (first == "\xe0\xaf\x86") both = "\xe0\xaf\x8c";
      else if (first == "\xe0\xae\x92") both = "\xe0\xae\x94";
    }
    if (!both.empty()) {
      out.append(both);
      i += 6;
    } else {
      out.push_back(text[i++]);
    }
  }
}

bool other_character(std::string_view token) {
  utf8::CodePoint cp = utf8::decode(token, 0);
  return cp.valid && cp.len > 1 && cp.len == token.size();
}

std::optional<std::string_view> ordinal_number(std::string_view token) {
  std::size_t n = 0;
  while (n < token.size() && digit(token[n])) ++n;
  if (n == 0) return std::nullopt;
  std::string_view ending = token.substr(n);
  if (ending.starts_with("-")) ending.remove_prefix(1);
  for (std::string_view e : {"m", "am", "aam", "vatu", "aavatu"})
    if (ending == e) return token.substr(0, n);
  return std::nullopt;
}

bool has_letter(std::string_view token) {
  for (char c : token)
    if (ascii_letter(c) || static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

namespace {

// What a byte says of a token's being foreign: nothing, foreign outright
// (a capital other than T N R L; b f w x), or foreign unless a neighbour
// makes it romanized Tamil (d g after n; z before h).
enum Foreign : unsigned char { kNotForeign, kForeign, kUnlessNBefore, kUnlessHAfter };

constexpr std::array<Foreign, 256> foreign_bytes() {
  std::array<Foreign, 256> t{};
  for (int c = 'A'; c <= 'Z'; ++c)
    if (c != 'T' && c != 'N' && c != 'R' && c != 'L') t[c] = kForeign;
  for (char c : {'b', 'f', 'w', 'x'}) t[static_cast<unsigned char>(c)] = kForeign;
  t['d'] = t['g'] = kUnlessNBefore;
  t['z'] = kUnlessHAfter;
  return t;
}
constexpr std::array<Foreign, 256> kForeignBytes = foreign_bytes();

}  // namespace

bool foreign_word(std::string_view t) {
  for (std::size_t i = 0; i < t.size(); ++i) {
    switch (kForeignBytes[static_cast<unsigned char>(t[i])]) {
      case kNotForeign: break;
      case kForeign: return true;
      case kUnlessNBefore: if (i == 0 || t[i - 1] != 'n') return true; break;
      case kUnlessHAfter: if (i + 1 == t.size() || t[i + 1] != 'h') return true; break;
    }
  }
  return false;
}

}  // namespace tamil::ud
