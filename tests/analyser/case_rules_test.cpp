#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "analyser/nouns/nouns.h"
#include "analyser/stems/stems.h"
#include "analyser/verbs/verbs.h"
#include "analyser/strings.h"

namespace tamil {
namespace {

void add_nouns(Lexicon& lex) {
  for (const char* noun : {"maram", "kiLi", "viiTu", "atu", "avan"})
    lex.append({noun, "noun", "atu"});
  lex.append({"ndaan", "noun", "aan"});
  lex.append({"ndii", "noun", "aan"});
}

struct CaseCase {
  const char* word;
  const char* tag;   // nullptr: no case analysis
  const char* noun;
};

TEST(CaseRules, WorkedExamplesThroughTheSuffixSearch) {
  Lexicon lex;
  add_nouns(lex);
  const CaseCase cases[] = {
      {"marattai", "acc", "maram"},
      {"marattinai", "acc", "maram"},
      {"marattukku", "dat", "maram"},
      {"marattil", "loc", "maram"},
      {"marattinil", "loc", "maram"},
      {"marattin", "gen", "maram"},
      {"kiLikku", "dat", "kiLi"},
      {"ataRku", "dat", "atu"},
      {"enakku", "dat", "ndaan"},
      {"unakku", "dat", "ndii"},
      {"viiTTiRku", "dat", "viiTu"},
      {"viiTTilirundtu", "abl", "viiTu"},
      {"avaniTam", "hloc", "avan"},
      {"avaniTamirundtu", "habl", "avan"},
      {"avanooTu", "soc", "avan"},
      {"avanuTan", "soc", "avan"},  // "uTan" is offered before "an"
      {"marattinooTu", "soc", "maram"},
      {"avanuTaiya", "gen", "avan"},
      {"marattinuTaiya", "gen", "maram"},
      {"avanaal", "inst", "avan"},
      {"marattinaal", "inst", "maram"},
      {"avanaippoola", "equat", "avan"},
      {"avanaippool", "equat", "avan"},
      {"avanaiviTa", "compar", "avan"},
      {"kiLikkaaka", "purp", "kiLi"},
      {"marattukkaaka", "purp", "maram"},
      {"enakkaaka", "purp", "ndaan"},
      {"viiTTaana", "adj", "viiTTu"},  // the clitic table, not the case table
      {"avanaaka", "adv", "avan"},
      {"ammaavaay", "adv", "ammaa"},  // "av" row of the clitic table
      {"paarkkavillai", nullptr, ""},  // never an accusative
      {"avanatu", nullptr, ""},        // "atu" has no rule
      {"ai", nullptr, ""},             // empty noun: no table row
      {"kaaykku", nullptr, ""},        // no dative noun for "ykku"
      {"kkaaka", nullptr, ""},         // nothing in front of "kkaaka"
      {"veeRil", nullptr, ""},         // no case row ends in a single "R"
  };
  for (const CaseCase& c : cases) {
    std::optional<std::string_view> s = case_suffix(c.word);
    std::optional<TagRoot> got = s ? case_rules(lex, c.word, *s) : std::nullopt;
    if (c.tag == nullptr) {
      EXPECT_FALSE(got.has_value()) << c.word << " gave " << got->tag << " " << got->root;
      continue;
    }
    ASSERT_TRUE(got.has_value()) << c.word;
    EXPECT_EQ(got->tag, c.tag) << c.word;
    EXPECT_EQ(got->root, c.noun) << c.word;
  }
}

TEST(CaseRules, ASuffixWithoutItsRuleFails) {
  Lexicon lex;
  add_nouns(lex);
  // The suffix must be the one the search found; other rules never see w.
  EXPECT_FALSE(case_rules(lex, "marattai", "atu"));
  EXPECT_FALSE(case_rules(lex, "marattai", "xyz"));
  EXPECT_FALSE(case_rules(lex, "avanaippooli", "aippoola"));  // not the word's ending
  // Rule 1 refuses "avillai" stems; no other rule takes "ai".
  EXPECT_FALSE(case_rules(lex, "varavillai", "ai"));
}

TEST(CaseRules, PurposiveFallsBackToSevenCharacters) {
  Lexicon lex;
  // "akkaaka" whose front has no case row: the seven-character rule removes
  // the same letters and fails too.
  EXPECT_FALSE(case_rules(lex, "veeakkaaka", "kkaaka"));
  // Any single letter before "kkaaka" is dropped with it.
  std::optional<TagRoot> got = case_rules(lex, "avanokkaaka", "kkaaka");
  ASSERT_TRUE(got);
  EXPECT_EQ(got->root, "avan");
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
  for (const auto& [plural, singular] : cases) EXPECT_EQ(plural_to_singular(plural), singular) << plural;
}

TEST(AdverbStem, CliticTableAfterAayOrAaka) {
  Lexicon lex;
  EXPECT_EQ(adverb_stem(lex, "azhakaaka"), "azhaku");
  EXPECT_EQ(adverb_stem(lex, "veekamaay"), "veekam");
  EXPECT_EQ(adverb_stem(lex, "maram"), std::nullopt);
  EXPECT_EQ(adverb_stem(lex, "aaka"), std::nullopt);  // empty stem
  EXPECT_EQ(adverb_stem(lex, "veeaaka"), std::nullopt);
}

TEST(AdjectivalNounStem, FirstAcceptedCandidate) {
  Lexicon lex;
  lex.append({"maram", "noun", "atu"});
  lex.append({"viiTu", "noun", "atu"});
  lex.append({"kaatu", "tr", "1"});
  lex.append({"ammaa", "noun", "aaL"});
  lex.append({"paNam", "noun", "atu"});
  lex.append({"kuruvi", "noun", "atu"});
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"mara", "maram"},     // rule 1
      {"marattu", "maram"},  // rule 7
      {"kaattu", "kaatu"},   // rule 8: any category
      {"viiTTu", "viiTu"},   // rule 9
      {"amma", "ammaa"},     // rule 3
      {"paNattiya", "paNam"},  // rule 6
      {"kuruviya", std::nullopt},  // no candidate is a known noun
      {"kal", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [word, root] : cases) EXPECT_EQ(adjectival_noun_stem(lex, word), root) << word;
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
