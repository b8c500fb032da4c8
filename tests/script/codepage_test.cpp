/*
 * Holds the code page's glyph tables to exact bytes and to the decoder that reads them. The
 * legends are compared as hex, a few lookups fix which table has a form for which unit, and the
 * last test runs the tables through glyphs_to_unicode. The expected text there is built from
 * consonant_letter and vowel_letter, so a form added to a listed table is checked without a change
 * here, while a new table has to be added to the list.
 */
#include "script/codepage.h"

#include <gtest/gtest.h>

#include "hex.h"
#include "script/thamizh.h"

#include <span>
#include <string>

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
  // The comma after nj (6E 6A 2C) is followed directly by E4, without the 20 found after the other
  // commas.
  EXPECT_EQ(hex(kSpellerLegend),
            "AA 20 69 73 20 54 2C 20 AB 20 69 73 20 74 2C 20 BE 20 69 73 20 6E "
            "64 2C 20 E2 20 69 73 20 6E 6A 2C E4 20 69 73 20 6E 67 2C 20 83 20 "
            "69 73 20 69 69 2C 20 87 20 69 73 20 65 65 2C 20 8A 20 69 73 20 6F "
            "6F 2C 20 85 20 69 73 20 75 75");
  EXPECT_EQ(kSpellerLegend.size(), 76u);
}

TEST(Codepage, FormsThatDifferAreKeptApart) {
  // An empty result means the table has no form for that unit. L with uu is missing from kUuForms
  // but is F6 in kScriptifyUuForms, so merging the tables would lose the difference.
  EXPECT_EQ(find_form(kUuForms, "L"), "");
  EXPECT_EQ(find_form(kUuForms, "nd"), "");
  EXPECT_EQ(find_form(kScriptifyUuForms, "L"), "\xF6");
  EXPECT_EQ(find_form(kDisplayUuForms, "nd"), "\xF2\xE8");
  EXPECT_EQ(find_form(kLigaturesI, "sh"), "");
  EXPECT_EQ(find_form(kDisplayLigaturesIi, "sh"), "\xDC");
  EXPECT_EQ(find_form(kUForms, "nj"), "");
  EXPECT_EQ(find_form(kBaseForms, "N"), "\xB6\xB7");
}

// Every form of every table decodes to its letter with the vowel it
// stands for: the decoder's byte map is made from these tables.
TEST(Codepage, EveryFormDecodesToItsLetter) {
  struct Table {
    std::span<const GlyphForm> forms;
    std::string_view vowel;  // "" for the base form, "-" for the pure form
  };
  const Table tables[] = {
      {kBaseForms, ""},          {kScriptifyOnlyBaseForms, ""}, {kPureForms, "-"},
      {kScriptifyOnlyPureForms, "-"}, {kUForms, "u"},         {kScriptifyOnlyUForms, "u"},
      {kUuForms, "uu"},          {kDisplayUuForms, "uu"},      {kScriptifyUuForms, "uu"},
      {kLigaturesI, "i"},        {kDisplayLigaturesI, "i"},    {kScriptifyLigaturesI, "i"},
      {kLigaturesIi, "ii"},      {kDisplayLigaturesIi, "ii"},  {kScriptifyLigaturesIi, "ii"},
  };
  for (const Table& t : tables) {
    for (const GlyphForm& f : t.forms) {
      // For example, nd in kDisplayUuForms is F2 E8 and must decode to ந followed by the sign ூ.
      std::string want(consonant_letter(f.key));
      if (t.vowel == "-") {
        // sri is listed among pure forms, but its letter ஸ்ரீ already ends in a vowel sign, so no
        // virama follows.
        if (f.key != "sri") want += kVirama;
      } else if (!t.vowel.empty()) {
        want += vowel_letter(t.vowel)->sign;
      }
      EXPECT_EQ(glyphs_to_unicode(f.bytes), want) << f.key << " " << t.vowel;
    }
  }
  for (const GlyphForm& f : kIndependentVowels)
    EXPECT_EQ(glyphs_to_unicode(f.bytes), vowel_letter(f.key)->letter) << f.key;
  for (const VowelComposition& c : kVowelCompositions) {
    // The vowel's pieces go around 97, the glyph of k, as in 90 97 92 for kau.
    const std::string glyphs = std::string(c.prefix) + "\x97" + std::string(c.suffix);
    EXPECT_EQ(glyphs_to_unicode(glyphs), "க" + std::string(vowel_letter(c.vowel)->sign)) << c.vowel;
  }
}

}  // namespace
}  // namespace tamil::codepage
