/*
 * Builds a constant table of UTF-8 texts and hands it to the TableWriter base, which does the
 * writing. row_forms spells the forms of one consonant row, compose_rows puts the rows together,
 * and build adds the independent vowels. The spelled_ functions go past the table to the consonant
 * data, so they give a real letter even where the table holds U+FFFD.
 */
#include "tools/unicode_writer.h"

#include <array>

#include "tools/glyph_forms.h"

namespace tamil::tools {

namespace {

namespace cp = tamil::codepage;

// Vowel signs after a consonant and independent vowels, indexed by Vowel.
constexpr std::array<std::string_view, kSyllableVowels> kSigns = [] {
  std::array<std::string_view, kSyllableVowels> t{};
  // The lookup is dereferenced unchecked: this runs in a constant expression, so a vowel name
  // without an entry stops the build.
  for (std::size_t v = 0; v < kSyllableVowels; ++v) t[v] = cp::vowel_letter(kVowelNames[v])->sign;
  return t;
}();
constexpr std::array<std::string_view, kVowelNames.size()> kIndependent = [] {
  std::array<std::string_view, kVowelNames.size()> t{};
  for (std::size_t v = 0; v < kSyllableVowels; ++v) t[v] = cp::vowel_letter(kVowelNames[v])->letter;
  t[static_cast<int>(Vowel::kAaytham)] = cp::kAaythamLetter;
  return t;
}();

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The forms of row `r`. Where scriptify has no form this writer has none
// either: U+FFFD stands for the consonant (and its u or uu form).
constexpr ConsonantForms row_forms(std::size_t r) {
  const ConsonantForms& glyphs = glyph_forms::row_forms(r);
  const Consonant* c = consonant_of_row(r);
  const std::string_view letter = c ? unicode_letter(*c) : kReplacement;
  ConsonantForms f{};
  for (std::size_t v = 0; v < kSyllableVowels; ++v) {
    const bool u_form = static_cast<Vowel>(v) == Vowel::kU || static_cast<Vowel>(v) == Vowel::kUu;
    // A missing i form becomes U+FFFD and the i sign; a missing u form is U+FFFD alone.
    f.syllable[v] = glyphs.syllable[v].missing
                        ? Form({kReplacement, u_form ? "" : kSigns[v]}, true)
                        : Form({letter, kSigns[v]});
  }
  f.ligature_i = Form({letter, kSigns[static_cast<int>(Vowel::kI)]}, c == nullptr);
  f.ligature_ii = Form({letter, kSigns[static_cast<int>(Vowel::kIi)]}, c == nullptr);
  const bool no_pure = glyphs.pure.missing;
  const std::string_view pure = no_pure ? kReplacement : letter;
  // no_pure must be tested first, since c may be null: a row without a consonant relies on the
  // glyph table marking its pure form missing.
  const std::string_view virama = !no_pure && pure_takes_virama(*c) ? cp::kVirama : "";
  f.pure = Form({pure, virama}, no_pure);
  f.pure_blank = Form({pure, virama, " "}, no_pure);
  return f;
}

constexpr FormTable build() {
  FormTable t = compose_rows(row_forms);
  for (std::size_t v = 0; v < kVowelNames.size(); ++v) t.independent[v] = Form({kIndependent[v]});
  return t;
}

constexpr FormTable kForms = build();

}  // namespace

UnicodeWriter::UnicodeWriter(Output& out) : TableWriter(out, kForms) {}

const FormTable& UnicodeWriter::forms() { return kForms; }

std::string UnicodeWriter::spelled_syllable(char code, Vowel v) {
  const Consonant* c = find_consonant(code);
  if (c == nullptr) return {};
  // kSigns ends before the aaytham, so v must be a syllable vowel.
  return std::string(unicode_letter(*c)) + std::string(kSigns[static_cast<int>(v)]);
}

std::string UnicodeWriter::spelled_pure(char code) {
  const Consonant* c = find_consonant(code);
  if (c == nullptr) return {};
  return std::string(unicode_letter(*c)) + std::string(pure_takes_virama(*c) ? cp::kVirama : "");
}

std::string_view UnicodeWriter::independent_text(Vowel v) {
  return kIndependent[static_cast<int>(v)];
}

}  // namespace tamil::tools
