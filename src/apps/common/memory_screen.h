// The in-memory 80x25 screen used by tests: cells of byte and attribute,
// a queue of scripted keys, and row dumps.
#ifndef TAMIL_APPS_COMMON_MEMORY_SCREEN_H_
#define TAMIL_APPS_COMMON_MEMORY_SCREEN_H_

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "apps/common/screen.h"
#include "apps/common/window_stack.h"

namespace tamil {

class MemoryScreen : public Screen {
 public:
  MemoryScreen();

  // Appends keys to the script: every byte of `keys` is one key, and "\n"
  // stands for Enter. read_key takes them in order and throws EndOfInput
  // when none are left.
  void type(std::string_view keys);
  // Appends the characters of UTF-8 `text` as a terminal in a UTF-8 locale
  // delivers them: ASCII as its byte ("\n" as Enter), every other character
  // as unicode_key of its code point.
  void type_unicode(std::string_view text);
  // Appends one key (for named keys such as kKeyEscape or kKeyPageDown).
  void press(Key key);
  // Keys of the script not read yet.
  std::size_t pending_keys() const { return keys_.size(); }

  // The 80 bytes of screen row `row` as composed from all windows, bottom to
  // top: glyph bytes as they are, frames drawn with '+', '-' and '|'.
  std::string row(int row) const;
  // All 25 rows, each followed by "\n".
  std::string dump() const;
  // The attribute byte shown at a screen cell.
  std::uint8_t attribute(int row, int column) const;
  // Interior row `row` of the newest window numbered `number`, with
  // trailing blanks removed; empty if there is no such window or row.
  std::string window_row(int number, int row) const;
  // Wraps text as the terminal backend does, by the terminal columns of
  // its Unicode form as well as by bytes (off by default).
  void wrap_by_terminal_columns(bool on) { stack_.wrap_by_terminal_columns(on); }
  // Number of windows on the screen.
  int window_count() const { return stack_.size(); }

  void create_window(const WindowSpec& spec) override;
  bool select_window(int number) override;
  int current_window() const override;
  void clear() override;
  void set_cursor(int row, int column) override;
  int cursor_row() const override;
  int cursor_column() const override;
  void remove_window() override;
  void write(std::string_view text) override;
  Key read_key() override;
  long scroll_count() const override;
  int rows() const override;
  int columns() const override;

 private:
  WindowStack stack_;
  std::deque<Key> keys_;
};

}  // namespace tamil

#endif  // TAMIL_APPS_COMMON_MEMORY_SCREEN_H_
