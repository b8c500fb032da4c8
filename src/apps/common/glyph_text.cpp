#include "apps/common/glyph_text.h"

#include <cwchar>

#include "script/thamizh.h"

namespace tamil {
namespace {

bool is_glyph(unsigned char b) { return b >= 0x80; }

// First pieces of the letters drawn as two pieces; the second always follows.
bool is_pair_start(unsigned char b) {
  switch (b) {
    case 0xB6: case 0xB8: case 0xBA: case 0xC2: case 0xC5: case 0xC7:
    case 0xD1: case 0xD3: case 0xD7: case 0xE9: case 0xFB:
      return true;
    default:
      return false;
  }
}

// Signs drawn after their letter: aa, i, ii, the Grantha u and uu signs and
// the uu extension.
bool is_following_sign(unsigned char b) {
  return b == 0x8D || b == 0x8E || b == 0x8F || b == 0xC0 || b == 0xC1 || b == 0xE8;
}

}  // namespace

std::size_t glyph_unit_length(std::string_view text, std::size_t pos) {
  const std::size_t n = text.size();
  if (pos >= n) return 0;
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (!is_glyph(byte(pos))) return 1;
  std::size_t i = pos;
  bool prefixed = false;
  // Vowel signs of e, ee and ai come before their consonant.
  if (byte(i) == 0x90 || byte(i) == 0x91) {
    ++i;
    prefixed = true;
  } else if (byte(i) == 0xC7 && i + 1 < n && byte(i + 1) == 0xC8) {
    i += 2;
    prefixed = true;
  }
  if (i >= n || !is_glyph(byte(i))) return i > pos ? i - pos : 1;
  const unsigned char base = byte(i);
  i += (is_pair_start(base) && i + 1 < n) ? 2 : 1;
  while (i < n && is_following_sign(byte(i))) ++i;
  // 92 is the au length mark after a prefixed consonant or after the
  // independent o (8A); elsewhere it is the letter L.
  if (i < n && byte(i) == 0x92 && (prefixed || base == 0x8A)) ++i;
  return i - pos;
}

std::string display_utf8(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t j = i;
    if (is_glyph(static_cast<unsigned char>(text[i]))) {
      while (j < text.size() && is_glyph(static_cast<unsigned char>(text[j]))) ++j;
      out += glyphs_to_unicode(text.substr(i, j - i));
    } else {
      while (j < text.size() && !is_glyph(static_cast<unsigned char>(text[j]))) ++j;
      out.append(text.substr(i, j - i));
    }
    i = j;
  }
  return out;
}

int display_width(std::string_view utf8) {
  int width = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool valid = len != 0 && i + len <= utf8.size();
    for (std::size_t k = 1; valid && k < len; ++k) {
      const unsigned char c = static_cast<unsigned char>(utf8[i + k]);
      if ((c & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!valid) {
      ++width;
      ++i;
      continue;
    }
    const int w = ::wcwidth(static_cast<wchar_t>(cp));
    width += w < 0 ? 1 : w;
    i += len;
  }
  return width;
}

std::size_t fit_prefix(std::string_view text, int columns) {
  std::size_t end = 0;
  int used = 0;
  while (end < text.size()) {
    std::size_t len = glyph_unit_length(text, end);
    int w = display_width(display_utf8(text.substr(end, len)));
    if (used + w > columns) break;
    used += w;
    end += len;
  }
  return end;
}

}  // namespace tamil

namespace tamil {

std::size_t fit_bytes(std::string_view text, std::size_t bytes) {
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t len = glyph_unit_length(text, end);
    if (end + len > bytes) break;
    end += len;
  }
  return end;
}

}  // namespace tamil
