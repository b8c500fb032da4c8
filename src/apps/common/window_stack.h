// The window model shared by the screen backends: a stack of windows, each
// with its interior cells and cursor, and the output rules of Screen
// (wrapping, scrolling, current window). Backends draw from it.
#ifndef TAMIL_APPS_COMMON_WINDOW_STACK_H_
#define TAMIL_APPS_COMMON_WINDOW_STACK_H_

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "apps/common/screen.h"

namespace tamil {

struct Cell {
  std::uint8_t byte = ' ';
  std::uint8_t attribute = 0x07;
};

struct Window {
  WindowSpec spec;      // clipped to the screen
  long serial = 0;      // creation order, unique
  long previous = -1;   // serial of the window current when this was created
  int inner_top = 0;    // interior position on the screen
  int inner_left = 0;
  int inner_rows = 0;
  int inner_columns = 0;
  int cursor_row = 0;
  int cursor_column = 0;
  long scrolls = 0;
  std::vector<Cell> cells;  // inner_rows * inner_columns, row by row
  // Rows of the interior changed since the backend last drew them.
  std::vector<bool> dirty;

  bool framed() const { return spec.frame_attribute != 0; }
  Cell& at(int row, int column) { return cells[row * inner_columns + column]; }
  const Cell& at(int row, int column) const { return cells[row * inner_columns + column]; }
};

class WindowStack {
 public:
  // The operations of Screen on the model; see screen.h for contracts.
  Window& create(const WindowSpec& spec);
  bool select(int number);
  void clear();
  void set_cursor(int row, int column);
  void remove();
  void write(std::string_view text);

  // With `on`, text also wraps before a syllable whose Unicode form would
  // pass the right edge on a terminal (a u-form takes two columns there for
  // one byte), so that the terminal never has to cut a row.
  void wrap_by_terminal_columns(bool on) { terminal_columns_ = on; }

  Window* current() { return current_; }
  const Window* current() const { return current_; }
  // Windows from bottom to top.
  const std::vector<std::unique_ptr<Window>>& windows() const { return windows_; }
  int size() const { return static_cast<int>(windows_.size()); }
  // The newest window with this number, or null.
  const Window* find(int number) const;

 private:
  void newline(Window& w);
  std::vector<std::unique_ptr<Window>> windows_;
  Window* current_ = nullptr;
  long next_serial_ = 0;
  bool terminal_columns_ = false;
};

}  // namespace tamil

#endif  // TAMIL_APPS_COMMON_WINDOW_STACK_H_
