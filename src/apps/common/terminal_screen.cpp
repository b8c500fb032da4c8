#include "apps/common/terminal_screen.h"

#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <ncursesw/curses.h>
#include <ncursesw/panel.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "apps/common/glyph_text.h"
#include "apps/common/terminal_colours.h"
#include "apps/common/window_stack.h"

namespace tamil {
namespace {

volatile std::sig_atomic_t g_signal = 0;

extern "C" void on_stop_signal(int sig) { g_signal = sig; }

const char kTooSmall[] = "This program needs a terminal of at least 80 columns and 25 rows.";

class TerminalScreen : public Screen {
 public:
  explicit TerminalScreen(SCREEN* terminal);
  ~TerminalScreen() override;

  void create_window(const WindowSpec& spec) override;
  bool select_window(int number) override { return stack_.select(number); }
  int current_window() const override {
    return stack_.current() ? stack_.current()->spec.number : -1;
  }
  void clear() override;
  void set_cursor(int row, int column) override { stack_.set_cursor(row, column); }
  int cursor_row() const override { return stack_.current() ? stack_.current()->cursor_row : 0; }
  int cursor_column() const override {
    return stack_.current() ? stack_.current()->cursor_column : 0;
  }
  void remove_window() override;
  void write(std::string_view text) override;
  Key read_key() override;
  long scroll_count() const override { return stack_.current() ? stack_.current()->scrolls : 0; }
  int rows() const override { return stack_.current() ? stack_.current()->inner_rows : 0; }
  int columns() const override { return stack_.current() ? stack_.current()->inner_columns : 0; }

 private:
  struct Surface {
    WINDOW* window = nullptr;
    PANEL* panel = nullptr;
  };

  attr_t attributes(std::uint8_t pc, short* pair);
  void put(WINDOW* win, int row, int column, std::string_view utf8, std::uint8_t pc);
  void draw_frame(const Window& w, WINDOW* win);
  void draw_dirty_rows(Window& w);
  void show();
  void place_cursor();
  bool big_enough() const;
  void wait_until_big_enough();
  void rebuild();
  void make_surface(Window& w);
  void check_signal() const {
    if (g_signal != 0) throw EndOfInput();
  }

