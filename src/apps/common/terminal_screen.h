// The terminal backend: ncursesw with panels, in a UTF-8 locale. Glyph
// bytes are shown as Unicode Tamil, frames in line-drawing characters,
// PC attributes as terminal colours.
#ifndef TAMIL_APPS_COMMON_TERMINAL_SCREEN_H_
#define TAMIL_APPS_COMMON_TERMINAL_SCREEN_H_

#include <memory>
#include <string>

#include "apps/common/screen.h"

namespace tamil {

// Opens the terminal screen. Fails, with a message for the user and the
// terminal left as it was, when standard input/output is not a terminal or
// the terminal is smaller than 80x25. While it is open, SIGINT (Ctrl-C),
// SIGTERM and SIGHUP make the next read_key or write throw EndOfInput, so
// the program unwinds the way its quit command does (files flushed and
// closed); caught_signal() then tells which signal it was. The terminal
// is restored when the returned screen is destroyed. A terminal that is
// made smaller than 80x25 while running shows a message until it is large
// enough again.
struct TerminalOpen {
  std::unique_ptr<Screen> screen;  // null on failure
  std::string message;
};
TerminalOpen open_terminal_screen();

// The signal that stopped the terminal screen, or 0.
int caught_signal();

}  // namespace tamil

#endif  // TAMIL_APPS_COMMON_TERMINAL_SCREEN_H_
