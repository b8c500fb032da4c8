#include "cli/writers.h"
#include "base/utf8.h"
#include "cli/word_rows.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tamil::cli {

namespace {

// The offset of the first byte from `pos` on that a JSON string cannot
// hold as it is (a control byte, a quote, a backslash) or that may begin a
// multi-byte character, or s.size(). Sixteen bytes are tested at a time
// where SSE2 is there, eight otherwise; the last few of a text at least
// that long are tested with the bytes before them, so that a short text
// (a tag, a word) takes no byte-by-byte loop.
std::size_t json_plain_end(std::string_view s, std::size_t pos) {
  const std::size_t size = s.size();
#if defined(__SSE2__)
  if (size - pos >= 16) {
    // A signed compare below 0x20 catches the bytes from 0x80 on too.
    const __m128i space = _mm_set1_epi8(0x20), quote = _mm_set1_epi8('"'),
                  backslash = _mm_set1_epi8('\\');
    auto stops = [&](std::size_t at) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + at));
      return static_cast<unsigned>(_mm_movemask_epi8(
          _mm_or_si128(_mm_cmplt_epi8(x, space),
                       _mm_or_si128(_mm_cmpeq_epi8(x, quote), _mm_cmpeq_epi8(x, backslash)))));
    };
    for (; pos + 16 <= size; pos += 16)
      if (const unsigned mask = stops(pos); mask != 0)
        return pos + static_cast<std::size_t>(std::countr_zero(mask));
    if (pos == size) return pos;
    // The last 16 bytes, of which those before `pos` are known plain.
    const unsigned mask = stops(size - 16) >> (pos - (size - 16));
    return mask != 0 ? pos + static_cast<std::size_t>(std::countr_zero(mask)) : size;
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    // Each byte's top bit tells: a byte below 0x20 or from 0x80 on shows
    // it, and a quote or a backslash shows it once xor-ed to zero. A borrow
    // only runs upwards, so the lowest bit set is the first byte to stop at.
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    auto stops = [&](std::size_t at) {
      std::uint64_t x;
      std::memcpy(&x, s.data() + at, 8);
      auto zero = [&](std::uint64_t v) { return (v - kOnes) & ~v & kHigh; };
      return ((x | (x - 0x20 * kOnes)) & kHigh) | zero(x ^ ('"' * kOnes)) |
             zero(x ^ ('\\' * kOnes));
    };
    if (size - pos >= 8) {
      for (; pos + 8 <= size; pos += 8)
        if (const std::uint64_t mask = stops(pos); mask != 0)
          return pos + static_cast<std::size_t>(std::countr_zero(mask) / 8);
      if (pos == size) return pos;
      const std::uint64_t mask = stops(size - 8) >> (8 * (pos - (size - 8)));
      return mask != 0 ? pos + static_cast<std::size_t>(std::countr_zero(mask) / 8) : size;
    }
  }
  while (pos < size) {
    const auto c = static_cast<unsigned char>(s[pos]);
    if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
    ++pos;
  }
  return pos;
}

// The end of the run of well-formed multi-byte characters at `pos` (`pos`
// itself when none begins there). A character of three bytes, as every
// Tamil letter is, is tested in place; others are decoded.
std::size_t multibyte_end(std::string_view s, std::size_t pos) {
  const auto* b = reinterpret_cast<const unsigned char*>(s.data());
  while (pos < s.size() && b[pos] >= 0x80) {
    const unsigned lead = b[pos];
    if ((lead & 0xF0) == 0xE0 && pos + 3 <= s.size()) {
      const unsigned next = b[pos + 1];
      // Continuation bytes; neither an overlong form nor a surrogate.
      if ((next & 0xC0) == 0x80 && (b[pos + 2] & 0xC0) == 0x80 &&
          (lead != 0xE0 || next >= 0xA0) && (lead != 0xED || next < 0xA0)) {
        pos += 3;
        continue;
      }
    }
    const utf8::CodePoint cp = utf8::decode(s, pos);
    if (!cp.valid || cp.len == 1) break;
    pos += cp.len;
  }
  return pos;
}

}  // namespace

void write_json_string(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  for (std::size_t i = 0; i < s.size();) {
    // Plain ASCII and well-formed characters are copied a run at a time.
    std::size_t plain = i;
    while (true) {
      plain = json_plain_end(s, plain);
      if (plain == s.size()) break;
      const std::size_t after = multibyte_end(s, plain);
      if (after == plain) break;
      plain = after;
    }
    out.append(s.data() + i, plain - i);
    i = plain;
    if (i == s.size()) break;
    auto c = static_cast<unsigned char>(s[i]);
    ++i;
    switch (c) {
      case '"': out += "\\\""; continue;
      case '\\': out += "\\\\"; continue;
      case '\n': out += "\\n"; continue;
      case '\t': out += "\\t"; continue;
      case '\r': out += "\\r"; continue;
      default: break;
    }
    if (c < 0x20 || c >= 0x80) {
      out += "\\u00";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  out.push_back('"');
}

void write_jsonl(std::string& out, std::string_view line, const ud::Line& words,
                 bool tamil_script) {
  out += "{\"line\":";
  write_json_string(out, line);
  out += ",\"analyses\":[";
  append_rows(
      out, words, ',', tamil_script ? ud::Rendered::kJsonlTamil : ud::Rendered::kJsonl,
      [](std::string& o, std::string_view form) {
        o += "{\"token\":";
        write_json_string(o, form);
      },
      [&](std::string& o, const ud::Word& w, ud::Rendered::Kind) {
        const Analysis& an = w.analysis;
        o += ",\"tag\":";
        write_json_string(o, primary_tag(an));
        o += ",\"root\":";
        // Root and lemma in the output script.
        const bool shown = tamil_script && !w.foreign;
        write_json_string(o, shown ? tamil_root(root_of(an)) : root_of(an));
        o += ",\"tags\":[";
        bool first = true;
        for (const std::string& t : further_tags(an)) {
          if (!first) o.push_back(',');
          first = false;
          write_json_string(o, t);
        }
        o += "],\"upos\":";
        write_json_string(o, w.upos);
        o += ",\"feats\":";
        write_json_string(o, w.feats);
        o += ",\"lemma\":";
        write_json_string(o, shown ? tamil_root(w.lemma) : w.lemma);
        if (w.guessed) o += ",\"guessed\":true";
        o.push_back('}');
      });
  out += "]}\n";
}

}  // namespace tamil::cli
