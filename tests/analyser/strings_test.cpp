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
    // The pairs of the word turn a key away only when it is not there.
    EXPECT_EQ(last_occurrence_in(BytePairs(c.word), c.word, c.key), c.word.rfind(c.key))
        << c.word << " " << c.key;
  }
}

}  // namespace
}  // namespace tamil
