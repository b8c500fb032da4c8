// build_dictionary as a program: the file it replaces. A device or folder
// named as WORDS_DAT is refused; a symbolic link is written through.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "support/support.h"

namespace tamil {
namespace {

// All the tests run the program on the source tree's own data/lexicon, so they differ only in what
// stands at words_dat beforehand.
test::RunResult build(const std::string& words_dat) {
  return test::run_program({test::built_program("build_dictionary"),
                            std::string(TAMIL_SOURCE_DIR) + "/data/lexicon", words_dat});
}

TEST(BuildDictionaryProgram, DeviceNodeIsRefusedAndStaysADevice) {
  test::TempDir dir;
  const std::string node = dir.file("words.dat");
  // A private node in the test's own folder (the numbers of /dev/null).
  if (::mknod(node.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) != 0) {
    // Making a character device needs privileges that an ordinary user lacks, so the test is
    // skipped there instead of failing.
    GTEST_SKIP() << "mknod: " << std::strerror(errno) << " (needs root)";
  }
  const test::RunResult r = build(node);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("build_dictionary: " + node + ": cannot write: not a regular file"),
            std::string::npos)
      << r.err;
  struct stat st;
  // lstat is asked after the run because a refusal alone would not show that the node was left in
  // place. A regular file put there instead would fail S_ISCHR.
  ASSERT_EQ(::lstat(node.c_str(), &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST(BuildDictionaryProgram, FolderIsRefused) {
  test::TempDir dir;
  ASSERT_EQ(::mkdir(dir.file("words.dat").c_str(), 0700), 0);
  const test::RunResult r = build(dir.file("words.dat"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(dir.file("words.dat") + ": cannot write: Is a directory"), std::string::npos)
      << r.err;
}

TEST(BuildDictionaryProgram, SymbolicLinkIsWrittenThrough) {
  test::TempDir dir;
  ASSERT_EQ(::mkdir(dir.file("shared").c_str(), 0700), 0);
  dir.write("shared/words.dat", "word(\"old\",\"noun\",\"atu\")\r\n");
  // A relative link target is resolved from the folder that holds the link, so this leads to
  // shared/words.dat inside the temporary folder whatever the working directory is.
  ASSERT_EQ(::symlink("shared/words.dat", dir.file("words.dat").c_str()), 0);
  const test::RunResult r = build(dir.file("words.dat"));
  ASSERT_EQ(r.status, 0) << r.err;
  struct stat st;
  // lstat describes the link itself. stat would follow it and report the regular file behind it.
  ASSERT_EQ(::lstat(dir.file("words.dat").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced by a file";
  // Comparing the whole file shows that the old record is gone, but it also makes this test depend
  // on data/words.dat being up to date with data/lexicon.
  EXPECT_EQ(dir.read("shared/words.dat"),
            test::read_file(std::string(TAMIL_SOURCE_DIR) + "/data/words.dat"));
}

}  // namespace
}  // namespace tamil