  SCREEN* terminal_;
  WindowStack stack_;
  std::map<long, Surface> surfaces_;
  std::map<std::pair<short, short>, short> pairs_;
  // Keys typed while the terminal was too small, not yet read.
  std::deque<std::pair<int, wint_t>> pending_;
  struct sigaction old_int_ {}, old_term_{}, old_hup_{};
};

TerminalScreen::TerminalScreen(SCREEN* terminal) : terminal_(terminal) {
  stack_.wrap_by_terminal_columns(true);
  struct sigaction sa {};
  sa.sa_handler = on_stop_signal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, &old_int_);
  sigaction(SIGTERM, &sa, &old_term_);
  sigaction(SIGHUP, &sa, &old_hup_);
}

TerminalScreen::~TerminalScreen() {
  for (auto& [serial, s] : surfaces_) {
    del_panel(s.panel);
    delwin(s.window);
  }
  endwin();
  delscreen(terminal_);
  sigaction(SIGINT, &old_int_, nullptr);
  sigaction(SIGTERM, &old_term_, nullptr);
  sigaction(SIGHUP, &old_hup_, nullptr);
}

attr_t TerminalScreen::attributes(std::uint8_t pc, short* pair) {
  const TerminalColour colour = terminal_colour(pc, has_colors() ? COLORS : 0);
  attr_t a = A_NORMAL;
  if (colour.blink) a |= A_BLINK;
  if (colour.bold) a |= A_BOLD;
  *pair = 0;
  // Without colours (or pairs) a light background at least shows reversed.
  const bool light_background = ((pc >> 4) & 0x07) > (pc & 0x07);
  if (!has_colors()) return a | (light_background ? A_REVERSE : A_NORMAL);
  auto key = std::make_pair(colour.foreground, colour.background);
  auto it = pairs_.find(key);
  if (it == pairs_.end()) {
    const short next = static_cast<short>(pairs_.size() + 1);
    if (next >= COLOR_PAIRS) return a | (light_background ? A_REVERSE : A_NORMAL);
    init_pair(next, colour.foreground, colour.background);
    it = pairs_.emplace(key, next).first;
  }
  *pair = it->second;
  return a;
}

void TerminalScreen::put(WINDOW* win, int row, int column, std::string_view utf8, std::uint8_t pc) {
  short pair = 0;
  const attr_t a = attributes(pc, &pair);
  wattr_set(win, a, pair, nullptr);
  mvwaddnstr(win, row, column, utf8.data(), static_cast<int>(utf8.size()));
}

void TerminalScreen::draw_frame(const Window& w, WINDOW* win) {
  const WindowSpec& s = w.spec;
  const std::uint8_t a = s.frame_attribute;
  const std::string horizontal = "\u2500";
  std::string top = "\u250c", bottom = "\u2514";
  for (int c = 1; c < s.width - 1; ++c) {
    top += horizontal;
    bottom += horizontal;
  }
  top += "\u2510";
  bottom += "\u2518";
  put(win, 0, 0, top, a);
  put(win, s.height - 1, 0, bottom, a);
  for (int r = 1; r < s.height - 1; ++r) {
    put(win, r, 0, "\u2502", a);
    put(win, r, s.width - 1, "\u2502", a);
  }
  // The title, centred by its width on the terminal, cut between syllables.
  const int room = s.width - 2;
  const FittedText title = fit_columns(s.title, room);
  put(win, 0, 1 + (room - title.columns) / 2, title.utf8, a);
}

// Draws the interior rows changed since the last call. Each row is shown in
// runs of equal attribute; glyph bytes become Tamil letters, and the row is
// padded (or cut between syllables) to the interior width so that the
// frame stays in its column.
void TerminalScreen::draw_dirty_rows(Window& w) {
  auto it = surfaces_.find(w.serial);
  if (it == surfaces_.end()) return;
  WINDOW* win = it->second.window;
  const int off = w.framed() ? 1 : 0;
  for (int r = 0; r < w.inner_rows; ++r) {
    if (!w.dirty[r]) continue;
    w.dirty[r] = false;
    std::string bytes;
    for (int c = 0; c < w.inner_columns; ++c) bytes.push_back(static_cast<char>(w.at(r, c).byte));
    int used = 0;
    int run_start = 0;
    std::string run;
    std::uint8_t run_attribute = w.spec.screen_attribute;
    int offset = 0;
    for (const GlyphCell& cell : glyph_cells(bytes)) {
      const std::uint8_t attribute = w.at(r, offset).attribute;
      const int columns = cell_columns(cell);
      if (used + columns > w.inner_columns) break;
      if (attribute != run_attribute && !run.empty()) {
        put(win, r + off, run_start + off, run, run_attribute);
        run.clear();
        run_start = used;
      }
      run_attribute = attribute;
      run += cell.text;
      used += columns;
      offset += static_cast<int>(cell.bytes.size());
    }
    if (!run.empty()) put(win, r + off, run_start + off, run, run_attribute);
    if (used < w.inner_columns) {
      put(win, r + off, used + off, std::string(w.inner_columns - used, ' '), w.spec.screen_attribute);
    }
  }
}

void TerminalScreen::place_cursor() {
  Window* w = stack_.current();
  if (w == nullptr) return;
  auto it = surfaces_.find(w->serial);
  if (it == surfaces_.end()) return;
  std::string before;
  for (int c = 0; c < w->cursor_column && c < w->inner_columns; ++c) {
    before.push_back(static_cast<char>(w->at(w->cursor_row, c).byte));
  }
  const int off = w->framed() ? 1 : 0;
  // Past the last column (a full row waiting for more text) shows on it.
  const int column = std::min(fit_columns(before, w->inner_columns).columns, w->inner_columns - 1);
  wmove(it->second.window, w->cursor_row + off, column + off);
  // The hardware cursor follows the window that is last refreshed.
  wnoutrefresh(it->second.window);
}

void TerminalScreen::show() {
  if (!big_enough()) return;
  update_panels();
  place_cursor();
  doupdate();
}

bool TerminalScreen::big_enough() const {
  return LINES >= kScreenRows && COLS >= kScreenColumns;
}

void TerminalScreen::wait_until_big_enough() {
  while (!big_enough()) {
    check_signal();
    erase();
    mvaddstr(0, 0, kTooSmall);  // wraps on a narrow terminal
    refresh();
    timeout(200);
    // What the user types meanwhile is kept for the screen that comes back.
    wint_t wc = 0;
    const int r = wget_wch(stdscr, &wc);
    if (r != ERR && !(r == KEY_CODE_YES && wc == KEY_RESIZE)) pending_.emplace_back(r, wc);
  }
  erase();
  wnoutrefresh(stdscr);
  rebuild();
  show();
}

// A terminal that shrank has cut the curses windows down to its size; when
// it is large enough again every window is made anew from the model,
// bottom to top so that the panels keep their order.
void TerminalScreen::rebuild() {
  for (auto& [serial, s] : surfaces_) {
    del_panel(s.panel);
    delwin(s.window);
  }
  surfaces_.clear();
  for (const auto& w : stack_.windows()) make_surface(*w);
}

void TerminalScreen::make_surface(Window& w) {
  Surface s;
  s.window = newwin(w.spec.height, w.spec.width, w.spec.top, w.spec.left);
  s.panel = new_panel(s.window);
  keypad(s.window, TRUE);
  nodelay(s.window, TRUE);
  surfaces_[w.serial] = s;
  if (w.framed()) draw_frame(w, s.window);
  std::fill(w.dirty.begin(), w.dirty.end(), true);
  draw_dirty_rows(w);
}

void TerminalScreen::create_window(const WindowSpec& spec) {
  check_signal();
  make_surface(stack_.create(spec));
  show();
}

void TerminalScreen::clear() {
  stack_.clear();
  if (stack_.current()) draw_dirty_rows(*stack_.current());
  show();
}

void TerminalScreen::remove_window() {
  Window* w = stack_.current();
  if (w == nullptr) return;
  auto it = surfaces_.find(w->serial);
  if (it != surfaces_.end()) {
    del_panel(it->second.panel);
    delwin(it->second.window);
    surfaces_.erase(it);
  }
  stack_.remove();
  show();
}

void TerminalScreen::write(std::string_view text) {
  check_signal();
  stack_.write(text);
  if (stack_.current()) draw_dirty_rows(*stack_.current());
  show();
}

Key TerminalScreen::read_key() {
  for (;;) {
    check_signal();
    Window* w = stack_.current();
    WINDOW* win = stdscr;
    if (w != nullptr && surfaces_.count(w->serial)) win = surfaces_[w->serial].window;
    show();
    wint_t wc = 0;
    int r = 0;
    if (!pending_.empty()) {
      std::tie(r, wc) = pending_.front();
      pending_.pop_front();
    } else {
      r = wget_wch(win, &wc);
    }
    if (r == ERR) {
      pollfd p{STDIN_FILENO, POLLIN, 0};
      const int n = poll(&p, 1, 200);
      if (n > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) throw EndOfInput();
      continue;
    }
    if (r == KEY_CODE_YES) {
      switch (wc) {
        case KEY_RESIZE: wait_until_big_enough(); continue;
        case KEY_ENTER: return kKeyEnter;
        case KEY_BACKSPACE: return kKeyBackspace;
        case KEY_UP: return kKeyUp;
        case KEY_DOWN: return kKeyDown;
        case KEY_LEFT: return kKeyLeft;
        case KEY_RIGHT: return kKeyRight;
        case KEY_PPAGE: return kKeyPageUp;
        case KEY_NPAGE: return kKeyPageDown;
        case KEY_HOME: return kKeyHome;
        case KEY_END: return kKeyEnd;
        case KEY_DC: return kKeyDelete;
        default: return kKeyOther;
      }
    }
    if (wc == L'\n' || wc == L'\r') return kKeyEnter;
    if (wc == 0x7F || wc == 0x08) return kKeyBackspace;
    if (wc < 0x80) return static_cast<Key>(wc);
    if (wc <= 0x10FFFF) return unicode_key(static_cast<char32_t>(wc));
    return kKeyOther;
  }
}

}  // namespace

