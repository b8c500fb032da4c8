#include "spell/words.h"

#include <gtest/gtest.h>

#include <string>

namespace tamil::spell {
namespace {

// Words found in a line: their text, kind, byte and code point offsets.
struct FoundCase {
  std::string line;
  std::string expected;  // "text/kind/byte/column" joined by blanks
};

const char* kind_name(WordKind k) {
  return k == WordKind::kTamil ? "ta" : k == WordKind::kRoman ? "rom" : "other";
}

TEST(FindWords, TextKindAndOffsets) {
  const FoundCase cases[] = {
      {"", ""},
      {"avan vandtaan.", "avan/rom/0/0 vandtaan/rom/5/5"},
      // A Tamil word is its letters and signs; code points, not bytes.
      {"அவன் வந்தான்", "அவன்/ta/0/0 வந்தான்/ta/13/5"},
      // Numbers and punctuation are not words; Tamil digits neither.
      {"1998, ௧௨ (avan)", "avan/rom/14/10"},
      // English, capitals, identifiers: words, but not checked.
      {"Hello the PRODUCTNAME ARG1 x_y", "Hello/other/0/0 the/other/6/6 PRODUCTNAME/other/10/10 "
                                         "ARG/other/22/22 x/other/27/27 y/other/29/29"},
      // Scripts side by side are separate words.
      {"தமிழ்avan", "தமிழ்/ta/0/0 avan/rom/15/5"},
      // A joiner inside a word belongs to it; one after the last letter does not.
      {"க\u200D்ஷ \u200D", "க\u200D்ஷ/ta/0/0"},
      // A byte that is not UTF-8 counts as one column.
      {"\xFF" "avan", "avan/rom/1/1"},
  };
  for (const FoundCase& c : cases) {
    std::string got;
    for (const Word& w : find_words(c.line)) {
      if (!got.empty()) got += ' ';
      got += std::string(w.text) + "/" + kind_name(w.kind) + "/" + std::to_string(w.byte) + "/" +
             std::to_string(w.column);
    }
    EXPECT_EQ(got, c.expected) << c.line;
  }
}

TEST(RomanizedTamil, TamilShapesAreCheckedEnglishIsNot) {
  const struct {
    const char* word;
    bool tamil;
  } cases[] = {
      {"avan", true},       {"vandtaan", true},  {"kaNNan", true},     {"paTittaaL", true},
      {"vantaan", true},    // a nasal before any stop: a romanizing slip to flag
      {"ndaaTu", true},     {"aRivu", true},     {"tamizh", true},
      {"the", false},       // th is no Tamil cluster
      {"time", false},      // a short e last
      {"hello", false},     // a short o last
      {"this", false},      // s last
      {"our", false},       // a vowel standing alone inside a word
      {"Tamil", false},     // a capital first
      {"wrld", false},      // w is not a letter of the romanization
      {"ngaa", false},      // no Tamil word begins with ng
      {"kaq", false},       // the aaytham needs a consonant after it
  };
  for (const auto& c : cases) EXPECT_EQ(is_romanized_tamil(c.word), c.tamil) << c.word;
}

TEST(Script, RomanizedAndBack) {
  EXPECT_EQ(analyser_form("வந்தான்", WordKind::kTamil), "vandtaan");
  EXPECT_EQ(analyser_form("க\u200Dா", WordKind::kTamil), "kaa");
  EXPECT_EQ(in_script("vandtaan", WordKind::kTamil), "வந்தான்");
  EXPECT_EQ(in_script("vandtaan", WordKind::kRoman), "vandtaan");
}

}  // namespace
}  // namespace tamil::spell
