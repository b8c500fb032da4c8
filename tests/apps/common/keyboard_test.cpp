#include "apps/common/keyboard.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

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


// Keys for the line editor: a character of `script` is typed as it is,
// except these stand-ins for named keys.
std::vector<Key> EditKeys(std::string_view script) {
  std::vector<Key> keys;
  for (char c : script) {
    switch (c) {
      case '<': keys.push_back(kKeyLeft); break;
      case '>': keys.push_back(kKeyRight); break;
      case '{': keys.push_back(kKeyHome); break;
      case '}': keys.push_back(kKeyEnd); break;
      case '#': keys.push_back(kKeyBackspace); break;
      case '~': keys.push_back(kKeyDelete); break;
      case '^': keys.push_back(kKeyUp); break;
      case '_': keys.push_back(kKeyDown); break;
      case '|': keys.push_back(kKeyEnter); break;
      default: keys.push_back(static_cast<unsigned char>(c));
    }
  }
  return keys;
}

struct EditCase {
  const char* keys;      // lines typed in one run, each ended by '|'
  const char* expected;  // the last line read
};

TEST(EditLine, EditsAnywhereInTheLineAndStepsThroughHistory) {
  const EditCase cases[] = {
      {"kaN|", "kaN"},
      {"kN<a|", "kaN"},                   // insert before the cursor
      {"kaXN<#|", "kaN"},                 // Backspace before the cursor
      {"kaXN<<~|", "kaN"},                // Delete under the cursor
      {"aN{k}X#|", "kaN"},                // Home, End
      {"ab<<<<<c>>>>>d|", "cabd"},        // moves stop at the ends
      {"ab#####c|", "c"},                 // Backspace stops at the start
      {"ab~~|", "ab"},                    // Delete at the end does nothing
      {"kaN|maram|^|", "maram"},          // Up: the newest line
      {"kaN|maram|^^|", "kaN"},           // and the one before
      {"kaN|maram|^^^^|", "kaN"},         // the oldest stays
      {"kaN|maram|^^_|", "maram"},        // Down again
      {"kaN|paa^_|", "paa"},              // the line being typed comes back
      {"kaN|^ paa|", "kaN paa"},          // a recalled line can be edited
      {"kaN|||^|", "kaN"},                // empty lines are not kept
  };
  for (const EditCase& c : cases) {
    MemoryScreen s = WithWindow(5, 20);
    for (Key k : EditKeys(c.keys)) s.press(k);
    LineHistory history;
    TypedLine got;
    while (s.pending_keys() > 0) got = edit_tamil_line(s, history);
    EXPECT_EQ(got.line, c.expected) << c.keys;
  }
}

TEST(EditLine, LongLineScrollsWithinItsRow) {
  MemoryScreen s = WithWindow(6, 12);  // 4 rows of 10; the line may use 9
  s.set_cursor(2, 0);
  LineHistory history;
  s.type("abcdefghijklmnop");
  EXPECT_THROW(edit_tamil_line(s, history), EndOfInput);
  EXPECT_EQ(s.window_row(3, 2), "ijklmnop");  // the end, with the cursor after it
  EXPECT_EQ(s.window_row(3, 3), "");          // nothing wrapped to the next row
  EXPECT_EQ(s.cursor_row(), 2);
  EXPECT_EQ(s.cursor_column(), 8);
  for (Key k : EditKeys("{")) s.press(k);
  EXPECT_THROW(edit_tamil_line(s, history), EndOfInput);

  MemoryScreen t = WithWindow(6, 12);
  t.set_cursor(2, 0);
  for (Key k : EditKeys("abcdefghijklmnop{X|")) t.press(k);
  EXPECT_EQ(edit_tamil_line(t, history).line, "Xabcdefghijklmnop");
  EXPECT_EQ(t.window_row(3, 2), "Xabcdefgh");  // shown from its start
  EXPECT_EQ(t.cursor_row(), 3);
  EXPECT_EQ(t.cursor_column(), 0);
}

TEST(EditLine, TamilLettersAreNeverCutAtTheRowEdge) {
  MemoryScreen s = WithWindow(5, 8);  // the line may use 5 columns
  LineHistory history;
  s.type_unicode("கொக்கொக்கொ\n");  // each கொ is three glyph bytes
  const TypedLine got = edit_tamil_line(s, history);
  EXPECT_EQ(got.line, "kokkokko");
  const std::string row = s.window_row(3, 0);
  EXPECT_EQ(row, *toscript("kok"));  // the next கொ would not fit whole
}
}  // namespace
}  // namespace tamil
