#include <gtest/gtest.h>

#include <string>

#include "analyser/verbs/verbs.h"
#include "verb_lexicon.h"

namespace tamil {
namespace {

struct FiniteCase {
  const char* stem;
  const char* tag;  // "" when the analysis fails
  const char* root;
};

void expect_finite(const Lexicon& lex, const FiniteCase& c) {
  auto r = analyse_finite(lex, c.stem);
  if (*c.tag == '\0') {
    EXPECT_FALSE(r) << c.stem << " gave " << r->tag << " " << r->root;
    return;
  }
  ASSERT_TRUE(r) << c.stem;
  EXPECT_EQ(r->tag, c.tag) << c.stem;
  EXPECT_EQ(r->root, c.root) << c.stem;
}

TEST(AnalyseFinite, WorkedExamplesAndRuleOrder) {
  auto lex = testing::make_lexicon({
      {"cey", "tr", "1"}, {"vaa", "intr", "2d"}, {"col", "tr", "3a"}, {"viTu", "tr", "4"},
      {"iru", "intr", "2"}, {"paTu", "intr", "4"}, {"ooTu", "noun", "atu"},
      {"viiTu", "noun", "atu"},
  });
  constexpr FiniteCase kCases[] = {
      {"ceykiR", "pr", "cey"},                    // ceykiRaan
      {"vandt", "pa", "vaa"},                     // vandtaan
      {"ceyv", "fut", "cey"},                     // ceyvaan: not the past stem
      {"ceyyamaaTT", "fut_hneg", "cey"},          // ceyyamaaTTaan
      {"ceyyaat", "pol.imp.neg", "cey"},          // ceyyaatiirkaL
      {"colliviTT", "pa_compl", "col"},           // colliviTTeen
      {"ceyyappaTT", "pa_pass", "cey"},
      {"ceytirukkiR", "pr_perf", "cey"},
      {"irundt", "pa", "iru"},                    // "iru" by accident: no auxiliary
      {"ooTiy", "pa", "ooTu"},                    // rule 5: any category
      {"viiT", "pa", "viiTu"},                    // rule 7: any category
      {"coll", "pa", "col"},                      // rule 8
      {"viTTuviTT", "pa_compl", "viTu"},          // rule 1 of the auxiliaries
      {"colliviTTuviTT", "", ""},                 // ... whose rest then fails
      {"varuv", "fut", "vaa"},
      {"", "", ""},
      {"xyz", "", ""},
      {"colliviTx", "", ""},                      // auxiliary rest fails, whole stem fails
  };
  for (const FiniteCase& c : kCases) expect_finite(*lex, c);
}

TEST(AnalyseFinite, AuxiliaryRootIsDiscardedAndFailureFallsBackToTheWholeStem) {
  // "paTT" after "ppaT" is the past of "paTu"; without "paTu" in the lexicon
  // root_from_stem still proposes it (rule 5) but no class builds "paTT".
  auto no_paTu = testing::make_lexicon({{"cey", "tr", "1"}});
  expect_finite(*no_paTu, {"ceyyappaTT", "", ""});
  // The auxiliary rest is analysed like a plain stem: its tense comes first.
  auto lex = testing::verb_lexicon();
  expect_finite(*lex, {"colliviTuv", "fut_compl", "col"});
  expect_finite(*lex, {"ceyyappaTuv", "fut_pass", "cey"});
  expect_finite(*lex, {"keeTTukkoNTirukkiR", "pr_prog", "keeL"});
}

TEST(FiniteTense, ReadsTheAuxiliaryItself) {
  auto lex = testing::verb_lexicon();
  auto t = finite_tense(*lex, "viTT");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->tag, "pa");
  EXPECT_EQ(t->root, "viTu");
  EXPECT_FALSE(finite_tense(*lex, "colliviTT"));  // no auxiliary split here
}

}  // namespace
}  // namespace tamil
