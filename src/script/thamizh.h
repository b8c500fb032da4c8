// Tamil script rendering: the display conversion of the interactive
// programs (romanized text to glyph bytes) and the bridge between the glyph
// code page, Unicode Tamil and the romanization. toscript, nextsyll,
// splitcons, splitvowel and syllglyphs keep the names of the original
// program's display conversion.
#ifndef TAMIL_SCRIPT_THAMIZH_H_
#define TAMIL_SCRIPT_THAMIZH_H_

#include <optional>
#include <string>
#include <string_view>

namespace tamil {

// Romanized text to glyph bytes in visual order, or nullopt when any part
// of the text cannot be converted (all or nothing). Empty in, empty out.
std::optional<std::string> toscript(std::string_view romanized);

// A unit split off the front of a text. `unit` is empty when there is none
// (the absence of a consonant or vowel); `rest` is the text after it.
struct Split {
  std::string_view unit;
  std::string_view rest;
};

// The consonant at the front of `text`: a two-letter consonant (nd ng nj zh
// sh) before a one-letter one; none, consuming nothing, otherwise.
Split splitcons(std::string_view text);

// The vowel at the front of `text`, two-letter vowels first (aa au uu ai oo
// ee ii before a i e o u); none, consuming nothing, otherwise.
Split splitvowel(std::string_view text);

// Glyph bytes of the syllable consonant + vowel (either may be empty for
// "none"), or nullopt when no rule of the display conversion yields bytes
// (nj with u or uu, L with uu, neither consonant nor vowel).
std::optional<std::string> syllglyphs(std::string_view consonant,
                                      std::string_view vowel);

// The first syllable of a non-empty text: a copied character as itself, or
// consonant + vowel as glyph bytes; with the text after it. nullopt when
// that syllable cannot be converted.
struct Syllable {
  std::string bytes;
  std::string_view rest;
};
std::optional<Syllable> nextsyll(std::string_view text);

// Which conversion wrote a glyph byte string. They differ in the
// independent au: the display conversion writes 8A 92 (89 92 is then o
// followed by L), scriptify writes 89 92 (8A 92 is then oo followed by L).
enum class GlyphSource { kEither, kDisplay, kScriptify };

// Glyph code page bytes, as `toscript` or `scriptify` writes them (ASCII
// passed through), to UTF-8 Tamil in logical order. A byte or sequence that
// neither conversion writes becomes U+FFFD. Total: never fails.
// Sequences with two readings are read by what follows: 92 after an e
// syllable or after 89/8A is the au length mark unless a vowel sign of L
// (8D 8E 8F) follows it; with kEither both 89 92 and 8A 92 are au.
std::string glyphs_to_unicode(std::string_view glyphs);
std::string glyphs_to_unicode(std::string_view glyphs, GlyphSource source);

// UTF-8 Tamil to the romanization (long vowels doubled, capitals T N L R,
// digraphs nd ng nj zh sh ksh, ai au; sri for the ligature, q for the
// aaytham). Everything that is not a Tamil letter passes through unchanged.
std::string romanize(std::string_view utf8);

// True when `utf8` holds at least one character of the Tamil block
// (U+0B80..U+0BFF).
bool has_tamil(std::string_view utf8);

}  // namespace tamil

#endif  // TAMIL_SCRIPT_THAMIZH_H_
