/*
 * Loads a text into memory and pages through it until Esc. view_file passes either the file's text
 * or the error message to view_text, which splits it into lines, expands their tabs and keeps the
 * result for the whole loop. Keys only move `top` and `shift`, within limits worked out once from
 * the line count and the longest line, and draw_page repaints the window from those two.
 */
#include "apps/common/viewer.h"

#include <algorithm>
#include <vector>

#include "apps/common/glyph_text.h"
#include "base/files.h"

namespace tamil {

base::Status read_text_file(const std::string& path, std::string& text) {
  if (base::Status s = base::read_file(path, text); !s.ok()) return s;
  // A "\r" left in the text would send the cursor back to column 0 when WindowStack writes it.
  std::erase(text, '\r');
  return base::Status::Ok();
}

namespace {

// The views point into `text`, which must outlive them. "a\n\nb\n" gives "a", "" and "b": nothing
// is added for the empty tail after the last newline.
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) {
      if (start < text.size()) lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  return lines;
}

// Tabs expanded to multiples of 8; other control bytes are left to write().
std::string expand_tabs(std::string_view line) {
  std::string out;
  for (char c : line) {
    if (c == '\t') {
      // After 3 bytes a tab adds 5 spaces, after 8 it adds 8; it never adds none.
      out.append(8 - out.size() % 8, ' ');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// `line` without its first `shift` bytes, starting at a unit boundary.
std::string_view shifted(std::string_view line, std::size_t shift) {
  std::size_t pos = 0;
  for (std::size_t len : unit_lengths(line)) {
    // With units of 1, 3 and 1 bytes, a shift of 2 stops at byte 4: the start moves on to the next
    // boundary rather than splitting a unit.
    if (pos >= shift) break;
    pos += len;
  }
  return line.substr(pos);
}

void draw_page(Screen& screen, const std::vector<std::string>& lines, int top, std::size_t shift) {
  screen.clear();
  const int rows = screen.rows();
  const int columns = screen.columns();
  for (int r = 0; r < rows && top + r < static_cast<int>(lines.size()); ++r) {
    std::string_view line = shifted(lines[top + r], shift);
    // Cut before writing, because write wraps what passes the right edge and would spill it onto
    // the next row.
    line = line.substr(0, fit_bytes(line, columns));
    screen.set_cursor(r, 0);
    screen.write(line);
  }
  screen.set_cursor(0, 0);
}

}  // namespace

void view_text(Screen& screen, std::string_view text) {
  std::vector<std::string> lines;
  std::size_t longest = 0;
  for (std::string_view l : split_lines(text)) {
    lines.push_back(expand_tabs(l));
    longest = std::max(longest, lines.back().size());
  }
  const int rows = std::max(1, screen.rows());
  const int columns = std::max(1, screen.columns());
  // 30 lines in 23 rows give 7, so the last page is full; a text that fits gives 0 and cannot
  // scroll.
  const int last_top = std::max(0, static_cast<int>(lines.size()) - rows);
  // Counted in bytes. The comparison comes first because an unsigned subtraction would wrap round
  // for short lines.
  const std::size_t last_shift =
      longest > static_cast<std::size_t>(columns) ? longest - columns : 0;
  int top = 0;
  std::size_t shift = 0;
  draw_page(screen, lines, top, shift);
  for (;;) {
    const Key k = screen.read_key();
    const int old_top = top;
    const std::size_t old_shift = shift;
    switch (k) {
      case kKeyEscape: return;
      case kKeyUp: top = std::max(0, top - 1); break;
      case kKeyDown: top = std::min(last_top, top + 1); break;
      case kKeyPageUp: top = std::max(0, top - rows); break;
      case kKeyPageDown: top = std::min(last_top, top + rows); break;
      case kKeyHome: top = 0; shift = 0; break;
      case kKeyEnd: top = last_top; break;
      case kKeyLeft: shift = shift >= 8 ? shift - 8 : 0; break;
      case kKeyRight: shift = std::min(last_shift, shift + 8); break;
      default: break;
    }
    // A key that is ignored, or pressed at a limit, causes no redraw.
    if (top != old_top || shift != old_shift) draw_page(screen, lines, top, shift);
  }
}

void view_file(Screen& screen, const std::string& path) {
  std::string text;
  const base::Status s = read_text_file(path, text);
  view_text(screen, s.ok() ? text : s.message());
}

}  // namespace tamil
