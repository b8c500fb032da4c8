#include <gtest/gtest.h>

#include <string>

#include "analyser/verbs/verbs.h"
#include "rule_fields.h"
#include "verb_lexicon.h"

namespace tamil {
namespace {

using test::kFails;

TEST(AuxiliarySplit, RulesInOrder) {
  auto lex = testing::verb_lexicon();
  // [main verb root, rest, auxiliary suffix]
  const test::RuleCase kCases[] = {
      {{"colliviTT"}, {{"col", "viTT", "_compl"}}},
      {{"ceyyappaTT"}, {{"cey", "paTT", "_pass"}}},
      {{"ceytirukkiR"}, {{"cey", "irukkiR", "_perf"}}},
      {{"pooyiru"}, {{"poo", "iru", "_perf"}}},                      // "y" restored as "y"
      {{"keeTTukkoNTirukkiR"}, {{"keeL", "irukkiR", "_prog"}}},      // sandhi "k" dropped
      {{"keeTTukkoNTeeyirukkiR"}, {{"keeL", "irukkiR", "_prog"}}},
      {{"collikkoNTirundt"}, {{"col", "irundt", "_prog"}}},          // never "_refl"
      {{"colliTkoNTiru"}, {{"col", "iru", "_prog"}}},
      {{"ceytukkoNT"}, {{"cey", "koNT", "_refl"}}},
      {{"ceytukkoL"}, {{"cey", "koL", "_refl"}}},
      {{"viTTuviTT"}, {{"viTu", "viTT", "_compl"}}},
      // The first five characters go wherever "viTTuviT" stands.
      {{"ceytuviTTuviTT"}, {{"viTu", "viTTuviTT", "_compl"}}},
      // "ppaT" is tried first; its front is no infinitive, so "viT" takes over.
      {{"colliviTTuppaTT"}, {{"col", "viTTuppaTT", "_compl"}}},
      // Forms of "iru" itself and fronts in "T" give no perfect.
      {{"irundt"}, kFails},
      {{"irukkiR"}, kFails},
      {{"ceyTirukkiR"}, kFails},
      // A key whose front is no participle.
      {{"xyzviTT"}, kFails},
      {{"paTitt"}, kFails},
  };
  test::check_rule_cases(
      kCases, [&](const test::Fields& in) { return test::fields(auxiliary_split(*lex, in[0])); });
}

}  // namespace
}  // namespace tamil
