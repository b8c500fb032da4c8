// Measuring and cutting text that mixes ASCII with glyph code page bytes.
#ifndef TAMIL_APPS_COMMON_GLYPH_TEXT_H_
#define TAMIL_APPS_COMMON_GLYPH_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace tamil {

// Length in bytes of the unit that starts at text[pos]: one byte for ASCII,
// a whole syllable (prefix vowel signs, two-piece letters, following signs)
// for glyph bytes. Never 0 for pos < text.size(); never runs past the end.
std::size_t glyph_unit_length(std::string_view text, std::size_t pos);

// The text as UTF-8 for a terminal: ASCII as it is, runs of glyph bytes
// through glyphs_to_unicode.
std::string display_utf8(std::string_view text);

// Columns a UTF-8 text takes on a terminal (wcswidth of each character;
// characters it cannot measure count 1). Needs a UTF-8 LC_CTYPE.
int display_width(std::string_view utf8);

// The longest prefix of `text` (cut only between units) whose display
// takes at most `columns` columns; returns its length in bytes.
std::size_t fit_prefix(std::string_view text, int columns);

// The longest prefix of `text`, cut only between units, of at most `bytes`
// bytes (one screen cell per byte); returns its length.
std::size_t fit_bytes(std::string_view text, std::size_t bytes);

}  // namespace tamil

#endif  // TAMIL_APPS_COMMON_GLYPH_TEXT_H_
