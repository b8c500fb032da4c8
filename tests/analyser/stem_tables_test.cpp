#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "analyser/nouns/nouns.h"
#include "analyser/stems/stems.h"
#include "analyser/verbs/verbs.h"

namespace tamil {
namespace {

struct LookupCase {
  const char* stem;
  std::optional<std::string> root;  // nullopt: the lookup fails
};

TEST(CaseStemToRoot, FirstMatchingRowInTableOrder) {
  Lexicon lex;
  lex.append({"maram", "noun", "atu"});
  const LookupCase cases[] = {
      {"maratt", "maram"},      // "att" row comes before the "t" row
      {"paaTT", "paaTu"},       // no paaTTu in the lexicon: "TT" row
      {"enn", "ndaan"},
      {"en", "ndaan"},
      {"un", "ndii"},
      {"ung", "ndii"},
      {"ndamm", "ndaam"},
      {"ungkaL", "ndiingkaL"},  // before the plain "L" row
      {"elloor", "elloorum"},
      {"tann", "taan"},
      {"kiLiy", "kiLi"},
      {"avan", "avan"},
      {"kaRR", "kaRu"},
      {"viiTT", "viiTu"},
      {"kal", "kal"},           // "al" row keeps it
      {"kall", "kal"},          // "ll" row undoes the doubling
      {"puuv", "puu"},          // "uuv" before "uv" before "v"
      {"aRuv", "aRu"},
      {"kaNN", "kaN"},
      {"ammaa", std::nullopt},  // no row ends in a long vowel
      {"ee", std::nullopt},
      {"", std::nullopt},
  };
  for (const LookupCase& c : cases)
    EXPECT_EQ(case_stem_to_root(lex, c.stem), c.root) << c.stem;
}

TEST(CaseStemToRoot, DoubledConsonantRootOfAnyCategory) {
  Lexicon lex;
  lex.append({"paaTTu", "tr", "4"});
  lex.append({"kaRRu", "adv", ""});
  EXPECT_EQ(case_stem_to_root(lex, "paaTT"), "paaTTu");
  EXPECT_EQ(case_stem_to_root(lex, "kaRR"), "kaRRu");
  EXPECT_EQ(case_stem_to_root(lex, "T"), std::nullopt);  // too short for the test, no row
}

TEST(CliticStemToRoot, FirstMatchingRowInTableOrder) {
  Lexicon lex;
  const LookupCase cases[] = {
      {"viiT", "viiTu"},  // single "T" restores "Tu"
      {"maratt", "maram"},
      {"ammaa", "ammaa"},  // final "a" row
      {"ndiingkaL", "ndiingkaL"},
      {"avanaip", "avanaipu"},
      {"meejaik", "meejaiku"},
      {"kaaRR", "kaaRRu"},  // "R" row either way
      {"avan", "avan"},
      {"kiLi", "kiLi"},
      {"teey", "tee"},  // glide removed
      {"vey", "ve"},
      {"kall", "kal"},  // "ll" before "l"
      {"kaNN", "kaN"},  // "NN" before "N"
      {"aRuv", "aRu"},  // "uv" before "v"
      {"kaTaav", "kaTaa"},
      {"ee", std::nullopt},
      {"vee", std::nullopt},
      {"", std::nullopt},
  };
  for (const LookupCase& c : cases)
    EXPECT_EQ(clitic_stem_to_root(lex, c.stem), c.root) << c.stem;
}

TEST(CliticStemToRoot, DoubledConsonantRootMustBeANoun) {
  // A verb in "TTu" is not taken by the doubled-consonant test, but the
  // single-"T" row then restores the same root; the case lookup, whose
  // "TT" row undoes the doubling, shows the difference.
  Lexicon verbs;
  verbs.append({"paaTTu", "tr", "4"});
  EXPECT_EQ(clitic_stem_to_root(verbs, "paaTT"), "paaTTu");
  EXPECT_EQ(clitic_stem_to_root(verbs, "kaaRR"), "kaaRRu");
  Lexicon nouns;
  nouns.append({"aaTTu", "noun", "atu"});
  EXPECT_EQ(clitic_stem_to_root(nouns, "aaTT"), "aaTTu");
}

TEST(SplitPersonalEnding, FirstRowThatEndsTheWord) {
  struct Case {
    const char* word;
    bool splits;
    const char* stem;
    std::vector<std::string> tags;
  };
  const Case cases[] = {
      {"vandteen", true, "vandt", {"1sg"}},
      {"vandtoom", true, "vandt", {"1pl"}},
      {"vandtiir", true, "vandt", {"1hon"}},
      {"vandtaay", true, "vandt", {"2sg"}},
      {"ceyyaatiirkaL", true, "ceyyaat", {"2pl"}},
      {"vandtaaL", true, "vandt", {"3fem.sg"}},
      {"vandtaan", true, "vandt", {"3mas.sg"}},
      {"vandtaarkaL", true, "vandt", {"3pl"}},
      {"vandtaar", true, "vandt", {"3mas.sg"}},
      {"vandtatu", true, "vandt", {"neut.sg"}},
      {"vandtana", true, "vandt", {"neut.pl"}},
      {"poonina", true, "poon", {"neut.pl"}},
      {"paTittanavaa", true, "paTitt", {"neut.pl", "inte"}},
      {"paTittanavee", true, "paTitt", {"neut.pl", "emp1"}},
      {"aan", true, "", {"3mas.sg"}},
      {"paarkkaatu", false, "", {}},  // refused endings
      {"nallaana", false, "", {}},
      {"ndaaL", false, "", {}},
      {"tiruvandaaL", false, "", {}},
      {"maram", false, "", {}},
      {"", false, "", {}},
  };
  for (const Case& c : cases) {
    std::optional<StemTags> got = split_personal_ending(c.word);
    ASSERT_EQ(got.has_value(), c.splits) << c.word;
    if (!got) continue;
    EXPECT_EQ(got->stem, c.stem) << c.word;
    EXPECT_EQ(got->tags, c.tags) << c.word;
  }
}

}  // namespace
}  // namespace tamil
