/*
 * Checks the text viewer on a scripted screen: keys are queued first, the viewer runs until it
 * reads Esc, and the rows left in the window are then compared. The cases cover paging, sideways
 * shifts, cuts at the right edge and the reading of files, including those that cannot be read.
 * Since the keys are consumed in order, each call of the viewer needs its own Esc in the queue.
 */
#include "apps/common/viewer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "apps/common/memory_screen.h"

namespace tamil {
namespace {

MemoryScreen Viewer() {
  MemoryScreen s;
  s.create_window({4, 0x1B, 0x7C, "V", 0, 0, 5, 12});  // 3 rows of 10
  return s;
}

// Six lines in three rows leave the fourth line as the lowest possible top, so the extra Page Down
// still shows l4 to l6.
TEST(ViewText, PagesAndScrollsAndLeavesOnEscape) {
  MemoryScreen s = Viewer();
  s.press(kKeyDown);
  s.press(kKeyPageDown);
  s.press(kKeyPageDown);  // stops at the last page
  s.press(kKeyEscape);
  s.type("x");  // not read: Esc leaves first
  view_text(s, "l1\nl2\nl3\nl4\nl5\nl6\n");
  EXPECT_EQ(s.pending_keys(), 1u);
  EXPECT_EQ(s.window_row(4, 0), "l4");
  EXPECT_EQ(s.window_row(4, 2), "l6");
}

TEST(ViewText, LongLinesAreCutNotWrappedAndShiftSideways) {
  MemoryScreen s = Viewer();
  s.press(kKeyEscape);
  view_text(s, "0123456789abcdef\nz");
  EXPECT_EQ(s.window_row(4, 0), "0123456789");
  EXPECT_EQ(s.window_row(4, 1), "z");
  s.press(kKeyRight);
  s.press(kKeyEscape);
  view_text(s, "0123456789abcdef\nz");
  // Sixteen characters in ten columns allow a shift of at most 6, which one Right already reaches.
  EXPECT_EQ(s.window_row(4, 0), "6789abcdef");  // no further than the end
}

TEST(ViewText, CutNeverSplitsASyllable) {
  MemoryScreen s = Viewer();
  s.press(kKeyEscape);
  view_text(s, "abcdefghi\xC7\xC8\x97");  // kai does not fit in the last cell
  EXPECT_EQ(s.window_row(4, 0), "abcdefghi");
}

TEST(ViewFile, DropsCarriageReturnsAndNamesUnreadableFile) {
  const std::string path = testing::TempDir() + "viewer_test.txt";
  std::ofstream(path, std::ios::binary) << "one\r\ntwo\r\n";
  std::string text;
  ASSERT_TRUE(read_text_file(path, text).ok());
  EXPECT_EQ(text, "one\ntwo\n");
  std::remove(path.c_str());

  MemoryScreen s;
  s.create_window({4, 0x1B, 0x7C, "V", 0, 0, 5, 80});
  s.press(kKeyEscape);
  // The file was removed above, so the error text itself becomes the content of the window.
  view_file(s, path);
  EXPECT_EQ(s.window_row(4, 0), path + ": cannot open: No such file or directory");
}

TEST(ViewFile, DirectoryIsNamedNotThrown) {
  const std::string path = testing::TempDir() + "viewer_test_dir";
  std::filesystem::create_directories(path);
  std::string text;
  base::Status s;
  EXPECT_NO_THROW(s = read_text_file(path, text));
  EXPECT_EQ(s.message(), path + ": cannot read: Is a directory");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace tamil
