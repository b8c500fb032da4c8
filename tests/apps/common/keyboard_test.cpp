#include "apps/common/keyboard.h"

#include <gtest/gtest.h>

#include "apps/common/memory_screen.h"
#include "script/thamizh.h"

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

TEST(ReadLine, PlainLineIgnoresUnicodeCharacters) {
  MemoryScreen s = WithWindow();
  s.type_unicode("கaண\n");
  EXPECT_EQ(read_line(s), "a");
}

// Tamil typed in Unicode comes back romanized and is echoed as Tamil
// letters (glyph bytes); romanized typing is kept byte for byte.
TEST(ReadLine, TamilScriptLineIsRomanized) {
  const std::string kan = *toscript("kaN");
  struct Case {
    const char* keys;  // UTF-8; "<" is Backspace
    const char* line;
    std::string echo;
  };
  const Case cases[] = {
      {"கண்", "kaN", kan},
      {"kaN கண்", "kaN kaN", "kaN " + kan},
      {"colliviTTeen", "colliviTTeen", "colliviTTeen"},
      {"12.5e3x ,;", "12.5e3x ,;", "12.5e3x ,;"},
      {"கண்<", "kaNa", *toscript("kaNa")},
      {"கா<<", "", ""},
      // Nothing that is not a Tamil letter, or that does not romanize
      // (a sign with no letter before it, a Tamil digit), is taken.
      {"ா௧éக", "ka", *toscript("ka")},
      {"கொள்", "koL", *toscript("koL")},
  };
  for (const Case& c : cases) {
    MemoryScreen s = WithWindow(6, 40);
    for (std::string_view k = c.keys; !k.empty();) {
      if (k.front() == '<') {
        s.press(kKeyBackspace);
        k.remove_prefix(1);
        continue;
      }
      const std::size_t end = std::min(k.find('<'), k.size());
      s.type_unicode(k.substr(0, end));
      k.remove_prefix(end);
    }
    s.type("\n");
    EXPECT_EQ(read_tamil_line(s).line, c.line) << c.keys;
    EXPECT_EQ(s.window_row(3, 0), c.echo) << c.keys;
    EXPECT_EQ(s.window_row(3, 1), "") << c.keys;
    EXPECT_EQ(s.cursor_row(), 1) << c.keys;
  }
}

TEST(ReadLine, TamilScriptLineKeepsWhatWasTyped) {
  MemoryScreen s = WithWindow();
  s.type_unicode("\u0b85 a\n");
  const TypedLine typed = read_tamil_line(s);
  EXPECT_EQ(typed.typed, "\u0b85 a");
  EXPECT_EQ(typed.line, "a a");
}

TEST(ReadLine, TamilScriptLineKeepsTheLimitsOfWhatIsTyped) {
  // The line handed on holds at most 127 bytes...
  MemoryScreen s = WithWindow(25, 80);
  for (int i = 0; i < 70; ++i) s.type_unicode("க");
  s.type("\n");
  std::string ka;
  for (int i = 0; i < 63; ++i) ka += "ka";
  EXPECT_EQ(read_tamil_line(s).line, ka);

  // ...and at most 127 characters are typed.
  MemoryScreen t = WithWindow(25, 80);
  for (int i = 0; i < 70; ++i) t.type_unicode("க்");
  t.type("\n");
  EXPECT_EQ(read_tamil_line(t).line, std::string(63, 'k') + "ka");

  MemoryScreen u = WithWindow(25, 80);
  u.type(std::string(127, 'a'));
  u.type_unicode("க்\n");
  EXPECT_EQ(read_tamil_line(u).line, std::string(127, 'a'));
}

TEST(ReadLine, TamilScriptEchoRedrawnAfterItWrappedAndScrolled) {
  MemoryScreen s = WithWindow(4, 12);  // 2 rows of 10
  s.set_cursor(1, 0);
  s.type("abcdefgh");
  s.type_unicode("கண்");  // wraps to a new row and scrolls
  s.press(kKeyBackspace);
  s.press(kKeyBackspace);
  s.press(kKeyBackspace);
  s.type("X\n");
  EXPECT_EQ(read_tamil_line(s).line, "abcdefghX");
  EXPECT_EQ(s.window_row(3, 0), "abcdefghX");
  EXPECT_EQ(s.window_row(3, 1), "");
}

}  // namespace
}  // namespace tamil
