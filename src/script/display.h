// Helpers for showing glyph bytes on a modern terminal: cutting a glyph
// byte string only between letters, and measuring the columns its Unicode
// text takes.
#ifndef TAMIL_SCRIPT_DISPLAY_H_
#define TAMIL_SCRIPT_DISPLAY_H_

#include <string>
#include <string_view>
#include <vector>

#include "script/thamizh.h"

namespace tamil {

// One unit of a glyph byte string: an ASCII byte, a Tamil letter or
// syllable with all its pieces (prefix signs, two-piece letters, vowel
// signs, the uu extension), or one byte that no conversion writes.
struct GlyphCell {
  std::string_view bytes;  // a slice of the input
  std::string text;        // its UTF-8 text, as glyphs_to_unicode reads it
};

// Splits `glyphs` into cells, in order. The cells' bytes concatenate to
// `glyphs` and their texts to glyphs_to_unicode(glyphs, source); a line may
// be wrapped or cut between any two cells without breaking a letter. The
// screens show the bytes of the display conversion (`toscript`), so that is
// how they are read unless the caller says otherwise.
std::vector<GlyphCell> glyph_cells(std::string_view glyphs,
                                   GlyphSource source = GlyphSource::kDisplay);

// Terminal columns of one code point, as wcwidth(3) counts them in a UTF-8
// locale: 0 for NUL, combining marks and format characters; 2 for East
// Asian wide characters; -1 for other control characters; 1 otherwise.
// Tamil vowel signs that are spacing marks (ா ி ு ூ ெ ே ை ொ ோ ௌ) take a
// column; ீ, the virama and the anusvara take none.
int codepoint_columns(char32_t c);

// Columns of a UTF-8 string, as wcswidth(3) counts them: the sum of
// codepoint_columns, or -1 when the string holds a control character or is
// not valid UTF-8. Needs no locale.
int utf8_columns(std::string_view utf8);

}  // namespace tamil

#endif  // TAMIL_SCRIPT_DISPLAY_H_
