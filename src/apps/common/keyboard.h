// Keyboard conventions of the interactive programs: a typed line with echo
// and single-key waits, on top of Screen.
#ifndef TAMIL_APPS_COMMON_KEYBOARD_H_
#define TAMIL_APPS_COMMON_KEYBOARD_H_

#include <cstddef>
#include <string>
#include <vector>

#include "apps/common/screen.h"

namespace tamil {

inline constexpr int kMaxLineLength = 127;

// Reads a line typed in the current window at its cursor, echoing it there,
// until Enter. Accepts printable ASCII (20-7E) up to kMaxLineLength bytes;
// Backspace removes the last one (also from the screen); other keys are
// ignored. Enter is echoed as a line break, so the cursor ends at the start
// of the next row (the window scrolls if needed). Throws EndOfInput if the
// keys run out before Enter.
std::string read_line(Screen& screen);

// A line that may hold Unicode Tamil: what was typed, and the line to work
// with, romanized (tamil::romanize). A line typed without Tamil is the
// same in both, byte for byte.
struct TypedLine {
  std::string typed;  // UTF-8
  std::string line;   // ASCII
};

// As read_line, but Unicode Tamil characters are taken too and echoed as
// Tamil letters. At most kMaxLineLength characters are typed and the
// romanized line holds at most kMaxLineLength bytes, all ASCII: a key that
// would break this, such as a vowel sign with no letter before it or a
// Tamil digit, is not taken. Backspace removes the last character typed.
TypedLine read_tamil_line(Screen& screen);

// The lines typed at one prompt during a run, oldest first, for Up and Down.
class LineHistory {
 public:
  // Remembers a typed line (UTF-8, one entry per character); an empty line
  // or a repeat of the newest entry is not kept.
  void add(std::vector<std::string> characters);
  std::size_t size() const { return lines_.size(); }
  const std::vector<std::string>& at(std::size_t i) const { return lines_[i]; }

 private:
  std::vector<std::vector<std::string>> lines_;
};

// As read_tamil_line, but edited like a shell line on one row: Left and
// Right move the cursor, Home and End go to the ends, Backspace removes the
// character before the cursor and Delete the one under it, a typed
// character goes in at the cursor, Up and Down step through `history` (the
// line being typed comes back below the newest entry). The line is shown
// from the cursor's column to the right edge of the window, less one
// column; a longer line scrolls sideways within its row, never cutting a
// letter, so the rows around it stay where they are. Enter moves the cursor
// to the start of the next row and adds the line to `history`.
TypedLine edit_tamil_line(Screen& screen, LineHistory& history);

// Waits for any one key and returns it. Throws EndOfInput.
Key wait_key(Screen& screen);

}  // namespace tamil

#endif  // TAMIL_APPS_COMMON_KEYBOARD_H_
