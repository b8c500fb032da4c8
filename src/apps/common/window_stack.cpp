/*
 * Holds the windows as arrays of cells and applies the output rules to them, drawing nothing
 * itself. Text, clearing, cursor moves and removal act on the window `current_` points to, and do
 * nothing when there is none. write places text unit by unit and calls newline to wrap, which
 * scrolls at the bottom row. Changed rows are marked dirty for the backend to redraw.
 */
#include "apps/common/window_stack.h"

#include <algorithm>
#include <string>

#include "apps/common/glyph_text.h"

namespace tamil {

Window& WindowStack::create(const WindowSpec& spec) {
  auto w = std::make_unique<Window>();
  w->spec = spec;
  WindowSpec& s = w->spec;
  s.top = std::clamp(s.top, 0, kScreenRows - 1);
  s.left = std::clamp(s.left, 0, kScreenColumns - 1);
  // The position is clamped first because the room left depends on it: on 25 rows, top 16 and
  // height 12 give height 9.
  s.height = std::clamp(s.height, 1, kScreenRows - s.top);
  s.width = std::clamp(s.width, 1, kScreenColumns - s.left);
  const int frame = w->framed() ? 1 : 0;
  w->inner_top = s.top + frame;
  w->inner_left = s.left + frame;
  w->inner_rows = std::max(0, s.height - 2 * frame);
  w->inner_columns = std::max(0, s.width - 2 * frame);
  w->serial = next_serial_++;
  // A serial, not a pointer: the earlier window may be removed before this one, and serials are
  // not reused.
  w->previous = current_ ? current_->serial : -1;
  w->cells.assign(static_cast<std::size_t>(w->inner_rows) * w->inner_columns,
                  Cell{' ', s.screen_attribute});
  w->dirty.assign(w->inner_rows, true);
  // The vector owns the windows through pointers, so `current_` stays valid when the vector grows.
  windows_.push_back(std::move(w));
  current_ = windows_.back().get();
  return *current_;
}

const Window* WindowStack::find(int number) const {
  // Searches from the newest, so a window hides older ones that share its number.
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    if ((*it)->spec.number == number) return it->get();
  }
  return nullptr;
}

bool WindowStack::select(int number) {
  const Window* w = find(number);
  if (w == nullptr) return false;
  current_ = const_cast<Window*>(w);
  return true;
}

void WindowStack::clear() {
  if (current_ == nullptr) return;
  Window& w = *current_;
  std::fill(w.cells.begin(), w.cells.end(), Cell{' ', w.spec.screen_attribute});
  std::fill(w.dirty.begin(), w.dirty.end(), true);
  w.cursor_row = 0;
  w.cursor_column = 0;
}

void WindowStack::set_cursor(int row, int column) {
  if (current_ == nullptr) return;
  Window& w = *current_;
  // The inner max keeps the upper bound from falling to -1 in a window with no interior rows,
  // since std::clamp needs low <= high.
  w.cursor_row = std::clamp(row, 0, std::max(0, w.inner_rows - 1));
  w.cursor_column = std::clamp(column, 0, std::max(0, w.inner_columns - 1));
}

void WindowStack::remove() {
  if (current_ == nullptr) return;
  // Copied now, because the erase below destroys the window.
  const long previous = current_->previous;
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [&](const auto& p) { return p.get() == current_; });
  windows_.erase(it);
  current_ = nullptr;
  for (auto& p : windows_) {
    if (p->serial == previous) current_ = p.get();
  }
  // Reached when the earlier window is already gone or there was none; the topmost one left
  // becomes current.
  if (current_ == nullptr && !windows_.empty()) current_ = windows_.back().get();
}

// Needs at least one interior row, which write checks before calling; without it the scroll would
// reach outside `cells`.
void WindowStack::newline(Window& w) {
  w.cursor_column = 0;
  if (w.cursor_row + 1 < w.inner_rows) {
    ++w.cursor_row;
    return;
  }
  // Scroll the interior up by one row; the new bottom row is blank.
  const int cols = w.inner_columns;
  std::move(w.cells.begin() + cols, w.cells.end(), w.cells.begin());
  std::fill(w.cells.end() - cols, w.cells.end(), Cell{' ', w.spec.screen_attribute});
  // Every row has moved, so every row must be drawn again.
  std::fill(w.dirty.begin(), w.dirty.end(), true);
  ++w.scrolls;
}

namespace {

// Terminal columns taken by the first `count` cells of a row.
int terminal_columns(const Window& w, int row, int count) {
  std::string bytes;
  for (int c = 0; c < count && c < w.inner_columns; ++c) {
    bytes.push_back(static_cast<char>(w.at(row, c).byte));
  }
  // The limit of twice the width leaves room for a row made up entirely of two-column forms.
  return fit_columns(bytes, w.inner_columns * 2).columns;
}

}  // namespace

void WindowStack::write(std::string_view text) {
  if (current_ == nullptr) return;
  Window& w = *current_;
  if (w.inner_rows == 0 || w.inner_columns == 0) return;
  const std::vector<std::size_t> units = unit_lengths(text);
  std::size_t i = 0;
  for (std::size_t len : units) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b == '\n' || b == '\r' || b == '\t') {
      if (b == '\n') newline(w);
      if (b == '\r') w.cursor_column = 0;
      if (b == '\t') {
        // From column 10 a tab goes to 16. In a row 78 wide, a tab at 76 stops at 78, so it never
        // wraps by itself.
        const int next = std::min((w.cursor_column / 8 + 1) * 8, w.inner_columns);
        write(std::string(next - w.cursor_column, ' '));
      }
      i += len;
      continue;
    }
    // A syllable of glyph pieces goes to the next row whole when it does not
    // fit on this one (unless it is wider than a whole row).
    if (w.cursor_column > 0 && w.cursor_column + static_cast<int>(len) > w.inner_columns) {
      newline(w);
    } else if (terminal_columns_ && w.cursor_column > 0 &&
               terminal_columns(w, w.cursor_row, w.cursor_column) +
                       fit_columns(text.substr(i, len), w.inner_columns + 1).columns >
                   w.inner_columns) {
      newline(w);
    }
    for (std::size_t k = 0; k < len; ++k) {
      unsigned char c = static_cast<unsigned char>(text[i + k]);
      if (c < 0x20 || c == 0x7F) c = '?';
      // Reached only inside a unit longer than the whole row, as the checks above have already
      // moved any other unit to a row where it fits.
      if (w.cursor_column >= w.inner_columns) newline(w);
      w.at(w.cursor_row, w.cursor_column) = Cell{c, w.spec.screen_attribute};
      w.dirty[w.cursor_row] = true;
      ++w.cursor_column;
    }
    // The cursor may stay just past the last column until more text comes,
    // so a line that fills its row exactly and then ends takes one row.
    i += len;
  }
}

}  // namespace tamil
