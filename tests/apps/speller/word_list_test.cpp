/*
 * Runs read_word_list and ErrorFile against real files and devices. The reading tests put bytes on
 * disk and compare the returned lines, while the error file tests go through create, write_line
 * and close, looking at the disk between calls. Failures are compared by their full message text,
 * so a change of wording breaks these tests.
 */
#include "apps/speller/word_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "speller_fixture.h"

namespace tamil::speller {
namespace {

using WordListTest = SpellerTest;

TEST_F(WordListTest, SplitsLinesAndDropsCarriageReturns) {
  // A line feed ends a line rather than separating two: "\n" gives one empty line, an empty file
  // none. Carriage returns go wherever they stand, so "ka\rN" reads as kaN.
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"\n", {""}},
      {"kaN", {"kaN"}},
      {"kaN\r\nmaram\r\n", {"kaN", "maram"}},
      {"kaN\n\nmaram", {"kaN", "", "maram"}},
      {"ka\rN\n\r\n", {"kaN", ""}},
  };
  for (const Case& c : cases) {
    put("w.dat", c.bytes);
    // The stale entry shows that reading replaces the vector's contents instead of appending to
    // them.
    std::vector<std::string> lines{"stale"};
    Status s = read_word_list("w.dat", &lines);
    ASSERT_TRUE(s.ok()) << s.message();
    EXPECT_EQ(lines, c.lines) << testing::PrintToString(c.bytes);
  }
}

TEST_F(WordListTest, ReadFailuresNameTheFile) {
  std::vector<std::string> lines;
  Status missing = read_word_list("absent.dat", &lines);
  EXPECT_FALSE(missing.ok());
  EXPECT_EQ(missing.message(), "absent.dat: cannot open: No such file or directory");
  EXPECT_FALSE(file_exists("absent.dat"));
  EXPECT_FALSE(file_exists(""));

  std::filesystem::create_directory("adir");
  EXPECT_TRUE(file_exists("adir"));
  Status dir = read_word_list("adir", &lines);
  EXPECT_FALSE(dir.ok());
  EXPECT_EQ(dir.message(), "adir: cannot read: Is a directory");
}

TEST_F(WordListTest, Utf16ListIsRefused) {
  // The length is given because a plain literal would end at the first zero byte. No byte order
  // mark is present, so the refusal cannot depend on one.
  put("u16.dat", std::string("k\0a\0N\0\r\0\n\0", 10));
  std::vector<std::string> lines{"stale"};
  Status s = read_word_list("u16.dat", &lines);
  EXPECT_EQ(s.kind(), Status::Kind::kEncoding);
  EXPECT_EQ(s.message(), "u16.dat: cannot read: the text is UTF-16, not UTF-8; convert it with: "
                         "iconv -f UTF-16 -t UTF-8 u16.dat > u16.dat.utf8");
  EXPECT_TRUE(lines.empty());
}

TEST_F(WordListTest, ErrorFileLinesAreOnDiskAsSoonAsWritten) {
  put("error.dat", "old\r\n");
  ErrorFile f;
  ASSERT_TRUE(f.create("error.dat").ok());
  // Creating the file empties an existing one at once, before any line is written.
  EXPECT_EQ(slurp("error.dat"), "");
  ASSERT_TRUE(f.write_line("paaku", "paakku").ok());
  EXPECT_EQ(slurp("error.dat"), "paaku,paakku\r\n");
  ASSERT_TRUE(f.write_line("kuTTai", "").ok());
  EXPECT_EQ(slurp("error.dat"), "paaku,paakku\r\nkuTTai,\r\n");
  EXPECT_TRUE(f.close().ok());
  EXPECT_FALSE(f.write_line("a", "b").ok());
  EXPECT_TRUE(f.close().ok());
}

// A device named as the error file is not locked: spellers in other
// folders (or tests run side by side) may all point theirs at /dev/null.
TEST_F(WordListTest, ErrorFileOnADeviceIsNotLockedAgainstOthers) {
  ErrorFile a, b;
  ASSERT_TRUE(a.create("/dev/null").ok());
  Status s = b.create("/dev/null");
  EXPECT_TRUE(s.ok()) << s.message();
  EXPECT_TRUE(a.write_line("paaku", "paakku").ok());
}

TEST_F(WordListTest, ErrorFileWriteFailureIsReported) {
  ErrorFile f;
  // /dev/full opens normally and fails on writing, so write_line itself has to report the error
  // instead of leaving it to close.
  ASSERT_TRUE(f.create("/dev/full").ok());
  Status s = f.write_line("paaku", "paaku");
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(s.message(), "/dev/full: cannot write: No space left on device");
}

}  // namespace
}  // namespace tamil::speller
