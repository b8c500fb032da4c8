// `tamil unicode` reading a pipe converts it in pieces on several threads:
// what it writes, and what it reports, are those of the same bytes read
// from a file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/support.h"

namespace {

using tamil::test::built_program;
using tamil::test::run_program;
using tamil::test::RunResult;
using tamil::test::TempDir;

// A few megabytes: lines of letters, numbers, TeX commands, CR LF, bytes
// that are not UTF-8, and letters without a Tamil form only far on.
std::string text() {
  const std::string kLines[] = {"ndaan vandtaan colliviTTeen", "12, \\par kamalaa.\r",
                                "\xff\xfe kaa zh ksha sri", "", "  paTittup poonaan"};
  std::string t;
  for (int i = 0; t.size() < (3u << 20); ++i) t += kLines[i % 5] + "\n";
  return t + "ba kaa\n  fa";
}

// Runs `tamil unicode ARGS` with `input` fed through a pipe by cat.
RunResult through_pipe(const std::string& input, const std::string& args) {
  return run_program({"/bin/sh", "-c",
                      "cat '" + input + "' | '" + built_program("tamil") + "' unicode " + args});
}

TEST(UnicodeStream, PipeGivesWhatTheFileGives) {
  TempDir dir;
  const std::string file = dir.write("text.txt", text());
  const RunResult expected = run_program({built_program("tamil"), "unicode", file});
  ASSERT_EQ(expected.status, 0);
  const std::string named = "tamil unicode: " + file + ": ";
  ASSERT_TRUE(expected.err.starts_with(named + "2 letters not converted: line ")) << expected.err;
  const std::string report = expected.err.substr(named.size());
  for (const std::string args : {"", "--jobs 3", "--strict"}) {
    SCOPED_TRACE(args);
    const RunResult r = through_pipe(file, args);
    EXPECT_EQ(r.status, args == "--strict" ? 1 : 0);
    EXPECT_TRUE(r.out == expected.out) << r.out.size() << " bytes, not " << expected.out.size();
    // On standard input the report names no file.
    EXPECT_EQ(r.err, "tamil unicode: " + report);
  }
  // A pipe among files: each converted on its own, in order.
  const std::string small = dir.write("small.txt", "kaa\n");
  const RunResult both = run_program({built_program("tamil"), "unicode", file, small});
  EXPECT_TRUE(through_pipe(file, "- '" + small + "'").out == both.out);
}

TEST(UnicodeStream, Utf16PipeRefused) {
  TempDir dir;
  std::string utf16("\xFF\xFE", 2);
  for (int i = 0; i < 200000; ++i) utf16 += std::string("k\0a\0\n\0", 6);
  const RunResult r = through_pipe(dir.write("utf16.txt", utf16), "");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("standard input: cannot read: the text is UTF-16"), std::string::npos)
      << r.err;
}

}  // namespace
