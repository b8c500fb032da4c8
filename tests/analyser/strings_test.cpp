// The fast searches of strings.h against the plain ones they stand for.
#include "analyser/strings.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <iterator>

#include <string>

namespace tamil {
namespace {

// An ending that another ends with, a later longer one that shares the
// last byte, the empty suffix in the middle, and a byte above 0x7F.
constexpr std::string_view kList[] = {"um", "kaL", "\xe0\xaeum", "", "aakum", "ai", "\xaf"};
constexpr SuffixIndex kIndex(kList);

TEST(SuffixIndex, AnswersAsFirstSuffix) {
  const char* const kWords[] = {"", "m", "um", "avarum", "aakum", "kaL", "maramkaL", "ai",
                                "x", "\xe0\xaeum", "t\xaf", "\xaf", "lai"};
  for (const char* w : kWords) {
    EXPECT_EQ(kIndex.first(w), first_suffix(w, kList)) << w;
    // Every suffix the word ends with, in list order, from the same index
    // and from one made over the rows of a table.
    struct Row {
      std::string_view tag, suffix;
    };
    static constexpr Row kRows[] = {{"a", "um"}, {"b", ""}, {"c", "kum"}, {"d", "m"}, {"e", "um"}};
    static constexpr SuffixIndex kRowIndex(kRows, &Row::suffix);
    std::uint64_t expected = 0;
    for (std::size_t i = 0; i < std::size(kList); ++i)
      if (ends_with(w, kList[i])) expected |= std::uint64_t{1} << i;
    EXPECT_EQ(kIndex.all(w), expected) << w;
    expected = 0;
    for (std::size_t i = 0; i < std::size(kRows); ++i)
      if (ends_with(w, kRows[i].suffix)) expected |= std::uint64_t{1} << i;
    EXPECT_EQ(kRowIndex.all(w), expected) << w;
    const std::optional<std::size_t> first =
        expected ? std::optional<std::size_t>(std::countr_zero(expected)) : std::nullopt;
    EXPECT_EQ(kRowIndex.first_index(w), first) << w;
  }
  // Without the empty suffix, a word that ends with none finds none.
  constexpr std::string_view kNoEmpty[] = {"um", "ai"};
  constexpr SuffixIndex kStrict(kNoEmpty);
  EXPECT_EQ(kStrict.first("kaL"), std::nullopt);
  EXPECT_EQ(kStrict.first(""), std::nullopt);
  EXPECT_EQ(kStrict.first("avarum"), std::optional<std::string_view>("um"));
}

TEST(LastOccurrence, AnswersAsRfind) {
  struct Case {
    std::string_view word, key;
  };
  const Case kCases[] = {
      {"paTTuppaTTu", "paTTu"}, {"koNTirukkoNT", "koNT"}, {"abc", "abcd"}, {"abc", "abc"},
      {"abc", "c"},             {"abc", "a"},             {"", "a"},       {"abc", ""},
      {"", ""},                 {"aaaa", "aa"},           {"xyz", "q"},
      // Every pair of the key is in the word, the key is not.
      {"koxoL", "koL"},         {"viTTuvi", "viTu"},      {"ppaTTu", "ppeR"},
      {"ceerttukkoL", "koL"},   {"kaL", "koL"},           {"koNTiru", "koNTiru"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(last_occurrence(c.word, c.key), c.word.rfind(c.key)) << c.word << " " << c.key;
    // The pairs of the word turn a key away only when it is not there,
    // whether the key's pairs are gathered on the way or beforehand.
    EXPECT_EQ(last_occurrence_in(BytePairs(c.word), c.word, c.key), c.word.rfind(c.key))
        << c.word << " " << c.key;
    EXPECT_EQ(last_occurrence_in(BytePairs(c.word), c.word, c.key, BytePairs(c.key)),
              c.word.rfind(c.key))
        << c.word << " " << c.key;
    // The leftmost occurrence, as find gives it.
    EXPECT_EQ(find_key(c.word, c.key), c.word.find(c.key)) << c.word << " " << c.key;
  }
}

TEST(KeySet, AnswersAsContainsAny) {
  // Keys sharing a first byte, one a prefix of another, a byte above 0x7F.
  static constexpr std::string_view kKeys[] = {"koNT", "koL", "k\xaf", "iru", "viT"};
  static constexpr KeySet kSet(kKeys);
  const char* const kWords[] = {"",        "k",        "ko",       "koN",  "koNT", "ceerttukkoL",
                                "koxoL",   "vaiTTiru", "ir",       "\xaf", "k\xaf", "paviT",
                                "viTTuvi", "kooL",     "akoNTa"};
  for (std::string_view w : kWords) {
    EXPECT_EQ(kSet.found_in(w), contains_any(w, kKeys)) << w;
    const auto at = kSet.leftmost(w);
    for (std::size_t k = 0; k < std::size(kKeys); ++k) EXPECT_EQ(at[k], w.find(kKeys[k])) << w;
  }
  EXPECT_EQ(kSet.leftmost("iruviTkoLiru")[3], 0u);
  EXPECT_TRUE(kSet.found_in("vaittukkoL"));
  EXPECT_FALSE(kSet.found_in("vaittukko"));
}

TEST(RowsBySuffix, AnswersAsEachRowsList) {
  struct Row {
    SuffixList<3> suffixes;
  };
  // A row for any suffix, suffixes shared by rows and sharing a last byte,
  // a suffix that is another's end.
  static constexpr Row kRows[] = {{{"u", "y"}}, {{}}, {{"um"}}, {{"u", "aa"}}, {{"m", "um", "a"}}};
  static constexpr RowsBySuffix kAny(kRows, &Row::suffixes, /*empty_is_any=*/true);
  static constexpr RowsBySuffix kStrict(kRows, &Row::suffixes, /*empty_is_any=*/false);
  for (std::string_view s : {"u", "y", "um", "m", "a", "aa", "", "x", "uum", "yu"}) {
    std::uint32_t any = 0, strict = 0;
    for (std::size_t r = 0; r < std::size(kRows); ++r) {
      if (kRows[r].suffixes.contains(s)) strict |= std::uint32_t{1} << r;
      if (kRows[r].suffixes.empty() || kRows[r].suffixes.contains(s)) any |= std::uint32_t{1} << r;
    }
    EXPECT_EQ(kAny.of(s), any) << s;
    EXPECT_EQ(kStrict.of(s), strict) << s;
  }
}

}  // namespace
}  // namespace tamil

namespace tamil {
namespace {

// Prefixes and suffixes of every length up to past 16 bytes, the lengths
// at which the comparison changes its loads, equal and differing at each
// byte (first, middle, last): as std::string_view's own answers.
TEST(EndsWith, AnswersAsStringViewAtEveryLength) {
  const std::string text = "abcdefghijklmnopqrstuvwxyz";
  for (std::size_t n = 0; n <= 20; ++n) {
    const std::string_view word(text.data(), n);
    for (std::size_t k = 0; k <= n + 1 && k <= text.size(); ++k) {
      // Longer than the word: never its suffix or prefix.
      const std::string suffix = k <= n ? std::string(word.substr(n - k)) : std::string(k, 'a');
      const std::string prefix = k <= n ? std::string(word.substr(0, k)) : std::string(k, 'a');
      for (std::size_t at = 0; at <= k; ++at) {
        std::string s = suffix, p = prefix;
        if (at < k) {  // at == k: unchanged
          s[at] ^= 1;
          p[at] ^= 1;
        }
        EXPECT_EQ(ends_with(word, s), word.ends_with(s)) << word << " " << s;
        EXPECT_EQ(starts_with(word, p), word.starts_with(p)) << word << " " << p;
      }
    }
  }
}

}  // namespace
}  // namespace tamil
