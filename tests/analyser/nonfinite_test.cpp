#include <gtest/gtest.h>

#include <string>

#include "analyser/verbs/verbs.h"
#include "verb_lexicon.h"

namespace tamil {
namespace {

struct NonfiniteCase {
  const char* form;
  const char* suffix;
  const char* tag;  // "" when the analysis fails
  const char* root;
};

void expect_nonfinite(const Lexicon& lex, const NonfiniteCase& c) {
  auto r = analyse_nonfinite(lex, c.form, c.suffix);
  if (*c.tag == '\0') {
    EXPECT_FALSE(r) << c.form << " gave " << r->tag << " " << r->root;
    return;
  }
  ASSERT_TRUE(r) << c.form << " " << c.suffix;
  EXPECT_EQ(r->tag, c.tag) << c.form << " " << c.suffix;
  EXPECT_EQ(r->root, c.root) << c.form << " " << c.suffix;
}

TEST(AnalyseNonfinite, WorkedExamples) {
  auto lex = testing::make_lexicon({{"cey", "tr", "1"}, {"poo", "intr", "3b"}});
  constexpr NonfiniteCase kCases[] = {
      {"ceytu", "u", "avp", "cey"},
      {"ceyyum", "um", "fut_neut", "cey"},
      {"pooyiRRu", "RRu", "pa.neut.sg", "poo"},
      {"ceytaal", "aal", "cond", "cey"},
      {"ceytaalum", "aalum", "concess", "cey"},
      {"ceyyaamal", "aamal", "avpneg", "cey"},
      {"ceyyaveeNTum", "veeNTum", "nec", "cey"},
      {"ceyyalaam", "laam", "possib", "cey"},
      {"ceykiRa", "kiRa", "pr_ajp", "cey"},
      {"ceyta", "ta", "pa_ajp", "cey"},
      {"ceyya", "a", "inf", "cey"},
      {"ceyyaata", "aata", "neg.ajp", "cey"},
  };
  for (const NonfiniteCase& c : kCases) expect_nonfinite(*lex, c);
}

TEST(AnalyseNonfinite, EveryRule) {
  auto lex = testing::verb_lexicon();
  constexpr NonfiniteCase kCases[] = {
      {"pooy", "y", "avp", "poo"},
      {"colli", "i", "avp", "col"},
      {"aayiRRu", "RRu", "pa.neut.sg", "aaku"},
      {"ceyvatillai", "tillai", "fut_habneg", "cey"},
      {"ceyppateeyillai", "teeyillai", "fut_habneg", "cey"},
      {"ceykiRatillai", "tillai", "pr_habneg", "cey"},
      {"ceytatillai", "tillai", "pa_habneg", "cey"},
      {"ceyyaatu", "aatu", "fut_nneg", "cey"},
      {"varaamal", "aamal", "avpneg", "vaa"},
      {"ceyyakkuuTaatu", "kkuuTaatu", "oblineg", "cey"},
      {"ceyyaveeyillai", "veeyillai", "pr_neg", "cey"},
      {"paarkkavillai", "villai", "pr_neg", "paar"},
      {"ceyyamuTiyum", "muTiyum", "capab", "cey"},
      {"ceyyaveeNTaam", "veeNTaam", "nec_neg", "cey"},
      {"ceyyamuTiyaatu", "muTiyaatu", "capab_neg", "cey"},
      {"ceyyaatee", "aatee", "imp.imp.neg", "cey"},
      {"ceyyaTTum", "aTTum", "disside", "cey"},
      {"varukinRa", "kinRa", "pr_ajp", "vaa"},
      {"vandta", "ta", "pa_ajp", "vaa"},
      {"conna", "nna", "pa_ajp", "col"},
      {"paTTa", "Ta", "pa_ajp", "paTu"},
      {"ooTiya", "iya", "pa_ajp", "ooTu"},          // no lexicon test
      {"ceyva", "va", "fut_ajp", "cey"},            // no rebuilt stem
      {"ceyppa", "ppa", "fut_ajp", "cey"},
      {"paarkka", "a", "inf", "paar"},
      {"paarungkaL", "ungkaL", "pol.imp", "paar"},
      // A "kkuuTaatu" or "laam" with nothing in front: the empty infinitive fails.
      {"kkuuTaatu", "kkuuTaatu", "", ""},
      {"laam", "laam", "", ""},
      {"xyzu", "u", "", ""},
  };
  for (const NonfiniteCase& c : kCases) expect_nonfinite(*lex, c);
}

TEST(AnalyseNonfinite, OnlyTheGivenSuffixIsTried) {
  auto lex = testing::make_lexicon({{"cey", "tr", "1"}});
  // "ceytaalum" read with "um" is no future neuter or adjectival.
  expect_nonfinite(*lex, {"ceytaalum", "um", "", ""});
}

TEST(AnalyseNonfinite, FutureAdjectivalWhenTheFutureNeuterFails) {
  // root_from_stem("kaTakka") commits to the noun-like verb "kaTakka", whose
  // infinitive is not "kaTakka"; "kaTakkum" still reaches "kaTa" by rule 28.
  auto lex = testing::make_lexicon({{"kaTakka", "tr", "1"}, {"kaTa", "tr", "6"}});
  expect_nonfinite(*lex, {"kaTakkum", "um", "fut_ajp", "kaTa"});
}

TEST(AnalyseNonfinite, AdjectivalNounBeforeInfinitive) {
  // "mara" is the attributive form of the noun "maram" whatever its verb reading.
  auto lex = testing::make_lexicon({{"maram", "noun", "atu"}, {"maru", "tr", "4"}});
  expect_nonfinite(*lex, {"mara", "a", "adj", "maram"});
  auto verb_only = testing::make_lexicon({{"maru", "tr", "4"}});
  expect_nonfinite(*verb_only, {"mara", "a", "inf", "maru"});
}

TEST(AnalyseNonfinite, AuxiliaryFormsJoinTheAuxiliarySuffix) {
  auto lex = testing::verb_lexicon();
  constexpr NonfiniteCase kCases[] = {
      {"colliviTTu", "u", "avp_compl", "col"},
      {"keeTTukkoNTirukkiRa", "kiRa", "pr_ajp_prog", "keeL"},
      {"ceyyappaTTa", "Ta", "pa_ajp_pass", "cey"},
      {"ceytirundta", "ta", "pa_ajp_perf", "cey"},
      {"ceytukkoNTu", "u", "avp_refl", "cey"},
      // No split: the form of the auxiliary verb itself.
      {"viTTu", "u", "avp", "viTu"},
      {"irundtu", "u", "avp", "iru"},
  };
  for (const NonfiniteCase& c : kCases) expect_nonfinite(*lex, c);
}

TEST(AnalyseNonfinite, AuxiliaryRestThatFailsLeavesTheWholeForm) {
  // "ceytirutu" splits as the participle of "cey" before "irutu", which no
  // rule reads; the whole form is then the participle of "ceytiru".
  auto lex = testing::make_lexicon({{"ceytiru", "tr", "1"}, {"cey", "tr", "1"}});
  expect_nonfinite(*lex, {"ceytirutu", "u", "avp", "ceytiru"});
  // "aayiRRu" needs no lexicon entry of "aaku" as a verb.
  auto noun_only = testing::make_lexicon({{"aaku", "noun", "atu"}});
  expect_nonfinite(*noun_only, {"aayiRRu", "RRu", "pa.neut.sg", "aaku"});
}

}  // namespace
}  // namespace tamil
