#include "analyser/driver/token_memo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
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
  const Analysis a = {"nom", "kaN"};
  Analysis got = {"left", "as", "it", "was"};
  EXPECT_FALSE(memo.find("kaN", h, got));
  memo.offer("kaN", h, a);
  EXPECT_FALSE(memo.find("kaN", h, got));
  memo.offer("kaN", h, a);
  ASSERT_TRUE(memo.find("kaN", h, got));
  EXPECT_EQ(got, a);
  // Same hash, other token: never taken for it.
  EXPECT_FALSE(memo.find("kaNx", h, got));
  memo.clear_for(7);
  EXPECT_FALSE(memo.find("kaN", h, got));
}

// Text of distinct words: a token seen once is seldom taken for one seen
// twice, so next to nothing is copied into the memo.
TEST(TokenMemo, KeepsAlmostNoTokenSeenOnce) {
  TokenMemo memo(65536);
  const Analysis a = {"nom", "x"};
  std::vector<std::string> tokens;
  for (int i = 0; i < 20000; ++i) tokens.push_back(std::to_string(i * 7919).append("w"));
  for (const std::string& t : tokens) memo.offer(t, TokenMemo::hash(t), a);
  int stored = 0;
  Analysis got;
  for (const std::string& t : tokens) stored += memo.find(t, TokenMemo::hash(t), got);
  EXPECT_LT(stored, 20);  // under 0.1 %
}

// Each stored token gives back its own text, whether the memo grew while
// it filled (one thread) or was made whole (shared), and a growing memo
// loses no entry while it has room to grow. After the memo is cleared the
// same tokens fill the ways their old entries left, with new texts.
TEST(TokenMemo, KeepsEachTokensTextWhileFilling) {
  struct Case {
    std::size_t capacity;
    TokenMemo::Use use;
    int tokens;
    int least_stored;  // of `tokens`
  };
  const Case cases[] = {
      {65536, TokenMemo::Use::kOneThread, 5000, 5000},
      {65536, TokenMemo::Use::kShared, 20000, 19000},
      {4096, TokenMemo::Use::kOneThread, 20000, 2000},  // full: the clock drops
      {4, TokenMemo::Use::kOneThread, 100, 1},
  };
  for (const Case& c : cases) {
    TokenMemo memo(c.capacity, c.use);
    const Analysis none;
    std::vector<std::string> tokens;
    for (int i = 0; i < c.tokens; ++i) tokens.push_back(std::to_string(i).append("t"));
    std::uint64_t generation = 0;
    for (const char* round : {" written", " again"}) {
      const auto text_of = [&](const std::string& t) { return std::string(t).append(round); };
      for (const std::string& t : tokens)
        for (int sighting = 0; sighting < 2; ++sighting)
          memo.offer(t, TokenMemo::hash(t), none, text_of(t));
      int stored = 0;
      for (const std::string& t : tokens) {
        std::string_view text;
        if (!memo.peek_text(t, TokenMemo::hash(t), text)) continue;
        ++stored;
        EXPECT_EQ(text, text_of(t)) << c.capacity;
      }
      EXPECT_GE(stored, c.least_stored) << c.capacity << round;
      EXPECT_LE(stored, static_cast<int>(memo.capacity())) << c.capacity;
      memo.clear_for(++generation);
      int left = 0;
      for (const std::string& t : tokens) {
        std::string_view text;
        left += memo.peek_text(t, TokenMemo::hash(t), text);
      }
      EXPECT_EQ(left, 0) << c.capacity;
    }
  }
}

// A written form that names the token's place in nothing but its analysis,
// so that a text kept for the wrong token or analysis shows.
void write_joined(std::string& out, const Analysis& a) {
  for (const std::string& t : a) out.append(t).push_back('|');
}

std::string written(Analyser& a, std::string_view line) {
  std::string out;
  a.for_each_written(line, [&](std::string_view, std::string_view text) {
    out.append(text).push_back(';');
  });
  return out;
}

std::string expected_written(const Lexicon& lex, std::string_view line) {
  Analyser plain(lex);
  std::string out;
  for (const Analysis& an : plain.analyse_sentence(line)) {
    write_joined(out, an);
    out.push_back(';');
  }
  return out;
}

// The written text of each token, from the memo or not, is its analysis
// written; asking for analyses in between disturbs neither.
TEST(TokenMemo, KeepsTheWrittenText) {
  Lexicon lex;
  fill(lex);
  const std::string expected = expected_written(lex, kLine);
  for (std::size_t capacity : {0u, 1u, 8u, 65536u}) {
    Analyser memo(lex);
    memo.set_memo_capacity(capacity);
    memo.set_written_form(write_joined);
    for (int round = 0; round < 4; ++round) {
      EXPECT_EQ(written(memo, kLine), expected) << capacity;
      EXPECT_EQ(with_memo(memo, kLine), Analyser(lex).analyse_sentence(kLine)) << capacity;
    }
    EXPECT_EQ(memo.current_token(), "teeti");
  }
  Analyser memo(lex);
  memo.set_memo_capacity(1024);
  memo.set_written_form(write_joined);
  for (int round = 0; round < 3; ++round) EXPECT_EQ(written(memo, "zzzk"), "nul|zzzk|;");
  lex.prepend({"zzz", "adv", ""});
  EXPECT_EQ(written(memo, "zzzk"), "adv|zzz|;");
}

// Analysers on several threads sharing one memo give what one gives alone.
TEST(TokenMemo, SharedByThreads) {
  Lexicon lex;
  fill(lex);
  Analyser plain(lex);
  const AnalysisList expected = plain.analyse_sentence(kLine);
  auto memo = std::make_shared<TokenMemo>(8);  // small: constant eviction
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      Analyser a(lex);
      a.share_memo(memo);
      for (int round = 0; round < 2000; ++round)
        if (with_memo(a, kLine) != expected) ++wrong;
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
}

// The same for written texts, half the threads asking for analyses.
TEST(TokenMemo, SharedByThreadsWritten) {
  Lexicon lex;
  fill(lex);
  const AnalysisList analyses = Analyser(lex).analyse_sentence(kLine);
  const std::string expected = expected_written(lex, kLine);
  auto memo = std::make_shared<TokenMemo>(8);
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      Analyser a(lex);
      a.share_memo(memo);
      a.set_written_form(write_joined);
      for (int round = 0; round < 2000; ++round)
        if (t % 2 ? with_memo(a, kLine) != analyses : written(a, kLine) != expected) ++wrong;
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace tamil
