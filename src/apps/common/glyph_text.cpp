/*
 * Cuts text to a byte or column limit by summing the sizes of its glyph_cells in order, stopping
 * before the first that overflows.
 */
#include "apps/common/glyph_text.h"

namespace tamil {

std::vector<std::size_t> unit_lengths(std::string_view text) {
  std::vector<std::size_t> lengths;
  for (const GlyphCell& c : glyph_cells(text)) lengths.push_back(c.bytes.size());
  return lengths;
}

std::size_t fit_bytes(std::string_view text, std::size_t bytes) {
  std::size_t end = 0;
  for (std::size_t len : unit_lengths(text)) {
    // Later, shorter units are not tried: lengths 1, 3, 1 with a limit of 3 give 1.
    if (end + len > bytes) break;
    end += len;
  }
  return end;
}

int cell_columns(const GlyphCell& cell) {
  const int w = utf8_columns(cell.text);
  return w < 0 ? static_cast<int>(cell.bytes.size()) : w;
}

FittedText fit_columns(std::string_view text, int columns) {
  FittedText fitted;
  for (const GlyphCell& c : glyph_cells(text)) {
    const int w = cell_columns(c);
    // Equality fits, so a zero-width cell still joins a full row.
    if (fitted.columns + w > columns) break;
    fitted.utf8 += c.text;
    fitted.columns += w;
    fitted.bytes += c.bytes.size();
  }
  return fitted;
}

}  // namespace tamil
