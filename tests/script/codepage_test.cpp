#include "script/codepage.h"

#include <gtest/gtest.h>

#include "hex.h"

namespace tamil::codepage {
namespace {

using tamil::testing::hex;

TEST(Codepage, TaggerLegendBytes) {
  EXPECT_EQ(hex(kTaggerLegend),
            "3E 73 68 20 B5 20 3E 20 7A 68 20 AA 20 3E 20 54 20 AB 20 3E 20 74 "
            "20 BE 20 3E 20 6E 64 20 E2 20 3E 20 6E 6A 20 E4 20 3E 20 6E 67 20 "
            "83 20 3E 20 69 69 20 87 20 3E 20 65 65 20 8A 20 3E 20 6F 6F 20 85 "
            "20 3E 20 75 75 20 6A 20 3E");
  EXPECT_EQ(kTaggerLegend.size(), 75u);
}

TEST(Codepage, SpellerLegendBytes) {
  EXPECT_EQ(hex(kSpellerLegend),
            "AA 20 69 73 20 54 2C 20 AB 20 69 73 20 74 2C 20 BE 20 69 73 20 6E "
            "64 2C 20 E2 20 69 73 20 6E 6A 2C E4 20 69 73 20 6E 67 2C 20 83 20 "
            "69 73 20 69 69 2C 20 87 20 69 73 20 65 65 2C 20 8A 20 69 73 20 6F "
            "6F 2C 20 85 20 69 73 20 75 75");
  EXPECT_EQ(kSpellerLegend.size(), 76u);
}

TEST(Codepage, FormsThatDifferAreKeptApart) {
  EXPECT_EQ(find_form(kUuForms, "L"), "");
  EXPECT_EQ(find_form(kUuForms, "nd"), "");
  EXPECT_EQ(find_form(kScriptifyUuForms, "L"), "\xF6");
  EXPECT_EQ(find_form(kDisplayUuForms, "nd"), "\xF2\xE8");
  EXPECT_EQ(find_form(kLigaturesI, "sh"), "");
  EXPECT_EQ(find_form(kDisplayLigaturesIi, "sh"), "\xDC");
  EXPECT_EQ(find_form(kUForms, "nj"), "");
  EXPECT_EQ(find_form(kBaseForms, "N"), "\xB6\xB7");
}

}  // namespace
}  // namespace tamil::codepage
