#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "analyser/driver/driver.h"
#include "analyser/nouns/nouns.h"
#include "analyser/stems/stems.h"
#include "analyser/verbs/verbs.h"
#include "analyser/strings.h"
#include "rule_fields.h"

namespace tamil {
namespace {

using test::kFails;
using test::RuleCase;

void add_nouns(Lexicon& lex) {
  for (const char* noun : {"maram", "kiLi", "viiTu", "atu", "avan"})
    lex.append({noun, "noun", "atu"});
  lex.append({"ndaan", "noun", "aan"});
  lex.append({"ndii", "noun", "aan"});
}

TEST(CaseRules, WorkedExamplesThroughTheSuffixSearch) {
  Lexicon lex;
  add_nouns(lex);
  // [case tag, noun], the suffix found by the case suffix search.
  const RuleCase cases[] = {
      {{"marattai"}, {{"acc", "maram"}}},
      {{"marattinai"}, {{"acc", "maram"}}},
      {{"marattukku"}, {{"dat", "maram"}}},
      {{"marattil"}, {{"loc", "maram"}}},
      {{"marattinil"}, {{"loc", "maram"}}},
      {{"marattin"}, {{"gen", "maram"}}},
      {{"kiLikku"}, {{"dat", "kiLi"}}},
      {{"ataRku"}, {{"dat", "atu"}}},
      {{"enakku"}, {{"dat", "ndaan"}}},
      {{"unakku"}, {{"dat", "ndii"}}},
      {{"viiTTiRku"}, {{"dat", "viiTu"}}},
      {{"viiTTilirundtu"}, {{"abl", "viiTu"}}},
      {{"avaniTam"}, {{"hloc", "avan"}}},
      {{"avaniTamirundtu"}, {{"habl", "avan"}}},
      {{"avanooTu"}, {{"soc", "avan"}}},
      {{"avanuTan"}, {{"soc", "avan"}}},  // "uTan" is offered before "an"
      {{"marattinooTu"}, {{"soc", "maram"}}},
      {{"avanuTaiya"}, {{"gen", "avan"}}},
      {{"marattinuTaiya"}, {{"gen", "maram"}}},
      {{"avanaal"}, {{"inst", "avan"}}},
      {{"marattinaal"}, {{"inst", "maram"}}},
      {{"avanaippoola"}, {{"equat", "avan"}}},
      {{"avanaippool"}, {{"equat", "avan"}}},
      {{"avanaiviTa"}, {{"compar", "avan"}}},
      {{"kiLikkaaka"}, {{"purp", "kiLi"}}},
      {{"marattukkaaka"}, {{"purp", "maram"}}},
      {{"enakkaaka"}, {{"purp", "ndaan"}}},
      {{"viiTTaana"}, {{"adj", "viiTTu"}}},  // the clitic table, not the case table
      {{"avanaaka"}, {{"adv", "avan"}}},
      {{"ammaavaay"}, {{"adv", "ammaa"}}},  // "av" row of the clitic table
      {{"paarkkavillai"}, kFails},  // never an accusative
      {{"avanatu"}, kFails},        // "atu" has no rule
      {{"ai"}, kFails},             // empty noun: no table row
      {{"kaaykku"}, kFails},        // no dative noun for "ykku"
      {{"kkaaka"}, kFails},         // nothing in front of "kkaaka"
      {{"veeRil"}, kFails},         // no case row ends in a single "R"
  };
  test::check_rule_cases(cases, [&](const test::Fields& in) -> std::optional<test::Fields> {
    std::optional<std::string_view> s = case_suffix(in[0]);
    if (!s) return std::nullopt;
    return test::fields(case_rules(lex, in[0], *s));
  });
}

TEST(CaseRules, OnlyTheRulesOfTheGivenSuffix) {
  Lexicon lex;
  add_nouns(lex);
  // [case tag, noun] of a word and the suffix handed to the rules.
  const RuleCase cases[] = {
      // The suffix must be the one the search found; other rules never see w.
      {{"marattai", "atu"}, kFails},
      {{"marattai", "xyz"}, kFails},
      {{"avanaippooli", "aippoola"}, kFails},  // not the word's ending
      {{"varavillai", "ai"}, kFails},  // rule 1 refuses "avillai"; no other rule takes "ai"
      // The purposive's seven-character rule: "akkaaka" whose front has no
      // stem row fails there too; any single letter before "kkaaka" goes.
      {{"veeakkaaka", "kkaaka"}, kFails},
      {{"avanokkaaka", "kkaaka"}, {{"purp", "avan"}}},
  };
  test::check_rule_cases(
      cases, [&](const test::Fields& in) { return test::fields(case_rules(lex, in[0], in[1])); });
}

// The equative and comparative keep the "ai" and read an accusative in
// front of it; the stem then goes through the number and category rules.
TEST(CaseRules, EquativeAndComparativeStems) {
  Lexicon lex;
  add_nouns(lex);
  // [primary, root, tags...] of the stem.
  const RuleCase cases[] = {
      {{"avanaippool"}, {{"equat", "avan", "noun"}}},
      {{"avanaippoola"}, {{"equat", "avan", "noun"}}},
      {{"marattaippool"}, {{"equat", "maram", "noun"}}},
      {{"marangkaLaippool"}, {{"equat", "maram", "noun", "pl"}}},
      {{"avanaiviTa"}, {{"compar", "avan", "noun"}}},
      {{"aippool"}, kFails},  // nothing before the "ai"
  };
  test::check_rule_cases(
      cases, [&](const test::Fields& in) { return test::fields(analyse_stem(lex, in[0])); });
}

TEST(NumberRules, PluralMarkers) {
  struct Case {
    const char* noun;
    const char* singular;
    std::vector<std::string> tags;
  };
  const Case cases[] = {
      {"marangkaL", "maram", {"pl"}},
      {"pookkaL", "poo", {"pl"}},
      {"kaRkaL", "kal", {"pl"}},
      {"avarkaL", "avar", {"pl"}},
      {"avaikaL", "atu", {"neutpl"}},
      {"avai", "atu", {"neutpl"}},
      {"engkaL", "ndaan", {"pl"}},
      {"ndiingkaL", "ndii", {"pl"}},
      {"vaarungkaL", "vaarungkaL", {}},
      {"ungkaL", "ungkaL", {}},
      {"maram", "maram", {}},
      {"kaL", "", {"pl"}},
      {"", "", {}},
  };
  for (const Case& c : cases) {
    StemTags got = number_rules(c.noun);
    EXPECT_EQ(got.stem, c.singular) << c.noun;
    EXPECT_EQ(got.tags, c.tags) << c.noun;
  }
}

TEST(PluralToSingular, RulesInOrder) {
  const std::pair<const char*, const char*> cases[] = {
      {"avai", "atu"},          {"ndiingkaL", "ndii"}, {"ungkaL", "ndii"},
      {"engkaL", "ndaan"},      {"paNangkaL", "paNam"}, {"pookkaL", "poo"},
      {"kaRkaL", "kal"},        {"avarkaL", "avar"},   {"viiTukaL", "viiTu"},
      {"xengkaL", "xeng"},  // the pronoun pairs need the whole word
  };
  for (const auto& [plural, singular] : cases)
    EXPECT_EQ(plural_to_singular(plural), singular) << plural;
}

TEST(AdverbStem, CliticTableAfterAayOrAaka) {
  Lexicon lex;
  // [root] of each adverb.
  const RuleCase cases[] = {
      {{"azhakaaka"}, {{"azhaku"}}},
      {{"veekamaay"}, {{"veekam"}}},
      {{"maram"}, kFails},
      {{"aaka"}, kFails},  // empty stem
      {{"veeaaka"}, kFails},
  };
  test::check_rule_cases(
      cases, [&](const test::Fields& in) { return test::fields(adverb_stem(lex, in[0])); });
}

TEST(AdjectivalNounStem, FirstAcceptedCandidate) {
  Lexicon lex;
  lex.append({"maram", "noun", "atu"});
  lex.append({"viiTu", "noun", "atu"});
  lex.append({"kaatu", "tr", "1"});
  lex.append({"ammaa", "noun", "aaL"});
  lex.append({"paNam", "noun", "atu"});
  lex.append({"kuruvi", "noun", "atu"});
  // [noun] of each attributive form.
  const RuleCase cases[] = {
      {{"mara"}, {{"maram"}}},     // rule 1
      {{"marattu"}, {{"maram"}}},  // rule 7
      {{"kaattu"}, {{"kaatu"}}},   // rule 8: any category
      {{"viiTTu"}, {{"viiTu"}}},   // rule 9
      {{"amma"}, {{"ammaa"}}},     // rule 3
      {{"paNattiya"}, {{"paNam"}}},  // rule 6
      {{"kuruviya"}, kFails},  // no candidate is a known noun
      {{"kal"}, kFails},
      {{""}, kFails},
  };
  test::check_rule_cases(cases, [&](const test::Fields& in) {
    return test::fields(adjectival_noun_stem(lex, in[0]));
  });
}

TEST(AdjectivalNounStem, EarlierRuleWinsWhenBothCandidatesAreNouns) {
  Lexicon lex;
  for (const char* noun : {"maraa", "maram", "kuLiyaa", "kuLaa", "kaatu", "kaam"})
    lex.append({noun, "noun", "atu"});
  EXPECT_EQ(adjectival_noun_stem(lex, "mara"), "maram");    // rule 1 before rule 3
  EXPECT_EQ(adjectival_noun_stem(lex, "kuLiya"), "kuLaa");  // rule 2 before rule 3
  EXPECT_EQ(adjectival_noun_stem(lex, "kaattu"), "kaam");   // rule 7 before rule 8
}

}  // namespace
}  // namespace tamil
