// The README's table of the romanization is the converters' own: every
// consonant of the consonant table and every vowel, as `tamil unicode`
// writes them. When this fails, paste the table it prints into README.md.
#include <gtest/gtest.h>

#include <string>

#include "support/support.h"
#include "tools/consonants.h"
#include "tools/unicode_writer.h"

namespace tamil::tools {
namespace {

// Spellings the converters read for the same letter as the row's key.
std::string spellings(const Consonant& c) {
  if (c.code == 'S') return "s, S";
  if (c.code == 'x') return "ksh, x";
  return std::string(c.key);
}

std::string romanization_table() {
  std::string t =
      "| romanized | letter | pure |\n"
      "|---|---|---|\n";
  for (const Consonant& c : kConsonants) {
    // Letters that only some writers know, for one form each.
    if (std::string_view("gdDwVW").find(c.code) != std::string_view::npos) continue;
    t += "| " + spellings(c) + " | " + std::string(unicode_letter(c)) + " | " +
         UnicodeWriter::spelled_pure(c.code) + " |\n";
  }
  t +=
      "\n"
      "| romanized | alone | after k |\n"
      "|---|---|---|\n";
  for (std::size_t v = 0; v < kSyllableVowels; ++v) {
    const Vowel vowel = static_cast<Vowel>(v);
    std::string name(vowel_name(vowel));
    if (name.size() == 2 && name[0] == name[1])
      name += std::string(", ") + static_cast<char>(name[0] - 'a' + 'A');
    if (vowel == Vowel::kAu) name += ", ow (aw alone)";
    t += "| " + name + " | " + std::string(UnicodeWriter::independent_text(vowel)) + " | " +
         UnicodeWriter::spelled_syllable('k', vowel) + " |\n";
  }
  t += "| q, ah | " + std::string(UnicodeWriter::independent_text(Vowel::kAaytham)) + " | |\n";
  return t;
}

TEST(ReadmeRomanization, TableMatchesTheConverters) {
  const std::string readme = test::read_file(std::string(TAMIL_SOURCE_DIR) + "/README.md");
  const std::string table = romanization_table();
  EXPECT_NE(readme.find(table), std::string::npos) << "README.md should hold:\n" << table;
}

}  // namespace
}  // namespace tamil::tools
