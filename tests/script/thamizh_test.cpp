/*
 * Fixes how romanized text becomes glyph bytes, from whole texts down to single units. toscript
 * converts a text or refuses all of it, nextsyll takes one syllable and hands back the rest,
 * splitcons and splitvowel cut one unit off the front, and syllglyphs gives the bytes for one
 * consonant and vowel. A sweep over short texts ties toscript to repeated nextsyll calls, so a
 * change to one that alters bytes or refusals must be matched in the other.
 */
#include "script/thamizh.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "hex.h"

namespace tamil {
namespace {

using tamil::testing::hex;

// toscript as hex, or "FAIL".
std::string conv(std::string_view text) {
  std::optional<std::string> r = toscript(text);
  // A refusal stays distinct from the empty text, which converts to an empty string.
  return r ? hex(*r) : "FAIL";
}

struct Case {
  std::string_view text;
  std::string_view bytes;
};

TEST(Toscript, WorkedExamples) {
  EXPECT_EQ(conv("paTittup"), "9B E0 AB 96 AC");
  EXPECT_EQ(conv("ndiingkaL"), "E3 8F E4 97 8C");
  // Read as co 90 98 8D, l B0, li 9E 8E, vi 9F 8E, T AA, Tee 91 99, n C5 C6: the signs 90 and 91
  // come before their consonant.
  EXPECT_EQ(conv("colliviTTeen"), "90 98 8D B0 9E 8E 9F 8E AA 91 99 C5 C6");
}

TEST(Toscript, Table) {
  // Letters that are not units are copied as ASCII and end the syllable: in "daa" the d stays 64
  // and aa becomes the independent vowel 81, and in "kA" the k is left pure, A8, before 41.
  constexpr Case kCases[] = {
      {"", ""},
      {"kaa", "97 8D"},
      {"Nai", "C7 C8 B6 B7"},
      {"kee", "91 97"},
      {"kai", "C7 C8 97"},
      {"koo", "91 97 8D"},
      {"kau", "90 97 92"},
      {"ko", "90 97 8D"},
      {"ke", "90 97"},
      {"ki", "97 8E"},
      {"kii", "97 8F"},
      {"Tii", "E1"},
      {"Ti", "E0"},
      {"shi", "DD"},
      {"shii", "DC"},
      {"nuu", "E9 EA E8"},
      {"Nuu", "BA BB E8"},
      {"nduu", "F2 E8"},
      {"tuu", "96 E8"},
      {"kuu", "E7"},
      {"juu", "8B C1"},
      {"hu", "FB FC C0"},
      {"Su", "FA C0"},
      {"su", "FA C0"},
      {"kaai", "97 8D 82"},
      {"kA", "A8 41"},
      {"ka ka", "97 20 97"},
      {"au", "8A 92"},
      {"ai", "88"},
      {"ei", "86 82"},
      {"ksha", "A8 F9"},
      {"sri", "D9 9D 8E"},
      {"n", "C5 C6"},
      {"h", "D7 D8"},
      {"Lu", "F5"},
      {"nja", "A4"},
      {"nj", "E2"},
      {"zha", "A0"},
      {"daa", "64 81"},
      {"ba", "62 80"},
      {"ndt", "BE AB"},
      {"Ia", "49 80"},
      {"x,y;\"'`?.", "78 2C AE 3B 22 27 60 3F 2E"},
      {"fqgwbx", "66 71 67 77 62 78"},
      {"ABCDEFGHIJKMOPQUVWXYZ",
       "41 42 43 44 45 46 47 48 49 4A 4B 4D 4F 50 51 55 56 57 58 59 5A"},
  };
  for (const Case& c : kCases) EXPECT_EQ(conv(c.text), c.bytes) << c.text;
}

TEST(Toscript, RefusesTheWholeText) {
  // One bad syllable is enough: "z ka" fails although ka converts. Luu, nju and njuu consist of
  // known units that have no glyphs together.
  constexpr std::string_view kRefused[] = {
      "Luu", "nju", "njuu", "z", "za", "ka1", "1", "ka-ka", "ka:", "(ka)", "ka!",
      "ka\tka", "\xE0\xAE\x95", "ka\n", "z ka",
  };
  for (std::string_view t : kRefused) EXPECT_EQ(conv(t), "FAIL") << t;
}

// toscript reads a text syllable by syllable as nextsyll does: the same
// bytes, or a refusal where a syllable has none, on every short text over
// the letters of the keys and a few others.
TEST(Toscript, SameAsSyllableBySyllable) {
  constexpr std::string_view kLetters = "aeiouAkgcjnNdhlLrRszTtSmpyvwf .1-";
  // The empty check comes first because nextsyll refuses an empty text, while toscript turns it
  // into an empty string.
  const auto by_syllables = [](std::string_view text) -> std::optional<std::string> {
    std::string out;
    while (!text.empty()) {
      std::optional<Syllable> s = nextsyll(text);
      if (!s) return std::nullopt;
      out += s->bytes;
      text = s->rest;
    }
    return out;
  };
  std::string text;
  for (char a : kLetters)
    for (char b : kLetters)
      for (char c : kLetters)
        for (std::size_t n = 1; n <= 3; ++n) {
          text = std::string{a, b, c}.substr(0, n);
          // Comparing the optionals makes refusals match as well as bytes. The 33 letters give
          // 35937 triples, each tried at three lengths.
          ASSERT_EQ(toscript(text), by_syllables(text)) << text;
        }
}

// Five letters give six bytes, as pure N takes two, B8 B9.
TEST(Toscript, LAndSWithoutTheirLetters) {
  // L N R S T are consonants; a capital vowel is a copied Latin letter.
  EXPECT_EQ(conv("LNRST"), "8C B8 B9 B4 D9 AA");
  EXPECT_EQ(conv("kU"), "A8 55");
}

TEST(Splitters, TwoLetterUnitsWin) {
  EXPECT_EQ(splitcons("nda").unit, "nd");
  EXPECT_EQ(splitcons("nda").rest, "a");
  EXPECT_EQ(splitcons("na").unit, "n");
  EXPECT_EQ(splitcons("zha").unit, "zh");
  // No match is an empty unit with the text left whole, not an error.
  EXPECT_EQ(splitcons("za").unit, "");
  EXPECT_EQ(splitcons("za").rest, "za");
  EXPECT_EQ(splitvowel("aik").unit, "ai");
  EXPECT_EQ(splitvowel("auk").unit, "au");
  EXPECT_EQ(splitvowel("aak").unit, "aa");
  EXPECT_EQ(splitvowel("k").unit, "");
  EXPECT_EQ(splitvowel("").rest, "");
}

TEST(Syllglyphs, RulesAndFailures) {
  // An empty consonant asks for the independent vowel and an empty vowel for the pure consonant;
  // with both empty there is nothing to write.
  EXPECT_EQ(hex(*syllglyphs("", "au")), "8A 92");
  EXPECT_EQ(hex(*syllglyphs("L", "")), "8C");
  EXPECT_EQ(hex(*syllglyphs("nd", "uu")), "F2 E8");
  EXPECT_FALSE(syllglyphs("", ""));
  EXPECT_FALSE(syllglyphs("nj", "u"));
  EXPECT_FALSE(syllglyphs("L", "uu"));
}

TEST(Nextsyll, CopiedCharacterAndRest) {
  std::optional<Syllable> s = nextsyll("d ka");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->bytes, "d");
  EXPECT_EQ(s->rest, " ka");
  s = nextsyll("kaaL");
  ASSERT_TRUE(s);
  EXPECT_EQ(hex(s->bytes), "97 8D");
  // A consonant opens a syllable and does not close one, so L is left for the next call.
  EXPECT_EQ(s->rest, "L");
  EXPECT_FALSE(nextsyll(""));
  EXPECT_FALSE(nextsyll("9"));
}

}  // namespace
}  // namespace tamil
