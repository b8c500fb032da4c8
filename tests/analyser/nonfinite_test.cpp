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

// [form tag, root] of a form and the suffix the search found in it.
void check_nonfinite(const Lexicon& lex, std::span<const RuleCase> cases) {
  test::check_rule_cases(cases, [&](const test::Fields& in) {
    return test::fields(analyse_nonfinite(lex, in[0], in[1]));
  });
}
void check_nonfinite(const Lexicon& lex, std::initializer_list<RuleCase> cases) {
  check_nonfinite(lex, std::span<const RuleCase>(cases.begin(), cases.size()));
}

TEST(AnalyseNonfinite, WorkedExamples) {
  auto lex = testing::make_lexicon({{"cey", "tr", "1"}, {"poo", "intr", "3b"}});
  const RuleCase kCases[] = {
      {{"ceytu", "u"}, {{"avp", "cey"}}},
      {{"ceyyum", "um"}, {{"fut_neut", "cey"}}},
      {{"pooyiRRu", "RRu"}, {{"pa.neut.sg", "poo"}}},
      {{"ceytaal", "aal"}, {{"cond", "cey"}}},
      {{"ceytaalum", "aalum"}, {{"concess", "cey"}}},
      {{"ceyyaamal", "aamal"}, {{"avpneg", "cey"}}},
      {{"ceyyaveeNTum", "veeNTum"}, {{"nec", "cey"}}},
      {{"ceyyalaam", "laam"}, {{"possib", "cey"}}},
      {{"ceykiRa", "kiRa"}, {{"pr_ajp", "cey"}}},
      {{"ceyta", "ta"}, {{"pa_ajp", "cey"}}},
      {{"ceyya", "a"}, {{"inf", "cey"}}},
      {{"ceyyaata", "aata"}, {{"neg.ajp", "cey"}}},
  };
  check_nonfinite(*lex, kCases);
}

TEST(AnalyseNonfinite, EveryRule) {
  auto lex = testing::verb_lexicon();
  const RuleCase kCases[] = {
      {{"pooy", "y"}, {{"avp", "poo"}}},
      {{"colli", "i"}, {{"avp", "col"}}},
      {{"aayiRRu", "RRu"}, {{"pa.neut.sg", "aaku"}}},
      {{"ceyvatillai", "tillai"}, {{"fut_habneg", "cey"}}},
      {{"ceyppateeyillai", "teeyillai"}, {{"fut_habneg", "cey"}}},
      {{"ceykiRatillai", "tillai"}, {{"pr_habneg", "cey"}}},
      {{"ceytatillai", "tillai"}, {{"pa_habneg", "cey"}}},
      {{"ceyyaatu", "aatu"}, {{"fut_nneg", "cey"}}},
      {{"varaamal", "aamal"}, {{"avpneg", "vaa"}}},
      {{"ceyyakkuuTaatu", "kkuuTaatu"}, {{"oblineg", "cey"}}},
      {{"ceyyaveeyillai", "veeyillai"}, {{"pr_neg", "cey"}}},
      {{"paarkkavillai", "villai"}, {{"pr_neg", "paar"}}},
      {{"ceyyamuTiyum", "muTiyum"}, {{"capab", "cey"}}},
      {{"ceyyaveeNTaam", "veeNTaam"}, {{"nec_neg", "cey"}}},
      {{"ceyyamuTiyaatu", "muTiyaatu"}, {{"capab_neg", "cey"}}},
      {{"ceyyaatee", "aatee"}, {{"imp.imp.neg", "cey"}}},
      {{"ceyyaTTum", "aTTum"}, {{"disside", "cey"}}},
      {{"varukinRa", "kinRa"}, {{"pr_ajp", "vaa"}}},
      {{"vandta", "ta"}, {{"pa_ajp", "vaa"}}},
      {{"conna", "nna"}, {{"pa_ajp", "col"}}},
      {{"paTTa", "Ta"}, {{"pa_ajp", "paTu"}}},
      {{"ooTiya", "iya"}, {{"pa_ajp", "ooTu"}}},          // no lexicon test
      {{"ceyva", "va"}, {{"fut_ajp", "cey"}}},            // no rebuilt stem
      {{"ceyppa", "ppa"}, {{"fut_ajp", "cey"}}},
      {{"paarkka", "a"}, {{"inf", "paar"}}},
      {{"paarungkaL", "ungkaL"}, {{"pol.imp", "paar"}}},
      // A "kkuuTaatu" or "laam" with nothing in front: the empty infinitive fails.
      {{"kkuuTaatu", "kkuuTaatu"}, kFails},
      {{"laam", "laam"}, kFails},
      {{"xyzu", "u"}, kFails},
  };
  check_nonfinite(*lex, kCases);
}