namespace {

// True when the locale just set (the name setlocale returned, or null when
// it failed) encodes characters in UTF-8.
bool utf8_locale(const char* name) {
  if (name == nullptr) return false;
  const std::string codeset = nl_langinfo(CODESET);
  return codeset == "UTF-8";
}

}  // namespace

TerminalOpen open_terminal_screen() {
  TerminalOpen result;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    result.message = "This program must be run in a terminal.";
    return result;
  }
  // Tamil letters and the frames go out as UTF-8. A locale that is not
  // UTF-8 (LANG unset gives "C") would make curses print their bytes as
  // escapes, so the UTF-8 form of the C locale is taken instead.
  if (!utf8_locale(std::setlocale(LC_CTYPE, "")) &&
      !utf8_locale(std::setlocale(LC_CTYPE, "C.UTF-8"))) {
    result.message = "This program needs a UTF-8 locale, such as C.UTF-8 (LANG=C.UTF-8).";
    return result;
  }
  // newterm, unlike initscr, reports an unknown terminal type instead of
  // ending the program.
  SCREEN* terminal = newterm(nullptr, stdout, stdin);
  if (terminal == nullptr) {
    const char* term = std::getenv("TERM");
    result.message = std::string("Cannot use the terminal type \"") + (term ? term : "") + "\".";
    return result;
  }
  set_term(terminal);
  // Windows need a cursor that can be placed anywhere ("dumb" cannot).
  const char* cup = tigetstr(const_cast<char*>("cup"));
  if (cup == nullptr || cup == reinterpret_cast<char*>(-1)) {
    endwin();
    delscreen(terminal);
    const char* term = std::getenv("TERM");
    result.message = std::string("The terminal type \"") + (term ? term : "") +
                     "\" cannot place the cursor; this program needs a full-screen terminal.";
    return result;
  }
  if (LINES < kScreenRows || COLS < kScreenColumns) {
    const int rows = LINES, cols = COLS;
    endwin();
    delscreen(terminal);
    result.message = std::string(kTooSmall) + " This one has " + std::to_string(cols) +
                     " columns and " + std::to_string(rows) + " rows.";
    return result;
  }
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(50);
  if (has_colors()) start_color();
  result.screen = std::make_unique<TerminalScreen>(terminal);
  return result;
}

int caught_signal() { return g_signal; }

}  // namespace tamil
