#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analyser/clitics/clitics.h"
#include "analyser/strings.h"
#include "rule_fields.h"

namespace tamil {
namespace {

using test::kFails;
using test::RuleCase;

// One clitic layer: the first matching suffix and its rules.
std::optional<StemTags> layer(const Lexicon& lex, std::string_view w) {
  std::optional<std::string_view> s = clitic_suffix(w);
  if (!s) return std::nullopt;
  return clitic_rules(lex, w, *s);
}

void add_lexicon(Lexicon& lex) {
  for (const char* noun : {"avan", "ammaa", "maram", "meejai", "paNam", "aaL"})
    lex.append({noun, "noun", "atu"});
  lex.append({"vaa", "intr", "2d"});
  lex.append({"varu", "intr", "2"});
  lex.append({"ndiingkaL", "noun", "aarkaL"});
}

// [stem, clitic tags...] of one clitic layer on each word.
void check_layers(const Lexicon& lex, std::span<const RuleCase> cases) {
  test::check_rule_cases(
      cases, [&](const test::Fields& in) { return test::fields(layer(lex, in[0])); });
}

TEST(CliticRules, OneLayerOfNounsAndParticles) {
  Lexicon lex;
  add_lexicon(lex);
  const RuleCase cases[] = {
      {{"ndiingkaLaa"}, {{"ndiingkaL", "inte"}}},
      {{"maramaa"}, {{"maram", "inte"}}},
      {{"ammaa"}, kFails},  // itself a lexicon root
      {{"aaLukkoru"}, {{"aaLukku", "dist"}}},
      {{"avanpaTiyaaka"}, {{"avan", "m.adv"}}},
      {{"kaTTaLaippaTi"}, {{"kaTTaLaip", "m.adv"}}},  // no table lookup
      {{"avanaanaal"}, {{"avan", "disj"}}},
      {{"ammaapool"}, {{"ammaa", "equat"}}},
      {{"avanaippool"}, {{"avanaipu", "equat"}}},  // doubled consonant kept
      {{"avanmeelee"}, {{"avanmeel", "empe"}}},    // "ee" is searched before "meelee"
      {{"avanmeel"}, {{"avan", "loc.pp"}}},
      {{"meejaikkiizhee"}, {{"meejaikkiizh", "empe"}}},
      {{"meejaikkiizh"}, {{"meejaiku", "loc.pp"}}},
      {{"avanuL"}, {{"avan", "loc.pp"}}},
      {{"viiTTukkuLLee"}, {{"viiTTukku", "loc.pp"}}},  // "uLLee" before "ee"
      {{"aaLaRRa"}, {{"aaL", "abs"}}},
      {{"maramellaam"}, {{"maram", "total"}}},
      {{"avanpootu"}, {{"avan", "temp"}}},
      {{"paNamillai"}, {{"paNam", "exist.neg"}}},
      {{"vandtaayiRRu"}, {{"vandtu", "compl.aaku"}}},
      {{"ndiingkaLaavatu"}, {{"ndiingkaL", "conces"}}},
      {{"avanaam"}, {{"avan", "rep"}}},
      {{"paTikkalaam"}, kFails},  // modal "laam"
      {{"ndaaLtooRum"}, {{"ndaaL", "distri"}}},
      {{"avanum"}, {{"avan", "conj"}}},
      {{"paarkkamuTiyum"}, kFails},
      {{"ceyyaveeNTum"}, kFails},
      {{"varaTTum"}, kFails},
      {{"paTittukkoNTirukkum"}, kFails},
      {{"avanoo"}, {{"avan", "doubt"}}},
      {{"avantaan"}, {{"avan", "empt"}}},
      {{"marandtaan"}, {{"maram", "empt"}}},  // "ndtaan" restores the "m"
      {{"avanee"}, {{"avan", "empe"}}},
      {{"angkee"}, kFails},
      {{"ingkee"}, kFails},
      {{"engkee"}, kFails},
      {{"ceyyaatee"}, kFails},
  };
  check_layers(lex, cases);
}

TEST(CliticRules, VerbFormsAreLeftToTheVerbRules) {
  Lexicon lex;
  add_lexicon(lex);
  lex.append({"cey", "tr", "1"});
  const RuleCase cases[] = {
      {{"vandtaan"}, {{"vandtaan"}}},      // past stem vandt: whole, no tag
      {{"ceyyaataan"}, {{"ceyyaataan"}}},  // not a past, but a finite verb
      {{"vandtavuTan"}, {{"vaa", "conseq"}}},
      {{"avanvuTan"}, kFails},  // no past participle in front
      {{"varum"}, kFails},      // future neuter of vaa
      {{"ceyyum"}, kFails},
      {{"varavillai"}, kFails},  // infinitive vara + illai
  };
  check_layers(lex, cases);
}

TEST(CliticRules, EmptyStems) {
  Lexicon lex;
  add_lexicon(lex);
  const RuleCase cases[] = {
      {{"ellaam"}, kFails},  // the table has no row for the empty stem
      {{"aavatu"}, kFails},
      {{"aa"}, kFails},
      {{"oo"}, kFails},
      {{"pool"}, kFails},
      // Stems built without the table may be empty.
      {{"paTi"}, {{"", "m.adv"}}},
      {{"tooRum"}, {{"", "distri"}}},
      {{"taan"}, {{"", "empt"}}},
  };
  check_layers(lex, cases);
}

TEST(CliticRules, OnlyTheRulesOfTheGivenClitic) {
  Lexicon lex;
  add_lexicon(lex);
  // [stem, clitic tags...] of a word and the clitic handed to the rules.
  const RuleCase cases[] = {
      {{"avanum", "xyz"}, kFails},
      {{"avantaanum", "taan"}, kFails},  // not the word's ending
      // "poola" has a rule but the clitic search never offers it.
      {{"ammaapoola", "poola"}, {{"ammaa", "equat"}}},
  };
  test::check_rule_cases(
      cases, [&](const test::Fields& in) { return test::fields(clitic_rules(lex, in[0], in[1])); });
}

TEST(CliticSuffix, ThePoolaAlternativeIsNeverOffered) {
  EXPECT_EQ(clitic_suffix("ammaapoola"), std::nullopt);
  EXPECT_EQ(clitic_suffix("ammaapool"), "pool");
}

TEST(UmStem, LexiconRootInUAfterTheTableFails) {
  Lexicon lex;
  lex.append({"keu", "adv", ""});
  const RuleCase cases[] = {
      {{"avanum"}, {{"avan"}}},
      {{"keum"}, {{"keu"}}},  // "ke" has no table row
      {{"kaeum"}, kFails},
      {{"um"}, kFails},
  };
  test::check_rule_cases(cases,
                         [&](const test::Fields& in) { return test::fields(um_stem(lex, in[0])); });
}

TEST(TaanStem, RestoresFinalM) {
  const RuleCase cases[] = {
      {{"avantaan"}, {{"avan"}}},
      {{"marandtaan"}, {{"maram"}}},
      {{"viiTTuttaan"}, {{"viiTTu"}}},
      {{"taan"}, {{""}}},
      {{"avan"}, kFails},
  };
  test::check_rule_cases(cases,
                         [](const test::Fields& in) { return test::fields(taan_stem(in[0])); });
}

}  // namespace
}  // namespace tamil
