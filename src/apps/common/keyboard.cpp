#include "apps/common/keyboard.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/utf8.h"
#include "script/display.h"
#include "script/thamizh.h"

namespace tamil {
namespace {

std::string read_ascii_line(Screen& screen) {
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

bool is_tamil_character(Key k) {
  return is_unicode_key(k) && k - kKeyUnicode >= 0x0B80 && k - kKeyUnicode <= 0x0BFF;
}

// UTF-8 of a character of the Tamil block.
std::string tamil_utf8(Key k) {
  std::string s;
  utf8::encode(static_cast<char32_t>(k - kKeyUnicode), s);
  return s;
}

// The line as handed on: romanized when it holds Tamil, else as typed.
std::string romanized_line(const std::vector<std::string>& typed) {
  std::string utf8;
  for (const std::string& t : typed) utf8 += t;
  return has_tamil(utf8) ? romanize(utf8) : utf8;
}

bool acceptable(const std::string& line) {
  return static_cast<int>(line.size()) <= kMaxLineLength &&
         std::all_of(line.begin(), line.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// What the window shows of the typed line: ASCII as typed, each run of
// Tamil in glyph bytes of its romanization (romanized where the display
// conversion refuses it).
std::string echo_text(const std::vector<std::string>& typed) {
  std::string echo, run;
  auto end_run = [&] {
    if (run.empty()) return;
    const std::string roman = romanize(run);
    const std::optional<std::string> glyphs = toscript(roman);
    echo += glyphs ? *glyphs : roman;
    run.clear();
  };
  for (const std::string& t : typed) {
    if (t.size() == 1) {
      end_run();
      echo += t;
    } else {
      run += t;
    }
  }
  end_run();
  return echo;
}

// The echo of a line whose shown form can change before the cursor (a
// virama turns "ka" into "k"): redrawn whole on every change. Rows are
// counted with the scrolls of the window so the echo is found again after
// it scrolled.
class Echo {
 public:
  explicit Echo(Screen& screen)
      : screen_(screen),
        start_row_(screen.cursor_row() + screen.scroll_count()),
        start_column_(screen.cursor_column()),
        end_row_(start_row_),
        end_column_(start_column_) {}

  void show(const std::string& text) {
    const int columns = screen_.columns();
    const int first = row_now(start_row_);
    const int last = row_now(end_row_);
    for (int r = std::max(first, 0); r <= last; ++r) {
      const int from = r == first ? start_column_ : 0;
      const int to = r == last ? end_column_ : columns;
      if (to <= from) continue;
      screen_.set_cursor(r, from);
      screen_.write(std::string(to - from, ' '));
    }
    if (first >= 0) {
      screen_.set_cursor(first, start_column_);
    } else {
      screen_.set_cursor(0, 0);  // its start scrolled out of sight
    }
    screen_.write(text);
    end_row_ = screen_.cursor_row() + screen_.scroll_count();
    end_column_ = screen_.cursor_column();
  }

 private:
  int row_now(long row) const { return static_cast<int>(row - screen_.scroll_count()); }

  Screen& screen_;
  long start_row_;
  int start_column_;
  long end_row_;
  int end_column_;
};

}  // namespace

std::string read_line(Screen& screen) { return read_ascii_line(screen); }

TypedLine read_tamil_line(Screen& screen) {
  std::vector<std::string> typed;  // one character per key, in UTF-8
  Echo echo(screen);
  for (;;) {
    const Key k = screen.read_key();
    if (k == kKeyEnter || k == '\n') {
      screen.write("\n");
      TypedLine result;
      for (const std::string& t : typed) result.typed += t;
      result.line = romanized_line(typed);
      return result;
    }
    if (k == kKeyBackspace || k == 0x7F) {
      if (typed.empty()) continue;
      typed.pop_back();
      echo.show(echo_text(typed));
      continue;
    }
    if (static_cast<int>(typed.size()) >= kMaxLineLength) continue;
    if (k >= 0x20 && k <= 0x7E) {
      typed.emplace_back(1, static_cast<char>(k));
    } else if (is_tamil_character(k)) {
      typed.push_back(tamil_utf8(k));
    } else {
      continue;
    }
    if (!acceptable(romanized_line(typed))) {
      typed.pop_back();
      continue;
    }
    echo.show(echo_text(typed));
  }
}

void LineHistory::add(std::vector<std::string> characters) {
  if (characters.empty() || (!lines_.empty() && lines_.back() == characters)) return;
  lines_.push_back(std::move(characters));
}

namespace {

// The one-row line editor behind edit_tamil_line.
class RowEditor {
 public:
  RowEditor(Screen& screen, LineHistory& history)
      : screen_(screen),
        history_(history),
        row_(screen.cursor_row()),
        column_(screen.cursor_column()),
        width_(std::max(screen.columns() - screen.cursor_column() - 1, 1)),
        recalled_(history.size()) {}

  TypedLine run() {
    show();
    for (;;) {
      const Key k = screen_.read_key();
      if (k == kKeyEnter || k == '\n') return finish();
      if (k == kKeyBackspace || k == 0x7F) {
        if (cursor_ > 0) typed_.erase(typed_.begin() + static_cast<long>(--cursor_));
      } else if (k == kKeyDelete) {
        if (cursor_ < typed_.size()) typed_.erase(typed_.begin() + static_cast<long>(cursor_));
      } else if (k == kKeyLeft) {
        if (cursor_ > 0) --cursor_;
      } else if (k == kKeyRight) {
        if (cursor_ < typed_.size()) ++cursor_;
      } else if (k == kKeyHome) {
        cursor_ = 0;
      } else if (k == kKeyEnd) {
        cursor_ = typed_.size();
      } else if (k == kKeyUp || k == kKeyDown) {
        recall(k == kKeyUp ? -1 : 1);
      } else {
        insert(k);
      }
      show();
    }
  }

 private:
  void insert(Key k) {
    if (static_cast<int>(typed_.size()) >= kMaxLineLength) return;
    std::string character;
    if (k >= 0x20 && k <= 0x7E) {
      character.assign(1, static_cast<char>(k));
    } else if (is_tamil_character(k)) {
      character = tamil_utf8(k);
    } else {
      return;
    }
    typed_.insert(typed_.begin() + static_cast<long>(cursor_), character);
    if (!acceptable(romanized_line(typed_))) {
      typed_.erase(typed_.begin() + static_cast<long>(cursor_));
      return;
    }
    ++cursor_;
  }

  // Steps through the history; the line being typed is kept below it.
  void recall(int step) {
    const std::size_t n = history_.size();
    if (step < 0 && recalled_ == 0) return;
    if (step > 0 && recalled_ >= n) return;
    if (recalled_ == n) draft_ = typed_;
    recalled_ = step < 0 ? recalled_ - 1 : recalled_ + 1;
    typed_ = recalled_ == n ? draft_ : history_.at(recalled_);
    cursor_ = typed_.size();
  }

  // Redraws the visible part of the line and places the cursor in it.
  void show() {
    const std::string text = echo_text(typed_);
    const std::vector<std::string> before(typed_.begin(),
                                          typed_.begin() + static_cast<long>(cursor_));
    const std::size_t at = std::min(echo_text(before).size(), text.size());
    // Letter boundaries of the shown text, as byte offsets.
    std::vector<std::size_t> bounds{0};
    for (const GlyphCell& cell : glyph_cells(text)) bounds.push_back(bounds.back() + cell.bytes.size());
    const auto width = static_cast<std::size_t>(width_);
    if (text.size() < width) first_ = 0;
    if (at < first_) {
      first_ = *std::prev(std::upper_bound(bounds.begin(), bounds.end(), at));
    } else if (at - first_ >= width) {
      first_ = *std::lower_bound(bounds.begin(), bounds.end(), at - width + 1);
    }
    // Whole letters from first_ that fit the row.
    std::size_t last = first_;
    for (std::size_t b : bounds)
      if (b > first_ && b - first_ <= width) last = b;
    std::string shown = text.substr(first_, last - first_);
    screen_.set_cursor(row_, column_);
    screen_.write(shown + std::string(width - shown.size(), ' '));
    screen_.set_cursor(row_, column_ + static_cast<int>(at - first_));
  }

  TypedLine finish() {
    screen_.set_cursor(row_, column_);
    screen_.write(std::string(static_cast<std::size_t>(width_), ' '));
    // The whole line, wrapped as the screen wraps it, as read_tamil_line
    // leaves it; then the cursor at the start of the next row.
    first_ = 0;
    screen_.set_cursor(row_, column_);
    const std::string text = echo_text(typed_);
    std::size_t last = 0;
    for (const GlyphCell& cell : glyph_cells(text)) {
      if (last + cell.bytes.size() > static_cast<std::size_t>(width_)) break;
      last += cell.bytes.size();
    }
    screen_.write(text.substr(0, last));
    screen_.write("\n");
    history_.add(typed_);
    TypedLine result;
    for (const std::string& t : typed_) result.typed += t;
    result.line = romanized_line(typed_);
    return result;
  }

  Screen& screen_;
  LineHistory& history_;
  const int row_;
  const int column_;
  const int width_;  // columns the line may use
  std::vector<std::string> typed_;  // one character per key, in UTF-8
  std::size_t cursor_ = 0;          // index into typed_
  std::size_t first_ = 0;           // first byte of the shown text on the row
  std::size_t recalled_;            // history index; size() for the new line
  std::vector<std::string> draft_;
};

}  // namespace

TypedLine edit_tamil_line(Screen& screen, LineHistory& history) {
  return RowEditor(screen, history).run();
}

Key wait_key(Screen& screen) { return screen.read_key(); }

}  // namespace tamil
