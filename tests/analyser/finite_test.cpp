#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <string>

#include "analyser/verbs/verbs.h"
#include "rule_fields.h"
#include "verb_lexicon.h"

namespace tamil {
namespace {

using test::kFails;
using test::RuleCase;

// [tense tag, root] of a finite stem.
void check_finite(const Lexicon& lex, std::span<const RuleCase> cases) {
  test::check_rule_cases(
      cases, [&](const test::Fields& in) { return test::fields(analyse_finite(lex, in[0])); });
}
void check_finite(const Lexicon& lex, std::initializer_list<RuleCase> cases) {
  check_finite(lex, std::span<const RuleCase>(cases.begin(), cases.size()));
}

TEST(AnalyseFinite, WorkedExamplesAndRuleOrder) {
  auto lex = testing::make_lexicon({
      {"cey", "tr", "1"}, {"vaa", "intr", "2d"}, {"col", "tr", "3a"}, {"viTu", "tr", "4"},
      {"iru", "intr", "2"}, {"paTu", "intr", "4"}, {"ooTu", "noun", "atu"},
      {"viiTu", "noun", "atu"},
  });
  const RuleCase kCases[] = {
      {{"ceykiR"}, {{"pr", "cey"}}},                    // ceykiRaan
      {{"vandt"}, {{"pa", "vaa"}}},                     // vandtaan
      {{"ceyv"}, {{"fut", "cey"}}},                     // ceyvaan: not the past stem
      {{"ceyyamaaTT"}, {{"fut_hneg", "cey"}}},          // ceyyamaaTTaan
      {{"ceyyaat"}, {{"pol.imp.neg", "cey"}}},          // ceyyaatiirkaL
      {{"colliviTT"}, {{"pa_compl", "col"}}},           // colliviTTeen
      {{"ceyyappaTT"}, {{"pa_pass", "cey"}}},
      {{"ceytirukkiR"}, {{"pr_perf", "cey"}}},
      {{"irundt"}, {{"pa", "iru"}}},                    // "iru" by accident: no auxiliary
      {{"ooTiy"}, {{"pa", "ooTu"}}},                    // rule 5: any category
      {{"viiT"}, {{"pa", "viiTu"}}},                    // rule 7: any category
      {{"coll"}, {{"pa", "col"}}},                      // rule 8
      {{"viTTuviTT"}, {{"pa_compl", "viTu"}}},          // rule 1 of the auxiliaries
      {{"colliviTTuviTT"}, kFails},                 // ... whose rest then fails
      {{"varuv"}, {{"fut", "vaa"}}},
      {{""}, kFails},
      {{"xyz"}, kFails},
      {{"colliviTx"}, kFails},                      // auxiliary rest fails, whole stem fails
  };
  check_finite(*lex, kCases);
}

TEST(AnalyseFinite, AuxiliaryRootIsDiscardedAndFailureFallsBackToTheWholeStem) {
  // "paTT" after "ppaT" is the past of "paTu"; without "paTu" in the lexicon
  // root_from_stem still proposes it (rule 5) but no class builds "paTT".
  auto no_paTu = testing::make_lexicon({{"cey", "tr", "1"}});
  check_finite(*no_paTu, {{{"ceyyappaTT"}, kFails}});
  // The auxiliary rest is analysed like a plain stem: its tense comes first.
  auto lex = testing::verb_lexicon();
  check_finite(*lex, {{{"colliviTuv"}, {{"fut_compl", "col"}}}});
  check_finite(*lex, {{{"ceyyappaTuv"}, {{"fut_pass", "cey"}}}});
  check_finite(*lex, {{{"keeTTukkoNTirukkiR"}, {{"pr_prog", "keeL"}}}});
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
