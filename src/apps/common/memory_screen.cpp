/*
 * Keeps a screen entirely in memory: window calls go to a window stack, and keys come from a queue
 * filled in advance. No picture is stored; row, dump and attribute each compose a fresh one from
 * the stack's windows, so they reflect the latest writes without any redraw step. Window queries
 * fall back to 0 or -1 when no window is current.
 */
#include "apps/common/memory_screen.h"

#include <array>

namespace tamil {
namespace {

using ScreenCells = std::array<std::array<Cell, kScreenColumns>, kScreenRows>;

// Draws one window (frame, title, interior) onto the composed screen.
void draw(const Window& w, ScreenCells& screen) {
  const WindowSpec& s = w.spec;
  // The frame takes the outermost cells of the window. Nothing here checks indexes, so the
  // geometry in the spec must already lie within the screen.
  if (w.framed()) {
    const std::uint8_t a = s.frame_attribute;
    const int bottom = s.top + s.height - 1;
    const int right = s.left + s.width - 1;
    for (int c = s.left; c <= right; ++c) {
      screen[s.top][c] = Cell{'-', a};
      screen[bottom][c] = Cell{'-', a};
    }
    for (int r = s.top; r <= bottom; ++r) {
      screen[r][s.left] = Cell{'|', a};
      screen[r][right] = Cell{'|', a};
    }
    // Both loops above wrote the four corner cells, so the corners have to come last.
    for (int r : {s.top, bottom}) {
      screen[r][s.left] = Cell{'+', a};
      screen[r][right] = Cell{'+', a};
    }
    const int room = s.width - 2;
    // Centres the title by bytes and cuts off what does not fit between the corners. With left 0,
    // width 20 and a 5-byte title, room is 18 and start is 0 + 1 + 13 / 2 = 7.
    const int len = std::min<int>(static_cast<int>(s.title.size()), room);
    const int start = s.left + 1 + (room - len) / 2;
    for (int k = 0; k < len; ++k) {
      screen[s.top][start + k] = Cell{static_cast<std::uint8_t>(s.title[k]), a};
    }
  }
  for (int r = 0; r < w.inner_rows; ++r) {
    for (int c = 0; c < w.inner_columns; ++c) {
      screen[w.inner_top + r][w.inner_left + c] = w.at(r, c);
    }
  }
}

ScreenCells compose(const WindowStack& stack) {
  ScreenCells screen;
  for (auto& row : screen) row.fill(Cell{' ', 0x07});
  // Later windows overwrite earlier ones, so the stack must list them bottom to top.
  for (const auto& w : stack.windows()) draw(*w, screen);
  return screen;
}

}  // namespace

MemoryScreen::MemoryScreen() = default;

void MemoryScreen::type(std::string_view keys) {
  // The cast keeps glyph bytes in 128-255; a signed char would turn them into negative keys.
  for (char c : keys) keys_.push_back(c == '\n' ? kKeyEnter : static_cast<unsigned char>(c));
}

void MemoryScreen::type_unicode(std::string_view text) {
  // Test scripts are well-formed UTF-8; a stray byte is taken as it is.
  for (std::size_t pos = 0; pos < text.size();) {
    const auto b = static_cast<unsigned char>(text[pos]);
    const std::size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    // A continuation byte without a lead, or a sequence cut short by the end of the text, becomes
    // a one-byte key, and decoding resumes at the next byte.
    if (b < 0x80 || len == 1 || pos + len > text.size()) {
      keys_.push_back(b == '\n' ? kKeyEnter : b);
      ++pos;
      continue;
    }
    // The mask keeps the payload bits of the lead byte, and each following byte adds six. E0 AE 95
    // gives 0, then 0x2E, then 0x2E << 6 | 0x15 = 0xB95.
    char32_t code = b & (0x7F >> len);
    for (std::size_t i = 1; i < len; ++i) {
      code = (code << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
    }
    keys_.push_back(unicode_key(code));
    pos += len;
  }
}

void MemoryScreen::press(Key key) { keys_.push_back(key); }

std::string MemoryScreen::row(int row) const {
  if (row < 0 || row >= kScreenRows) return {};
  const ScreenCells screen = compose(stack_);
  std::string out;
  for (const Cell& c : screen[row]) out.push_back(static_cast<char>(c.byte));
  return out;
}

std::string MemoryScreen::dump() const {
  const ScreenCells screen = compose(stack_);
  std::string out;
  for (const auto& row : screen) {
    for (const Cell& c : row) out.push_back(static_cast<char>(c.byte));
    out.push_back('\n');
  }
  return out;
}

std::uint8_t MemoryScreen::attribute(int row, int column) const {
  if (row < 0 || row >= kScreenRows || column < 0 || column >= kScreenColumns) return 0;
  return compose(stack_)[row][column].attribute;
}

// Reads the window's own cells, not the composed screen, so text covered by another window is
// still found.
std::string MemoryScreen::window_row(int number, int row) const {
  const Window* w = stack_.find(number);
  if (w == nullptr || row < 0 || row >= w->inner_rows) return {};
  std::string out;
  for (int c = 0; c < w->inner_columns; ++c) out.push_back(static_cast<char>(w->at(row, c).byte));
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

void MemoryScreen::create_window(const WindowSpec& spec) { stack_.create(spec); }
bool MemoryScreen::select_window(int number) { return stack_.select(number); }
int MemoryScreen::current_window() const {
  return stack_.current() ? stack_.current()->spec.number : -1;
}
void MemoryScreen::clear() { stack_.clear(); }
void MemoryScreen::set_cursor(int row, int column) { stack_.set_cursor(row, column); }
int MemoryScreen::cursor_row() const { return stack_.current() ? stack_.current()->cursor_row : 0; }
int MemoryScreen::cursor_column() const {
  return stack_.current() ? stack_.current()->cursor_column : 0;
}
void MemoryScreen::remove_window() { stack_.remove(); }
void MemoryScreen::write(std::string_view text) { stack_.write(text); }

Key MemoryScreen::read_key() {
  // An empty queue throws at once instead of waiting, which ends a program whose script has run
  // out.
  if (keys_.empty()) throw EndOfInput();
  const Key k = keys_.front();
  keys_.pop_front();
  return k;
}

long MemoryScreen::scroll_count() const { return stack_.current() ? stack_.current()->scrolls : 0; }
int MemoryScreen::rows() const { return stack_.current() ? stack_.current()->inner_rows : 0; }
int MemoryScreen::columns() const {
  return stack_.current() ? stack_.current()->inner_columns : 0;
}

}  // namespace tamil
