// The Unicode writer, alone and against the decoded output of scriptify.
#include "tools/unicode_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "script/thamizh.h"
#include "tools/scriptify_writer.h"

namespace tamil::tools {
namespace {

template <typename W>
std::string convert_with(std::string_view text) {
  std::string bytes;
  {
    Output out(&bytes);
    W w(out);
    Input in(text);
    convert(in, w);
  }
  return bytes;
}

std::string unicode(std::string_view text) { return convert_with<UnicodeWriter>(text); }

constexpr std::string_view kFffd = "\xEF\xBF\xBD";

struct Case {
  std::string_view input;
  std::string_view utf8;
};

TEST(UnicodeWriter, Letters) {
  const Case cases[] = {
      {"kamalaa", "கமலா"},
      {"ndaan nangkaL", "நான் னங்கள்"},
      {"kai kau kow kei koi", "கை கௌ கௌ கெய் கொய்"},
      {"Ti Tii TI di dii DI dI", "டி டீ டீ டி டீ டீ டீ"},
      {"shi nuu Nuu Luu zhu", "ஷி னூ ணூ ளூ ழு"},
      {"sri ksha xi", "ஸ்ரீ க்ஷ க்ஷி"},
      {"a aa i ii u uu e ee ai o oo au aw q ah", "அ ஆ இ ஈ உ ஊ எ ஏ ஐ ஒ ஓ ஔ ஔ ஃ ஃ"},
      {"ga da wu Vu", "க ட வு வு"},
      {"ksa sra", "க்ஸ ஸ்ர"},
      {"kaz aa", "கழ் ஆ"},  // a z alone is zh; the blank stays
      {"quiz A", "ஃஉஇழ் ஆ"},
      {"zai zuu", "ழை ழூ"},
      {"1. ka\r\n\\par\nka", "1. க\r\n\\par\nக"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(unicode(c.input), c.utf8) << c.input;
}

// U+FFFD stands where scriptify has no form and writes "?".
TEST(UnicodeWriter, ReplacementWhereScriptifyHasNoForm) {
  const std::string r(kFffd);
  const Case cases[] = {
      {"ba", "\xEF\xBF\xBD"},
      {"baa", "\xEF\xBF\xBDா"},
      {"bei", "\xEF\xBF\xBDெய்"},
      {"nju njuu nduu", "\xEF\xBF\xBD \xEF\xBF\xBD \xEF\xBF\xBD"},
      {"gi g ", "கி \xEF\xBF\xBD "},
      {"wa Di x ", "\xEF\xBF\xBD \xEF\xBF\xBDி \xEF\xBF\xBD "},
      {"sria", "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) EXPECT_EQ(unicode(c.input), c.utf8) << c.input;
}

// Spellings that have a form in the code page, for random texts.
const std::vector<std::string>& fragments() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> f;
    const char* consonants[] = {"k", "c", "T", "t", "p", "m", "y", "r", "l", "v", "zh", "R",
                                "L", "N", "n", "nd", "ng", "nj", "j", "sh", "s", "S", "h"};
    const char* vowels[] = {"a", "aa", "A", "i", "ii", "I", "u", "uu", "U", "e", "ee", "E",
                            "ai", "o", "oo", "O", "au", "ow", "ei", "oi", ""};
    for (std::string c : consonants) {
      for (std::string v : vowels) {
        if (c == "nj" && (v[0] == 'u' || v[0] == 'U')) continue;
        if (c == "nd" && (v == "uu" || v == "U")) continue;
        f.push_back(c + v);
      }
    }
    for (const char* other : {"ksha", "xai", "kshoo", "ga", "da", "di", "dii", "DI", "wu", "sri",
                              "a", "aa", "i", "ii", "u", "uu", "e", "ee", "ai", "o", "oo",
                              "au", "aw", "q", "ah", " ", " ", " ", ".", ",", "\n", "12"})
      f.push_back(other);
    return f;
  }();
  return all;
}

// For random texts, decoding what scriptify writes gives what the Unicode
// writer writes, wherever both have a form.
TEST(UnicodeWriter, AgreesWithDecodedScriptify) {
  std::mt19937 rng(20261222);
  const auto& f = fragments();
  int compared = 0;
  for (int round = 0; round < 4000; ++round) {
    std::string text;
    int n = 1 + static_cast<int>(rng() % 8);
    for (int i = 0; i < n; ++i) text += f[rng() % f.size()];
    std::string expected = unicode(text);
    if (expected.find(kFffd) != std::string::npos) continue;  // e.g. n + ju
    // Byte 92 is both the letter L and the au length mark: an e syllable or
    // the independent o followed by L reads back as au.
    if (expected.find("ெள") != std::string::npos || expected.find("ஒள") != std::string::npos)
      continue;
    std::string glyphs = convert_with<ScriptifyWriter>(text);
    ASSERT_EQ(glyphs_to_unicode(glyphs, GlyphSource::kScriptify), expected)
        << "text: " << text;
    ++compared;
  }
  EXPECT_GT(compared, 3000);
}

}  // namespace
}  // namespace tamil::tools
