#include <gtest/gtest.h>

#include <string>

#include "analyser/analysis.h"
#include "analyser/lexicon/lexicon.h"
#include "analyser/analyser.h"

namespace tamil {
namespace {

// The roots the words below need, verbs with their classes.
void add_roots(Lexicon& lex) {
  const Entry entries[] = {
      {"col", "tr", "3a"},      {"viTu", "tr", "4"},       {"cey", "tr", "1"},
      {"paTi", "tr", "6"},      {"paar", "tr", "6"},       {"vaa", "intr", "2d"},
      {"iru", "intr", "2"},     {"paTu", "intr", "4"},     {"ndalla", "adj", ""},
      {"maram", "noun", "atu"}, {"avan", "noun", "avan"},  {"kiLi", "noun", "atu"},
      {"ndiingkaL", "noun", "aarkaL"},
  };
  for (const Entry& e : entries) lex.append(e);
}

struct LineCase {
  const char* line;
  AnalysisList expected;
};

TEST(EndToEnd, WholeWordsThroughTheAnalyser) {
  Lexicon lex;
  add_roots(lex);
  const LineCase cases[] = {
      {"colliviTTeen", {{"pa_compl", "col", "1sg"}}},
      {"vandtaan", {{"pa", "vaa", "3mas.sg"}}},
      {"ceykiRaan", {{"pr", "cey", "3mas.sg"}}},
      {"ceyvaan", {{"fut", "cey", "3mas.sg"}}},
      {"ceyyamaaTTaan", {{"fut_hneg", "cey", "3mas.sg"}}},
      {"ceyyaatiirkaL", {{"pol.imp.neg", "cey", "2pl"}}},
      {"ceytirukkiRaan", {{"pr_perf", "cey", "3mas.sg"}}},
      // "atu" is a case suffix no rule takes, so the plain-noun rule reads
      // a participial noun before the verb rules are reached.
      {"ceyyappaTTatu", {{"nom", "cey", "pa_ajp_pass_pn_neut.sg"}}},
      {"vandtavan", {{"nom", "vaa", "pa_ajp_pn_mas.sg"}}},
      {"vandtavarkaL", {{"nom", "vaa", "pa_ajp_pn_mas.sg", "pl"}}},
      // The genitive "an" comes first and ndalla is a lexicon word.
      {"ndallavan", {{"gen", "ndalla", "adj"}}},
      {"paTittoor", {{"nom", "paTi", "pa_0pn_humpl"}}},
      {"marattai", {{"acc", "maram", "noun"}}},
      {"marattukkaaka", {{"purp", "maram", "noun"}}},
      {"avaniTamirundtu", {{"habl", "avan", "noun"}}},
      {"avanmeelee", {{"noun", "avan", "loc.pp", "empe"}}},
      {"ndiingkaLaavatu", {{"noun", "ndiingkaL", "conces"}}},
      {"paTittup paarungkaL", {{"avp", "paTi"}, {"pol.imp", "paar"}}},
      {"kiLikku", {{"dat", "kiLi", "noun"}}},
      {"marangkaL", {{"nom", "maram", "noun", "pl"}}},
      {"avanum", {{"noun", "avan", "conj"}}},
      {"ndiingkaLaa", {{"noun", "ndiingkaL", "inte"}}},
      // The clitic "um" comes off before the conditional is read.
      {"ceytaalum", {{"cond", "cey", "conj"}}},
      // "illai" after an infinitive is left to the verb rules.
      {"varavillai", {{"pr_neg", "vaa"}}},
      // A clitic alone leaves the empty stem, which nothing accounts for.
      {"paTi tooRum taan", {{"imp.imp", "paTi"}, {"nul", "tooRum"}, {"nul", "taan"}}},
      {"vandtavuTan", {{"intr", "vaa", "conseq"}}},
      {"marandtaan", {{"noun", "maram", "empt"}}},
      // A past in "taan" stays whole; the "ee" outside it is a clitic.
      {"vandtaanee", {{"pa", "vaa", "3mas.sg", "empe"}}},
      {"irundtaan", {{"pa", "iru", "3mas.sg"}}},
      {"ceyyappaTTaan", {{"pa_pass", "cey", "3mas.sg"}}},
      {"paarkkaamal", {{"avpneg", "paar"}}},
      {"paTikkalaam", {{"possib", "paTi"}}},
  };
  for (const LineCase& c : cases) {
    Analyser analyser(lex);
    EXPECT_EQ(analyser.analyse_sentence(c.line), c.expected) << c.line;
  }
}

}  // namespace
}  // namespace tamil
