// Fixed texts of the speller's windows: lines written with a given number
// of line breaks after each.
#ifndef TAMIL_APPS_SPELLER_SCREEN_TEXT_H_
#define TAMIL_APPS_SPELLER_SCREEN_TEXT_H_

#include <span>
#include <string_view>

#include "apps/common/screen.h"

namespace tamil::speller {

struct TextLine {
  std::string_view text;
  int breaks;  // line breaks written after the text
};

// Writes each line at the cursor of the current window, then its breaks.
void write_lines(Screen& screen, std::span<const TextLine> lines);

}  // namespace tamil::speller

#endif  // TAMIL_APPS_SPELLER_SCREEN_TEXT_H_
