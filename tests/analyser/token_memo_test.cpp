#include "analyser/driver/token_memo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyser/driver/driver.h"

namespace tamil {
namespace {

void fill(Lexicon& lex) {
  lex.append({"kaN", "noun", "atu"});
  lex.append({"teeti", "noun", "atu"});
  lex.append({"col", "tr", "3a"});
  lex.append({"viTu", "tr", "4"});
  lex.append({"avan", "noun", "aan"});
}

// Tokens that share a word after the sandhi consonant goes ("zzzk" and
// "zzz") but not their "nul" analysis, which names the token as typed.
const char* const kLine = "kaN zzzk zzz colliviTTeen en kaNkaL avan, zzzt teeti";

AnalysisList with_memo(Analyser& a, std::string_view line) {
  AnalysisList out;
  a.for_each_token(line, [&](std::string_view, const Analysis& an) { out.push_back(an); });
  return out;
}

TEST(TokenMemo, ChangesNoAnalysis) {
  Lexicon lex;
  fill(lex);
  Analyser plain(lex);
  // Capacities down to one set, so that entries are evicted and reused.
  for (std::size_t capacity : {1u, 4u, 8u, 65536u}) {
    Analyser memo(lex);
    memo.set_memo_capacity(capacity);
    for (int round = 0; round < 4; ++round)
      EXPECT_EQ(with_memo(memo, kLine), plain.analyse_sentence(kLine)) << capacity;
  }
}

TEST(TokenMemo, AnEntryAddedToTheLexiconIsSeen) {
  Lexicon lex;
  fill(lex);
  Analyser memo(lex);
  memo.set_memo_capacity(1024);
  for (int round = 0; round < 3; ++round)
    EXPECT_EQ(with_memo(memo, "zzzk"), (AnalysisList{{"nul", "zzzk"}}));
  lex.prepend({"zzz", "adv", ""});  // a root taught during the run
  EXPECT_EQ(with_memo(memo, "zzzk"), (AnalysisList{{"adv", "zzz"}}));
}

TEST(TokenMemo, StoresATokenOnItsSecondSighting) {
  TokenMemo memo(64);
  const std::uint64_t h = TokenMemo::hash("kaN");
  Analysis a = {"nom", "kaN"};
  EXPECT_EQ(memo.find("kaN", h), nullptr);
  EXPECT_FALSE(memo.offer("kaN", h, a));
  EXPECT_TRUE(memo.offer("kaN", h, a));
  ASSERT_NE(memo.find("kaN", h), nullptr);
  EXPECT_EQ(*memo.find("kaN", h), (Analysis{"nom", "kaN"}));
  // Same hash, other token: never taken for it.
  EXPECT_EQ(memo.find("kaNx", h), nullptr);
  memo.clear();
  EXPECT_EQ(memo.find("kaN", h), nullptr);
}

}  // namespace
}  // namespace tamil
