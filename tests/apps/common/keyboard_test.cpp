#include "apps/common/keyboard.h"

#include <gtest/gtest.h>

#include "apps/common/memory_screen.h"

namespace tamil {
namespace {

MemoryScreen WithWindow(int height = 5, int width = 12) {
  MemoryScreen s;
  s.create_window({3, 0x1B, 0x6A, "", 0, 0, height, width});
  return s;
}

TEST(ReadLine, EchoesAndEndsTheRowOnEnter) {
  MemoryScreen s = WithWindow();
  s.type("kaN\n");
  EXPECT_EQ(read_line(s), "kaN");
  EXPECT_EQ(s.window_row(3, 0), "kaN");
  EXPECT_EQ(s.cursor_row(), 1);
  EXPECT_EQ(s.cursor_column(), 0);
}

TEST(ReadLine, BackspaceRemovesFromLineAndScreen) {
  MemoryScreen s = WithWindow();
  s.type("kaX");
  s.press(kKeyBackspace);
  s.type("N");
  s.press(kKeyBackspace);
  s.press(kKeyBackspace);
  s.press(kKeyBackspace);
  s.press(kKeyBackspace);  // nothing left to remove
  s.type("ok\n");
  EXPECT_EQ(read_line(s), "ok");
  EXPECT_EQ(s.window_row(3, 0), "ok");
}

TEST(ReadLine, BackspaceFollowsEchoThatWrappedAndScrolled) {
  MemoryScreen s = WithWindow(4, 7);  // 2 rows of 5
  s.set_cursor(1, 0);
  s.type("abcdefg");
  s.press(kKeyBackspace);
  s.press(kKeyBackspace);
  s.press(kKeyBackspace);
  s.type("X\n");
  EXPECT_EQ(read_line(s), "abcdX");
}

TEST(ReadLine, KeepsAtMost127CharactersAndIgnoresOtherKeys) {
  MemoryScreen s = WithWindow(25, 80);
  s.type(std::string(130, 'a'));
  s.press(kKeyUp);
  s.press(kKeyEscape);
  s.type("\x01\n");
  EXPECT_EQ(read_line(s), std::string(127, 'a'));
}

TEST(ReadLine, EndOfKeysBeforeEnterThrows) {
  MemoryScreen s = WithWindow();
  s.type("abc");
  EXPECT_THROW(read_line(s), EndOfInput);
}

}  // namespace
}  // namespace tamil
