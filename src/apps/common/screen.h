// The screen of the interactive programs: an 80 by 25 text screen of
// numbered, possibly framed windows with PC text-mode attributes, and the
// keyboard. Application code talks only to this interface; there are two
// backends, the terminal (terminal_screen.h) and an in-memory screen with
// scripted keys for tests (memory_screen.h).
//
// Texts are byte strings. Bytes 00-7F are ASCII; bytes 80-FF are pieces of
// the Tamil glyph code page and are shown as Tamil letters.
#ifndef TAMIL_APPS_COMMON_SCREEN_H_
#define TAMIL_APPS_COMMON_SCREEN_H_

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace tamil {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// A key read from the keyboard: a byte value 0-255 for a character key,
// one of the named keys below, or a Unicode character.
using Key = int;
inline constexpr Key kKeyEnter = 13;
inline constexpr Key kKeyBackspace = 8;
inline constexpr Key kKeyEscape = 27;
inline constexpr Key kKeyOther = 0x100;  // a key with no meaning here
inline constexpr Key kKeyUp = 0x101;
inline constexpr Key kKeyDown = 0x102;
inline constexpr Key kKeyLeft = 0x103;
inline constexpr Key kKeyRight = 0x104;
inline constexpr Key kKeyPageUp = 0x105;
inline constexpr Key kKeyPageDown = 0x106;
inline constexpr Key kKeyHome = 0x107;
inline constexpr Key kKeyEnd = 0x108;
inline constexpr Key kKeyDelete = 0x109;
// A character beyond ASCII typed on a terminal in a UTF-8 locale is the
// key kKeyUnicode + its code point.
inline constexpr Key kKeyUnicode = 0x200000;
constexpr Key unicode_key(char32_t code) { return kKeyUnicode + static_cast<Key>(code); }
constexpr bool is_unicode_key(Key key) { return key >= kKeyUnicode && key <= kKeyUnicode + 0x10FFFF; }

// Thrown by Screen::read_key when no key can ever come again: the scripted
// keys of a test screen are used up, or the terminal has gone away (hangup,
// end of file on the terminal). Programs let it end their run the way their
// quit command does: files flushed and closed, terminal restored.
class EndOfInput : public std::exception {
 public:
  const char* what() const noexcept override { return "end of keyboard input"; }
};

// Geometry and looks of a window, in whole-screen cells. Height and width
// include the frame. A non-zero frame attribute draws a frame in that
// attribute with the title centred in its top line; the interior is then
// two cells smaller in both directions. The title may hold glyph bytes.
struct WindowSpec {
  int number = 0;
  std::uint8_t screen_attribute = 0x07;  // high nibble background, low foreground, bit 7 blink
  std::uint8_t frame_attribute = 0;      // 0: no frame
  std::string title;
  int top = 0;
  int left = 0;
  int height = kScreenRows;
  int width = kScreenColumns;
};

class Screen {
 public:
  virtual ~Screen() = default;

  // Creates a window, clears it, puts it on top of all others and makes it
  // current (cursor 0,0). Several windows may carry the same number; the
  // newest one is the one found by select_window. Geometry that does not
  // fit the screen is clipped to it.
  virtual void create_window(const WindowSpec& spec) = 0;

  // Makes the newest window with this number current, without redrawing or
  // raising it. Returns false (and changes nothing) if there is none.
  virtual bool select_window(int number) = 0;

  // Number of the current window, or -1 when no window exists.
  virtual int current_window() const = 0;

  // Fills the interior of the current window with blanks in its screen
  // attribute and puts the cursor at 0,0.
  virtual void clear() = 0;

  // Puts the cursor of the current window at (row, column) of its interior,
  // both from 0; values outside the interior are clamped into it.
  virtual void set_cursor(int row, int column) = 0;
  virtual int cursor_row() const = 0;
  virtual int cursor_column() const = 0;

  // Removes the current window: the screen it covered shows again and the
  // window that was current when it was created becomes current again (or,
  // if that one is gone, the newest remaining window). No-op without windows.
  virtual void remove_window() = 0;

  // Writes `text` into the current window at its cursor in its screen
  // attribute. "\n" moves to the start of the next row, "\r" to the start of
  // the row, "\t" to the next multiple of 8; other control bytes show as
  // '?'. Text wraps at the right edge (a Tamil syllable is never split
  // between two rows) and the window scrolls up by one row when the cursor
  // passes the bottom row.
  virtual void write(std::string_view text) = 0;

  // Waits for one key. Throws EndOfInput when no key can ever come (and,
  // on the terminal, once the program has been asked to stop by a signal;
  // write throws it then too, so long runs without key waits also stop).
  virtual Key read_key() = 0;

  // Number of rows the current window has scrolled since it was created;
  // lets an editor of the current row follow text that scrolled.
  virtual long scroll_count() const = 0;

  // Interior size of the current window (0,0 without windows).
  virtual int rows() const = 0;
  virtual int columns() const = 0;
};

}  // namespace tamil

#endif  // TAMIL_APPS_COMMON_SCREEN_H_