TEST(AnalyseNonfinite, OnlyTheGivenSuffixIsTried) {
  auto lex = testing::make_lexicon({{"cey", "tr", "1"}});
  // "ceytaalum" read with "um" is no future neuter or adjectival.
  check_nonfinite(*lex, {{{"ceytaalum", "um"}, kFails}});
}

TEST(AnalyseNonfinite, FutureAdjectivalWhenTheFutureNeuterFails) {
  // root_from_stem("kaTakka") commits to the noun-like verb "kaTakka", whose
  // infinitive is not "kaTakka"; "kaTakkum" still reaches "kaTa" by rule 28.
  auto lex = testing::make_lexicon({{"kaTakka", "tr", "1"}, {"kaTa", "tr", "6"}});
  check_nonfinite(*lex, {{{"kaTakkum", "um"}, {{"fut_ajp", "kaTa"}}}});
}

TEST(AnalyseNonfinite, AdjectivalNounBeforeInfinitive) {
  // "mara" is the attributive form of the noun "maram" whatever its verb reading.
  auto lex = testing::make_lexicon({{"maram", "noun", "atu"}, {"maru", "tr", "4"}});
  check_nonfinite(*lex, {{{"mara", "a"}, {{"adj", "maram"}}}});
  auto verb_only = testing::make_lexicon({{"maru", "tr", "4"}});
  check_nonfinite(*verb_only, {{{"mara", "a"}, {{"inf", "maru"}}}});
}

TEST(AnalyseNonfinite, AuxiliaryFormsJoinTheAuxiliarySuffix) {
  auto lex = testing::verb_lexicon();
  const RuleCase kCases[] = {
      {{"colliviTTu", "u"}, {{"avp_compl", "col"}}},
      {{"keeTTukkoNTirukkiRa", "kiRa"}, {{"pr_ajp_prog", "keeL"}}},
      {{"ceyyappaTTa", "Ta"}, {{"pa_ajp_pass", "cey"}}},
      {{"ceytirundta", "ta"}, {{"pa_ajp_perf", "cey"}}},
      {{"ceytukkoNTu", "u"}, {{"avp_refl", "cey"}}},
      // No split: the form of the auxiliary verb itself.
      {{"viTTu", "u"}, {{"avp", "viTu"}}},
      {{"irundtu", "u"}, {{"avp", "iru"}}},
  };
  check_nonfinite(*lex, kCases);
}

TEST(AnalyseNonfinite, AuxiliaryRestThatFailsLeavesTheWholeForm) {
  // "ceytirutu" splits as the participle of "cey" before "irutu", which no
  // rule reads; the whole form is then the participle of "ceytiru".
  auto lex = testing::make_lexicon({{"ceytiru", "tr", "1"}, {"cey", "tr", "1"}});
  check_nonfinite(*lex, {{{"ceytirutu", "u"}, {{"avp", "ceytiru"}}}});
  // "aayiRRu" needs no lexicon entry of "aaku" as a verb.
  auto noun_only = testing::make_lexicon({{"aaku", "noun", "atu"}});
  check_nonfinite(*noun_only, {{{"aayiRRu", "RRu"}, {{"pa.neut.sg", "aaku"}}}});
}

}  // namespace
}  // namespace tamil
