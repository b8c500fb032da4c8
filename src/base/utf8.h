// UTF-8: decoding one code point, encoding one, checking a whole text.
// Well-formed means: no overlong forms, no surrogates, nothing past
// U+10FFFF, no cut sequences.
#ifndef TAMIL_BASE_UTF8_H_
#define TAMIL_BASE_UTF8_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tamil::utf8 {

// One code point read from a string: `valid` is false for a byte that does
// not begin a well-formed UTF-8 sequence (then `len` is 1), or past the end
// (then `len` is 0).
struct CodePoint {
  char32_t code = 0;
  std::size_t len = 0;
  bool valid = false;
};

// The code point at `pos`.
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

// Appends the UTF-8 form of `c` to `out`. A surrogate or a value past
// U+10FFFF is written as U+FFFD.
inline void encode(char32_t c, std::string& out) {
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// The offset of the first byte that is not part of well-formed UTF-8, or
// s.size() when all of `s` is well formed.
constexpr std::size_t first_invalid(std::string_view s) {
  std::size_t pos = 0;
  while (pos < s.size()) {
    const CodePoint cp = decode(s, pos);
    if (!cp.valid) return pos;
    pos += cp.len;
  }
  return pos;
}

constexpr bool valid(std::string_view s) { return first_invalid(s) == s.size(); }

// The offset of the first byte from `pos` on that is not printable ASCII
// (below 0x20, or 0x7F and above), or s.size(). Writers escaping text copy
// the run before it at once; sixteen bytes are tested at a time where SSE2
// is there (the last few of a text at least that long with the bytes
// before them), eight otherwise.
inline std::size_t printable_ascii_end(std::string_view s, std::size_t pos = 0) {
#if defined(__SSE2__)
  if (s.size() - pos >= 16) {
    // A signed compare below 0x20 catches the bytes from 0x80 on too.
    const auto stops = [&](std::size_t at) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + at));
      return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
          _mm_cmplt_epi8(x, _mm_set1_epi8(0x20)), _mm_cmpeq_epi8(x, _mm_set1_epi8(0x7F)))));
    };
    for (; pos + 16 <= s.size(); pos += 16)
      if (const unsigned mask = stops(pos); mask != 0)
        return pos + static_cast<std::size_t>(__builtin_ctz(mask));
    if (pos == s.size()) return pos;
    const unsigned mask = stops(s.size() - 16) >> (pos - (s.size() - 16));
    return mask != 0 ? pos + static_cast<std::size_t>(__builtin_ctz(mask)) : s.size();
  }
#endif
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  while (pos + 8 <= s.size()) {
    std::uint64_t x;
    std::memcpy(&x, s.data() + pos, 8);
    // A byte at or above 0x80 shows its top bit; one below 0x20 borrows into
    // it when 0x20 is taken away, 0x7F carries into it when 1 is added.
    if (((x | (x - 0x2020202020202020ull) | (x + 0x0101010101010101ull)) & kHigh) != 0) break;
    pos += 8;
  }
  while (pos < s.size()) {
    const auto c = static_cast<unsigned char>(s[pos]);
    if (c < 0x20 || c >= 0x7F) break;
    ++pos;
  }
  return pos;
}

}  // namespace tamil::utf8

#endif  // TAMIL_BASE_UTF8_H_
