/*
 * Exercises the file helpers on real files, each test in a TempDir of its own. The tests set up a
 * target, act on it, then read it back with test::read_file and use others to look for temporary
 * files left beside it. The rule behind most of them is that a target keeps its old bytes until
 * the new ones are complete, and that nothing extra remains after either success or abandonment.
 */
#include "base/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "support/support.h"

namespace tamil::base {
namespace {

namespace fs = std::filesystem;

TEST(ReadFile, ReadsEveryByte) {
  test::TempDir dir;
  // The explicit length of 6 keeps the zero byte and what follows it; got starts as "old" to show
  // that it is replaced.
  const std::string bytes("a\0b\r\n\xFF", 6);
  std::string got = "old";
  ASSERT_TRUE(read_file(dir.write("f", bytes), got).ok());
  EXPECT_EQ(got, bytes);
}

TEST(ReadFile, FailuresNameTheFileAndTheReason) {
  test::TempDir dir;
  std::string got;
  Status s = read_file(dir.file("missing"), got);
  EXPECT_TRUE(s.is_not_found());
  EXPECT_EQ(s.message(), dir.file("missing") + ": cannot open: No such file or directory");
  // On Linux a directory can be opened for reading and only the read fails, hence "cannot read"
  // and an I/O error instead of not found.
  s = read_file(dir.path(), got);
  EXPECT_EQ(s.kind(), Status::Kind::kIoError);
  EXPECT_EQ(s.message(), dir.path() + ": cannot read: Is a directory");
}

// Files other than the target in `dir` (a temporary file left behind).
std::vector<std::string> others(const test::TempDir& dir, const std::string& keep) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.path().filename() != keep) names.push_back(e.path().filename());
  return names;
}

