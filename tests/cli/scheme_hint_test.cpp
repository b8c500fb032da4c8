// tamil analyse: a line typed in another romanization draws one hint on
// standard error; the analyses are written as always.
#include <gtest/gtest.h>

#include <string>

#include "support/support.h"

namespace tamil::test {
namespace {

RunResult analyse(const std::string& input, const std::string& jobs = "1",
                  const std::string& format = "record") {
  RunOptions o;
  o.input = input;
  return run_program({built_program("tamil"), "analyse", "--jobs", jobs, "--format", format,
                      "--dict", std::string(TAMIL_SOURCE_DIR) + "/data/words.dat"},
                     o);
}

TEST(SchemeHint, SaidOnceForALineInAnotherRomanization) {
  RunResult r = analyse("ndaan viiTTukkup pooneen\nnaan veettukku poogireen\nnAn vITTukku pOnEn\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), R"([["nom","ndaan"],["dat","viiTu","noun"],["pa","poo","1sg"]])");
  EXPECT_TRUE(r.err.starts_with("tamil analyse: line 2: most words were not recognised; the line "
                                "looks typed with chat spelling"))
      << r.err;
  EXPECT_NE(r.err.find("README.md"), std::string::npos);
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one hint a run: " << r.err;
}

// With threads the hint still names the first line that draws it, though
// the threads given later lines, all of which draw it, finish them first.
TEST(SchemeHint, ThreadsNameTheSameLineAsOne) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "ndaan viiTTukkup pooneen\n";
  for (int i = 0; i < 20000; ++i) text += "naan veettukku poogireen\n";
  for (const char* format : {"record", "conllu"}) {
    const std::string one = analyse(text, "1", format).err;
    ASSERT_TRUE(one.starts_with("tamil analyse: line 2001: ")) << one;
    for (const char* jobs : {"2", "8"}) EXPECT_EQ(analyse(text, jobs, format).err, one) << jobs;
  }
}

TEST(SchemeHint, NoneForTheToolkitsOwnSpelling) {
  EXPECT_EQ(analyse("ndaan viiTTukkup pooneen\nkamalaa colliviTTaaL.\n").err, "");
  EXPECT_NE(analyse("nAn vITTukku pOnEn\n").err.find("looks typed with capital vowels"),
            std::string::npos);
}

}  // namespace
}  // namespace tamil::test
