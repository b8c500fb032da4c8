#include "analyser/lexicon/lexicon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tamil {
namespace {

std::vector<std::string> roots_in_order(const Lexicon& lex, std::string_view category) {
  std::vector<std::string> out;
  lex.lexicon_by_category(category, [&](const Entry& e) {
    out.push_back(e.root + "/" + e.cls);
    return false;
  });
  return out;
}

TEST(Lexicon, QueriesKeepLoadOrderAndPutRunEntriesFirst) {
  Lexicon lex;
  lex.append({"kaN", "noun", "atu"});
  lex.append({"kaN", "tr", "5a"});
  lex.append({"col", "tr", "3a"});
  lex.prepend({"kaN", "intr", "1"});
  lex.prepend({"kaN", "noun", "aan"});

  std::vector<std::string> cats;
  lex.lexicon_by_root("kaN", [&](const Entry& e) {
    cats.push_back(e.category + "/" + e.cls);
    return false;
  });
  EXPECT_EQ(cats, (std::vector<std::string>{"noun/aan", "intr/1", "noun/atu", "tr/5a"}));
  EXPECT_EQ(lex.first_by_root("kaN")->cls, "aan");
  EXPECT_EQ(lex.first_by_root_and_category("kaN", "tr")->cls, "5a");
  EXPECT_EQ(lex.first_by_root_and_category("kaN", "adj"), nullptr);
  EXPECT_EQ(roots_in_order(lex, "tr"), (std::vector<std::string>{"kaN/5a", "col/3a"}));
}

TEST(Lexicon, FirstRootPrefixingFollowsLexiconOrderNotLength) {
  Lexicon lex;
  lex.append({"paarkka", "noun", "atu"});
  lex.append({"paar", "tr", "6"});
  lex.append({"pa", "tr", "1"});
  lex.append({"paarkka", "tr", "1"});
  const Entry* e = lex.first_root_prefixing("paarkkaveeNTum", "tr");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->root, "paar");
  EXPECT_EQ(lex.first_root_prefixing("xyz", "tr"), nullptr);
  EXPECT_EQ(lex.first_root_prefixing("pa", "tr")->root, "pa");  // root may be the whole stem
  lex.prepend({"paark", "tr", "1"});
  EXPECT_EQ(lex.first_root_prefixing("paarkkaveeNTum", "tr")->root, "paark");
}

}  // namespace
}  // namespace tamil
