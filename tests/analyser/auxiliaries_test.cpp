#include <gtest/gtest.h>

#include <string>

#include "analyser/verbs/verbs.h"
#include "verb_lexicon.h"

namespace tamil {
namespace {

struct SplitCase {
  const char* form;
  const char* root;  // "" when the split fails
  const char* rest;
  const char* suffix;
};

TEST(AuxiliarySplit, RulesInOrder) {
  auto lex = testing::verb_lexicon();
  constexpr SplitCase kCases[] = {
      {"colliviTT", "col", "viTT", "_compl"},
      {"ceyyappaTT", "cey", "paTT", "_pass"},
      {"ceytirukkiR", "cey", "irukkiR", "_perf"},
      {"pooyiru", "poo", "iru", "_perf"},                      // "y" restored as "y"
      {"keeTTukkoNTirukkiR", "keeL", "irukkiR", "_prog"},      // sandhi "k" dropped
      {"keeTTukkoNTeeyirukkiR", "keeL", "irukkiR", "_prog"},
      {"collikkoNTirundt", "col", "irundt", "_prog"},          // never "_refl"
      {"colliTkoNTiru", "col", "iru", "_prog"},
      {"ceytukkoNT", "cey", "koNT", "_refl"},
      {"ceytukkoL", "cey", "koL", "_refl"},
      {"viTTuviTT", "viTu", "viTT", "_compl"},
      // The first five characters go wherever "viTTuviT" stands.
      {"ceytuviTTuviTT", "viTu", "viTTuviTT", "_compl"},
      // "ppaT" is tried first; its front is no infinitive, so "viT" takes over.
      {"colliviTTuppaTT", "col", "viTTuppaTT", "_compl"},
      // Forms of "iru" itself and fronts in "T" give no perfect.
      {"irundt", "", "", ""},
      {"irukkiR", "", "", ""},
      {"ceyTirukkiR", "", "", ""},
      // A key whose front is no participle.
      {"xyzviTT", "", "", ""},
      {"paTitt", "", "", ""},
  };
  for (const SplitCase& c : kCases) {
    auto split = auxiliary_split(*lex, c.form);
    if (*c.root == '\0') {
      EXPECT_FALSE(split) << c.form << " gave " << split->root << " " << split->rest;
      continue;
    }
    ASSERT_TRUE(split) << c.form;
    EXPECT_EQ(split->root, c.root) << c.form;
    EXPECT_EQ(split->rest, c.rest) << c.form;
    EXPECT_EQ(split->suffix, c.suffix) << c.form;
  }
}

}  // namespace
}  // namespace tamil