TEST(WriteFile, CreatesAndReplacesKeepingPermissions) {
  test::TempDir dir;
  const std::string f = dir.file("out");
  ASSERT_TRUE(write_file(f, "one").ok());
  EXPECT_EQ(test::read_file(f), "one");
  // With the common umask of 022 a new file would get 0644, so 0640 reveals a replacement that did
  // not carry over the old mode.
  ASSERT_EQ(::chmod(f.c_str(), 0640), 0);
  ASSERT_TRUE(write_file(f, "two").ok());
  EXPECT_EQ(test::read_file(f), "two");
  struct stat st;
  ASSERT_EQ(::stat(f.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_TRUE(others(dir, "out").empty());
}

TEST(WriteFile, WritesThroughASymbolicLink) {
  test::TempDir dir;
  fs::create_directory(dir.file("real"));
  const std::string target = dir.write("real/data", "old");
  // The link's text is relative, so it must be resolved from the folder holding the link, not from
  // the process's current directory.
  fs::create_symlink("real/data", dir.file("link"));
  ASSERT_TRUE(write_file(dir.file("link"), "new").ok());
  EXPECT_TRUE(fs::is_symlink(dir.file("link")));
  EXPECT_EQ(test::read_file(target), "new");
  // A dangling link gets its target created.
  fs::create_symlink("real/fresh", dir.file("dangling"));
  ASSERT_TRUE(write_file(dir.file("dangling"), "x").ok());
  EXPECT_EQ(test::read_file(dir.file("real/fresh")), "x");
  EXPECT_TRUE(fs::is_symlink(dir.file("dangling")));
}

TEST(WriteFile, RefusesDirectoriesAndDevices) {
  test::TempDir dir;
  fs::create_directory(dir.file("sub"));
  Status s = write_file(dir.file("sub"), "x");
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(s.message(), dir.file("sub") + ": cannot write: Is a directory");
  EXPECT_TRUE(fs::is_directory(dir.file("sub")));
  // Plain writes to /dev/null succeed, so the refusal has to come from a check of the file type.
  // The line after the message check makes sure the device was not replaced by an ordinary file.
  s = write_file("/dev/null", "x");
  EXPECT_EQ(s.message(), "/dev/null: cannot write: not a regular file");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  s = write_file(dir.file("no/such/folder"), "x");
  EXPECT_TRUE(s.message().starts_with(dir.file("no/such/folder") + ": cannot create"))
      << s.message();
}

TEST(AtomicWriter, TargetUnchangedUntilCommitAndAfterAbandon) {
  test::TempDir dir;
  const std::string f = dir.write("out", "old");
  {
    AtomicWriter w;
    ASSERT_TRUE(w.open(f).ok());
    ASSERT_TRUE(w.write("partial").ok());
    EXPECT_EQ(test::read_file(f), "old");
    // While the writer is open, exactly one extra entry stands beside the target: the temporary
    // file holding "partial".
    EXPECT_EQ(others(dir, "out").size(), 1u);
  }  // destroyed without commit
  EXPECT_EQ(test::read_file(f), "old");
  EXPECT_TRUE(others(dir, "out").empty());

  AtomicWriter w;
  ASSERT_TRUE(w.open(f).ok());
  ASSERT_TRUE(w.write("new ").ok());
  // Writing through the raw descriptor must continue where write() stopped. If "new " were still
  // held in memory at this point, the bytes would land in the wrong order.
  ASSERT_EQ(::write(w.fd(), "bytes", 5), 5);
  ASSERT_TRUE(w.commit().ok());
  EXPECT_EQ(test::read_file(f), "new bytes");
  EXPECT_TRUE(others(dir, "out").empty());
  EXPECT_FALSE(w.commit().ok());  // nothing open any more
}

// Large outputs are sent to disk while they are written: what arrives is
// still every byte in order, and nothing replaces the target before commit.
TEST(AtomicWriter, LargeOutputWrittenBackEarly) {
  test::TempDir dir;
  const std::string f = dir.write("out", "old");
  std::string expected;
  // At least 24 MiB of ascending numbers: because the lines differ, a lost, repeated or swapped
  // block changes the comparison.
  for (int i = 0; expected.size() < (24u << 20); ++i) expected += std::to_string(i) + "\n";
  {
    AtomicWriter w;  // abandoned while its output is being flushed
    ASSERT_TRUE(w.open(f).ok());
    ASSERT_TRUE(w.write(expected).ok());
  }
  EXPECT_EQ(test::read_file(f), "old");
  EXPECT_TRUE(others(dir, "out").empty());

  AtomicWriter w;
  ASSERT_TRUE(w.open(f).ok());
  const std::size_t half = expected.size() / 2;
  ASSERT_TRUE(w.write(std::string_view(expected).substr(0, half)).ok());
  for (std::size_t at = half; at < expected.size();) {  // through fd(), as a writer would
    const std::size_t n = std::min<std::size_t>(1u << 20, expected.size() - at);
    ASSERT_EQ(::write(w.fd(), expected.data() + at, n), static_cast<ssize_t>(n));
    // The writer cannot see bytes sent straight to its descriptor, so wrote() reports them. The
    // small test above omits the call and still commits every byte, so the content does not depend
    // on it.
    w.wrote(n);
    at += n;
  }
  EXPECT_EQ(test::read_file(f), "old");
  ASSERT_TRUE(w.commit().ok());
  EXPECT_EQ(test::read_file(f), expected);
  EXPECT_TRUE(others(dir, "out").empty());
}

TEST(FileChecks, ExistsRegularSame) {
  test::TempDir dir;
  const std::string f = dir.write("f", "");
  fs::create_symlink("f", dir.file("l"));
  fs::create_hard_link(f, dir.file("h"));
  EXPECT_TRUE(exists(f));
  EXPECT_FALSE(exists(dir.file("none")));
  EXPECT_TRUE(is_regular_file(dir.file("l")));
  EXPECT_FALSE(is_regular_file(dir.path()));
  // Sameness goes by the file itself, not its name: a symbolic link, a hard link and a path with
  // "/./" all lead to f.
  EXPECT_TRUE(same_file(f, dir.file("l")));
  EXPECT_TRUE(same_file(f, dir.file("h")));
  EXPECT_TRUE(same_file(f, dir.path() + "/./f"));
  // Both files are empty, so comparing contents would wrongly call them the same.
  EXPECT_FALSE(same_file(f, dir.write("g", "")));
  // A name with no file behind it counts as different, not as an error.
  EXPECT_FALSE(same_file(f, dir.file("none")));
}

}  // namespace
}  // namespace tamil::base
