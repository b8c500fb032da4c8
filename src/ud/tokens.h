// The token rule as the UD view reads a line (internal): the same tokens
// as tamil::next_token, with the commonest token, a word of ASCII letters,
// digits and "_" after a space, found sixteen bytes at a time; and the key
// by which the view remembers a short token.
#ifndef TAMIL_UD_TOKENS_H_
#define TAMIL_UD_TOKENS_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "analyser/driver/driver.h"

namespace tamil::ud {

namespace tokens_detail {

constexpr bool ascii_letter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
constexpr bool ascii_word(unsigned char c) {
  return ascii_letter(c) || (c >= '0' && c <= '9') || c == '_';
}

#if defined(__SSE2__)
// One bit for each of the 16 bytes at `p` that does not continue an ASCII
// word: not a letter, digit or "_", or from 0x80 on.
inline unsigned word_stops(const char* p) {
  // A range is tested with one signed compare: moved so that it starts at
  // -128, the bytes in it are the ones below -128 + its size (no byte from
  // 0x80 on lands there).
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i lower = _mm_or_si128(x, _mm_set1_epi8(0x20));
  const __m128i letter = _mm_cmplt_epi8(_mm_add_epi8(lower, _mm_set1_epi8(0x80 - 'a')),
                                        _mm_set1_epi8(-128 + 26));
  const __m128i digit = _mm_cmplt_epi8(_mm_add_epi8(x, _mm_set1_epi8(0x80 - '0')),
                                       _mm_set1_epi8(-128 + 10));
  const __m128i word =
      _mm_or_si128(_mm_or_si128(letter, digit), _mm_cmpeq_epi8(x, _mm_set1_epi8('_')));
  return ~static_cast<unsigned>(_mm_movemask_epi8(word)) & 0xFFFFu;
}
#endif

// The end of the run of ASCII word bytes of `text` from `i`.
inline std::size_t word_end(std::string_view text, std::size_t i) {
  const char* const d = text.data();
  const std::size_t n = text.size();
#if defined(__SSE2__)
  if (n >= 16) {
    for (; i + 16 <= n; i += 16)
      if (const unsigned s = word_stops(d + i); s != 0)
        return i + static_cast<std::size_t>(std::countr_zero(s));
    if (i == n) return n;
    // The last 16 bytes, of which those before `i` are known to be word.
    const unsigned s = word_stops(d + n - 16) >> (i - (n - 16));
    return s != 0 ? i + static_cast<std::size_t>(std::countr_zero(s)) : n;
  }
#endif
  while (i < n && ascii_word(static_cast<unsigned char>(d[i]))) ++i;
  return i;
}

}  // namespace tokens_detail

// next_token(text, pos): the same token and the same `pos` after it.
inline std::optional<std::string_view> next_word_token(std::string_view text, std::size_t& pos) {
  using namespace tokens_detail;
  const char* const d = text.data();
  const std::size_t n = text.size();
  std::size_t i = pos;
  while (i < n && d[i] == ' ') ++i;
  if (i == n || !ascii_letter(static_cast<unsigned char>(d[i]))) {
    pos = i;
    return next_token(text, pos);  // other blanks, numbers, signs: the rule itself
  }
  const std::size_t start = i;
  i = word_end(text, i + 1);
  // A byte from 0x80 on may continue the word under the token rule.
  if (i < n && static_cast<unsigned char>(d[i]) >= 0x80) {
    pos = start;
    return next_token(text, pos);
  }
  pos = i;
  return std::string_view(d + start, i - start);
}

// A token of at most 16 bytes in two numbers: its first eight bytes and
// the rest, each in memory order with zeros after them, as loads of the
// bytes followed by zeros give them on a little-endian machine.
struct ShortKey {
  static constexpr std::size_t kMax = 16;
  std::uint64_t lo, hi;
};

// p[0, n) with zeros after it (n <= 8), read with whole loads.
inline std::uint64_t zero_padded(const char* p, std::size_t n) {
  if (n >= 4) {
    std::uint32_t lo, hi;
    std::memcpy(&lo, p, 4);
    std::memcpy(&hi, p + n - 4, 4);  // the bytes shared with lo are the same
    return lo | static_cast<std::uint64_t>(hi) << (8 * (n - 4));
  }
  const auto byte = [&](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])); };
  std::uint64_t v = n > 0 ? byte(0) : 0;
  if (n > 1) v |= byte(1) << 8;
  if (n > 2) v |= byte(2) << 16;
  return v;
}

// The key of a token of at most ShortKey::kMax bytes.
inline ShortKey short_key(std::string_view s) {
  const std::size_t n = s.size();
  if (n <= 8) return {zero_padded(s.data(), n), 0};
  std::uint64_t lo, hi;
  std::memcpy(&lo, s.data(), 8);
  std::memcpy(&hi, s.data() + n - 8, 8);
  return {lo, hi >> (8 * (16 - n))};
}

}  // namespace tamil::ud

#endif  // TAMIL_UD_TOKENS_H_
