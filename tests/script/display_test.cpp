#include "script/display.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>
#include <vector>

#include "hex.h"
#include "script/thamizh.h"

namespace tamil {
namespace {

TEST(Utf8Columns, Strings) {
  EXPECT_EQ(utf8_columns(""), 0);
  EXPECT_EQ(utf8_columns("kaN"), 3);
  EXPECT_EQ(utf8_columns("கண்"), 2);      // க ண ்: 1 1 0
  EXPECT_EQ(utf8_columns("நீங்கள்"), 4);  // ந ீ ங ் க ள ்: 1 0 1 0 1 1 0
  EXPECT_EQ(utf8_columns("கொ"), 2);       // the sign ொ is a spacing mark
  EXPECT_EQ(utf8_columns("日本"), 4);
  EXPECT_EQ(utf8_columns("e\xCC\x81"), 1);  // e + combining acute
  EXPECT_EQ(utf8_columns("a\tb"), -1);
  EXPECT_EQ(utf8_columns("\xE0\xAE"), -1);  // cut UTF-8
  EXPECT_EQ(utf8_columns("\xC0\x80"), -1);  // overlong
  EXPECT_EQ(utf8_columns("\xED\xA0\x80"), -1);  // surrogate
}

// The widths agree with the C library's in a UTF-8 locale, where one is
// installed, over the blocks the programs show.
TEST(Utf8Columns, AgreesWithWcwidth) {
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale";
  const std::vector<std::pair<char32_t, char32_t>> kBlocks = {
      {0x20, 0x7E}, {0xA0, 0x24F}, {0x300, 0x36F}, {0xB80, 0xBFF},
      {0x2000, 0x206F}, {0x3000, 0x30FF}, {0x4E00, 0x4E50}, {0xFF00, 0xFF60},
  };
  for (auto [first, last] : kBlocks) {
    for (char32_t c = first; c <= last; ++c) {
      const int expected = ::wcwidth(static_cast<wchar_t>(c));
      if (expected < 0) continue;  // unassigned in the C library's tables
      EXPECT_EQ(codepoint_columns(c), expected) << std::hex << static_cast<unsigned>(c);
    }
  }
  std::setlocale(LC_CTYPE, "C");
}

TEST(GlyphCells, LettersStayWhole) {
  // kau N-ai e-Li pure-n, a lone sign, ASCII
  const std::string glyphs = "\x90\x97\x92" "\xC7\xC8\xB6\xB7" "\x90\x9F\x92\x8E" "\xC5\xC6"
                             "\x8D" " " "\xE9\xEA\xE8" "\xFB\xFC\xC0" "\x89\x92\x8E";
  std::vector<std::string> bytes, texts;
  std::string joined_bytes, joined_text;
  for (const GlyphCell& c : glyph_cells(glyphs)) {
    bytes.push_back(testing::hex(c.bytes));
    texts.push_back(c.text);
    joined_bytes += c.bytes;
    joined_text += c.text;
  }
  EXPECT_EQ(bytes, (std::vector<std::string>{"90 97 92", "C7 C8 B6 B7", "90 9F", "92 8E", "C5 C6",
                                             "8D", "20", "E9 EA E8", "FB FC C0", "89", "92 8E"}));
  EXPECT_EQ(texts, (std::vector<std::string>{"கௌ", "ணை", "வெ", "ளி", "ன்", "\xEF\xBF\xBD", " ",
                                             "னூ", "ஹு", "ஒ", "ளி"}));
  EXPECT_EQ(joined_bytes, glyphs);
  EXPECT_EQ(joined_text, glyphs_to_unicode(glyphs));
  EXPECT_TRUE(glyph_cells("").empty());
}

// The screen shows what the display conversion wrote, where 89 92 is o
// followed by La (its au is 8A 92): ஒளவை stays ஒளவை, not ஔவை.
TEST(GlyphCells, ReadAsTheDisplayConversionWroteThem) {
  const std::string glyphs = *toscript("oLavai auvai");
  std::string text;
  for (const GlyphCell& c : glyph_cells(glyphs)) text += c.text;
  EXPECT_EQ(text, "ஒளவை ஔவை");
  EXPECT_EQ(text, glyphs_to_unicode(glyphs, GlyphSource::kDisplay));
}

}  // namespace
}  // namespace tamil
