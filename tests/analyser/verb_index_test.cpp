#include "analyser/extended/verb_index.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "analyser/verbs/verbs.h"

namespace tamil {
namespace {

// Enough verbs that the table grows several times while it is built; each
// stem is the one the stem builders make for its root.
TEST(VerbStemIndex, FindsTheStemsOfEveryVerb) {
  Lexicon lex;
  const char* const kClasses[] = {"6", "4", "3", "2d", "5a"};
  std::vector<std::string> roots;
  for (int i = 0; i < 3000; ++i) {
    std::string root = "pa" + std::to_string(i) + (i % 5 == 1 || i % 5 == 2 ? "u" : "i");
    lex.append({root, i % 2 ? "tr" : "intr", kClasses[i % 5]});
    roots.push_back(root);
  }
  lex.append({"kaN", "noun", "atu"});
  // Roots of different classes may build one stem (pa4i of class 6 and
  // pa9i of 5a): the first verb of the lexicon has it.
  std::map<std::string, std::string> first_root;
  for (const std::string& root : roots) {
    std::optional<std::string> past = past_stem(lex, root);
    ASSERT_TRUE(past) << root;
    first_root.emplace(*past, root);
  }
  ASSERT_LT(first_root.size(), roots.size());
  VerbStemIndex index;
  index.update(lex);
  for (const auto& [stem, root] : first_root) {
    const std::string_view* found = index.find(VerbStem::kPast, stem);
    ASSERT_NE(found, nullptr) << stem;
    EXPECT_EQ(*found, root);
    // The kind is part of the key.
    if (const std::string_view* other = index.find(VerbStem::kInfinitive, stem)) {
      EXPECT_NE(*other, root);
    }
  }
  EXPECT_EQ(index.find(VerbStem::kPast, "kaNt"), nullptr);
  EXPECT_EQ(index.find(VerbStem::kPast, ""), nullptr);
}

// Every kind of stem of verbs of every class is found under the stem as
// written, though the index builds a row's stems one after the other on
// its base (and its link) rather than each on its own.
TEST(VerbStemIndex, FindsEveryKindOfStemOfEveryClass) {
  struct Case {
    const char* root;
    const char* cls;
    VerbStem kind;
    const char* stem;
  };
  const Case kCases[] = {
      {"cey", "1", VerbStem::kPast, "ceyt"},          {"cey", "1", VerbStem::kInfinitive, "ceyya"},
      {"cey", "1", VerbStem::kParticiple, "ceytu"},   {"cey", "1", VerbStem::kFuture, "ceyv"},
      {"cey", "1", VerbStem::kPresent, "ceykiR"},     {"cey", "1", VerbStem::kPresent, "ceykinR"},
      {"paar", "6", VerbStem::kPresent, "paarkkiR"},  {"paar", "6", VerbStem::kFuture, "paarpp"},
      {"kaaN", "5a", VerbStem::kPast, "kaNT"},        {"kaaN", "5a", VerbStem::kPresent, "kaaNkiR"},
      {"vaa", "2d", VerbStem::kFuture, "varuv"},      {"vaa", "2d", VerbStem::kPresent, "varukiR"},
      {"keeL", "5c", VerbStem::kFuture, "keeTp"},     {"keeL", "5c", VerbStem::kPresent, "keeTkinR"},
      {"aaku", "3b", VerbStem::kPast, "aan"},         {"aaku", "3b", VerbStem::kInfinitive, "aaka"},
      {"veeku", "2c", VerbStem::kParticiple, "vendtu"}, {"veeku", "2c", VerbStem::kInfinitive, "veoka"},
  };
  Lexicon lex;
  for (const Case& c : kCases)
    if (lex.first_by_root(c.root) == nullptr) lex.append({c.root, "tr", c.cls});
  VerbStemIndex index;
  index.update(lex);
  for (const Case& c : kCases) {
    const std::string_view* found = index.find(c.kind, c.stem);
    ASSERT_NE(found, nullptr) << c.stem;
    EXPECT_EQ(*found, c.root) << c.stem;
  }
  EXPECT_EQ(index.find(VerbStem::kPast, "ceytu"), nullptr);  // a participle, not a past stem
}

// A verb taught during the run is found once the index is brought up to
// date, and before that the index answers as it was built.
TEST(VerbStemIndex, UpdateSeesAnAddedVerb) {
  Lexicon lex;
  lex.append({"peecu", "tr", "3"});
  VerbStemIndex index;
  EXPECT_EQ(index.find(VerbStem::kPast, "peecin"), nullptr);  // never built
  index.update(lex);
  const std::optional<std::string> peecu = past_stem(lex, "peecu");
  ASSERT_TRUE(peecu);
  ASSERT_NE(index.find(VerbStem::kPast, *peecu), nullptr);
  lex.prepend({"aRivi", "tr", "6"});
  const std::optional<std::string> arivi = past_stem(lex, "aRivi");
  ASSERT_TRUE(arivi);
  index.update(lex);
  const std::string_view* found = index.find(VerbStem::kPast, *arivi);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(*found, "aRivi");
  EXPECT_EQ(*index.find(VerbStem::kPast, *peecu), "peecu");
}

}  // namespace
}  // namespace tamil
