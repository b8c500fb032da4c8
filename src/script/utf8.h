// Reading UTF-8 one code point at a time (internal to the script module).
#ifndef TAMIL_SCRIPT_UTF8_H_
#define TAMIL_SCRIPT_UTF8_H_

#include <cstddef>
#include <string_view>

namespace tamil::utf8 {

// One code point read from a string: `valid` is false for a byte that does
// not begin a well-formed UTF-8 sequence (then `len` is 1), or past the end
// (then `len` is 0).
struct CodePoint {
  char32_t code = 0;
  std::size_t len = 0;
  bool valid = false;
};

// The code point at `pos`. Rejects overlong forms, surrogates, values past
// U+10FFFF and cut sequences.
constexpr CodePoint decode(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return {};
  const auto b = static_cast<unsigned char>(s[pos]);
  if (b < 0x80) return {b, 1, true};
  const std::size_t len = b >= 0xF5 ? 0 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
  if (len == 0 || pos + len > s.size()) return {0, 1, false};
  char32_t c = b & (0x7F >> len);
  for (std::size_t i = 1; i < len; ++i) {
    const auto cb = static_cast<unsigned char>(s[pos + i]);
    if ((cb & 0xC0) != 0x80) return {0, 1, false};
    c = (c << 6) | (cb & 0x3F);
  }
  if ((len == 3 && c < 0x800) || (len == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
      (c >= 0xD800 && c <= 0xDFFF))
    return {0, 1, false};
  return {c, len, true};
}

}  // namespace tamil::utf8

#endif  // TAMIL_SCRIPT_UTF8_H_
