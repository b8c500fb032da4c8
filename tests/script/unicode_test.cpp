#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "hex.h"
#include "script/codepage.h"
#include "script/thamizh.h"

namespace tamil {
namespace {

using codepage::find_form;

// The Unicode spelling of each romanized unit, written out independently of
// the decoder's tables.
struct Spelling {
  std::string_view roman;
  std::string_view letter;  // consonant letter or independent vowel
  std::string_view sign;    // vowel sign ("" for a; virama for none)
};

constexpr Spelling kConsonants[] = {
    {"k", "க", ""},  {"ng", "ங", ""}, {"c", "ச", ""},  {"j", "ஜ", ""},
    {"nj", "ஞ", ""}, {"T", "ட", ""},  {"N", "ண", ""},  {"t", "த", ""},
    {"nd", "ந", ""}, {"n", "ன", ""},  {"p", "ப", ""},  {"m", "ம", ""},
    {"y", "ய", ""},  {"r", "ர", ""},  {"R", "ற", ""},  {"l", "ல", ""},
    {"L", "ள", ""},  {"zh", "ழ", ""}, {"v", "வ", ""},  {"sh", "ஷ", ""},
    {"s", "ஸ", ""},  {"h", "ஹ", ""},
};

constexpr Spelling kVowels[] = {
    {"", "", "்"},      {"a", "அ", ""},    {"aa", "ஆ", "ா"}, {"i", "இ", "ி"},
    {"ii", "ஈ", "ீ"},   {"u", "உ", "ு"},   {"uu", "ஊ", "ூ"}, {"e", "எ", "ெ"},
    {"ee", "ஏ", "ே"},   {"ai", "ஐ", "ை"},  {"o", "ஒ", "ொ"},  {"oo", "ஓ", "ோ"},
    {"au", "ஔ", "ௌ"},
};

struct Syll {
  std::string roman;
  std::string unicode;
  std::string bytes;
};

// Every syllable the display conversion writes.
std::vector<Syll> display_syllables() {
  std::vector<Syll> out;
  for (const Spelling& v : kVowels) {
    if (v.roman.empty()) continue;
    out.push_back({std::string(v.roman), std::string(v.letter), *toscript(v.roman)});
  }
  for (const Spelling& c : kConsonants) {
    for (const Spelling& v : kVowels) {
      std::string roman = std::string(c.roman) + std::string(v.roman);
      std::optional<std::string> bytes = toscript(roman);
      if (!bytes) continue;  // nj with u or uu, L with uu
      out.push_back({roman, std::string(c.letter) + std::string(v.sign), *bytes});
    }
  }
  return out;
}

// Every syllable scriptify writes, composed from the shared tables and its
// own cells: the bytes of its writer requests.
std::vector<Syll> scriptify_syllables() {
  using namespace codepage;
  std::vector<Syll> out;
  for (const GlyphForm& v : kIndependentVowels) {
    for (const Spelling& s : kVowels)
      if (s.roman == v.key) out.push_back({std::string(v.key), std::string(s.letter), std::string(v.bytes)});
  }
  out.push_back({"au", "ஔ", std::string(kScriptifyIndependentAu)});
  out.push_back({"q", "ஃ", std::string(kScriptifyAaytham)});
  auto add = [&](std::string_view cons, std::string_view letter) {
    std::string_view base = find_form(kBaseForms, cons);
    if (base.empty()) base = find_form(kScriptifyOnlyBaseForms, cons);
    for (const Spelling& v : kVowels) {
      std::string roman = std::string(cons) + std::string(v.roman);
      std::string unicode = std::string(letter) + std::string(v.sign);
      std::string_view whole;
      if (v.roman.empty()) {
        whole = find_form(kPureForms, cons);
      } else if (v.roman == "u") {
        whole = find_form(kUForms, cons);
      } else if (v.roman == "uu") {
        whole = find_form(kUuForms, cons);
        if (whole.empty()) whole = find_form(kScriptifyUuForms, cons);
      } else if (v.roman == "i") {
        whole = find_form(kLigaturesI, cons);
      } else if (v.roman == "ii") {
        whole = find_form(kLigaturesIi, cons);
      }
      if (!whole.empty()) {
        out.push_back({roman, unicode, std::string(whole)});
        continue;
      }
      if (base.empty() || v.roman.empty() || v.roman == "u" || v.roman == "uu") continue;
      std::string bytes(base);
      for (const VowelComposition& vc : kVowelCompositions)
        if (vc.vowel == v.roman) bytes = std::string(vc.prefix) + bytes + std::string(vc.suffix);
      out.push_back({roman, unicode, bytes});
    }
  };
  for (const Spelling& c : kConsonants) add(c.roman, c.letter);
  add("ksh", "க்ஷ");
  out.push_back({"sri", "ஸ்ரீ", std::string(find_form(kScriptifyOnlyPureForms, "sri"))});
  out.push_back({"g", "க", "\x97"});
  out.push_back({"d", "ட", "\x99"});
  out.push_back({"di", "டி", "\xE0"});
  out.push_back({"dii", "டீ", "\xE1"});
  out.push_back({"dI", "டீ", "\x99\x8F"});
  out.push_back({"wu", "வு", "\xA6"});
  return out;
}

TEST(GlyphsToUnicode, EveryDisplaySyllable) {
  std::vector<Syll> sylls = display_syllables();
  EXPECT_EQ(sylls.size(), 12u + 22u * 13u - 3u);
  for (const Syll& s : sylls) {
    EXPECT_EQ(glyphs_to_unicode(s.bytes, GlyphSource::kDisplay), s.unicode) << s.roman;
    EXPECT_EQ(glyphs_to_unicode(s.bytes), s.unicode) << s.roman;
    EXPECT_EQ(romanize(s.unicode), s.roman) << s.roman;
  }
}

TEST(GlyphsToUnicode, EveryScriptifySyllable) {
  std::vector<Syll> sylls = scriptify_syllables();
  EXPECT_GT(sylls.size(), 280u);
  for (const Syll& s : sylls) {
    EXPECT_EQ(glyphs_to_unicode(s.bytes, GlyphSource::kScriptify), s.unicode)
        << s.roman << " " << testing::hex(s.bytes);
    EXPECT_EQ(glyphs_to_unicode(s.bytes), s.unicode) << s.roman;
  }
}

// Pairs of syllables: a syllable's reading must not depend on its
// neighbour, except for the one true ambiguity of the code page: an e
// syllable or an independent o/oo followed by La (92) reads as au.
TEST(GlyphsToUnicode, DisplaySyllablePairs) {
  std::vector<Syll> sylls = display_syllables();
  for (const Syll& x : sylls) {
    const bool au_before_la = x.roman.ends_with("e") && !x.roman.ends_with("ee");
    const bool o_before_la = x.roman == "o" || x.roman == "oo";
    for (const Syll& y : sylls) {
      if (y.roman == "La" && (au_before_la || (o_before_la && x.roman == "oo"))) continue;
      ASSERT_EQ(glyphs_to_unicode(x.bytes + y.bytes, GlyphSource::kDisplay), x.unicode + y.unicode)
          << x.roman << "+" << y.roman;
    }
  }
}

TEST(GlyphsToUnicode, AmbiguousSequences) {
  struct Case {
    std::string_view bytes;
    GlyphSource source;
    std::string_view unicode;
  };
  constexpr Case kCases[] = {
      {"\x89\x92", GlyphSource::kEither, "ஔ"},
      {"\x89\x92", GlyphSource::kScriptify, "ஔ"},
      {"\x89\x92", GlyphSource::kDisplay, "ஒள"},
      {"\x8A\x92", GlyphSource::kEither, "ஔ"},
      {"\x8A\x92", GlyphSource::kDisplay, "ஔ"},
      {"\x8A\x92", GlyphSource::kScriptify, "ஓள"},
      {"\x89\x92\x8E", GlyphSource::kEither, "ஒளி"},             // oLi
      {"\x89\x92\x8E", GlyphSource::kScriptify, "ஒளி"},
      {"\x8A\x92\x8D", GlyphSource::kDisplay, "ஓளா"},
      {"\x89\x92\x9F\x9E", GlyphSource::kScriptify, "ஔவல"},      // auval
      {"\x90\x97\x92", GlyphSource::kEither, "கௌ"},              // kau
      {"\x90\x97\x92\x9D\x9F\xAD", GlyphSource::kEither, "கௌரவம்"},
      {"\x90\x9F\x92\x8E", GlyphSource::kEither, "வெளி"},        // veLi
      {"\x90\x92\x92\x8F", GlyphSource::kEither, "ளெளீ"},
      {"\x90\x92\x92", GlyphSource::kEither, "ளௌ"},
      {"\x91\x97\x92", GlyphSource::kEither, "கேள"},             // au takes 90
      {"\xC7\xC8\x97\x92", GlyphSource::kEither, "கைள"},
      {"\x90\xFB\xFC\x8D", GlyphSource::kEither, "ஹொ"},
      {"\xC7\xC8\xB6\xB7", GlyphSource::kEither, "ணை"},
      {"\x90\xD1\xD2\x92", GlyphSource::kEither, "க்ஷௌ"},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(glyphs_to_unicode(c.bytes, c.source), c.unicode) << testing::hex(c.bytes);
}

TEST(GlyphsToUnicode, SequencesNoConversionWrites) {
  constexpr std::string_view kR = "\xEF\xBF\xBD";
  struct Case {
    std::string_view bytes;
    std::string unicode;
  };
  const Case kCases[] = {
      {"\xA2", std::string(kR)},
      {"\xB6", std::string(kR)},               // half of N
      {"\xB6\x97", std::string(kR) + "க"},
      {"\xB7", std::string(kR)},
      {"\x8D", std::string(kR)},               // sign without consonant
      {"\xA8\x8D", "க்" + std::string(kR)},
      {"\x90", std::string(kR)},
      {"\x90\x80", std::string(kR) + "அ"},
      {"\xC7\xC8", std::string(kR)},
      {"\x97\xC0", "க" + std::string(kR)},     // Grantha sign on k
      {"\x97\xE8", "க" + std::string(kR)},     // extension after a base
      {"\xE7\xE8", "கூ" + std::string(kR)},
      {"\xFF\xFE", std::string(kR) + std::string(kR)},
  };
  for (const Case& c : kCases) EXPECT_EQ(glyphs_to_unicode(c.bytes), c.unicode) << testing::hex(c.bytes);
}

TEST(GlyphsToUnicode, EveryListedByteDecodes) {
  // The byte map's unused cells; every other byte, alone or with its other
  // piece, decodes to something other than U+FFFD.
  constexpr unsigned char kUnused[] = {0xA2, 0xB1, 0xB3, 0xC4, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD,
                                       0xCE, 0xCF, 0xD0, 0xDB, 0xEF, 0xF0, 0xFD, 0xFE, 0xFF};
  for (int b = 0x80; b <= 0xFF; ++b) {
    bool unused = false;
    for (unsigned char u : kUnused) unused |= u == b;
    std::string bytes(1, static_cast<char>(b));
    std::string before;
    // Signs need a consonant; second pieces need their first.
    switch (b) {
      case 0x8D: case 0x8E: case 0x8F: before = "\x97"; break;
      case 0x90: case 0x91: case 0xC7: bytes += (b == 0xC7 ? "\xC8\x97" : "\x97"); break;
      case 0xC0: case 0xC1: before = "\x8B"; break;
      case 0xE8: before = "\x96"; break;
      case 0xC8: before = "\xC7"; bytes += "\x97"; break;
      case 0xB7: case 0xB9: case 0xBB: case 0xC3: case 0xC6:
      case 0xD2: case 0xD4: case 0xD8: case 0xEA: case 0xFC:
        before = std::string(1, static_cast<char>(b - 1)); break;
      case 0xB6: case 0xB8: case 0xBA: case 0xC2: case 0xC5:
      case 0xD1: case 0xD3: case 0xD7: case 0xE9: case 0xFB:
        bytes += static_cast<char>(b + 1); break;
      default: break;
    }
    std::string u = glyphs_to_unicode(before + bytes);
    EXPECT_EQ(u.find("\xEF\xBF\xBD") != std::string::npos, unused) << std::hex << b;
  }
}

TEST(GlyphsToUnicode, ScriptifyWaitMessage) {
  EXPECT_EQ(glyphs_to_unicode("\x90\x97\x8D\xE2\x98\xAD\x20\x90\x9B\x8D\xED\xE4\x97\x8C\x2E"),
            "கொஞ்சம் பொறுங்கள்.");
}

TEST(GlyphsToUnicode, AsciiPassesThrough) {
  EXPECT_EQ(glyphs_to_unicode("1. ka\r\n?"), "1. ka\r\n?");
  EXPECT_EQ(glyphs_to_unicode(""), "");
}

TEST(Romanize, Examples) {
  struct Case {
    std::string_view unicode;
    std::string_view roman;
  };
  constexpr Case kCases[] = {
      {"நீங்கள்", "ndiingkaL"},
      {"சொல்லிவிட்டேன்", "colliviTTeen"},
      {"வந்தான்", "vandtaan"},
      {"க்ஷேமம்", "ksheemam"},
      {"ஸ்ரீ", "sri"},
      {"ஸ்ரீலங்கா", "srilangkaa"},
      {"அஃது", "aqtu"},
      {"ஔவை", "auvai"},
      {"கௌரவம்", "kauravam"},
      {"கௌ", "kau"},                    // e + au length mark
      {"ஔ", "au"},
      {"கொ", "ko"},                      // precomposed
      {"கொ", "ko"},                  // e + aa
      {"கோ", "koo"},                 // ee + aa
      {"ஞானம், ழகரம் 12 (x)", "njaanam, zhakaram 12 (x)"},
      {"ா", "ா"},                        // a sign alone stays
      {"\xE0\xAE", "\xE0\xAE"},          // broken UTF-8 stays
      {"ஶ", "ஶ"},                        // outside the romanization
      {"", ""},
  };
  for (const Case& c : kCases) EXPECT_EQ(romanize(c.unicode), c.roman) << c.unicode;
}

TEST(Romanize, HasTamil) {
  EXPECT_TRUE(has_tamil("ka க"));
  EXPECT_TRUE(has_tamil("௧"));
  EXPECT_FALSE(has_tamil("colliviTTeen"));
  EXPECT_FALSE(has_tamil("\xE0\xAE"));
  EXPECT_FALSE(has_tamil("é"));
}

// Spellings that read back differently after romanize -> display ->
// decode, because the romanization (or the display conversion) cannot tell
// them apart:
//  - ஸ்ரி and the ligature ஸ்ரீ (both sri; the display writes ஸ்ரி);
//  - e + ள with no sign of its own and the au sign (செளத்ரி reads back
//    as சௌத்ரி; the bytes are the same);
//  - a consonant followed by an independent vowel and the vowel sign
//    (கேரளஅரசு is keeraLaaracu, read back as கேரளாரசு);
//  - ன்ஜ and ஞ (nj), ஸ்ஹ and ஷ (sh);
//  - the aaytham ஃ, which the display conversion copies as the letter q;
//  - ளூ, ஞு and ஞூ, which the display conversion refuses.
bool reads_back_differently(std::string_view w) {
  constexpr std::string_view kSpellings[] = {"ஸ்ரீ", "ன்ஜ", "ஸ்ஹ", "ஃ", "ளூ", "ஞு", "ஞூ"};
  for (std::string_view s : kSpellings)
    if (w.find(s) != std::string_view::npos) return true;
  // ெள not followed by a sign or virama (E0 AE BE..BF, E0 AF 80..8D).
  for (std::size_t i = w.find("ெள"); i != std::string_view::npos; i = w.find("ெள", i + 1)) {
    std::string_view next = w.substr(i + std::string_view("ெள").size(), 3);
    const bool sign = next.size() == 3 && next[0] == '\xE0' &&
                      ((next[1] == '\xAE' && static_cast<unsigned char>(next[2]) >= 0xBE) ||
                       (next[1] == '\xAF' && static_cast<unsigned char>(next[2]) <= 0x8D));
    if (!sign) return true;
  }
  // A consonant letter (E0 AE 95..B9) directly before an independent
  // vowel (E0 AE 85..94).
  for (std::size_t i = 0; i + 6 <= w.size(); ++i) {
    if (w.substr(i, 2) == "\xE0\xAE" && w.substr(i + 3, 2) == "\xE0\xAE") {
      const auto c = static_cast<unsigned char>(w[i + 2]);
      const auto v = static_cast<unsigned char>(w[i + 5]);
      if (c >= 0x95 && c <= 0xB9 && v >= 0x85 && v <= 0x94) return true;
    }
  }
  return false;
}

// Real words: romanize, convert for display, decode.
TEST(RoundTrip, CorpusWords) {
  constexpr std::string_view kLetters =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::ifstream in(TAMIL_SOURCE_DIR "/../shared/corpus/ttb-train.tsv");
  if (!in) GTEST_SKIP() << "corpus not available";
  std::string line;
  std::getline(in, line);
  std::vector<std::string> header;
  {
    std::stringstream ss(line);
    for (std::string f; std::getline(ss, f, '\t');) header.push_back(f);
  }
  std::size_t col = 0;
  while (col < header.size() && header[col] != "form_ta") ++col;
  ASSERT_LT(col, header.size());
  std::size_t roman_col = 0;
  while (roman_col < header.size() && header[roman_col] != "form") ++roman_col;
  ASSERT_LT(roman_col, col);
  int tested = 0;
  int skipped = 0;
  while (std::getline(in, line)) {
    std::stringstream ss(line);
    std::string f;
    std::string form;  // the corpus's own romanization
    for (std::size_t i = 0; i <= col && std::getline(ss, f, '\t'); ++i) {
      if (i == roman_col) form = f;
    }
    std::string roman = romanize(f);
    if (!f.empty()) {
      EXPECT_EQ(roman, form) << f;
    }
    // Only words made of Tamil letters alone (no digits or punctuation).
    if (roman.empty() || roman.find_first_not_of(kLetters) != std::string::npos) continue;
    if (reads_back_differently(f)) {
      ++skipped;
      continue;
    }
    std::optional<std::string> bytes = toscript(roman);
    ASSERT_TRUE(bytes) << f << " " << roman;
    EXPECT_EQ(glyphs_to_unicode(*bytes, GlyphSource::kDisplay), f) << roman;
    ++tested;
  }
  EXPECT_GT(tested, 3000);
  EXPECT_LT(skipped, tested / 100);
}

}  // namespace
}  // namespace tamil
