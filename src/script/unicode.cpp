// Glyph code page bytes to UTF-8 Tamil. The bytes are in visual order: the
// e, ee and ai signs come before their consonant and are moved after it;
// two-piece letters, ligatures and the u/uu forms become their letters.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "script/codepage.h"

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

namespace cp = codepage;

struct Piece {
  std::string_view bytes;
  Kind kind = Kind::kWhole;
  char text_bytes[16] = {};  // letter, or for a prefix its vowel sign
  unsigned char text_len = 0;
  constexpr std::string_view text() const { return {text_bytes, text_len}; }
};

// The byte map of the code page, one row per glyph or two-piece glyph,
// made from the code page tables: every form that is not a composition of
// others (base + u sign, u-form + uu extension) is a piece.
struct Pieces {
  std::array<Piece, 128> rows{};
  std::size_t size = 0;

  // Adds the glyph `bytes` with the text `parts`, unless it is there.
  constexpr void add(std::string_view bytes, Kind kind,
                     std::initializer_list<std::string_view> parts) {
    for (std::size_t i = 0; i < size; ++i)
      if (rows[i].bytes == bytes) return;
    if (size == rows.size()) throw "more glyph pieces than rows";
    Piece& p = rows[size++];
    p.bytes = bytes;
    p.kind = kind;
    for (std::string_view part : parts)
      for (char c : part) p.text_bytes[p.text_len++] = c;
  }
};

using Forms = std::initializer_list<std::span<const cp::GlyphForm>>;

// The form of `key` in the first of `tables` that has it.
constexpr std::string_view form_of(Forms tables, std::string_view key) {
  for (std::span<const cp::GlyphForm> t : tables)
    if (std::string_view b = cp::find_form(t, key); !b.empty()) return b;
  return {};
}

// True when `whole` is `first` followed by `then`.
constexpr bool composed(std::string_view whole, std::string_view first, std::string_view then) {
  return !first.empty() && whole.size() == first.size() + then.size() &&
         whole.starts_with(first) && whole.ends_with(then);
}

constexpr std::string_view sign(std::string_view vowel) { return cp::vowel_letter(vowel)->sign; }

constexpr Pieces build_pieces() {
  const Forms bases = {cp::kBaseForms, cp::kScriptifyOnlyBaseForms};
  const Forms pures = {cp::kPureForms, cp::kScriptifyOnlyPureForms};
  const Forms us = {cp::kUForms, cp::kScriptifyOnlyUForms};
  const Forms uus = {cp::kUuForms, cp::kDisplayUuForms, cp::kScriptifyUuForms};
  Pieces p;
  for (const cp::GlyphForm& f : cp::kIndependentVowels)
    p.add(f.bytes, f.key == "o" || f.key == "oo" ? Kind::kVowelO : Kind::kWhole,
          {cp::vowel_letter(f.key)->letter});
  p.add(cp::kScriptifyAaytham, Kind::kWhole, {cp::kAaythamLetter});
  p.add(cp::kSignAa, Kind::kLoneSign, {sign("aa")});
  p.add(cp::kSignI, Kind::kLoneSign, {sign("i")});
  p.add(cp::kSignIi, Kind::kLoneSign, {sign("ii")});
  p.add(cp::kGranthaSignU, Kind::kLoneSign, {sign("u")});
  p.add(cp::kGranthaSignUu, Kind::kLoneSign, {sign("uu")});
  p.add(cp::kUuExtension, Kind::kLoneSign, {sign("uu")});
  p.add(cp::kSignE, Kind::kPrefix, {sign("e")});
  p.add(cp::kSignEe, Kind::kPrefix, {sign("ee")});
  p.add(cp::kSignAi, Kind::kPrefix, {sign("ai")});
  for (std::span<const cp::GlyphForm> t : bases)
    for (const cp::GlyphForm& f : t) {
      // The Grantha letters write u as the base and the u sign.
      const bool grantha = composed(form_of(us, f.key), f.bytes, cp::kGranthaSignU);
      p.add(f.bytes, grantha ? Kind::kGrantha : Kind::kBase, {cp::consonant_letter(f.key)});
    }
  for (std::span<const cp::GlyphForm> t : pures)
    for (const cp::GlyphForm& f : t)
      p.add(f.bytes, Kind::kWhole,
            {cp::consonant_letter(f.key), f.key == "sri" ? "" : cp::kVirama});
  for (std::span<const cp::GlyphForm> t : us)
    for (const cp::GlyphForm& f : t) {
      if (composed(f.bytes, form_of(bases, f.key), cp::kGranthaSignU)) continue;
      // A u-form that the uu extension follows for uu reads by what follows.
      if (composed(form_of(uus, f.key), f.bytes, cp::kUuExtension)) {
        p.add(f.bytes, Kind::kUForm, {cp::consonant_letter(f.key)});
      } else {
        p.add(f.bytes, Kind::kWhole, {cp::consonant_letter(f.key), sign("u")});
      }
    }
  for (std::span<const cp::GlyphForm> t : uus)
    for (const cp::GlyphForm& f : t) {
      if (composed(f.bytes, form_of(us, f.key), cp::kUuExtension) ||
          composed(f.bytes, form_of(bases, f.key), cp::kGranthaSignUu))
        continue;
      p.add(f.bytes, Kind::kWhole, {cp::consonant_letter(f.key), sign("uu")});
    }
  for (Forms ligatures : {Forms{cp::kLigaturesI, cp::kDisplayLigaturesI, cp::kScriptifyLigaturesI},
                          Forms{cp::kLigaturesIi, cp::kDisplayLigaturesIi,
                                cp::kScriptifyLigaturesIi}}) {
    const bool ii = ligatures.begin()->data() == cp::kLigaturesIi;
    for (std::span<const cp::GlyphForm> t : ligatures)
      for (const cp::GlyphForm& f : t)
        p.add(f.bytes, Kind::kWhole, {cp::consonant_letter(f.key), sign(ii ? "ii" : "i")});
  }
  return p;
}

