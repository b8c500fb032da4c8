#include "apps/common/glyph_text.h"

#include <gtest/gtest.h>

namespace tamil {
namespace {

TEST(FitBytes, CutsOnlyBetweenSyllables) {
  const std::string koo = "\x91\x97\x8D";
  EXPECT_EQ(fit_bytes("ab" + koo, 4), 2u);
  EXPECT_EQ(fit_bytes("ab" + koo, 5), 5u);
  EXPECT_EQ(fit_bytes("", 3), 0u);
}

TEST(FitColumns, MeasuresTerminalColumnsOfTamil) {
  // kaN: k with a, then N with the virama (no column of its own).
  const FittedText kan = fit_columns("\x97\xB8\xB9 x", 10);
  EXPECT_EQ(kan.utf8, "\u0b95\u0ba3\u0bcd x");
  EXPECT_EQ(kan.columns, 4);
  EXPECT_EQ(kan.bytes, 5u);
  // ku takes two columns on the terminal although it is one byte.
  const FittedText cut = fit_columns("\x93\x93\x93", 5);
  EXPECT_EQ(cut.bytes, 2u);
  EXPECT_EQ(cut.columns, 4);
}

}  // namespace
}  // namespace tamil
