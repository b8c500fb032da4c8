#include "apps/common/keyboard.h"

#include <algorithm>
#include <optional>
#include <vector>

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

// UTF-8 of a character of the Tamil block (three bytes).
std::string tamil_utf8(Key k) {
  const auto c = static_cast<unsigned>(k - kKeyUnicode);
  return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
          static_cast<char>(0x80 | (c & 0x3F))};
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

Key wait_key(Screen& screen) { return screen.read_key(); }

}  // namespace tamil