constexpr Pieces kPieces = build_pieces();

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kSignU = sign("u");
constexpr std::string_view kSignUu = sign("uu");
constexpr std::string_view kSignO = sign("o");
constexpr std::string_view kSignOo = sign("oo");
constexpr std::string_view kSignAu = sign("au");
constexpr std::string_view kLetterAu = cp::vowel_letter("au")->letter;

// Single glyph bytes the decoder looks for after a form.
constexpr char kAa = cp::kSignAa[0], kI = cp::kSignI[0], kIi = cp::kSignIi[0];
constexpr char kE = cp::kSignE[0], kEe = cp::kSignEe[0], kAuMark = cp::kAuMark[0];
constexpr char kGranthaU = cp::kGranthaSignU[0], kGranthaUu = cp::kGranthaSignUu[0];
constexpr char kUuExtension = cp::kUuExtension[0];

// Row of kPieces by first byte (-1: no glyph starts with it).
constexpr std::array<std::int16_t, 256> kIndex = [] {
  std::array<std::int16_t, 256> index{};
  index.fill(-1);
  for (std::size_t i = 0; i < kPieces.size; ++i)
    index[static_cast<unsigned char>(kPieces.rows[i].bytes[0])] = static_cast<std::int16_t>(i);
  return index;
}();

// The glyph at `pos`, or nullptr (an unused byte, or half of a two-piece
// glyph without its other half).
const Piece* piece_at(std::string_view g, std::size_t pos) {
  if (pos >= g.size()) return nullptr;
  int i = kIndex[static_cast<unsigned char>(g[pos])];
  if (i < 0) return nullptr;
  const Piece* p = &kPieces.rows[i];
  // A glyph is a byte or two: compared in place.
  const std::string_view want = p->bytes;
  if (g.size() - pos < want.size()) return nullptr;
  for (std::size_t k = 0; k < want.size(); ++k)
    if (g[pos + k] != want[k]) return nullptr;
  return p;
}

bool byte_is(std::string_view g, std::size_t pos, char c) {
  return pos < g.size() && g[pos] == c;
}

// A vowel sign of the consonant L (aa, i, ii) at `pos`: then a 92 before it
// is the letter L, not the au length mark.
bool l_sign_at(std::string_view g, std::size_t pos) {
  return byte_is(g, pos, kAa) || byte_is(g, pos, kI) || byte_is(g, pos, kIi);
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
      out += p->text();
      break;
    case Kind::kBase:
    case Kind::kGrantha: {
      out += p->text();
      const Piece* s = piece_at(g, next);
      if (s && s->kind == Kind::kLoneSign &&
          (l_sign_at(g, next) ||
           (p->kind == Kind::kGrantha && (g[next] == kGranthaU || g[next] == kGranthaUu)))) {
        out += s->text();
        ++next;
      }
      break;
    }
    case Kind::kUForm:
      out += p->text();
      if (byte_is(g, next, kUuExtension)) {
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
                          (source == GlyphSource::kDisplay) == (g[pos] == cp::kDisplayIndependentAu[0]);
      if (own_au && byte_is(g, next, kAuMark) && !l_sign_at(g, next + 1)) {
        out += kLetterAu;
        ++next;
      } else {
        out += p->text();
      }
      break;
    }
    case Kind::kPrefix: {
      const Piece* c = piece_at(g, next);
      if (!is_consonant_base(c)) {
        out += kReplacement;  // a prefix sign with no consonant after it
        break;
      }
      out += c->text();
      next += c->bytes.size();
      std::string_view sign = p->text();
      if (g[pos] == kE && byte_is(g, next, kAa)) {
        sign = kSignO;
        ++next;
      } else if (g[pos] == kE && byte_is(g, next, kAuMark) && !l_sign_at(g, next + 1)) {
        sign = kSignAu;
        ++next;
      } else if (g[pos] == kEe && byte_is(g, next, kAa)) {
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
