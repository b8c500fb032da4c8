/*
 * Runs noun_category_rules over small hand-made lexicons and compares the tag and root it gives
 * with tables of expected answers. Each test fills its own Lexicon and hands it, with its cases,
 * to check_categories, which passes the word in to the rules and flattens the result with
 * test::fields. An empty result becomes an empty optional, which is what a kFails row expects. The
 * order of the append calls is part of the set-up, since the last test depends on which entry
 * comes first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>

#include "analyser/nouns/nouns.h"
#include "rule_fields.h"

namespace tamil {
namespace {

using test::kFails;
using test::RuleCase;

void add_lexicon(Lexicon& lex) {
  // "vaa" and "varu" are separate entries because the participles lead to different roots:
  // "vandtavan" is expected to give "vaa", but "varukinRavan" gives "varu".
  lex.append({"vaa", "intr", "2d"});
  lex.append({"varu", "intr", "2"});
  lex.append({"paTi", "tr", "6"});
  lex.append({"ndalla", "adj", ""});
  lex.append({"maram", "noun", "atu"});
  lex.append({"avan", "noun", "avan"});
  lex.append({"mella", "adv", ""});
}

// [category tag, root] of each noun.
void check_categories(const Lexicon& lex, std::span<const RuleCase> cases) {
  test::check_rule_cases(cases, [&](const test::Fields& in) {
    return test::fields(noun_category_rules(lex, in[0]));
  });
}

TEST(NounCategoryRules, AdjectivalAndLexiconNouns) {
  Lexicon lex;
  add_lexicon(lex);
  const RuleCase cases[] = {
      {{"ndallavan"}, {{"adj_pn_mas.sg", "ndalla"}}},
      {{"ndallavar"}, {{"adj_pn_mas.sg", "ndalla"}}},
      {{"ndallavaL"}, {{"adj_pn_fem.sg", "ndalla"}}},
      {{"ndallatu"}, {{"adj_pn_neut.sg", "ndalla"}}},
      {{"ndallavai"}, {{"adj_pn_neut.pl", "ndalla"}}},
      {{"avan"}, {{"noun", "avan"}}},  // a demonstrative is never a participial noun
      {{"maram"}, {{"noun", "maram"}}},
      {{"mella"}, {{"adv", "mella"}}},  // any other lexicon word: its category
      {{"ndalla"}, {{"adj", "ndalla"}}},
      {{"vaa"}, {{"intr", "vaa"}}},
      {{"kuvan"}, kFails},
      {{"ndallavarkaL"}, kFails},  // the adjectival endings have no "varkaL"
      {{""}, kFails},
  };
  check_categories(lex, cases);
}

// An ending alone is not enough: "maramvan" fails although "maram" is in the lexicon, and "oor"
// fails because nothing stands before the ending.
TEST(NounCategoryRules, ParticipialNounsAndOorPlurals) {
  Lexicon lex;
  add_lexicon(lex);
  const RuleCase cases[] = {
      {{"vandtavan"}, {{"pa_ajp_pn_mas.sg", "vaa"}}},
      {{"vandtavaL"}, {{"pa_ajp_pn_fem.sg", "vaa"}}},
      {{"vandtatu"}, {{"pa_ajp_pn_neut.sg", "vaa"}}},
      {{"vandtavar"}, {{"pa_ajp_pn_mas.sg", "vaa"}}},
      {{"vandtavai"}, {{"pa_ajp_pn_neut.pl", "vaa"}}},
      {{"vandtavarkaL"}, {{"pa_ajp_pn_hum.pl", "vaa"}}},
      {{"varukinRavan"}, {{"pr_ajp_pn_mas.sg", "varu"}}},
      {{"varukiRavan"}, {{"pr_ajp_pn_mas.sg", "varu"}}},
      {{"paTittavan"}, {{"pa_ajp_pn_mas.sg", "paTi"}}},
      {{"paTittoor"}, {{"pa_0pn_humpl", "paTi"}}},
      {{"vandtoor"}, {{"pa_0pn_humpl", "vaa"}}},
      {{"ndallavan"}, {{"adj_pn_mas.sg", "ndalla"}}},  // not a participle: rule 2
      {{"maramvan"}, kFails},
      {{"oor"}, kFails},
  };
  check_categories(lex, cases);
}

TEST(NounCategoryRules, FirstEntryGivesTheCategory) {
  Lexicon lex;
  lex.append({"kaN", "intr", "1"});
  lex.append({"kaN", "noun", "atu"});
  // With no noun entry for "pala", the order of these two lines decides: swapping them would give
  // "num".
  lex.append({"pala", "adv", ""});
  lex.append({"pala", "num", ""});
  const RuleCase cases[] = {
      {{"kaN"}, {{"noun", "kaN"}}},  // a noun entry wins over an earlier verb entry
      {{"pala"}, {{"adv", "pala"}}},
  };
  check_categories(lex, cases);
}

}  // namespace
}  // namespace tamil
