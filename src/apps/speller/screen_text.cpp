/*
 * Sends each text and then its newlines to the screen; 0 breaks leaves the cursor right after a
 * prompt.
 */
#include "apps/speller/screen_text.h"

#include <string>

namespace tamil::speller {

void write_lines(Screen& screen, std::span<const TextLine> lines) {
  for (const TextLine& line : lines) {
    screen.write(line.text);
    screen.write(std::string(static_cast<std::size_t>(line.breaks), '\n'));
  }
}

}  // namespace tamil::speller
