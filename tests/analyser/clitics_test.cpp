#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "analyser/clitics/clitics.h"
#include "analyser/strings.h"

namespace tamil {
namespace {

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

struct LayerCase {
  const char* word;
  const char* stem;  // nullptr: the layer leaves the word whole
  std::vector<std::string> tags;
};

void expect_layers(const Lexicon& lex, const LayerCase* begin, const LayerCase* end) {
  for (const LayerCase* c = begin; c != end; ++c) {
    std::optional<StemTags> got = layer(lex, c->word);
    if (c->stem == nullptr) {
      EXPECT_FALSE(got.has_value()) << c->word << " gave " << got->stem;
      continue;
    }
    ASSERT_TRUE(got.has_value()) << c->word;
    EXPECT_EQ(got->stem, c->stem) << c->word;
    EXPECT_EQ(got->tags, c->tags) << c->word;
  }
}

TEST(CliticRules, OneLayerOfNounsAndParticles) {
  Lexicon lex;
  add_lexicon(lex);
  const LayerCase cases[] = {
      {"ndiingkaLaa", "ndiingkaL", {"inte"}},
      {"maramaa", "maram", {"inte"}},
      {"ammaa", nullptr, {}},  // itself a lexicon root
      {"aaLukkoru", "aaLukku", {"dist"}},
      {"avanpaTiyaaka", "avan", {"m.adv"}},
      {"kaTTaLaippaTi", "kaTTaLaip", {"m.adv"}},  // no table lookup
      {"avanaanaal", "avan", {"disj"}},
      {"ammaapool", "ammaa", {"equat"}},
      {"avanaippool", "avanaipu", {"equat"}},  // doubled consonant kept
      {"avanmeelee", "avanmeel", {"empe"}},    // "ee" is searched before "meelee"
      {"avanmeel", "avan", {"loc.pp"}},
      {"meejaikkiizhee", "meejaikkiizh", {"empe"}},
      {"meejaikkiizh", "meejaiku", {"loc.pp"}},
      {"avanuL", "avan", {"loc.pp"}},
      {"viiTTukkuLLee", "viiTTukku", {"loc.pp"}},  // "uLLee" before "ee"
      {"aaLaRRa", "aaL", {"abs"}},
      {"maramellaam", "maram", {"total"}},
      {"avanpootu", "avan", {"temp"}},
      {"paNamillai", "paNam", {"exist.neg"}},
      {"vandtaayiRRu", "vandtu", {"compl.aaku"}},
      {"ndiingkaLaavatu", "ndiingkaL", {"conces"}},
      {"avanaam", "avan", {"rep"}},
      {"paTikkalaam", nullptr, {}},  // modal "laam"
      {"ndaaLtooRum", "ndaaL", {"distri"}},
      {"avanum", "avan", {"conj"}},
      {"paarkkamuTiyum", nullptr, {}},
      {"ceyyaveeNTum", nullptr, {}},
      {"varaTTum", nullptr, {}},
      {"paTittukkoNTirukkum", nullptr, {}},
      {"avanoo", "avan", {"doubt"}},
      {"avantaan", "avan", {"empt"}},
      {"marandtaan", "maram", {"empt"}},  // "ndtaan" restores the "m"
      {"avanee", "avan", {"empe"}},
      {"angkee", nullptr, {}},
      {"ingkee", nullptr, {}},
      {"engkee", nullptr, {}},
      {"ceyyaatee", nullptr, {}},
  };
  expect_layers(lex, std::begin(cases), std::end(cases));
}

TEST(CliticRules, VerbFormsAreLeftToTheVerbRules) {
  Lexicon lex;
  add_lexicon(lex);
  lex.append({"cey", "tr", "1"});
  const LayerCase cases[] = {
      {"vandtaan", "vandtaan", {}},      // past stem vandt: whole, no tag
      {"ceyyaataan", "ceyyaataan", {}},  // not a past, but a finite verb
      {"vandtavuTan", "vaa", {"conseq"}},
      {"avanvuTan", nullptr, {}},  // no past participle in front
      {"varum", nullptr, {}},      // future neuter of vaa
      {"ceyyum", nullptr, {}},
      {"varavillai", nullptr, {}},  // infinitive vara + illai
  };
  expect_layers(lex, std::begin(cases), std::end(cases));
}

TEST(CliticRules, EmptyStems) {
  Lexicon lex;
  add_lexicon(lex);
  const LayerCase cases[] = {
      {"ellaam", nullptr, {}},  // the table has no row for the empty stem
      {"aavatu", nullptr, {}},
      {"aa", nullptr, {}},
      {"oo", nullptr, {}},
      {"pool", nullptr, {}},
      // Stems built without the table may be empty.
      {"paTi", "", {"m.adv"}},
      {"tooRum", "", {"distri"}},
      {"taan", "", {"empt"}},
  };
  expect_layers(lex, std::begin(cases), std::end(cases));
}

TEST(CliticRules, OnlyTheRulesOfTheGivenClitic) {
  Lexicon lex;
  add_lexicon(lex);
  EXPECT_FALSE(clitic_rules(lex, "avanum", "xyz"));
  EXPECT_FALSE(clitic_rules(lex, "avantaanum", "taan"));  // not the word's ending
  // "poola" has a rule but the clitic search never offers it.
  std::optional<StemTags> got = clitic_rules(lex, "ammaapoola", "poola");
  ASSERT_TRUE(got);
  EXPECT_EQ(got->stem, "ammaa");
  EXPECT_EQ(got->tags, std::vector<std::string>{"equat"});
}

TEST(UmStem, LexiconRootInUAfterTheTableFails) {
  Lexicon lex;
  lex.append({"keu", "adv", ""});
  EXPECT_EQ(um_stem(lex, "avanum"), "avan");
  EXPECT_EQ(um_stem(lex, "keum"), "keu");  // "ke" has no table row
  EXPECT_EQ(um_stem(lex, "kaeum"), std::nullopt);
  EXPECT_EQ(um_stem(lex, "um"), std::nullopt);
}

TEST(TaanStem, RestoresFinalM) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"avantaan", "avan"},
      {"marandtaan", "maram"},
      {"viiTTuttaan", "viiTTu"},
      {"taan", ""},
      {"avan", std::nullopt},
  };
  for (const auto& [word, stem] : cases) EXPECT_EQ(taan_stem(word), stem) << word;
}

}  // namespace
}  // namespace tamil
