#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "analyser/nouns/nouns.h"

namespace tamil {
namespace {

void add_lexicon(Lexicon& lex) {
  lex.append({"vaa", "intr", "2d"});
  lex.append({"varu", "intr", "2"});
  lex.append({"paTi", "tr", "6"});
  lex.append({"ndalla", "adj", ""});
  lex.append({"maram", "noun", "atu"});
  lex.append({"avan", "noun", "avan"});
  lex.append({"mella", "adv", ""});
}

struct CategoryCase {
  const char* noun;
  const char* root;  // nullptr: no rule applies
  const char* tag;
};

void expect_categories(const Lexicon& lex, const CategoryCase* begin, const CategoryCase* end) {
  for (const CategoryCase* c = begin; c != end; ++c) {
    std::optional<TagRoot> got = noun_category_rules(lex, c->noun);
    if (c->root == nullptr) {
      EXPECT_FALSE(got.has_value()) << c->noun << " gave " << got->tag << " " << got->root;
      continue;
    }
    ASSERT_TRUE(got.has_value()) << c->noun;
    EXPECT_EQ(got->root, c->root) << c->noun;
    EXPECT_EQ(got->tag, c->tag) << c->noun;
  }
}

TEST(NounCategoryRules, AdjectivalAndLexiconNouns) {
  Lexicon lex;
  add_lexicon(lex);
  const CategoryCase cases[] = {
      {"ndallavan", "ndalla", "adj_pn_mas.sg"},
      {"ndallavar", "ndalla", "adj_pn_mas.sg"},
      {"ndallavaL", "ndalla", "adj_pn_fem.sg"},
      {"ndallatu", "ndalla", "adj_pn_neut.sg"},
      {"ndallavai", "ndalla", "adj_pn_neut.pl"},
      {"avan", "avan", "noun"},  // a demonstrative is never a participial noun
      {"maram", "maram", "noun"},
      {"mella", "mella", "adv"},  // any other lexicon word: its category
      {"ndalla", "ndalla", "adj"},
      {"vaa", "vaa", "intr"},
      {"kuvan", nullptr, ""},
      {"ndallavarkaL", nullptr, ""},  // the adjectival endings have no "varkaL"
      {"", nullptr, ""},
  };
  expect_categories(lex, std::begin(cases), std::end(cases));
}

TEST(NounCategoryRules, ParticipialNounsAndOorPlurals) {
  Lexicon lex;
  add_lexicon(lex);
  const CategoryCase cases[] = {
      {"vandtavan", "vaa", "pa_ajp_pn_mas.sg"},
      {"vandtavaL", "vaa", "pa_ajp_pn_fem.sg"},
      {"vandtatu", "vaa", "pa_ajp_pn_neut.sg"},
      {"vandtavar", "vaa", "pa_ajp_pn_mas.sg"},
      {"vandtavai", "vaa", "pa_ajp_pn_neut.pl"},
      {"vandtavarkaL", "vaa", "pa_ajp_pn_hum.pl"},
      {"varukinRavan", "varu", "pr_ajp_pn_mas.sg"},
      {"varukiRavan", "varu", "pr_ajp_pn_mas.sg"},
      {"paTittavan", "paTi", "pa_ajp_pn_mas.sg"},
      {"paTittoor", "paTi", "pa_0pn_humpl"},
      {"vandtoor", "vaa", "pa_0pn_humpl"},
      {"ndallavan", "ndalla", "adj_pn_mas.sg"},  // not a participle: rule 2
      {"maramvan", nullptr, ""},
      {"oor", nullptr, ""},
  };
  expect_categories(lex, std::begin(cases), std::end(cases));
}

TEST(NounCategoryRules, FirstEntryGivesTheCategory) {
  Lexicon lex;
  lex.append({"kaN", "intr", "1"});
  lex.append({"kaN", "noun", "atu"});
  lex.append({"pala", "adv", ""});
  lex.append({"pala", "num", ""});
  const CategoryCase cases[] = {
      {"kaN", "kaN", "noun"},  // a noun entry wins over an earlier verb entry
      {"pala", "pala", "adv"},
  };
  expect_categories(lex, std::begin(cases), std::end(cases));
}

}  // namespace
}  // namespace tamil
