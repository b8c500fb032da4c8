// tamil analyse: a line typed in another romanization draws one hint on
// standard error; the analyses are written as always.
#include <gtest/gtest.h>

#include <string>

#include "support/support.h"

namespace tamil::test {
namespace {

RunResult analyse(const std::string& input) {
  RunOptions o;
  o.input = input;
  return run_program({built_program("tamil"), "analyse", "--dict",
                      std::string(TAMIL_SOURCE_DIR) + "/data/words.dat"},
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

TEST(SchemeHint, NoneForTheToolkitsOwnSpelling) {
  EXPECT_EQ(analyse("ndaan viiTTukkup pooneen\nkamalaa colliviTTaaL.\n").err, "");
  EXPECT_NE(analyse("nAn vITTukku pOnEn\n").err.find("looks typed with capital vowels"),
            std::string::npos);
}

}  // namespace
}  // namespace tamil::test
