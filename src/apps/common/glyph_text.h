// Laying out text that mixes ASCII with glyph code page bytes: one screen
// cell per byte in the window model, Unicode Tamil on the terminal. Built
// on the letter cells of script/display.h.
#ifndef TAMIL_APPS_COMMON_GLYPH_TEXT_H_
#define TAMIL_APPS_COMMON_GLYPH_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "script/display.h"

namespace tamil {

// Byte lengths of the units of `text` in order: 1 for an ASCII byte, the
// whole letter or syllable for glyph bytes. Lines are cut only between them.
std::vector<std::size_t> unit_lengths(std::string_view text);

// The longest prefix of `text`, cut between units, of at most `bytes`
// bytes; returns its length.
std::size_t fit_bytes(std::string_view text, std::size_t bytes);

// Terminal columns of a letter cell's text; a text wcswidth cannot measure
// counts one column per byte so that nothing is drawn past the frame.
int cell_columns(const GlyphCell& cell);

// The longest prefix of `text`, cut between units, that takes at most
// `columns` terminal columns: its UTF-8 text, its columns and its bytes.
struct FittedText {
  std::string utf8;
  int columns = 0;
  std::size_t bytes = 0;
};
FittedText fit_columns(std::string_view text, int columns);

}  // namespace tamil

#endif  // TAMIL_APPS_COMMON_GLYPH_TEXT_H_
