// Text pieces of a line for the UD view (internal): UTF-8 characters kept
// whole, Tamil script apart from romanized text, and the class of tokens
// that are not words.
#ifndef TAMIL_UD_TEXT_H_
#define TAMIL_UD_TEXT_H_

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamil::ud {

enum class PieceKind {
  kRoman,  // ASCII, and bytes that are not UTF-8: analysed as they are
  kTamil,  // Tamil letters (romanized before analysis)
  kChar,   // one other UTF-8 character, a token of its own
};

struct Piece {
  PieceKind kind;
  std::size_t begin, end;  // byte offsets into the line
};

// Splits `line` into pieces; consecutive pieces cover it.
std::vector<Piece> pieces_of(std::string_view line);
// The same into `out` (cleared first).
void pieces_of(std::string_view line, std::vector<Piece>& out);

// True when `text` is letters of the Tamil block (U+0B80 to U+0BFF) and
// nothing else, in well-formed UTF-8; false for the empty text.
bool tamil_letters_only(std::string_view text);

// The class of a token that is not a word: punctuation, a number, a symbol.
struct Symbol {
  std::string_view upos;
  std::string_view feats;
};
std::optional<Symbol> symbol_of(std::string_view token);

// The digits of an ordinal written in figures with its ending, with or
// without a hyphen ("12-aam", "1992-m", "78vatu"); nullopt for any other
// token.
std::optional<std::string_view> ordinal_number(std::string_view token);

// True for a token of Latin letters that cannot be romanized Tamil:
// capitals other than T N R L, or letters the romanization does not use.
bool foreign_word(std::string_view token);

// `text` without the joiners U+200C and U+200D, which choose the shape of
// the letters around them, not a letter: `text` itself when it has none,
// else a copy in `room`.
std::string_view without_joiners(std::string_view text, std::string& room);

// `text` with the Tamil vowels written in two parts (U+0BC6 or U+0BC7 and
// U+0BBE, U+0BC6 and U+0BD7, U+0B92 and U+0BD7) composed into one, as
// Unicode's composed form (NFC) writes them; appended to `out`.
void append_composed(std::string& out, std::string_view text);

// True when the token is one UTF-8 character outside ASCII.
bool other_character(std::string_view token);

// A hash of a short text (a root, a tag, a key of a few of them): eight
// bytes at a time, the last ones read as one overlapping word, the size
// mixed in; a few instructions where std::hash calls a loop.
inline std::uint64_t text_hash(std::string_view s) {
  constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
  const char* p = s.data();
  const std::size_t n = s.size();
  std::uint64_t h = (n + 1) * kMul;
  std::uint64_t x;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::memcpy(&x, p + i, 8);
    h = (h ^ x) * kMul;
    h ^= h >> 29;
  }
  if (i < n) {
    if (n >= 8) {
      std::memcpy(&x, p + n - 8, 8);
    } else if (n >= 4) {
      std::uint32_t lo, hi;
      std::memcpy(&lo, p, 4);
      std::memcpy(&hi, p + n - 4, 4);
      x = lo | static_cast<std::uint64_t>(hi) << 32;
    } else {
      const auto byte = [p](std::size_t k) {
        return static_cast<std::uint64_t>(static_cast<unsigned char>(p[k]));
      };
      x = byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16;
    }
    h = (h ^ x) * kMul;
  }
  h ^= h >> 32;
  h *= 0xC2B2AE3D27D4EB4Full;
  return h ^ (h >> 29);
}

// True when the token holds a letter (so that the Tamil script changes it).
bool has_letter(std::string_view token);

}  // namespace tamil::ud

#endif  // TAMIL_UD_TEXT_H_
