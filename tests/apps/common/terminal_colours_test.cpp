#include "apps/common/terminal_colours.h"

#include <gtest/gtest.h>

namespace tamil {
namespace {

TEST(TerminalColour, PcAttributesAsCursesColours) {
  struct Case {
    std::uint8_t attribute;
    int colours;
    short foreground, background;
    bool bold, blink;
  } cases[] = {
      {0x1B, 256, 6 + 8, 4, false, false},  // bright cyan on blue
      {0x1B, 8, 6, 4, true, false},         // the same on 8 colours: bold cyan
      {0x6A, 16, 2 + 8, 3, false, false},   // bright green on brown
      {0x7C, 256, 1 + 8, 7, false, false},  // bright red on light grey
      {0x70, 256, 0, 7, false, false},      // black on light grey
      {0x07, 8, 7, 0, false, false},
      {0x80, 256, 0, 0, false, true},       // blink bit, black on black
      {0xF4, 8, 1, 7, false, true},
  };
  for (const Case& c : cases) {
    const TerminalColour t = terminal_colour(c.attribute, c.colours);
    EXPECT_EQ(t.foreground, c.foreground) << int(c.attribute);
    EXPECT_EQ(t.background, c.background) << int(c.attribute);
    EXPECT_EQ(t.bold, c.bold) << int(c.attribute);
    EXPECT_EQ(t.blink, c.blink) << int(c.attribute);
  }
}

}  // namespace
}  // namespace tamil
