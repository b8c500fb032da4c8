#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "analyser/nouns/nouns.h"
#include "analyser/stems/stems.h"
#include "analyser/verbs/verbs.h"
#include "rule_fields.h"

namespace tamil {
namespace {

using test::kFails;
using test::RuleCase;

TEST(CaseStemToRoot, FirstMatchingRowInTableOrder) {
  Lexicon lex;
  lex.append({"maram", "noun", "atu"});
  // [root] of each stem.
  const RuleCase cases[] = {
      {{"maratt"}, {{"maram"}}},      // "att" row comes before the "t" row
      {{"paaTT"}, {{"paaTu"}}},       // no paaTTu in the lexicon: "TT" row
      {{"enn"}, {{"ndaan"}}},
      {{"en"}, {{"ndaan"}}},
      {{"un"}, {{"ndii"}}},
      {{"ung"}, {{"ndii"}}},
      {{"ndamm"}, {{"ndaam"}}},
      {{"ungkaL"}, {{"ndiingkaL"}}},  // before the plain "L" row
      {{"elloor"}, {{"elloorum"}}},
      {{"tann"}, {{"taan"}}},
      {{"kiLiy"}, {{"kiLi"}}},
      {{"avan"}, {{"avan"}}},
      {{"kaRR"}, {{"kaRu"}}},
      {{"viiTT"}, {{"viiTu"}}},
      {{"kal"}, {{"kal"}}},           // "al" row keeps it
      {{"kall"}, {{"kal"}}},          // "ll" row undoes the doubling
      {{"puuv"}, {{"puu"}}},          // "uuv" before "uv" before "v"
      {{"aRuv"}, {{"aRu"}}},
      {{"kaNN"}, {{"kaN"}}},
      {{"ammaa"}, kFails},  // no row ends in a long vowel
      {{"ee"}, kFails},
      {{""}, kFails},
  };
  test::check_rule_cases(cases, [&](const test::Fields& in) {
    return test::fields(case_stem_to_root(lex, in[0]));
  });
}

TEST(CaseStemToRoot, DoubledConsonantRootOfAnyCategory) {
  Lexicon lex;
  lex.append({"paaTTu", "tr", "4"});
  lex.append({"kaRRu", "adv", ""});
  EXPECT_EQ(case_stem_to_root(lex, "paaTT"), "paaTTu");
  EXPECT_EQ(case_stem_to_root(lex, "kaRR"), "kaRRu");
  EXPECT_EQ(case_stem_to_root(lex, "T"), std::nullopt);  // too short for the test, no row
}

TEST(CliticStemToRoot, FirstMatchingRowInTableOrder) {
  Lexicon lex;
  // [root] of each stem.
  const RuleCase cases[] = {
      {{"viiT"}, {{"viiTu"}}},  // single "T" restores "Tu"
      {{"maratt"}, {{"maram"}}},
      {{"ammaa"}, {{"ammaa"}}},  // final "a" row
      {{"ndiingkaL"}, {{"ndiingkaL"}}},
      {{"avanaip"}, {{"avanaipu"}}},
      {{"meejaik"}, {{"meejaiku"}}},
      {{"kaaRR"}, {{"kaaRRu"}}},  // "R" row either way
      {{"avan"}, {{"avan"}}},
      {{"kiLi"}, {{"kiLi"}}},
      {{"teey"}, {{"tee"}}},  // glide removed
      {{"vey"}, {{"ve"}}},
      {{"kall"}, {{"kal"}}},  // "ll" before "l"
      {{"kaNN"}, {{"kaN"}}},  // "NN" before "N"
      {{"aRuv"}, {{"aRu"}}},  // "uv" before "v"
      {{"kaTaav"}, {{"kaTaa"}}},
      {{"ee"}, kFails},
      {{"vee"}, kFails},
      {{""}, kFails},
  };
  test::check_rule_cases(cases, [&](const test::Fields& in) {
    return test::fields(clitic_stem_to_root(lex, in[0]));
  });
}

TEST(CliticStemToRoot, DoubledConsonantRootMustBeANoun) {
  // A verb in "TTu" is not taken by the doubled-consonant test, but the
  // single-"T" row then restores the same root; the case lookup, whose
  // "TT" row undoes the doubling, shows the difference.
  Lexicon verbs;
  verbs.append({"paaTTu", "tr", "4"});
  EXPECT_EQ(clitic_stem_to_root(verbs, "paaTT"), "paaTTu");
  EXPECT_EQ(clitic_stem_to_root(verbs, "kaaRR"), "kaaRRu");
  Lexicon nouns;
  nouns.append({"aaTTu", "noun", "atu"});
  EXPECT_EQ(clitic_stem_to_root(nouns, "aaTT"), "aaTTu");
}

TEST(SplitPersonalEnding, FirstRowThatEndsTheWord) {
  // [stem, person-number-gender tags...] of each finite form.
  const RuleCase cases[] = {
      {{"vandteen"}, {{"vandt", "1sg"}}},
      {{"vandtoom"}, {{"vandt", "1pl"}}},
      {{"vandtiir"}, {{"vandt", "1hon"}}},
      {{"vandtaay"}, {{"vandt", "2sg"}}},
      {{"ceyyaatiirkaL"}, {{"ceyyaat", "2pl"}}},
      {{"vandtaaL"}, {{"vandt", "3fem.sg"}}},
      {{"vandtaan"}, {{"vandt", "3mas.sg"}}},
      {{"vandtaarkaL"}, {{"vandt", "3pl"}}},
      {{"vandtaar"}, {{"vandt", "3mas.sg"}}},
      {{"vandtatu"}, {{"vandt", "neut.sg"}}},
      {{"vandtana"}, {{"vandt", "neut.pl"}}},
      {{"poonina"}, {{"poon", "neut.pl"}}},
      {{"paTittanavaa"}, {{"paTitt", "neut.pl", "inte"}}},
      {{"paTittanavee"}, {{"paTitt", "neut.pl", "emp1"}}},
      {{"aan"}, {{"", "3mas.sg"}}},
      {{"paarkkaatu"}, kFails},  // refused endings
      {{"nallaana"}, kFails},
      {{"ndaaL"}, kFails},
      {{"tiruvandaaL"}, kFails},
      {{"maram"}, kFails},
      {{""}, kFails},
  };
  test::check_rule_cases(
      cases, [](const test::Fields& in) { return test::fields(split_personal_ending(in[0])); });
}

}  // namespace
}  // namespace tamil
