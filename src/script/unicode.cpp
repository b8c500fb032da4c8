// Glyph code page bytes to UTF-8 Tamil. The bytes are in visual order: the
// e, ee and ai signs come before their consonant and are moved after it;
// two-piece letters, ligatures and the u/uu forms become their letters.
#include <array>
#include <cstdint>

#include "script/display.h"
#include "script/thamizh.h"

namespace tamil {
namespace {

enum class Kind : std::uint8_t {
  kWhole,      // a complete letter or syllable
  kBase,       // consonant with inherent a; takes 8D 8E 8F and prefixes
  kGrantha,    // base of j sh s h; also takes C0 (u) and C1 (uu)
  kUForm,      // consonant with u; E8 after it makes uu
  kVowelO,     // independent o or oo; 92 after it may make au
  kPrefix,     // 90 91 C7C8: sign drawn before the consonant
  kLoneSign,   // 8D 8E 8F C0 C1 E8: only valid after a form
};

struct Piece {
  std::string_view bytes;
  Kind kind;
  std::string_view text;  // letter, or for a prefix its vowel sign
};

// The byte map of the code page, one row per glyph or two-piece glyph.
constexpr Piece kPieces[] = {
    {"\x80", Kind::kWhole, "அ"},
    {"\x81", Kind::kWhole, "ஆ"},
    {"\x82", Kind::kWhole, "இ"},
    {"\x83", Kind::kWhole, "ஈ"},
    {"\x84", Kind::kWhole, "உ"},
    {"\x85", Kind::kWhole, "ஊ"},
    {"\x86", Kind::kWhole, "எ"},
    {"\x87", Kind::kWhole, "ஏ"},
    {"\x88", Kind::kWhole, "ஐ"},
    {"\x89", Kind::kVowelO, "ஒ"},
    {"\x8A", Kind::kVowelO, "ஓ"},
    {"\x8B", Kind::kGrantha, "ஜ"},
    {"\x8C", Kind::kWhole, "ள்"},
    {"\x8D", Kind::kLoneSign, "ா"},
    {"\x8E", Kind::kLoneSign, "ி"},
    {"\x8F", Kind::kLoneSign, "ீ"},
    {"\x90", Kind::kPrefix, "ெ"},
    {"\x91", Kind::kPrefix, "ே"},
    {"\x92", Kind::kBase, "ள"},
    {"\x93", Kind::kWhole, "கு"},
    {"\x94", Kind::kWhole, "சு"},
    {"\x95", Kind::kWhole, "பு"},
    {"\x96", Kind::kUForm, "த"},
    {"\x97", Kind::kBase, "க"},
    {"\x98", Kind::kBase, "ச"},
    {"\x99", Kind::kBase, "ட"},
    {"\x9A", Kind::kBase, "த"},
    {"\x9B", Kind::kBase, "ப"},
    {"\x9C", Kind::kBase, "ய"},
    {"\x9D", Kind::kBase, "ர"},
    {"\x9E", Kind::kBase, "ல"},
    {"\x9F", Kind::kBase, "வ"},
    {"\xA0", Kind::kBase, "ழ"},
    {"\xA1", Kind::kBase, "ற"},
    {"\xA3", Kind::kBase, "ங"},
    {"\xA4", Kind::kBase, "ஞ"},
    {"\xA5", Kind::kBase, "ம"},
    {"\xA6", Kind::kWhole, "வு"},
    {"\xA7", Kind::kWhole, "டு"},
    {"\xA8", Kind::kWhole, "க்"},
    {"\xA9", Kind::kWhole, "ச்"},
    {"\xAA", Kind::kWhole, "ட்"},
    {"\xAB", Kind::kWhole, "த்"},
    {"\xAC", Kind::kWhole, "ப்"},
    {"\xAD", Kind::kWhole, "ம்"},
    {"\xAE", Kind::kWhole, "ய்"},
    {"\xAF", Kind::kWhole, "ர்"},
    {"\xB0", Kind::kWhole, "ல்"},
    {"\xB2", Kind::kWhole, "வ்"},
    {"\xB4", Kind::kWhole, "ற்"},
    {"\xB5", Kind::kWhole, "ழ்"},
    {"\xB6\xB7", Kind::kBase, "ண"},
    {"\xB8\xB9", Kind::kWhole, "ண்"},
    {"\xBA\xBB", Kind::kUForm, "ண"},
    {"\xBC", Kind::kUForm, "ல"},
    {"\xBD", Kind::kWhole, "பூ"},
    {"\xBE", Kind::kWhole, "ந்"},
    {"\xBF", Kind::kWhole, "ஜ்"},
    {"\xC0", Kind::kLoneSign, "ு"},
    {"\xC1", Kind::kLoneSign, "ூ"},
    {"\xC2\xC3", Kind::kBase, "ன"},
    {"\xC5\xC6", Kind::kWhole, "ன்"},
    {"\xC7\xC8", Kind::kPrefix, "ை"},
    {"\xD1\xD2", Kind::kBase, "க்ஷ"},
    {"\xD3\xD4", Kind::kWhole, "ஸ்ரீ"},
    {"\xD5", Kind::kWhole, "ஙூ"},
    {"\xD6", Kind::kWhole, "ஙு"},
    {"\xD7\xD8", Kind::kWhole, "ஹ்"},
    {"\xD9", Kind::kWhole, "ஸ்"},
    {"\xDA", Kind::kWhole, "ஷ்"},
    {"\xDC", Kind::kWhole, "ஷீ"},
    {"\xDD", Kind::kWhole, "ஷி"},
    {"\xDE", Kind::kWhole, "ஃ"},
    {"\xDF", Kind::kWhole, "யூ"},
    {"\xE0", Kind::kWhole, "டி"},
    {"\xE1", Kind::kWhole, "டீ"},
    {"\xE2", Kind::kWhole, "ஞ்"},
    {"\xE3", Kind::kBase, "ந"},
    {"\xE4", Kind::kWhole, "ங்"},
    {"\xE5", Kind::kWhole, "ரு"},
    {"\xE6", Kind::kWhole, "ரூ"},
    {"\xE7", Kind::kWhole, "கூ"},
    {"\xE8", Kind::kLoneSign, "ூ"},
    {"\xE9\xEA", Kind::kUForm, "ன"},
    {"\xEB", Kind::kWhole, "ழு"},
    {"\xEC", Kind::kWhole, "ழூ"},
    {"\xED", Kind::kUForm, "ற"},
    {"\xEE", Kind::kWhole, "யு"},
    {"\xF1", Kind::kWhole, "மு"},
    {"\xF2", Kind::kUForm, "ந"},
    {"\xF3", Kind::kWhole, "சூ"},
    {"\xF4", Kind::kWhole, "மூ"},
    {"\xF5", Kind::kWhole, "ளு"},
    {"\xF6", Kind::kWhole, "ளூ"},
    {"\xF7", Kind::kWhole, "வூ"},
    {"\xF8", Kind::kWhole, "டூ"},
    {"\xF9", Kind::kGrantha, "ஷ"},
    {"\xFA", Kind::kGrantha, "ஸ"},
    {"\xFB\xFC", Kind::kGrantha, "ஹ"},
};

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kSignU = "ு";
constexpr std::string_view kSignUu = "ூ";
constexpr std::string_view kSignO = "ொ";
constexpr std::string_view kSignOo = "ோ";
constexpr std::string_view kSignAu = "ௌ";
constexpr std::string_view kLetterAu = "ஔ";

// Row of kPieces by first byte (-1: no glyph starts with it).
constexpr std::array<std::int16_t, 256> kIndex = [] {
  std::array<std::int16_t, 256> index{};
  index.fill(-1);
  for (std::size_t i = 0; i < std::size(kPieces); ++i)
    index[static_cast<unsigned char>(kPieces[i].bytes[0])] = static_cast<std::int16_t>(i);
  return index;
}();

// The glyph at `pos`, or nullptr (an unused byte, or half of a two-piece
// glyph without its other half).
const Piece* piece_at(std::string_view g, std::size_t pos) {
  if (pos >= g.size()) return nullptr;
  int i = kIndex[static_cast<unsigned char>(g[pos])];
  if (i < 0) return nullptr;
  const Piece* p = &kPieces[i];
  if (g.substr(pos, p->bytes.size()) != p->bytes) return nullptr;
  return p;
}

bool byte_is(std::string_view g, std::size_t pos, char c) {
  return pos < g.size() && g[pos] == c;
}

// A vowel sign of the consonant L (aa, i, ii) at `pos`: then a 92 before it
// is the letter L, not the au length mark.
bool l_sign_at(std::string_view g, std::size_t pos) {
  return byte_is(g, pos, '\x8D') || byte_is(g, pos, '\x8E') || byte_is(g, pos, '\x8F');
}

bool is_consonant_base(const Piece* p) {
  return p && (p->kind == Kind::kBase || p->kind == Kind::kGrantha);
}

// Decodes the unit (one letter or syllable, or one byte) at `pos`,
// appending its text to `out`; returns the position after it.
std::size_t decode_unit(std::string_view g, std::size_t pos, GlyphSource source,
                        std::string& out) {
  const unsigned char b = static_cast<unsigned char>(g[pos]);
  if (b < 0x80) {
    out += static_cast<char>(b);
    return pos + 1;
  }
  const Piece* p = piece_at(g, pos);
  if (!p) {
    out += kReplacement;
    return pos + 1;
  }
  std::size_t next = pos + p->bytes.size();
  switch (p->kind) {
    case Kind::kWhole:
      out += p->text;
      break;
    case Kind::kBase:
    case Kind::kGrantha: {
      out += p->text;
      const Piece* s = piece_at(g, next);
      if (s && s->kind == Kind::kLoneSign &&
          (l_sign_at(g, next) ||
           (p->kind == Kind::kGrantha && (g[next] == '\xC0' || g[next] == '\xC1')))) {
        out += s->text;
        ++next;
      }
      break;
    }
    case Kind::kUForm:
      out += p->text;
      if (byte_is(g, next, '\xE8')) {
        out += kSignUu;
        ++next;
      } else {
        out += kSignU;
      }
      break;
    case Kind::kVowelO: {
      // 89 92 is scriptify's au, 8A 92 the display conversion's; the other
      // conversion writes the same bytes for o or oo then L.
      const bool own_au = source == GlyphSource::kEither ||
                          (source == GlyphSource::kDisplay) == (b == 0x8A);
      if (own_au && byte_is(g, next, '\x92') && !l_sign_at(g, next + 1)) {
        out += kLetterAu;
        ++next;
      } else {
        out += p->text;
      }
      break;
    }
    case Kind::kPrefix: {
      const Piece* c = piece_at(g, next);
      if (!is_consonant_base(c)) {
        out += kReplacement;  // a prefix sign with no consonant after it
        break;
      }
      out += c->text;
      next += c->bytes.size();
      std::string_view sign = p->text;
      if (b == 0x90 && byte_is(g, next, '\x8D')) {
        sign = kSignO;
        ++next;
      } else if (b == 0x90 && byte_is(g, next, '\x92') && !l_sign_at(g, next + 1)) {
        sign = kSignAu;
        ++next;
      } else if (b == 0x91 && byte_is(g, next, '\x8D')) {
        sign = kSignOo;
        ++next;
      }
      out += sign;
      break;
    }
    case Kind::kLoneSign:
      out += kReplacement;
      break;
  }
  return next;
}

}  // namespace

std::string glyphs_to_unicode(std::string_view g) {
  return glyphs_to_unicode(g, GlyphSource::kEither);
}

std::string glyphs_to_unicode(std::string_view g, GlyphSource source) {
  std::string out;
  out.reserve(g.size() * 3);
  for (std::size_t pos = 0; pos < g.size();) pos = decode_unit(g, pos, source, out);
  return out;
}

std::vector<GlyphCell> glyph_cells(std::string_view g, GlyphSource source) {
  std::vector<GlyphCell> cells;
  for (std::size_t pos = 0; pos < g.size();) {
    GlyphCell cell;
    std::size_t end = decode_unit(g, pos, source, cell.text);
    cell.bytes = g.substr(pos, end - pos);
    cells.push_back(std::move(cell));
    pos = end;
  }
  return cells;
}

}  // namespace tamil
