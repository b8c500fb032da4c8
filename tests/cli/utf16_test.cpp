// The filters refuse UTF-16 input with a message that says how to convert
// it, exit status 1, and go on with the next file.
#include <gtest/gtest.h>

#include <string>

#include "support/support.h"

namespace tamil {
namespace {

// "kaN\n" in UTF-16, with and without a byte order mark.
const std::string kLittleEndian("\xFF\xFEk\0a\0N\0\n\0", 10);
const std::string kBigEndian("\xFE\xFF\0k\0a\0N\0\n", 10);
const std::string kNoMark("k\0a\0N\0\n\0", 8);

TEST(Utf16Input, RefusedByEveryTextFilter) {
  test::TempDir dir;
  dir.write("words.dat", "word(\"kaN\",\"noun\",\"atu\")\r\n");
  const std::string good = dir.write("good.txt", "kaN\n");
  for (const char* command : {"analyse", "romanize", "unicode", "toscript"}) {
    for (const std::string* input : {&kLittleEndian, &kBigEndian, &kNoMark}) {
      const std::string bad = dir.write("bad.txt", *input);
      const test::RunResult r = test::run_program(
          {test::built_program("tamil"), command, bad, good}, {.cwd = dir.path()});
      SCOPED_TRACE(command);
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, "tamil " + std::string(command) + ": " + bad +
                           ": cannot read: the text is UTF-16, not UTF-8; convert it with: "
                           "iconv -f UTF-16 -t UTF-8 " + bad + " > " + bad + ".utf8\n");
      EXPECT_NE(r.out, "") << "the next file is still converted";
    }
    // On standard input the command names a FILE to convert.
    const test::RunResult r = test::run_program({test::built_program("tamil"), command},
                                                {.input = kLittleEndian, .cwd = dir.path()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("standard input: cannot read: the text is UTF-16"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("iconv -f UTF-16 -t UTF-8 FILE > FILE.utf8"), std::string::npos);
  }
}

TEST(Utf16Input, DecodeReadsCodePageBytesAsTheyAre) {
  // Glyph bytes are not text of ours: FF FE is two glyph pieces there.
  const test::RunResult r =
      test::run_program({test::built_program("tamil"), "decode"}, {.input = kLittleEndian});
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
}  // namespace tamil
