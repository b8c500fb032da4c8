#include "apps/common/glyph_text.h"

#include <gtest/gtest.h>

namespace tamil {
namespace {

TEST(GlyphUnitLength, SyllablesStayWhole) {
  struct Case {
    const char* text;
    std::size_t length;
  } cases[] = {
      {"a", 1},
      {"\x97", 1},              // ka
      {"\x97\x8D", 2},          // kaa
      {"\x91\x97\x8D", 3},      // koo
      {"\xC7\xC8\xB6\xB7", 4},  // Nai
      {"\x90\x97\x92", 3},      // kau
      {"\x8A\x92", 2},          // independent au
      {"\x97\x92", 1},          // ka, then L
      {"\xBA\xBB\xE8", 3},      // Nuu
      {"\xFB\xFC\xC0", 3},      // hu
      {"\x90", 1},              // a sign alone at the end
      {"\x90 ", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(glyph_unit_length(c.text, 0), c.length) << c.text;
  }
}

TEST(FitBytes, CutsOnlyBetweenUnits) {
  EXPECT_EQ(fit_bytes("ab\x91\x97\x8D", 4), 2u);
  EXPECT_EQ(fit_bytes("ab\x91\x97\x8D", 5), 5u);
  EXPECT_EQ(fit_bytes("", 3), 0u);
}

}  // namespace
}  // namespace tamil
