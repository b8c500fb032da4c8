#include "apps/common/terminal_colours.h"

namespace tamil {
namespace {

// PC colour numbers to curses colour numbers (COLOR_BLACK 0, COLOR_RED 1,
// COLOR_GREEN 2, COLOR_YELLOW 3, COLOR_BLUE 4, COLOR_MAGENTA 5, COLOR_CYAN 6,
// COLOR_WHITE 7): the PC counts blue as 1 and red as 4.
constexpr short kPcToCurses[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

TerminalColour terminal_colour(std::uint8_t attribute, int colours) {
  TerminalColour c;
  c.foreground = kPcToCurses[attribute & 0x07];
  c.background = kPcToCurses[(attribute >> 4) & 0x07];
  c.blink = (attribute & 0x80) != 0;
  if ((attribute & 0x08) != 0) {
    if (colours >= 16) {
      c.foreground = static_cast<short>(c.foreground + 8);
    } else {
      c.bold = true;
    }
  }
  return c;
}

}  // namespace tamil
