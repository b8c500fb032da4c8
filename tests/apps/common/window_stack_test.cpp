/*
 * Checks the window handling that the screen programs write through, using a screen held in
 * memory. Windows are made, selected, written to and removed, and the result is read back either
 * as whole screen rows, frame included, or as the interior rows of one window. Output goes to the
 * current window, so the order of creating and selecting decides where each text lands.
 */
#include <gtest/gtest.h>

#include "apps/common/memory_screen.h"

namespace tamil {
namespace {

// Makes a framed window with 0x1B inside and 0x6A on the frame. The frame takes one cell on each
// side, so the interior is two rows and two columns smaller than the size given.
WindowSpec Framed(int number, int top, int left, int height, int width, std::string title = "") {
  return {number, 0x1B, 0x6A, std::move(title), top, left, height, width};
}

TEST(WindowStack, FrameAndTitleCentredInTopLine) {
  MemoryScreen s;
  s.create_window(Framed(1, 0, 0, 5, 12, "ab"));
  EXPECT_EQ(s.row(0).substr(0, 12), "+----ab----+");
  EXPECT_EQ(s.row(1).substr(0, 12), "|          |");
  EXPECT_EQ(s.row(4).substr(0, 12), "+----------+");
  EXPECT_EQ(s.attribute(0, 0), 0x6A);
  EXPECT_EQ(s.attribute(1, 1), 0x1B);
  EXPECT_EQ(s.rows(), 3);
  EXPECT_EQ(s.columns(), 10);
}

TEST(WindowStack, WrapsAtRightEdgeAndScrollsAtBottom) {
  MemoryScreen s;
  s.create_window(Framed(1, 0, 0, 4, 7));  // interior 2 x 5
  s.write("abcdefgh");
  EXPECT_EQ(s.window_row(1, 0), "abcde");
  EXPECT_EQ(s.window_row(1, 1), "fgh");
  // The cursor is already on the last of two rows, so the line break scrolls once and "abcde" is
  // lost.
  s.write("\nxy");
  EXPECT_EQ(s.window_row(1, 0), "fgh");
  EXPECT_EQ(s.window_row(1, 1), "xy");
  EXPECT_EQ(s.scroll_count(), 1);
}

TEST(WindowStack, FullRowFollowedByLineBreakTakesOneRow) {
  MemoryScreen s;
  s.create_window(Framed(1, 0, 0, 5, 7));
  // The row is exactly full when the line break comes; were the wrap and the break both counted,
  // "f" would land on the third row.
  s.write("abcde\nf");
  EXPECT_EQ(s.window_row(1, 0), "abcde");
  EXPECT_EQ(s.window_row(1, 1), "f");
}

// A tab advances to the next multiple of eight columns of the window's
// interior, never past its right edge; text after it wraps as usual.
TEST(WindowStack, TabAdvancesToTheNextTabStop) {
  struct Case {
    const char* text;
    int width;  // interior columns
    const char* row0;
    const char* row1;
    int cursor_column;
  };
  // From column 7 a tab goes to 8, so x leaves the cursor at 9; from column 8 it goes on to 16,
  // and x leaves it at 17.
  const Case kCases[] = {
      {"\tx", 20, "        x", "", 9},
      {"abcdefg\tx", 20, "abcdefg x", "", 9},
      {"abcdefgh\tx", 20, "abcdefgh        x", "", 17},
      {"a\t\tx", 20, "a               x", "", 17},
      {"\t", 20, "", "", 8},
      {"ab\ncd\tx", 20, "ab", "cd      x", 9},
      {"abcdefghi\tx", 10, "abcdefghi", "x", 1},   // the stop is the right edge
      {"abcdefghij\tx", 10, "abcdefghij", "x", 1},  // already at the edge
  };
  for (const Case& c : kCases) {
    MemoryScreen s;
    s.create_window(Framed(1, 0, 0, 5, c.width + 2));
    s.write(c.text);
    EXPECT_EQ(s.window_row(1, 0), c.row0) << testing::PrintToString(c.text);
    EXPECT_EQ(s.window_row(1, 1), c.row1) << testing::PrintToString(c.text);
    EXPECT_EQ(s.cursor_column(), c.cursor_column) << testing::PrintToString(c.text);
  }
}

TEST(WindowStack, GlyphSyllableIsNotSplitAcrossRows) {
  MemoryScreen s;
  s.create_window(Framed(1, 0, 0, 4, 7));
  // "abcd" then ko (90 98 8D): the syllable does not fit in the last cell.
  s.write("abcd\x90\x98\x8D");
  EXPECT_EQ(s.window_row(1, 0), "abcd");
  EXPECT_EQ(s.window_row(1, 1), "\x90\x98\x8D");
}

TEST(WindowStack, RemoveRestoresCoveredScreenAndPreviousCurrent) {
  MemoryScreen s;
  s.create_window(Framed(1, 0, 0, 5, 20));
  s.write("one");
  s.create_window(Framed(2, 10, 0, 5, 20));
  s.write("two");
  // Window 1 is selected although 2 is newer, so the test can tell a return to the previous
  // current window from a return to the newest one.
  s.select_window(1);
  s.create_window(Framed(4, 0, 0, 25, 80, "pop"));
  EXPECT_EQ(s.row(1).substr(1, 3), "   ");
  s.remove_window();
  EXPECT_EQ(s.current_window(), 1);  // current when the pop-up was made
  EXPECT_EQ(s.row(1).substr(1, 3), "one");
  EXPECT_EQ(s.row(11).substr(1, 3), "two");
  s.write("!");
  EXPECT_EQ(s.window_row(1, 0), "one!");
}

TEST(WindowStack, SelectFindsNewestOfANumberAndRefusesUnknown) {
  MemoryScreen s;
  s.create_window(Framed(2, 0, 0, 5, 20));
  s.create_window(Framed(2, 10, 45, 15, 35));
  s.create_window(Framed(3, 0, 0, 5, 20));
  EXPECT_FALSE(s.select_window(9));
  EXPECT_EQ(s.current_window(), 3);
  ASSERT_TRUE(s.select_window(2));
  s.write("x");
  // The newer window 2 starts at row 10, column 45, so its first interior cell is at row 11,
  // column 46.
  EXPECT_EQ(s.row(11).substr(46, 1), "x");
  s.remove_window();  // the second window 2 goes; the first stays
  EXPECT_EQ(s.window_count(), 2);
  ASSERT_TRUE(s.select_window(2));
}

TEST(WindowStack, ClearAndCursorStayInsideInterior) {
  MemoryScreen s;
  s.create_window(Framed(1, 0, 0, 5, 10));
  s.write("hello");
  // The interior is 3 by 8, so a position far outside is held to the last cell, row 2 and column
  // 7.
  s.set_cursor(99, 99);
  EXPECT_EQ(s.cursor_row(), 2);
  EXPECT_EQ(s.cursor_column(), 7);
  s.clear();
  EXPECT_EQ(s.window_row(1, 0), "");
  EXPECT_EQ(s.cursor_row(), 0);
  EXPECT_EQ(s.cursor_column(), 0);
}

TEST(WindowStack, UnframedWindowUsesWholeArea) {
  MemoryScreen s;
  // A frame attribute of 0 means no frame: the text starts at the very corner, row 2 and column 3,
  // and the title is not drawn.
  s.create_window({1, 0x07, 0, "ignored", 2, 3, 2, 4});
  s.write("abcdef");
  EXPECT_EQ(s.row(2).substr(3, 4), "abcd");
  EXPECT_EQ(s.row(3).substr(3, 4), "ef  ");
}

TEST(WindowStack, ScriptedKeysEndWithEndOfInput) {
  MemoryScreen s;
  s.type("a\n");
  EXPECT_EQ(s.read_key(), 'a');
  EXPECT_EQ(s.read_key(), kKeyEnter);
  EXPECT_THROW(s.read_key(), EndOfInput);
}

TEST(WindowStack, TerminalWrapKeepsWideSyllablesInsideTheFrame) {
  // Four ku (one byte each, two terminal columns each) in a row of five.
  for (bool terminal : {false, true}) {
    MemoryScreen s;
    s.wrap_by_terminal_columns(terminal);
    s.create_window(Framed(1, 0, 0, 4, 7));
    s.write("\x93\x93\x93\x93");
    // Counted as bytes, four cells fit in the row of five; counted as terminal columns, two ku
    // take four and a third would need a sixth column, so it wraps.
    EXPECT_EQ(s.window_row(1, 0), terminal ? "\x93\x93" : "\x93\x93\x93\x93");
    EXPECT_EQ(s.window_row(1, 1), terminal ? "\x93\x93" : "");
  }
}

}  // namespace
}  // namespace tamil
