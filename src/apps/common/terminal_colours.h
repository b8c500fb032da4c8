// PC text-mode attribute bytes as terminal colours, for the terminal
// backend: high nibble background (bit 7 blink), low nibble foreground
// (bit 3 bright).
#ifndef TAMIL_APPS_COMMON_TERMINAL_COLOURS_H_
#define TAMIL_APPS_COMMON_TERMINAL_COLOURS_H_

#include <cstdint>

namespace tamil {

struct TerminalColour {
  short foreground = 7;  // curses colour number (0-7, or 8-15 for bright)
  short background = 0;  // curses colour number (0-7)
  bool bold = false;     // bright foreground on a terminal of 8 colours
  bool blink = false;
};

// The colours of `attribute` on a terminal with `colours` colours: the PC
// colours (black, blue, green, cyan, red, magenta, brown, light grey) as
// curses colours; a bright foreground is colour + 8 when the terminal has
// 16 colours or more, else the normal colour in bold.
TerminalColour terminal_colour(std::uint8_t attribute, int colours);

}  // namespace tamil

#endif  // TAMIL_APPS_COMMON_TERMINAL_COLOURS_H_
