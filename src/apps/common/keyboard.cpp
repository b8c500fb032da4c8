#include "apps/common/keyboard.h"

namespace tamil {

std::string read_line(Screen& screen) {
  std::string line;
  // Where the echo started, and how far the window had scrolled then, so
  // Backspace can find the echo again after it wrapped and scrolled.
  const int start_row = screen.cursor_row();
  const int start_column = screen.cursor_column();
  const long start_scrolls = screen.scroll_count();
  for (;;) {
    const Key k = screen.read_key();
    if (k == kKeyEnter || k == '\n') {
      screen.write("\n");
      return line;
    }
    if (k == kKeyBackspace || k == 0x7F) {
      if (line.empty()) continue;
      line.pop_back();
      const long scrolled = screen.scroll_count() - start_scrolls;
      const int row = start_row - static_cast<int>(scrolled);
      const int columns = screen.columns() > 0 ? screen.columns() : 1;
      const int offset = start_column + static_cast<int>(line.size());
      const int r = row + offset / columns;
      const int c = offset % columns;
      if (r < 0) continue;  // scrolled out of sight; the text is still right
      screen.set_cursor(r, c);
      screen.write(" ");
      screen.set_cursor(r, c);
      continue;
    }
    if (k >= 0x20 && k <= 0x7E && static_cast<int>(line.size()) < kMaxLineLength) {
      line.push_back(static_cast<char>(k));
      screen.write(std::string(1, static_cast<char>(k)));
    }
  }
}

Key wait_key(Screen& screen) { return screen.read_key(); }

}  // namespace tamil
