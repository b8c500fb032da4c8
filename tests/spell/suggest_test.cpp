#include "spell/suggest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "spell_fixture.h"

namespace tamil::spell {
namespace {

std::vector<std::string> top(Suggester& s, std::string_view word, std::size_t n = 5) {
  std::vector<std::string> out;
  for (const Suggestion& x : s.suggest(word, n)) out.push_back(x.word);
  return out;
}

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& w : v) s += w + " ";
  return s;
}

// One case for each kind of slip: the slipped word and the word meant.
TEST(Suggest, IntendedWordAmongTheFirstFive) {
  const struct {
    const char* slipped;
    const char* intended;
  } cases[] = {
      {"vandtaaN", "vandtaan"},    // n written as N
      {"naaTu", "ndaaTu"},         // nd written as n
      {"veLai", "veLLai"},         // doubled consonant written once
      {"vandtaana", "vandtaan"},   // pulli missing
      {"ceya", "ceyya"},           // y written once
      {"pookiraan", "pookiRaan"},  // R written as r
      {"vaandtaan", "vandtaan"},   // short vowel written long
      {"kaNNaTi", "kaNNaaTi"},     // long vowel written short
      {"kannaaTi", "kaNNaaTi"},    // two slips
  };
  Checker checker(shipped_lexicon(), RuleSet::kOriginal);
  Suggester s(checker, nullptr);
  for (const auto& c : cases) {
    ASSERT_FALSE(checker.accounted(c.slipped)) << c.slipped;
    const std::vector<std::string> got = top(s, c.slipped);
    EXPECT_NE(std::find(got.begin(), got.end(), c.intended), got.end())
        << c.slipped << " gave " << joined(got);
  }
}

TEST(Suggest, EverySuggestionIsAccountedForAndNotTheWordItself) {
  Checker checker(shipped_lexicon(), RuleSet::kOriginal);
  Suggester s(checker, nullptr);
  for (const char* word : {"vandtaaN", "maran", "kaNan"}) {
    const std::vector<Suggestion> got = s.suggest(word, 10);
    EXPECT_FALSE(got.empty()) << word;
    for (const Suggestion& x : got) {
      EXPECT_TRUE(checker.accounted(x.word)) << x.word;
      EXPECT_NE(x.word, word);
    }
    EXPECT_TRUE(std::is_sorted(got.begin(), got.end(),
                               [](const Suggestion& a, const Suggestion& b) { return a.cost < b.cost; }));
  }
}

TEST(Suggest, FrequencyOrdersSlipsOfOneCost) {
  Checker checker(shipped_lexicon(), RuleSet::kOriginal);
  // kaNan: kaNNan and kaaNan are both one common slip away.
  Frequencies none, some;
  EXPECT_EQ(some.read("# comment\nkaaNan\t50\nkaNNan\t3\nvandtaan\t4\nvandtaaL\t5\n", checker), "");
  Suggester plain(checker, &none), ranked(checker, &some);
  std::vector<std::string> a = top(plain, "kaNan", 2), b = top(ranked, "kaNan", 2);
  EXPECT_EQ(joined(a), "kaNNan kaaNan ");  // in byte order without counts
  EXPECT_EQ(joined(b), "kaaNan kaNNan ");
  EXPECT_EQ(some.root("vaa"), 9u);
}

// vandtaak is vandtaa before a k-word: accounted for, but as a suggestion
// for vandtaaN it comes after the edits that end otherwise.
TEST(Suggest, SandhiConsonantAtTheEndRanksLater) {
  Checker checker(shipped_lexicon(), RuleSet::kOriginal);
  Suggester s(checker, nullptr);
  const std::vector<std::string> got = top(s, "vandtaaN", 10);
  const auto at = [&](const char* w) { return std::find(got.begin(), got.end(), w) - got.begin(); };
  ASSERT_LT(at("vandtaak"), static_cast<std::ptrdiff_t>(got.size())) << joined(got);
  EXPECT_LT(at("vandtaal"), at("vandtaak")) << joined(got);
  EXPECT_LT(at("vandtaaL"), at("vandtaaT")) << joined(got);
}

TEST(Suggest, FrequencyLinesThatDoNotReadAreNamed) {
  Checker checker(shipped_lexicon(), RuleSet::kOriginal);
  Frequencies f;
  EXPECT_EQ(f.read("avan\t1\nno count\n\t4\navaL\tx\r\nmaram\t2\r\n", checker), "2, 3, 4");
  EXPECT_EQ(f.word("maram"), 2u);
}

TEST(Suggest, TwoLetterEditsWhenNothingCloserIsAWord) {
  Checker checker(shipped_lexicon(), RuleSet::kOriginal);
  Suggester s(checker, nullptr);
  // No word is one edit away from cuuzhaaTTaL; cuuTTa is two.
  std::vector<Suggestion> got = s.suggest("cuuzhaaTTaL", 20);
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got[0].word, "cuuTTa");
  EXPECT_EQ(got[0].cost, 6);
  // A word of three letters gets no two-letter edits.
  EXPECT_TRUE(s.suggest("ndzhaaNuu", 20).empty());
  // Text that is no romanized word has no suggestions.
  EXPECT_TRUE(s.suggest("x1", 5).empty());
  EXPECT_TRUE(s.suggest("", 5).empty());
  std::string long_run;
  for (int i = 0; i < 41; ++i) long_run += "ka";
  EXPECT_TRUE(s.suggest(long_run, 5).empty());
}

TEST(Slips, OneOfEachKind) {
  std::vector<std::string> got;
  for (const Variant& v : slips(*parse_letters("kaLLan"))) got.push_back(letters_text(v.letters));
  auto has = [&](const char* w) { return std::find(got.begin(), got.end(), w) != got.end(); };
  for (const char* expected : {"kaLLaN", "kaLLand", "kaLzhan", "kaLan", "kaaLLan", "kaLLana",
                               "kaLaLan"})
    EXPECT_TRUE(has(expected)) << expected;
  // No consonant doubled first in the word.
  EXPECT_FALSE(has("kkaLLan"));
}

}  // namespace
}  // namespace tamil::spell
