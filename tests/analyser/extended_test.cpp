// The extended rule set: each extension rule on real forms, over a lexicon
// that holds the roots the original rules miss them with (and the shorter
// roots that shadow them); and the equality of both rule sets wherever the
// original rules give an analysis.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "analyser/analyser.h"

namespace tamil {
namespace {

void add_roots(Lexicon& lex) {
  const Entry entries[] = {
      // Shorter roots first, as the builder orders them within a category
      // by length: they begin the stems of the longer ones below.
      {"kuRi", "tr", "6"},         {"uL", "tr", "5g"},         {"ndaTa", "intr", "7"},
      {"aa", "intr", "2d"},
      {"kuuRu", "tr", "3"},        {"terivi", "tr", "6"},      {"veLiyiTu", "tr", "4"},
      {"aRivi", "tr", "6"},        {"kuRippiTu", "tr", "4"},   {"uLLiTu", "tr", "4"},
      {"ndaTaipeRu", "tr", "4a"},  {"peRu", "tr", "4a"},       {"kal", "tr", "5d"},
      {"kaaN", "tr", "5a"},        {"aaTu", "tr", "3"},        {"cel", "intr", "5f"},
      {"vel", "intr", "5f"},       {"aaku", "intr", "3b"},     {"uyirizha", "intr", "7"},
      {"varu", "intr", "2d"},      {"iru", "intr", "7"},       {"paTu", "intr", "4"},
      {"ceer", "intr", "5"},       {"teer", "intr", "2b"},     {"coTukku", "tr", "3"},
      {"koL", "tr", "1a"},         {"viTu", "tr", "4"},        {"virumpu", "tr", "3"},
      {"aLi", "tr", "6"},          {"paati", "tr", "6"},       {"vicaari", "tr", "6"},
      {"piracnai", "noun", "atu"}, {"vizhaa", "noun", "atu"},  {"uur", "noun", "atu"},
      {"eNNiTu", "tr", "4"},       {"putuppi", "tr", "6"},     {"uruL", "intr", "1a"},
      {"kirikkeT", "noun", "atu"}, {"kujaraat", "noun", "atu"}, {"TikkeT", "noun", "atu"},
      {"aaNTu", "noun", "atu"},    {"vipattu", "noun", "atu"},  {"uttaravu", "noun", "atu"},
      {"aataravu", "noun", "atu"}, {"makkaL", "noun", "aarkaL"}, {"atu", "noun", "atu"},
      {"viiTu", "noun", "atu"},    {"avai", "noun", "atu"},    {"itu", "noun", "atu"},
      {"meel", "noun", "atu"},     {"paTTiyal", "noun", "atu"}, {"matippu", "noun", "atu"},
      {"avaciyam", "noun", "atu"}, {"campavam", "noun", "atu"}, {"muulam", "adv", ""},
      {"vaTTam", "noun", "atu"},   {"tan", "noun", "atu"},     {"iyal", "intr", "5f"},
      {"uruvaakku", "tr", "3"},    {"varai", "intr", "2"},     {"atikari", "tr", "6"},
      {"caanRaLi", "tr", "6"},      {"kiTai", "tr", "6"},       {"vai", "tr", "6"},
      {"ndaaTu", "tr", "3"},        {"ndaaTu", "noun", "atu"},  {"paTi", "tr", "6"},
      {"aTi", "noun", "atu"},       {"aTi", "tr", "6"},
      {"tavaRu", "noun", "atu"},    {"poRuppu", "noun", "atu"}, {"talaivar", "noun", "aar"},
      {"tiirppu", "noun", "atu"},   {"veRRi", "noun", "atu"},   {"ceetam", "noun", "atu"},
      {"onRu", "tr", "3"},          {"onRu", "num", ""},        {"kaitu", "noun", "atu"},
      {"patavi", "noun", "atu"},    {"cey", "tr", "1"},         {"eel", "tr", "5d"},
      {"paar", "tr", "6"},          {"iyangku", "intr", "3"},   {"koNTuvaa", "intr", "2d"},
      {"aLaviTu", "tr", "3"},       {"payan", "noun", "atu"},   {"ndilaivu", "noun", "atu"},
  };
  for (const Entry& e : entries) lex.append(e);
}

struct Case {
  const char* word;
  Analysis extended;
};

// Each word is "nul" under the original rules and gets `extended` under
// the extended ones.
void check(const Case* begin, const Case* end) {
  Lexicon lex;
  add_roots(lex);
  Analyser original = make_analyser(lex, RuleSet::kOriginal);
  Analyser extended = make_analyser(lex, RuleSet::kExtended);
  for (const Case* c = begin; c != end; ++c) {
    AnalysisList o = original.analyse_sentence(c->word);
    ASSERT_EQ(o.size(), 1u) << c->word;
    EXPECT_EQ(o[0][0], "nul") << c->word << ": the original rules give " << o[0][1];
    EXPECT_EQ(extended.analyse_sentence(c->word), AnalysisList{c->extended}) << c->word;
  }
}

TEST(Extended, PerfectWithUL) {
  const Case cases[] = {
      {"kuuRiyuLLaar", {"pr_perf", "kuuRu", "3mas.sg"}},
      {"terivittuLLatu", {"pr_perf", "terivi", "neut.sg"}},
      {"veLiyiTTuLLa", {"pr_ajp_perf", "veLiyiTu"}},  // participle in "TTu"
      {"veLiyiTTirukkiRatu", {"pr_perf", "veLiyiTu", "neut.sg"}},  // and iru after it
      {"kuuRiyuLLana", {"pr_perf", "kuuRu", "neut.pl"}},
      {"terivittuLLanar", {"pr_perf", "terivi", "3pl"}},
      {"kuuRiyuLLaarkaL", {"pr_perf", "kuuRu", "3pl"}},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(Extended, PassiveFollowedByULOrIru) {
  const Case cases[] = {
      {"aRivikkappaTTuLLatu", {"pr_pass_perf", "aRivi", "neut.sg"}},
      {"terivikkappaTTuLLatu", {"pr_pass_perf", "terivi", "neut.sg"}},
      {"terivikkappaTTirundtatu", {"pa_pass_perf", "terivi", "neut.sg"}},
      {"aRivikkappaTTuLLa", {"pr_ajp_pass_perf", "aRivi"}},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(Extended, ThirdPersonPluralInAnarAndInar) {
  const Case cases[] = {
      {"cenRanar", {"pa", "cel", "3pl"}},
      {"varukinRanar", {"pr", "varu", "3pl"}},
      {"uyirizhandtanar", {"pa", "uyirizha", "3pl"}},
      {"aaTinar", {"pa", "aaTu", "3pl"}},  // the past in "in" keeps it
  };
  check(std::begin(cases), std::end(cases));
}

TEST(Extended, PastsTheRecognisersCannotLeadBack) {
  // Classes 4a, 5d, 5f, aaku's aan-, and compounds behind a shorter root
  // (kuRi, ndaTa, aa begin the stems).
  const Case cases[] = {
      {"peRRa", {"pa_ajp", "peRu"}},
      {"kaRRaar", {"pa", "kal", "3mas.sg"}},
      {"venRaar", {"pa", "vel", "3mas.sg"}},
      {"aanaan", {"pa", "aaku", "3mas.sg"}},
      {"kuRippiTTaar", {"pa", "kuRippiTu", "3mas.sg"}},
      {"uLLiTTa", {"pa_ajp", "uLLiTu"}},
      {"ndaTaipeRRa", {"pa_ajp", "ndaTaipeRu"}},
      {"ndaTaipeRRatu", {"pa", "ndaTaipeRu", "neut.sg"}},
      {"kuRippiTTu", {"avp", "kuRippiTu"}},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(Extended, PoliteImperativeInUka) {
  const Case cases[] = {
      {"uLLiTuka", {"pol.imp", "uLLiTu"}},  // the root keeps its "u"
      {"ceeruka", {"pol.imp", "ceer"}},     // a root in a consonant
      {"teerka", {"pol.imp", "teer"}},
      {"coTukkuka", {"pol.imp", "coTukku"}},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(Extended, RootsEndingInTheSandhiConsonants) {
  const Case cases[] = {
      {"kirikkeT", {"nom", "kirikkeT"}},
      {"kujaraat", {"nom", "kujaraat"}},
      {"TikkeTTukaL", {"nom", "TikkeT", "noun", "pl"}},
      {"kirikkeTTil", {"loc", "kirikkeT", "noun"}},
      {"kujaraattukku", {"dat", "kujaraat", "noun"}},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(Extended, NounStemsTheStemTablesLack) {
  const Case cases[] = {
      {"aaNTil", {"loc", "aaNTu", "noun"}},       // no row for a single T
      {"vipattil", {"loc", "vipattu", "noun"}},   // -attu, not -am
      {"uttaravai", {"acc", "uttaravu", "noun"}},  // -vu, not -a
      {"makkaLukku", {"dat", "makkaL", "noun"}},  // not the plural of ma
      {"aataravaaka", {"adv", "aataravu", "noun"}},
      {"avaRRai", {"acc", "avai", "noun"}},  // oblique stems of demonstratives
      {"itanuTan", {"soc", "itu", "noun"}},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(Extended, CaseFormsFollowedByAanaOrAaka) {
  const Case cases[] = {
      {"ataRkaana", {"dat", "atu", "noun", "pp.adj"}},
      {"ataRkaaka", {"dat", "atu", "noun", "pp.adv"}},
      {"viiTTukkaana", {"dat", "viiTu", "noun", "pp.adj"}},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(Extended, VerbalNounsInAl) {
  const Case cases[] = {
      {"eNNiTal", {"nom", "eNNiTu", "ger"}},         // the root in "u"
      {"putuppittal", {"nom", "putuppi", "ger"}},    // the past stem
      {"uruLal", {"nom", "uruL", "ger"}},            // a root in a consonant
      {"eNNiTalai", {"acc", "eNNiTu", "ger"}},
      {"putuppittalkaL", {"nom", "putuppi", "ger", "pl"}},
      {"varaital", {"nom", "varai", "ger"}},         // -tal after the root
      {"kuuRutalil", {"loc", "kuuRu", "ger"}},
      {"caanRaLittal", {"nom", "caanRaLi", "ger"}},  // -ttal after a root in i
  };
  check(std::begin(cases), std::end(cases));
}

TEST(Extended, CaseEndingsWrittenApart) {
  const Case cases[] = {
      {"ai", {"acc", "ai"}},
      {"aic", {"acc", "ai"}},  // with the sandhi consonant of the next word
      {"kku", {"dat", "kku"}},
      {"ilirundtu", {"abl", "ilirundtu"}},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(Extended, PassiveAfterAnInfinitive) {
  const Case cases[] = {
      {"aLikkappaTum", {"fut_neut_pass", "aLi"}},
      {"paatikkappaTTanar", {"pa_pass", "paati", "3pl"}},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(Extended, ProspectiveInfinitiveWithULOrIru) {
  const Case cases[] = {
      {"vicaarikkavuLLanar", {"pr_prosp", "vicaari", "3pl"}},
      {"aLikkavirukkum", {"fut_neut_prosp", "aLi"}},
      {"aRivikkappaTavuLLatu", {"pr_pass_prosp", "aRivi", "neut.sg"}},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(Extended, VerbsBeforeAakaAndAaRu) {
  const Case cases[] = {
      {"kuuRiyuLLataaka", {"pr_perf", "kuuRu", "neut.sg", "pp.adv"}},
      {"aLikkumaaRu", {"fut_neut", "aLi", "m.adv"}},
      {"kuuRukaiyil", {"loc", "kuuRu", "ger"}},  // the verbal noun in -kai
  };
  check(std::begin(cases), std::end(cases));
}

TEST(Extended, NounsBehindADemonstrativePrefix) {
  const Case cases[] = {
      {"ippiracnai", {"noun", "piracnai", "dem"}},
      {"avvizhaavai", {"acc", "vizhaa", "noun", "dem"}},
      {"ivvuuril", {"loc", "uur", "noun", "dem"}},  // "vv" before a vowel
      {"akkirikkeTTil", {"loc", "kirikkeT", "noun", "dem"}},
      {"andndaaTTin", {"gen", "ndaaTu", "noun", "dem"}},  // a noun that is a verb too
  };
  check(std::begin(cases), std::end(cases));
}

TEST(Extended, AuxiliariesAfterAParticipleOrInfinitive) {
  const Case cases[] = {
      {"kuRippiTTukkoNTaar", {"pa_refl", "kuRippiTu", "3mas.sg"}},
      {"kuRippiTTuviTTataaka", {"pa_compl", "kuRippiTu", "neut.sg", "pp.adv"}},
      {"aLikkavirumpum", {"fut_neut_desid", "aLi"}},
      {"iyangkivarum", {"fut_neut_cont", "iyangku"}},
      {"koNTuvarap", {"inf", "koNTuvaa"}},  // not koL: the lexicon holds koNTuvaa
      {"ceyyamuTiyaata", {"capab_neg", "cey"}},
      {"kuRippiTattakkatu", {"worth", "kuRippiTu"}},
      {"aLaviTattakka", {"worth", "aLaviTu"}},
      {"vaittiru", {"imp.imp_perf", "vai"}},  // iru as the plain imperative
  };
  check(std::begin(cases), std::end(cases));
}

TEST(Extended, NounsBeforeULLaAanatuIllai) {
  const Case cases[] = {
      {"vipattiluLLa", {"loc", "vipattu", "noun", "pp.uLLa"}},
      {"payanuLLa", {"noun", "payan", "pp.uLLa"}},
      {"ndilaivuLLa", {"nom", "ndilaivu", "noun", "pp.uLLa"}},  // the u before the vowel
      {"aataravillai", {"noun", "aataravu", "exist.neg"}},
      {"aataravillaata", {"nom", "aataravu", "noun", "exist.neg"}},
      {"uttaravaanatu", {"nom", "uttaravu", "noun", "pp.adj"}},
      {"tavaRaanatu", {"nom", "tavaRu", "noun", "pp.adj"}},  // the u before the vowel
      {"poRuppaanavar", {"noun", "poRuppu", "pp.adj"}},
      {"talaivarumaana", {"noun", "talaivar", "conj", "pp.adj"}},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(Extended, WordsBeforeIrundtuEnRaalAakumAndATuttu) {
  const Case cases[] = {
      {"meelirundtu", {"noun", "meel", "pp.irundtu"}},  // no locative before irundtu
      {"paTTiyalirundtu", {"noun", "paTTiyal", "pp.irundtu"}},
      {"matippenRaal", {"noun", "matippu", "pp.enRaal"}},  // the u lost before the vowel
      {"avaciyamaakum", {"noun", "avaciyam", "pp.aakum"}},
      {"campavattaiyaTuttu", {"acc", "campavam", "noun", "pp.aTuttu"}},
      {"atikarittuLLataakavum", {"pr_perf", "atikari", "neut.sg", "pp.adv", "conj"}},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(Extended, InfinitiveWithIyal) {
  const Case cases[] = {
      {"uruvaakkaviyalaatu", {"fut_nneg_abil", "uruvaakku"}},
      {"kiTaikkappeRum", {"fut_neut_pass", "kiTai"}},  // and with peRu, the passive
      {"kiTaikkappeRRatu", {"pa_pass", "kiTai", "neut.sg"}},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(Extended, PluralInNgkaLOfARootInN) {
  const Case cases[] = {
      {"tangkaL", {"nom", "tan", "noun", "pl"}},
      {"tangkaLukku", {"dat", "tan", "noun", "pl"}},
  };
  check(std::begin(cases), std::end(cases));
}

// The original rules read vaTTa as vaTTam for a noun; the extension does
// for a root of another category that is not a verb.
TEST(Extended, AmWordsWithoutAmBeforeANoun) {
  const Case cases[] = {
      {"muula", {"adj", "muulam"}},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(Extended, CaseFormsOfANumeralThatIsAVerbToo) {
  const Case cases[] = {
      {"onRil", {"loc", "onRu", "num"}},
      {"onRukku", {"dat", "onRu", "num"}},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(Extended, NounAndLightVerbAsOneVerb) {
  const Case cases[] = {
      {"tiirppaLikkum", {"fut_neut", "tiirppaLi"}},  // the noun's u lost before the vowel
      {"veRRipeRRaar", {"pa", "veRRipeRu", "3mas.sg"}},
      {"veRRipeRRuLLaar", {"pr_perf", "veRRipeRu", "3mas.sg"}},  // the verb by the extension
      {"veRRippeRRaar", {"pa", "veRRippeRu", "3mas.sg"}},  // the verb's first consonant doubled
      {"kaitucceytanar", {"pa", "kaituccey", "3pl"}},
      {"pataviyeeRkiRaar", {"pr", "pataviyeel", "3mas.sg"}},  // a glide before the verb
      {"paarttapiRaku", {"pa_ajp", "paar", "pp.pin"}},  // and a participle before piRaku
  };
  check(std::begin(cases), std::end(cases));
}

TEST(Extended, WordsNothingAccountsForStayNul) {
  Lexicon lex;
  add_roots(lex);
  Analyser extended = make_analyser(lex, RuleSet::kExtended);
  // The token as typed is kept, its sandhi consonant too; only a noun
  // stands behind a demonstrative prefix (ip-peRRa is not the past of peRu).
  EXPECT_EQ(extended.analyse_sentence("zzq puuvqx iruk ippeRRa"),
            (AnalysisList{{"nul", "zzq"}, {"nul", "puuvqx"}, {"imp.imp", "iru"}, {"nul", "ippeRRa"}}));
  // Nor a verb's form of a root that is a noun too (ip-paTittaar).
  EXPECT_EQ(extended.analyse_sentence("ippaTittaar"), (AnalysisList{{"nul", "ippaTittaar"}}));
  // A light verb after something that is no noun.
  EXPECT_EQ(extended.analyse_sentence("zzqpeRRaar"), (AnalysisList{{"nul", "zzqpeRRaar"}}));
}

TEST(Extended, RuleSetNames) {
  EXPECT_EQ(parse_rule_set("original"), RuleSet::kOriginal);
  EXPECT_EQ(parse_rule_set("extended"), RuleSet::kExtended);
  EXPECT_EQ(parse_rule_set("Extended"), std::nullopt);
  EXPECT_EQ(parse_rule_set(""), std::nullopt);
  EXPECT_EQ(rule_set_name(RuleSet::kExtended), "extended");
}

// Lines of the training corpus sentences when the corpus is beside the
// source tree (it is not shipped), and the example words of the analyser.
std::vector<std::string> equality_lines() {
  std::vector<std::string> lines = {
      "teeti en kaN, kaN", "colliviTTeen vandtaan ceykiRaan ceyvaan ceyyamaaTTaan",
      "ceyyaatiirkaL ceytirukkiRaan ceyyappaTTatu vandtavan vandtavarkaL ndallavan",
      "paTittoor marattai marattukkaaka avaniTamirundtu avanmeelee ndiingkaLaavatu",
      "paTittup paarungkaL kiLikku marangkaL avanum ndiingkaLaa ceytaalum varavillai",
      "paTi tooRum taan vandtavuTan marandtaan vandtaanee irundtaan paarkkaamal",
      "keeTTuk koNTirukkiRaarkaLaa paaraaTTuvataavatu aayiRRu ellaam angkee",
      "ceykai avan avaL avar atu itu enRu vandtu paarttaan ceytatu ndaaTTil viiTTukku",
  };
  for (const char* path : {TAMIL_SOURCE_DIR "/../shared/corpus/ttb-train-sentences.txt",
                           TAMIL_SOURCE_DIR "/../../shared/corpus/ttb-train-sentences.txt"}) {
    std::ifstream in(path);
    if (!in) continue;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    break;
  }
  return lines;
}

TEST(Extended, SameAsTheOriginalWhereverTheOriginalIsNotNul) {
  RecordStore store(kAnalysisRecordKinds);
  Status s = load_dictionary(TAMIL_SOURCE_DIR "/data/words.dat", store);
  ASSERT_TRUE(s.ok()) << s.message();
  Analyser original = make_analyser(store.lexicon, RuleSet::kOriginal);
  Analyser extended = make_analyser(store.lexicon, RuleSet::kExtended);
  int compared = 0, gained = 0;
  for (const std::string& line : equality_lines()) {
    AnalysisList o = original.analyse_sentence(line);
    AnalysisList e = extended.analyse_sentence(line);
    ASSERT_EQ(o.size(), e.size()) << line;
    for (std::size_t i = 0; i < o.size(); ++i) {
      if (o[i][0] == "nul") {
        gained += e[i][0] != "nul";
        continue;
      }
      ++compared;
      EXPECT_EQ(o[i], e[i]) << line << " (token " << i << ")";
    }
  }
  EXPECT_GT(compared, 50);
  EXPECT_GT(gained, 0);
}

}  // namespace
}  // namespace tamil
